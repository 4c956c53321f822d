#include "world/quest/Cave1.h"

#include <cmath>

#include "shell/Main.h"
#include "world/Lights.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "world/quest/BlockPuzzle.h"

namespace ysmar::world::quest {

void Cave1::initTiles() {
    // From the catalogue in use: also for a cave read from a save, never drawn.
    if (Tile::AUTOTILE_ST != -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
    }
}

Cave1::Cave1() : Quest(Tile::AUTOTILE_ST + 5) {
    initTiles();
}

void Cave1::caveRoad(Location& area, int x, int y, int tile, int keep, int water) {
    const int lower = Tile::unpackLower(area.getTile(x, y));
    if (lower == keep) {
        return;
    }
    if (tile == water || lower != water) {
        area.Location::placeRoad(x, y, tile);
    } else if (tile == keep) {
        area.Area::placeTile(x, y, Tile::at(Tile::BRIDGE));
    }
}

bool Cave1::cavePath(std::int32_t cell, int keep) {
    const int lower = Tile::unpackLower(cell);
    return lower == 0 || lower == keep || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

std::shared_ptr<platform::DisplayObject> Cave1::getOverlay(AreaRenderer& /*view*/) {
    return std::make_shared<Lights>(10, 0.25, 0.125, 2);
}

void Cave1::placeRoad(int x, int y, int tile) {
    caveRoad(*this, x, y, tile, PATH, WATER);
}

void Cave1::handleHead(int x, int y, int tile) {
    if (tile != WATER && events) {
        events->placeHead(*this, x, y);
    }
}

bool Cave1::isPath(std::int32_t cell) const {
    return cavePath(cell, PATH);
}

void Cave1::wallBlock(int x, int d) {
    Area::placeTile(x, d, Tile::at(PATH));
    const Tile& wall = Tile::at(WALL);
    for (int h = 1; h <= 4; ++h) {
        setTile(x, d - h, wall);
        setTile(x - 1, d - h, wall);
        setTile(x + 1, d - h, wall);
    }
}

void Cave1::addCircle(int x, int y, int side) {
    if (side == 1) {
        wallBlock(x, y - 2);
        endX = x;
        endY = y - 2;
    } else if (side == 2 || side == 3) {
        placeItem(x, y, Events::catalogueCount() + 14);
    }
}

void Cave1::generate() {
    initTiles();
    const int w = cellWidth();
    for (int i = 0; i < 2; ++i) {
        placeRoads(WATER, static_cast<int>(std::floor(platform::Random::next() * w)), 0, 0, 10, false, 5.0, 0.015625);
    }
    createPaths(FLOOR, PATH, WALL);
    const int sx = startX();
    const int sy = startY();
    wallBlock(sx, sy - 2);
    createWalls(WALL, 2, 1, 0.3, 0.5, 0.0);
    drawFloor(Tile::at(FLOOR), {8, 1, 1, 1}, Tile::AUTOTILE_ST + 8);
    drawFloor(Tile::at(FLOOR), {8, 1}, WATER);
    drawObjects({6, 1, 0.5}, Tile::UPPER_ST);
    drawObjects({6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2}, Tile::UPPER_ST + 48);
    replace(Tile::at(PATH), Tile::at(FLOOR));
    drawFloor(Tile::at(FLOOR), {8, 4, 2}, Tile::AUTOTILE_ST + 6);
    setTile(sx, sy - 3, Tile::at(DOOR_BOTTOM));
    setTile(sx, sy - 4, Tile::at(DOOR_TOP));
    placeMisc(sx, sy - 3, EXIT_DOOR);
    setTile(endX, endY - 1, Tile::at(DOOR_BOTTOM));
    setTile(endX, endY - 2, Tile::at(DOOR_TOP));
    placeMisc(endX, endY - 1, FAR_DOOR);
}

void Cave1::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    if (m == EXIT_DOOR) {
        exit(followers);
    } else if (m == FAR_DOOR) {
        // The cave outlives the rooms behind the door: its map point owns it.
        std::weak_ptr<Area> weak = shared_from_this();
        auto onEnd = [weak, x, y] {
            if (auto cave = weak.lock()) {
                cave->placeMisc(x, y, EXIT_DOOR);
                cave->ropeX = x;
                cave->ropeY = y + 1;
            }
        };
        auto onLeave = [weak, x, y] {
            if (auto cave = weak.lock()) {
                Main::playSFX("travel");
                if (Main::instance) {
                    Main::instance->enterArea(cave, x, y + 1);
                }
            }
        };
        auto puzzle = BlockPuzzle::make(events, onEnd, onLeave);
        Main::playSFX("travel");
        if (Main::instance) {
            Main::instance->enterArea(puzzle, puzzle->startX(), puzzle->startY());
        }
    }
}

}  // namespace ysmar::world::quest
