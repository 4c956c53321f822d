#include "world/RegionSteps.h"

#include <cstdint>
#include <vector>

namespace ysmar::world {

void dropUnreachableHeads(Location& area) {
    if (!area.events || area.events->heads.empty()) {
        return;
    }
    const int w = area.cellWidth(), h = area.cellHeight();
    const auto at = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    const auto walkable = [&area](int x, int y) {
        return area.inside(x, y) && !Tile::isBlocking(area.getTile(x, y), area, true);
    };
    std::vector<std::uint8_t> reached(static_cast<std::size_t>(w * h), 0);
    std::vector<int> queue;
    if (walkable(area.startX(), area.startY())) {
        queue = {area.startX(), area.startY()};
        reached[at(area.startX(), area.startY())] = 1;
    }
    constexpr int dx[4] = {-1, 0, 1, 0};
    constexpr int dy[4] = {0, -1, 0, 1};
    for (std::size_t front = 0; front < queue.size(); front += 2) {
        for (int d = 0; d < 4; ++d) {
            const int nx = queue[front] + dx[d], ny = queue[front + 1] + dy[d];
            if (walkable(nx, ny) && reached[at(nx, ny)] == 0) {
                reached[at(nx, ny)] = 1;
                queue.push_back(nx);
                queue.push_back(ny);
            }
        }
    }
    auto& heads = area.events->heads;
    std::vector<int> kept;
    for (std::size_t i = 0; i + 1 < heads.size(); i += 2) {
        const int x = heads[i], y = heads[i + 1];
        if (area.inside(x, y) && reached[at(x, y)] != 0) {
            kept.push_back(x);
            kept.push_back(y);
        }
    }
    heads = std::move(kept);
}

}  // namespace ysmar::world
