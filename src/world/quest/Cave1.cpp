#include "world/quest/Cave1.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Cave1::Cave1() : Quest(Tile::AUTOTILE_ST + 5) {}

void Cave1::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
