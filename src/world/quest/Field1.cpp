#include "world/quest/Field1.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Field1::Field1() : Quest(0) {}

void Field1::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
