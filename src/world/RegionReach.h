#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ysmar::world {
class Area;
}

// Which cells of a generated map the party can reach, for the regions whose maps can leave
// corridors or banks cut off from the start.
namespace ysmar::world::region {

// One flag a cell, row by row over the whole area: the start cell and every cell reached from
// it over 4-neighbours that blocks lets pass.
std::vector<std::uint8_t> reachableCells(const Area& area, const std::function<bool(std::int32_t)>& blocks);

// Keeps the content record's road heads that lie on reachable cells, in their order.
void keepReachableHeads(Area& area, const std::vector<std::uint8_t>& reachable);

// Removes from a flat list of (x, y) pairs those that remove(x, y) names, from the last pair
// down: the last pair is popped, any other takes the last pair into its slot.
void removeCells(std::vector<int>& cells, const std::function<bool(int x, int y)>& remove);

}  // namespace ysmar::world::region
