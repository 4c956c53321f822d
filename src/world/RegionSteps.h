#pragma once

#include <cmath>
#include <cstddef>
#include <utility>

#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "platform/Random.h"
#include "world/Location.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::world {

// The second road network of a region: from a randomly chosen head of the roads drawn so
// far, walkers leave with a random slant of 5 to 9 cells each way.
inline void placeSideRoads(Location& area, int tile) {
    if (!area.events || area.events->heads.size() < 2) {
        return;
    }
    const auto& heads = area.events->heads;
    const auto n = static_cast<double>(heads.size() / 2);
    const auto k = static_cast<std::size_t>(std::floor(platform::Random::next() * n));
    const int dx = static_cast<int>(std::floor(platform::Random::next() * 5 + 5));
    const int dy = static_cast<int>(std::floor(platform::Random::next() * 5 + 5));
    area.placeRoads(tile, heads[2 * k], heads[2 * k + 1], dx, dy, false);
}

// Road ends the party can never reach take no enemy group: after a region's last step has cut
// a road (a branch that never met its road, a causeway cell turned into sea, an object on a
// former passage), the heads on blocking cells or cut off from the start are dropped from
// the content record.
void dropUnreachableHeads(Location& area);

// The figure a region stands on its misc object 0: the picture of a follower species a
// quarter cell above cell (x, y), or the layered appearance of a user-designed species.
inline void drawRegionFigure(int species, DrawList& list, int x, int y) {
    const auto& s = FollowerType::get(species);
    const double px = 32.0 * x + 0.5;
    const double py = 32.0 * (y - 0.25) + 0.5;
    if (s->image) {
        CustomFollower::drawCustom(px, py, list, s->image->bottom, s->image->top);
    } else {
        list.push_back(px);
        list.push_back(py);
        list.push_back(s->id + 48);
    }
}

}  // namespace ysmar::world
