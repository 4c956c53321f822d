#include "world/quest/Volcano1.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Volcano1::Volcano1() : Quest(Tile::AUTOTILE_ST + 16) {}

void Volcano1::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
