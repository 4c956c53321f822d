/*
 * Runs the best-first grid search declared in the header using a binary heap of open entries and a
 * flat pool of nodes. Each pool entry keeps its cell, its key and the pool index of its parent.
 * seen maps a cell to the pool entry made when the cell was first found, so cost is asked once per
 * cell. The goal test happens when an entry leaves the heap, and only then are shared Node objects
 * built from the pool chain.
 */
#include "world/quest/BestFirst.h"

#include <cstdint>
#include <cstdlib>
#include <queue>
#include <vector>

namespace ysmar::world::quest {

namespace {

// An entry of the open set; it points into the pool rather than holding the node itself.
struct Open {
    int key;
    std::uint32_t order;  // ties leave in the order they came
    int index;            // into the node pool
};

// std::priority_queue puts its greatest element on top, so ordering by "greater" makes the
// smallest key, then the earliest order, leave first.
struct Later {
    bool operator()(const Open& a, const Open& b) const {
        return a.key != b.key ? a.key > b.key : a.order > b.order;
    }
};

struct Step {
    int x;
    int y;
    int parent;
    int key;
};

}  // namespace

bool BestFirst::search(int width, int height, int fromX, int fromY, int toX, int toY, const Cost& cost,
                       const Found& found) {
    if (fromX == toX && fromY == toY) {
        return true;
    }
    // The goal is not bounds-checked: a goal off the grid is never popped, and the search ends
    // with false once the open set is empty.
    if (width <= 0 || height <= 0 || fromX < 0 || fromY < 0 || fromX >= width || fromY >= height) {
        return false;
    }
    std::vector<int> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
    std::vector<Step> pool;
    std::priority_queue<Open, std::vector<Open>, Later> open;
    std::uint32_t order = 0;
    pool.push_back({fromX, fromY, -1, 0});
    seen[static_cast<std::size_t>(fromY * width + fromX)] = 0;
    open.push({0, order++, 0});
    constexpr int dx[4] = {-1, 0, 1, 0};
    constexpr int dy[4] = {0, -1, 0, 1};
    while (!open.empty()) {
        const int index = open.top().index;
        open.pop();
        const Step cur = pool[static_cast<std::size_t>(index)];
        if (cur.x == toX && cur.y == toY) {
            if (found) {
                // The chain of nodes from the start to the goal, keys as the search had them.
                std::vector<int> chain;
                for (int i = index; i != -1; i = pool[static_cast<std::size_t>(i)].parent) {
                    chain.push_back(i);
                }
                std::shared_ptr<Node> node;
                // Building from the start end makes each new Node's parent the one made before it,
                // so the last node built, handed to found, is the goal.
                for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                    const Step& s = pool[static_cast<std::size_t>(*it)];
                    node = std::make_shared<Node>(s.x, s.y, node);
                    node->depth = s.key;
                }
                found(node);
            }
            return true;
        }
        for (int d = 0; d < 4; ++d) {
            const int nx = cur.x + dx[d];
            const int ny = cur.y + dy[d];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                continue;
            }
            const auto cell = static_cast<std::size_t>(ny * width + nx);
            if (seen[cell] != -1) {
                continue;
            }
            const int extra = cost(nx, ny);
            if (extra < 0) {
                continue;
            }
            // E.g. from key 0 towards a goal three cells east, a free east neighbour gets 0 + 1 +
            // 0 + 2 = 3 and the next one 3 + 1 + 0 + 1 = 5.
            const int key = cur.key + 1 + extra + std::abs(nx - toX) + std::abs(ny - toY);
            const int made = static_cast<int>(pool.size());
            pool.push_back({nx, ny, index, key});
            seen[cell] = made;
            open.push({key, order++, made});
        }
    }
    return false;
}

}  // namespace ysmar::world::quest
