#include "world/quest/Cave2.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Cave2::Cave2() : Quest(Tile::AUTOTILE_ST + 5) {}

void Cave2::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
