#include "world/quest/Woods1.h"

#include "world/Tile.h"

namespace ysmar::world::quest {

Woods1::Woods1() : Quest(Tile::AUTOTILE_ST + 4) {}

void Woods1::generate() {
    createPaths(0, 0, floorTile);
}

}  // namespace ysmar::world::quest
