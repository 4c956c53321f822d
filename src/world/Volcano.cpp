/*
 * Generates the volcano's tile map and supplies the road, head and path callbacks used while it is
 * laid out. generate() runs its steps in a fixed order, and placeRoad, handleHead and isPath hand
 * the volcano's tiles to shared road and event helpers.
 */
#include "world/Volcano.h"

#include "world/content/Events.h"
#include "world/RegionSteps.h"

namespace ysmar::world {

void Volcano::generate() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + 3;
        WALL = Tile::AUTOTILE_ST + 16;
    }
    // Rivers are laid before the passages so that placeRoad finds the lava it turns into bridges.
    RegionSteps::rivers(*this, WATER, 3);
    placeRoads(PASSAGE, startX(), startY(), 10, 0, true);
    RegionSteps::secondNetwork(*this, PASSAGE);

    const Tile& rock = Tile::at(WALL);
    const Tile& ground = Tile::at(GROUND);
    drawFloor(rock, {2, 1}, GROUND);
    expandRandom(WALL, GROUND, 4096);
    createWalls(WALL, FACES, GROUND, 0.3, 0, -1);
    drawFloor(ground, {8, 1}, Tile::AUTOTILE_ST + 15);
    drawFloor(ground, {8, 16}, WATER);
    drawObjects({6, 1}, Tile::UPPER_ST + 83);
    drawObjects({6, 1, 1, 0, 0, 0.5, 0.5, 2, 0, 0, 0, 0.5, 0, 2}, Tile::UPPER_ST + 48);
    // Until this step the passages keep tile PASSAGE, which is the tile handleHead and isPath test
    // for.
    replace(Tile::at(PASSAGE), ground);
    drawFloor(ground, {8, 2, 4}, Tile::AUTOTILE_ST + 13);
}

void Volcano::placeRoad(int x, int y, int tile) {
    RegionSteps::roadOrBridge(*this, x, y, tile, PASSAGE, WATER);
}

void Volcano::handleHead(int x, int y, int tile) {
    if (tile == PASSAGE && events) {
        events->placeHead(*this, x, y);
    }
}

bool Volcano::isPath(std::int32_t cell) const {
    const int lower = Tile::unpackLower(cell);
    return lower == PASSAGE || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

}  // namespace ysmar::world
