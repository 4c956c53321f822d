#include "world/Woods.h"

#include "world/Lights.h"
#include "world/Overgrown.h"

namespace ysmar::world {

namespace {

// Half the main path of the bog, fewer branches, little water and a cover of trees twice as
// dense; the later parts of the multi-cell objects weigh 0.
const Overgrown::Script WOODS{
    30,
    0.05,
    {8, 1},
    {12, 1, 1, 1, 1, 1, 1, 1, 1, 10, 0, 10, 0, 1, 1, 0, 0, 5, 0, 0, 5, 40, 0, 0, 0, 20, 0, 0, 0, 40},
    {8, 2, 3, 1, 2},
};

}  // namespace

void Woods::generate() {
    if (PATH == -1) {
        PATH = Tile::AUTOTILE_ST + 2;
        WATER = Tile::AUTOTILE_ANIM_ST;
    }
    Overgrown::generate(*this, PATH, WATER, WOODS);
}

std::uint32_t Woods::getColor() const {
    return 0xE6D2F7;
}

int Woods::getType() const {
    return 4;
}

std::shared_ptr<platform::DisplayObject> Woods::getOverlay(AreaRenderer& /*view*/) {
    // Light falling through the leaves, two screens wide so that it tiles sideways.
    return std::make_shared<Lights>(11, 0.35, 0.125, 2);
}

void Woods::placeRoad(int x, int y, int tile) {
    Overgrown::placeRoad(*this, x, y, tile, PATH, WATER);
}

void Woods::handleHead(int x, int y, int tile) {
    Overgrown::handleHead(*this, x, y, tile, WATER);
}

bool Woods::isPath(std::int32_t cell) const {
    return Overgrown::isPath(cell, PATH);
}

}  // namespace ysmar::world
