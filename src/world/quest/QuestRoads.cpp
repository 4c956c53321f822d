/*
 * Lets several generators share one set of road rules, each helper acting on the Location it is
 * handed.
 */
#include "world/quest/QuestRoads.h"

#include "world/Location.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::world::quest {

void QuestRoads::placeRoad(Location& area, int x, int y, int tile, int keep, int water, bool inLayer) {
    const int lower = Tile::unpackLower(area.getTile(x, y));
    if (lower == keep) {
        return;
    }
    // Laying water, or laying anything on a cell that is not water, goes ahead. On water, any
    // other tile is dropped unless it is keep: a keep road crossing a river leaves the water and
    // places a bridge.
    if (tile == water || lower != water) {
        if (inLayer) {
            area.placeTile(x, y, Tile::at(tile));
        } else {
            area.setTile(x, y, Tile::at(tile));
        }
    } else if (tile == keep) {
        area.placeTile(x, y, Tile::at(Tile::BRIDGE));
    }
}

bool QuestRoads::isPath(std::int32_t cell, int keep, int also) {
    const int lower = Tile::unpackLower(cell);
    return lower == 0 || lower == keep || (also >= 0 && lower == also) ||
           Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void QuestRoads::handleHead(Location& area, int x, int y, int tile, int water) {
    if (tile != water && area.events) {
        area.events->placeHead(area, x, y);
    }
}

}  // namespace ysmar::world::quest
