/*
 * Holds generation steps that several regions share. rivers and secondNetwork both draw through
 * placeRoads; secondNetwork starts from the heads the earlier roads left. dropUnreachableHeads
 * floods from the start with the area's blocking test and keeps only the heads it reaches, so it
 * belongs after the terrain is final. drawFigure writes a follower to a draw list, either through
 * its custom image or as a plain entry.
 */
#include "world/RegionSteps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/content/Events.h"
#include "world/Location.h"
#include "world/RegionReach.h"
#include "world/Tile.h"

namespace ysmar::world {

int RegionSteps::randomBelow(double n) {
    // n = 5 gives 0 to 4; n = 0 always gives 0.
    return static_cast<int>(std::floor(platform::Random::next() * n));
}

void RegionSteps::rivers(Location& area, int water, int count) {
    for (int i = 0; i < count; ++i) {
        // Each river starts in the top row, headed straight down (dx 0, dy 10), as a plain network
        // with branch weight 5 and density 1/64.
        area.placeRoads(water, randomBelow(area.cellWidth()), 0, 0, 10, false, 5, 0.015625);
    }
}

void RegionSteps::secondNetwork(Location& area, int tile) {
    // The draws come first, in this order, whatever the number of heads.
    const auto& heads = area.events->heads;
    const int n = static_cast<int>(heads.size() / 2);
    // k is an even offset into the flat list of pairs, so heads[k] is x and heads[k + 1] is y.
    const int k = randomBelow(n) * 2;
    const int dx = randomBelow(5) + 5;
    const int dy = randomBelow(5) + 5;
    if (n == 0) {
        // A main road always leaves ends; none means no road was drawn.
        platform::trace("region: no head to start the second network from");
        return;
    }
    // Copied: the network appends heads of its own while it runs.
    const int hx = heads[static_cast<std::size_t>(k)];
    const int hy = heads[static_cast<std::size_t>(k + 1)];
    area.placeRoads(tile, hx, hy, dx, dy, false);
}

void RegionSteps::roadOrBridge(Location& area, int x, int y, int tile, int road, int water) {
    // Only the region's road tile bridges water; every other tile, and any cell that is not water,
    // goes through the base placeRoad.
    if (tile == road && Tile::unpackLower(area.getTile(x, y)) == water) {
        area.placeTile(x, y, Tile::at(Tile::BRIDGE));
    } else {
        area.Location::placeRoad(x, y, tile);
    }
}

void RegionSteps::dropUnreachableHeads(Location& area) {
    if (!area.events || area.events->heads.empty()) {
        return;
    }
    // Heads on cells that blocking tiles cut off from the start are removed; the heads left keep
    // their order.
    region::keepReachableHeads(area, region::reachableCells(area, [&area](std::int32_t cell) {
                                   return Tile::isBlocking(cell, area, true);
                               }));
}

void RegionSteps::drawFigure(int species, DrawList& list, int x, int y) {
    const auto& s = FollowerType::get(species);
    // Cells are 32 pixels wide, and the figure is raised a quarter cell. For example, (2, 3) gives
    // (64.5, 88.5).
    const double px = 32.0 * x + 0.5;
    const double py = 32.0 * (y - 0.25) + 0.5;
    if (s->image) {
        CustomFollower::drawCustom(px, py, list, s->image->bottom, s->image->top);
    } else {
        // Without a custom image, three values are appended: the position and the species id plus
        // 48.
        list.push_back(px);
        list.push_back(py);
        list.push_back(s->id + 48);
    }
}

}  // namespace ysmar::world
