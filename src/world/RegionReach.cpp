/*
 * Flood-fills the map from its start cell to find the reachable cells, then uses those flags to
 * keep only the road heads the party can get to. removeCells is a separate helper that removes
 * pairs from a flat list and does not keep their order.
 */
#include "world/RegionReach.h"

#include <cstddef>
#include <utility>

#include "world/Area.h"
#include "world/content/Events.h"

namespace ysmar::world::region {

std::vector<std::uint8_t> reachableCells(const Area& area, const std::function<bool(std::int32_t)>& blocks) {
    const int w = area.getTileWidth();
    const int h = area.getTileHeight();
    // The flags are row by row, so cell (x, y) is at y * w + x. A start cell off the map returns
    // every flag at 0.
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(w * h), 0);
    const int sx = area.startX();
    const int sy = area.startY();
    if (!area.inside(sx, sy)) {
        return reached;
    }
    std::vector<int> queue{sx, sy};
    // The start is marked before the loop without asking blocks, so it always counts as reached.
    reached[static_cast<std::size_t>(sy * w + sx)] = 1;
    // A cell is flagged when it is queued, so each cell enters the queue at most once.
    const auto visit = [&](int x, int y) {
        auto& flag = reached[static_cast<std::size_t>(y * w + x)];
        if (flag == 0 && !blocks(area.getTile(x, y))) {
            flag = 1;
            queue.push_back(x);
            queue.push_back(y);
        }
    };
    // The queue is a flat list of pairs that is never popped; front moves forward two ints for
    // each cell.
    for (std::size_t front = 0; front < queue.size(); front += 2) {
        const int x = queue[front];
        const int y = queue[front + 1];
        if (x > 0) {
            visit(x - 1, y);
        }
        if (y > 0) {
            visit(x, y - 1);
        }
        if (x < w - 1) {
            visit(x + 1, y);
        }
        if (y < h - 1) {
            visit(x, y + 1);
        }
    }
    return reached;
}

void keepReachableHeads(Area& area, const std::vector<std::uint8_t>& reachable) {
    if (!area.events) {
        return;
    }
    const int w = area.getTileWidth();
    std::vector<int>& heads = area.events->heads;
    std::vector<int> kept;
    kept.reserve(heads.size());
    for (std::size_t i = 0; i + 1 < heads.size(); i += 2) {
        const int x = heads[i];
        const int y = heads[i + 1];
        // The inside test keeps a head off the map, such as (-1, 3), from being used as an index;
        // that head is dropped.
        if (area.inside(x, y) && reachable[static_cast<std::size_t>(y * w + x)] != 0) {
            kept.push_back(x);
            kept.push_back(y);
        }
    }
    heads = std::move(kept);
}

void removeCells(std::vector<int>& cells, const std::function<bool(int x, int y)>& remove) {
    // Walking down from the end means the pair moved into a freed slot has already been tested.
    // For example, with pairs a, b, c and only a removed, the result is c, b.
    for (auto i = static_cast<std::ptrdiff_t>(cells.size()) - 2; i >= 0; i -= 2) {
        const auto at = static_cast<std::size_t>(i);
        if (!remove(cells[at], cells[at + 1])) {
            continue;
        }
        cells[at] = cells[cells.size() - 2];
        cells[at + 1] = cells[cells.size() - 1];
        cells.resize(cells.size() - 2);
    }
}

}  // namespace ysmar::world::region
