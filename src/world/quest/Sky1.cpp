#include "world/quest/Sky1.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Sky1::Sky1() : Quest(2) {}

void Sky1::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
