#include "world/Field.h"

#include <vector>

#include "world/Overgrown.h"
#include "world/RegionSteps.h"

namespace ysmar::world {

namespace {

// Objects of the grassland by offset from the first upper tile; the later parts of the
// multi-cell objects weigh 0.
const std::vector<double> FIELD_OBJECTS{8, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 0,
                                        0, 0.5, 0, 0, 0.5, 1, 0, 0, 0, 0.5, 0, 0, 0, 1};

}  // namespace

void Field::generate() {
    if (PATH == -1) {
        PATH = Tile::AUTOTILE_ST + 2;
        WATER = Tile::AUTOTILE_ANIM_ST;
    }
    RegionSteps::rivers(*this, WATER, 2);
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    const Fit fit = [this](const Tile& tile, int x, int y) { return canPlace(tile, x, y); };
    for (int i = 0; i < 64; ++i) {
        const int ringWidth = RegionSteps::randomBelow(40) + 15;
        const int ringHeight = RegionSteps::randomBelow(40) + 15;
        drawCliff(Tile::UPPER_ST + 32, ringWidth, ringHeight, 0.25, fit);
    }
    const Tile& grass = Tile::at(0);
    drawFloor(grass, {8, 2, 2, 1, 2, 2}, Tile::AUTOTILE_ST);
    drawFloor(grass, {8, 1}, WATER);
    drawObjects(FIELD_OBJECTS, Tile::UPPER_ST);
}

void Field::placeRoad(int x, int y, int tile) {
    RegionSteps::roadOrBridge(*this, x, y, tile, PATH, WATER);
}

void Field::handleHead(int x, int y, int tile) {
    // The same rule as the woods' and the bog's.
    Overgrown::handleHead(*this, x, y, tile, WATER);
}

bool Field::isPath(std::int32_t cell) const {
    return Tile::unpackLower(cell) == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

}  // namespace ysmar::world
