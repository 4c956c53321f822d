#include "world/quest/Bog1.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Bog1::Bog1() : Quest(Tile::AUTOTILE_ANIM_ST) {}

void Bog1::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
