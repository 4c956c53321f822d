// The battle backgrounds of the battle screen, shared with the scenes' backdrops.
#include "battle/BattleRenderer.h"
#include "shell/Main.h"

namespace ysmar {

// The sheet is loaded and cut only on first use. It is cut row by row into 320x160 tiles, so tile
// index = row * columns + column.
const std::shared_ptr<platform::BitmapData>& BattleRenderer::getBackgroundImage() {
    if (!backgrounds) {
        background_img = Main::loadImage("data/backgrounds.png", 320, 160 * 16);
        backgrounds = std::make_shared<platform::Tilesheet>(background_img);
        const int columns = background_img->width() / 320;
        const int rows = background_img->height() / 160;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                backgrounds->addTileRect({c * 320.0, r * 160.0, 320, 160});
            }
        }
    }
    return background_img;
}

void BattleRenderer::drawBackground(platform::Graphics& graphics, int index, double x, double y) {
    getBackgroundImage();
    // The location index is the tile index. The half-pixel shift is applied to both coordinates.
    graphics.drawTiles(backgrounds, {x + 0.5, y + 0.5, double(index)});
}

}  // namespace ysmar
