#include "world/Tomb.h"

#include <cmath>

#include "cutscenes/Scene13.h"
#include "platform/Random.h"
#include "world/Fog.h"
#include "world/RegionSteps.h"
#include "world/content/Events.h"

namespace ysmar::world {

Tomb::Tomb(int width, int height) : Location(Tile::AUTOTILE_ST + 5, width, height) {}

void Tomb::generate() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
        PATH = Tile::AUTOTILE_ST + 11;
    }
    // The stream runs down from a random cell of the top row.
    RegionSteps::rivers(*this, WATER, 1);
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    RegionSteps::secondNetwork(*this, 0);
    drawFloor(Tile::at(WALL), {2, 1}, FLOOR);
    expandRandom(WALL, FLOOR, 4096);
    createWalls(WALL, WALL_TILE, FLOOR, 0.3, 0.5, 0, [this](int x, int y) { placeWallEvents(x, y); });
    drawFloor(Tile::at(FLOOR), {8, 1, 1, 1, 1}, Tile::AUTOTILE_ST + 8);
    // Pools.
    drawFloor(Tile::at(FLOOR), {8, 1}, WATER);
    // Lower tiles 1 and 2, which only go where the lower tile is 0: on the side passages.
    drawObjects({6, 1, 0.5}, 1);
    drawObjects({8, 1, 1, 1, 1, 0, 0, 0, 8, 1, 0, 0, 0, 0, 0, 1}, Tile::UPPER_ST + 48);
    drawObjects({8, 1, 1, 0, 0, 0.5, 0, 0.5, 0, 2, 0, 0, 0, 0.5, 0, 0, 0, 16}, Tile::UPPER_ST + 71);
    // The side passages become floor; the main road and the bridges stay.
    replace(Tile::at(0), Tile::at(FLOOR));
    drawFloor(Tile::at(FLOOR), {8, 2, 2}, Tile::AUTOTILE_ST + 6);
    RegionSteps::dropUnreachableHeads(*this);
}

std::shared_ptr<platform::DisplayObject> Tomb::getOverlay(AreaRenderer& /*view*/) {
    return std::make_shared<Fog>(0.5, 320, 224);
}

void Tomb::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Location::handleMisc(m, followers, x, y);
    if (m == 0) {
        cutscenes::Scene13::fightLich(shared_from_this(), followers, x, y);
    }
}

void Tomb::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    // Only the lich is drawn; other misc objects are invisible here.
    if (m == 0) {
        RegionSteps::drawFigure(FIGURE, list, x, y);
    }
}

void Tomb::placeRoad(int x, int y, int tile) {
    const int lower = Tile::unpackLower(getTile(x, y));
    if (lower == PATH) {
        return;  // nothing overwrites the main road
    }
    if (tile == WATER || lower != WATER) {
        setTile(x, y, Tile::at(tile));
    } else {
        placeTile(x, y, Tile::at(Tile::BRIDGE));
    }
}

void Tomb::handleHead(int x, int y, int tile) {
    if (tile != WATER && events) {
        events->placeHead(*this, x, y);
    }
}

bool Tomb::isPath(std::int32_t cell) const {
    const int lower = Tile::unpackLower(cell);
    return lower == 0 || lower == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void Tomb::placeWallEvents(int x, int y) {
    placeWallEventsIn(*this, x, y);
}

void Tomb::placeWallEventsIn(Area& area, int x, int y) {
    if (y == 0) {
        return;
    }
    // Torches hang on the plain upper faces only, not on the middle variant.
    if (Tile::unpackLower(area.getTile(x, y - 1)) < 10 && platform::Random::next() < 0.1) {
        area.placeTile(x, y - 1, Tile::at(Tile::TORCH));
        return;
    }
    if (platform::Random::next() < 0.1) {
        const int decoration = platform::Random::next() < 0.5 ? Tile::UPPER_ST + 98 : Tile::UPPER_ST + 99;
        area.placeTile(x, y - 1, Tile::at(decoration));
    }
}

}  // namespace ysmar::world
