#include "world/Sky.h"

#include <array>
#include <cmath>
#include <utility>

#include "cutscenes/Scene13.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "world/AreaRenderer.h"
#include "world/Drift.h"
#include "world/Fog.h"
#include "world/Lights.h"
#include "world/RegionSteps.h"
#include "world/content/Events.h"

namespace ysmar::world {

Sky::Sky(int width, int height) : Location(EMPTY, width, height) {}

void Sky::generate() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST;
        WALL = Tile::AUTOTILE_ST + 22;
    }
    const int w = cellWidth(), h = cellHeight();
    drawFloor(Tile::at(EMPTY), {2, 16}, WALL);
    // Cloud discs, kept one cell inside the map (discs are not clipped).
    for (int i = 0; i < 32; ++i) {
        const int r = RegionSteps::randomBelow(6) + 3;
        const int x = RegionSteps::randomBelow(w - 2 * r - 2) + r + 1;
        const int y = RegionSteps::randomBelow(h - 2 * r - 2) + r + 1;
        drawCircle(WALL, x, y, r);
    }
    expandRandom(WALL, EMPTY, 4096);
    createWalls(WALL, WALL_TILE, EMPTY, 0, 0, -1);
    // Roads drawn with the empty sky's id: paths on cloud, bridges over the void.
    placeRoads(EMPTY, startX(), startY(), 10, 0, true);
    RegionSteps::secondNetwork(*this, EMPTY);
    drawFloor(Tile::at(WALL), {1, 2}, Tile::AUTOTILE_ST + 4);
    // Pools.
    drawFloor(Tile::at(WALL), {1, 1}, WATER);
    drawObjects({8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0.5, 0, 0, 0.5, 0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.5},
                Tile::UPPER_ST);
    drawObjects({8, 0.5, 0.5, 0, 0, 0, 0, 0.5}, Tile::UPPER_ST + 52);
    drawObjects({8, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 0.25}, Tile::UPPER_ST + 73);
    // The paths become cloud again; the bridges stay.
    replace(Tile::at(0), Tile::at(WALL));
    drawFloor(Tile::at(WALL), {8, 2, 2, 1, 2}, Tile::AUTOTILE_ST);
    fixFloors(*this, WALL);
    RegionSteps::dropUnreachableHeads(*this);
}

void Sky::fixFloors(Location& area, int tile) {
    // Left, up, up-left, right, down, down-right, up-right, down-left.
    static constexpr std::array<std::pair<int, int>, 8> kNeighbours{
        {{-1, 0}, {0, -1}, {-1, -1}, {1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 1}}};
    const int w = area.getTileWidth(), h = area.getTileHeight();
    const Tile& plain = Tile::at(tile);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = Tile::unpackLower(area.getTile(x, y));
            if (c == tile || c < Tile::AUTOTILE_ST) {
                continue;
            }
            for (const auto& [dx, dy] : kNeighbours) {
                const int nx = x + dx, ny = y + dy;
                // Only neighbours inside the map count: the world beyond the edge is not void.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                    continue;
                }
                if (Tile::unpackLower(area.getTile(nx, ny)) < Tile::AUTOTILE_ST) {
                    area.placeTile(x, y, plain);
                    break;
                }
            }
        }
    }
}

std::shared_ptr<platform::DisplayObject> Sky::skyOverlay() {
    auto overlay = std::make_shared<platform::Sprite>();
    overlay->addChild(std::make_shared<Fog>(0.75, 320, 224));
    overlay->addChild(std::make_shared<Lights>(13, 0.35));
    return overlay;
}

std::shared_ptr<platform::DisplayObject> Sky::skyBackdrop() {
    auto backdrop = std::make_shared<platform::Sprite>();
    backdrop->graphics().beginFill(0x74A0C0, 1);
    backdrop->graphics().drawRect(0, 0, 320, 224);
    backdrop->graphics().endFill();
    backdrop->addChild(std::make_shared<Fog>(1.0, 320, 224));
    return backdrop;
}

std::shared_ptr<platform::DisplayObject> Sky::getOverlay(AreaRenderer& /*view*/) {
    return skyOverlay();
}

std::shared_ptr<platform::DisplayObject> Sky::getBackground(AreaRenderer& view) {
    // The map layers float; the drift lives on through their listeners.
    Drift::create(view.tiles);
    return skyBackdrop();
}

void Sky::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Location::handleMisc(m, followers, x, y);
    if (m == 0) {
        cutscenes::Scene13::fightCelestial(shared_from_this(), followers, x, y);
    }
}

void Sky::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    // Only the celestial figure is drawn; other misc objects are invisible here.
    if (m == 0) {
        RegionSteps::drawFigure(FIGURE, list, x, y);
    }
}

void Sky::placeRoad(int x, int y, int tile) {
    if (tile == WALL) {
        placeTile(x, y, Tile::at(tile));
        return;
    }
    const int lower = Tile::unpackLower(getTile(x, y));
    if (lower != WALL && lower != 0) {
        placeTile(x, y, Tile::at(Tile::BRIDGE + 1));  // over the void or a face
    } else {
        placeTile(x, y, Tile::at(0));  // a path on cloud
    }
}

void Sky::handleHead(int x, int y, int tile) {
    if (tile != WATER && events) {
        events->placeHead(*this, x, y);
    }
}

bool Sky::isPath(std::int32_t cell) const {
    return Tile::unpackUpper(cell, false) == Tile::BRIDGE + 1 || Tile::unpackLower(cell) == 0;
}

const Tile* Sky::isTile(const Tile& tile, int x, int y) {
    return tile.is(getTile(x, y)) ? nullptr : &tile;
}

}  // namespace ysmar::world
