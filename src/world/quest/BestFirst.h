#pragma once

#include <functional>
#include <memory>

#include "world/Followers.h"

namespace ysmar::world::quest {

// The grid search the island mazes and the boulder rooms carve their paths with. It is
// best-first on a cumulative key: a new node's key is its parent's key + 1 + the cost of
// its cell + the Manhattan distance from its cell to the goal, so the distances of all its
// ancestors add up in it too. That pulls the search hard towards the goal and the cheap
// cells; it does not find shortest paths, and it is not meant to.
//
// Every cell gets one node, the one made when it is first seen (no reopening). Neighbours
// are looked at west, north, east, south; nodes of equal key leave the open set in the
// order they entered it.
class BestFirst {
public:
    // cost(x, y): the extra key of a cell, or a negative number for a cell the search may
    // not enter.
    using Cost = std::function<int(int x, int y)>;
    using Found = std::function<void(const std::shared_ptr<Node>&)>;

    // Searches from (fromX, fromY) to (toX, toY) over a width by height grid. True when the
    // two cells are the same (found is not called) or when the goal was reached: found gets
    // the goal's node, whose parents lead back to the start. False when the open set runs
    // out (every reachable cell examined).
    static bool search(int width, int height, int fromX, int fromY, int toX, int toY, const Cost& cost,
                       const Found& found);
};

}  // namespace ysmar::world::quest
