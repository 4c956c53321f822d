#include "world/Bog.h"

#include "world/Fog.h"
#include "world/Overgrown.h"

namespace ysmar::world {

namespace {

// The full main path, pools everywhere and a cover of reeds and dead trees; the later parts
// of the multi-cell objects weigh 0.
const Overgrown::Script BOG{
    60,
    0.1,
    {8, 20},
    {8, 1, 1, 20, 1, 0, 0, 0, 1, 0, 0, 5, 0, 1, 1, 5, 0, 0, 0, 5, 0, 3, 0, 0, 0, 3},
    {8, 3, 1, 5},
};

}  // namespace

void Bog::generate() {
    if (PATH == -1) {
        PATH = Tile::AUTOTILE_ST + 2;
        WATER = Tile::AUTOTILE_ANIM_ST + 1;
    }
    Overgrown::generate(*this, PATH, WATER, BOG);
}

std::uint32_t Bog::getColor() const {
    return 0xE6FFF7;
}

int Bog::getType() const {
    return 5;
}

std::shared_ptr<platform::DisplayObject> Bog::getOverlay(AreaRenderer& /*view*/) {
    return std::make_shared<Fog>(0.35, 320, 224);
}

void Bog::placeRoad(int x, int y, int tile) {
    Overgrown::placeRoad(*this, x, y, tile, PATH, WATER);
}

void Bog::handleHead(int x, int y, int tile) {
    Overgrown::handleHead(*this, x, y, tile, WATER);
}

bool Bog::isPath(std::int32_t cell) const {
    return Overgrown::isPath(cell, PATH);
}

}  // namespace ysmar::world
