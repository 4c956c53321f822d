#include "world/quest/Tomb2.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Tomb2::Tomb2() : Quest(Tile::AUTOTILE_ST + 5) {}

void Tomb2::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
