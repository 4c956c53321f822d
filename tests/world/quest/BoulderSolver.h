#pragma once

// A boulder room solved the way a player solves it, knowing nothing of the generator's
// pulls: a search over the pushes a player can make.

#include "world/Area.h"
#include "world/Tile.h"
#include "world/quest/BlockPuzzle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ysmar::test {

inline constexpr int BOULDER_ROOM = 32;

inline int index(int x, int y) {
    return y * BOULDER_ROOM + x;
}

// One push: the boulder's cell and the direction it moves (the player stands on the other side).
struct BoulderPush {
    int x, y, dx, dy;
    bool operator==(const BoulderPush&) const = default;
};

// Pushes the way a player makes them: walk over cells whose tiles do not block, push a
// boulder one cell onto a cell whose tiles do not block and that holds no boulder. Best
// first over (boulders, the player's reachable region) until the boulders cover the plates
// and the player can stand below the gate.
class BoulderSolver {
public:
    static constexpr int SIZE = BOULDER_ROOM;

    explicit BoulderSolver(const world::quest::BlockPuzzle& room)
        : room_(room), open_(SIZE * SIZE, false), seen_(SIZE * SIZE, 0) {
        // The room's rim is rock, so no walk or push reaches past the map.
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                open_[static_cast<std::size_t>(index(x, y))] =
                    open(x, y) && x > 0 && y > 0 && x < SIZE - 1 && y < SIZE - 1;
            }
        }
    }

    bool open(int x, int y) const {
        return room_.inside(x, y) && !world::Tile::isBlocking(room_.getTile(x, y), room_, true);
    }

    // The cells the player reaches from (x, y) with the boulders where they are: marked with
    // the current stamp in seen_.
    void region(const std::array<int, 3>& rocks, int x, int y) const {
        ++stamp_;
        queue_.clear();
        queue_.push_back(index(x, y));
        seen_[static_cast<std::size_t>(index(x, y))] = stamp_;
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            const int cx = queue_[i] % SIZE;
            const int cy = queue_[i] / SIZE;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int nx = cx + dx;
                const int ny = cy + dy;
                if (!open_[static_cast<std::size_t>(index(nx, ny))] ||
                    seen_[static_cast<std::size_t>(index(nx, ny))] == stamp_ ||
                    std::find(rocks.begin(), rocks.end(), index(nx, ny)) != rocks.end()) {
                    continue;
                }
                seen_[static_cast<std::size_t>(index(nx, ny))] = stamp_;
                queue_.push_back(index(nx, ny));
            }
        }
    }
    bool reached(int cell) const {
        return cell >= 0 && cell < SIZE * SIZE && seen_[static_cast<std::size_t>(cell)] == stamp_;
    }

    // The pushes of a solution (greedy: states nearer the plates first), or -1 when no
    // sequence of pushes solves the room; every reachable state is tried before -1. With
    // `pushes`, the solution's pushes in order.
    int solve(std::array<int, 3> rocks, int px, int py, int gateX, int gateY,
              std::vector<BoulderPush>* pushes = nullptr) const {
        const std::array<int, 3> plates{index(15, 16), index(16, 16), index(17, 16)};
        struct State {
            std::array<int, 3> rocks;
            int player;
            int depth;
            int node;  // index into nodes: how this state was reached
        };
        struct Node {
            int parent;
            BoulderPush push;
        };
        std::vector<Node> nodes;
        std::unordered_set<std::uint64_t> visited;
        const auto far = [](const std::array<int, 3>& r) {
            int sum = 0;
            for (int c : r) {
                sum += std::abs(c % SIZE - 16) + std::abs(c / SIZE - 16);
            }
            return sum;
        };
        const auto later = [](const std::pair<int, State>& a, const std::pair<int, State>& b) {
            return a.first > b.first;
        };
        std::priority_queue<std::pair<int, State>, std::vector<std::pair<int, State>>, decltype(later)> queue(later);
        queue.push({far(rocks), {rocks, index(px, py), 0, -1}});
        while (!queue.empty()) {
            State s = queue.top().second;
            queue.pop();
            auto sorted = s.rocks;
            std::sort(sorted.begin(), sorted.end());
            region(sorted, s.player % SIZE, s.player / SIZE);
            int canonical = queue_.front();
            for (int c : queue_) {
                canonical = std::min(canonical, c);
            }
            const std::uint64_t key = (static_cast<std::uint64_t>(sorted[0]) << 40) |
                                      (static_cast<std::uint64_t>(sorted[1]) << 30) |
                                      (static_cast<std::uint64_t>(sorted[2]) << 20) |
                                      static_cast<std::uint64_t>(canonical);
            if (!visited.insert(key).second) {
                continue;
            }
            if (sorted == plates && reached(index(gateX, gateY + 1))) {
                if (pushes) {
                    pushes->clear();
                    for (int n = s.node; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
                        pushes->insert(pushes->begin(), nodes[static_cast<std::size_t>(n)].push);
                    }
                }
                return s.depth;
            }
            for (std::size_t r = 0; r < 3; ++r) {
                const int bx = sorted[r] % SIZE;
                const int by = sorted[r] / SIZE;
                for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int standX = bx - dx;
                    const int standY = by - dy;
                    const int tx = bx + dx;
                    const int ty = by + dy;
                    if (!reached(index(standX, standY)) || !open_[static_cast<std::size_t>(index(tx, ty))] ||
                        std::find(sorted.begin(), sorted.end(), index(tx, ty)) != sorted.end()) {
                        continue;
                    }
                    auto next = sorted;
                    next[r] = index(tx, ty);
                    nodes.push_back({s.node, {bx, by, dx, dy}});
                    queue.push({far(next), {next, index(bx, by), s.depth + 1, static_cast<int>(nodes.size()) - 1}});
                }
            }
        }
        return -1;
    }

private:
    const world::quest::BlockPuzzle& room_;
    std::vector<bool> open_;
    mutable std::vector<unsigned> seen_;
    mutable std::vector<int> queue_;
    mutable unsigned stamp_ = 0;
};

// The boulders' cells as the room holds them (misc 0 events).
inline std::array<int, 3> bouldersOf(const world::quest::BlockPuzzle& room) {
    std::array<int, 3> rocks{-1, -1, -1};
    std::size_t n = 0;
    for (int y = 0; y < BOULDER_ROOM; ++y) {
        for (int x = 0; x < BOULDER_ROOM; ++x) {
            if (world::Tile::unpackEvent(room.getTile(x, y)) ==
                    room.firstMiscId() + world::quest::BlockPuzzle::BOULDER + 1 &&
                n < 3) {
                rocks[n++] = index(x, y);
            }
        }
    }
    return rocks;
}

}  // namespace ysmar::test
