#include "world/quest/Tomb1.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Tomb1::Tomb1() : Quest(Tile::AUTOTILE_ST + 5) {}

void Tomb1::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
