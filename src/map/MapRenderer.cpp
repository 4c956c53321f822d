#include "map/MapRenderer.h"

#include "shell/Main.h"

namespace ysmar::map {

std::shared_ptr<MapRenderer> MapRenderer::create() {
    return std::make_shared<MapRenderer>();
}

MapRenderer::MapRenderer() {
    if (!map) {
        map = Main::loadImage("data/map.png", Main::WIDTH, Main::HEIGHT);
    }
    Main::playBGM("Map");
    auto& g = graphics();
    g.beginBitmapFill(map);
    g.drawRect(0, 0, map->width(), map->height());
    g.endFill();
    if (mapX == -1) {
        // The first view shows the left edge, centred vertically.
        mapX = 0;
        mapY = (Main::HEIGHT - map->height()) * 0.5;
    }
    setX(mapX);
    setY(mapY);
}

}  // namespace ysmar::map
