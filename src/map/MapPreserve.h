#pragma once

#include "map/MapPoint.h"

namespace ysmar::map {

// The preserve: a paid visit to a new high-level area on every entry.
// TODO(MapPreserve): the fee, the changing terrain and the area of each visit.
class MapPreserve : public MapPoint {
public:
    static constexpr int COST = 50;
    // The terrain of the next visit.
    int terrain = 0;

    MapPreserve(int x, int y)
        : MapPoint("Preserve",
                   "The Overgod's preserve, with followers from all over the world! Different followers every "
                   "time you enter!",
                   LOCATION, x, y) {}
};

}  // namespace ysmar::map
