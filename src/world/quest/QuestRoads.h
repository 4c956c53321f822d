#pragma once

#include <cstdint>

namespace ysmar::world {
class Location;
}

namespace ysmar::world::quest {

// The road rules of the caves and crypts and of the rooms behind them: paths of a keep tile
// are never drawn over, rivers of a water tile give way only to more water, and a path laid
// over a river becomes a bridge.
class QuestRoads {
public:
    // A road cell of tile at (x, y): a cell whose lower tile is keep stays; over water only
    // water is laid, and keep becomes a bridge (the water stays below); anywhere else the
    // tile is laid: over the whole cell, or with inLayer in the tile's own layer only.
    static void placeRoad(Location& area, int x, int y, int tile, int keep, int water, bool inLayer = false);
    // Whether a cell is a path: no lower tile, the keep tile (or also, when one is given), or
    // a bridge.
    static bool isPath(std::int32_t cell, int keep, int also = -1);
    // Every road end but a river's gets an enemy group.
    static void handleHead(Location& area, int x, int y, int tile, int water);
};

}  // namespace ysmar::world::quest
