// The boulder rooms: built backwards from the solved state, so that a search of the pushes a
// player can make, knowing nothing of the generator's pulls, always finds a way to cover the
// three plates and reach the gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <queue>
#include <unordered_set>
#include <vector>

#include "platform/Random.h"
#include "world/Followers.h"
#include "world/RegionTiles.h"
#include "world/quest/BlockPuzzle.h"

namespace ysmar::world::quest {
namespace {

constexpr int SIZE = 32;

// Rooms a sweep builds: 1000, or 25 under the sanitizers, where -O0 is slow.
int sweepSeeds() {
    if (const char* value = std::getenv("THALORIC_REGION_SEEDS"); value != nullptr && std::atoi(value) > 0) {
        return std::atoi(value);
    }
#if defined(__SANITIZE_ADDRESS__)
    return 25;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 25;
#else
    return 1000;
#endif
#else
    return 1000;
#endif
}

int index(int x, int y) {
    return y * SIZE + x;
}

// Pushes the way a player makes them: walk over cells whose tiles do not block, push a
// boulder one cell onto a cell whose tiles do not block and that holds no boulder. Breadth
// first over (boulders, the player's reachable region) until the boulders cover the plates
// and the player can stand below the gate.
class Solver {
public:
    explicit Solver(const BlockPuzzle& room) : room_(room), open_(SIZE * SIZE, false), seen_(SIZE * SIZE, 0) {
        // The room's rim is rock, so no walk or push reaches past the map.
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                open_[static_cast<std::size_t>(index(x, y))] = open(x, y) && x > 0 && y > 0 && x < SIZE - 1 && y < SIZE - 1;
            }
        }
    }

    bool open(int x, int y) const {
        return room_.inside(x, y) && !Tile::isBlocking(room_.getTile(x, y), room_, true);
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
    bool reached(int cell) const { return cell >= 0 && cell < SIZE * SIZE && seen_[static_cast<std::size_t>(cell)] == stamp_; }

    // The pushes of a solution (greedy: states nearer the plates first), or -1 when no
    // sequence of pushes solves the room; every reachable state is tried before -1.
    int solve(std::array<int, 3> rocks, int px, int py, int gateX, int gateY) const {
        const std::array<int, 3> plates{index(15, 16), index(16, 16), index(17, 16)};
        struct State {
            std::array<int, 3> rocks;
            int player;
            int depth;
        };
        std::unordered_set<std::uint64_t> visited;
        const auto far = [](const std::array<int, 3>& r) {
            int sum = 0;
            for (int c : r) {
                sum += std::abs(c % SIZE - 16) + std::abs(c / SIZE - 16);
            }
            return sum;
        };
        const auto later = [](const std::pair<int, State>& a, const std::pair<int, State>& b) { return a.first > b.first; };
        std::priority_queue<std::pair<int, State>, std::vector<std::pair<int, State>>, decltype(later)> queue(later);
        queue.push({far(rocks), {rocks, index(px, py), 0}});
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
                                      (static_cast<std::uint64_t>(sorted[2]) << 20) | static_cast<std::uint64_t>(canonical);
            if (!visited.insert(key).second) {
                continue;
            }
            if (sorted == plates && reached(index(gateX, gateY + 1))) {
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
                    queue.push({far(next), {next, index(bx, by), s.depth + 1}});
                }
            }
        }
        return -1;
    }

private:
    const BlockPuzzle& room_;
    std::vector<bool> open_;
    mutable std::vector<unsigned> seen_;
    mutable std::vector<int> queue_;
    mutable unsigned stamp_ = 0;
};

// The boulders' cells as the room holds them (misc 0 events).
std::array<int, 3> bouldersOf(const BlockPuzzle& room) {
    std::array<int, 3> rocks{-1, -1, -1};
    std::size_t n = 0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            if (Tile::unpackEvent(room.getTile(x, y)) == room.firstMiscId() + BlockPuzzle::BOULDER + 1 && n < 3) {
                rocks[n++] = index(x, y);
            }
        }
    }
    return rocks;
}

class BlockPuzzleTest : public test::RegionTilesTest {};

TEST_F(BlockPuzzleTest, EveryRoomCanBeSolvedByPushesAlone) {
    const int seeds = sweepSeeds();
    int longest = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random::seed(static_cast<std::uint64_t>(seed));
        auto room = BlockPuzzle::make(nullptr, nullptr, nullptr);
        ASSERT_GE(room->pulls(), 80);
        const auto rocks = bouldersOf(*room);
        ASSERT_NE(rocks[2], -1);
        // The party starts on an open cell without a boulder, the gate closed above the plates.
        Solver solver(*room);
        ASSERT_TRUE(solver.open(room->startX(), room->startY()));
        EXPECT_EQ(Tile::unpackEvent(room->getTile(room->startX(), room->startY())), 0);
        EXPECT_EQ(room->ex, 16);
        EXPECT_LT(room->ey, 16);
        EXPECT_TRUE(Tile::at(BlockPuzzle::GATE_BOTTOM).is(room->getTile(room->ex, room->ey)));
        EXPECT_TRUE(BlockPuzzle::farAway(std::vector<int>{rocks[0] % SIZE, rocks[0] / SIZE, rocks[1] % SIZE,
                                                          rocks[1] / SIZE, rocks[2] % SIZE, rocks[2] / SIZE},
                                         16, 16) ||
                    room->pulls() >= 320);
        const int pushes = solver.solve(rocks, room->startX(), room->startY(), room->ex, room->ey);
        ASSERT_GE(pushes, 0) << "no solution";
        longest = std::max(longest, pushes);
    }
    RecordProperty("longest_solution", longest);
}

TEST_F(BlockPuzzleTest, FarAwayNeedsThreeStepsEachAndThirteenInAll) {
    struct Case {
        std::vector<int> rocks;
        bool far;
    };
    for (const auto& c : std::vector<Case>{{{16, 13, 12, 16, 20, 18}, true},
                                           {{16, 14, 12, 16, 20, 18}, false},
                                           {{16, 11, 12, 16, 20, 16}, true},
                                           {{16, 12, 12, 16, 19, 17}, false}}) {
        EXPECT_EQ(BlockPuzzle::farAway(c.rocks, 16, 16), c.far) << c.rocks[1] << " " << c.rocks[5];
    }
}

// A walker who never finds a pull: every play is stuck after the first pull.
class StuckRoom : public BlockPuzzle {
public:
    StuckRoom() : BlockPuzzle(nullptr, nullptr) {}
    void getMoves(const std::vector<int>&, std::vector<int>&, int, int) override {}
    bool placeRocks(int px, int py) override {
        ++plays;
        return BlockPuzzle::placeRocks(px, py);
    }
    int plays = 0;
};

// A walker offered, beside the pulls it finds, one whose stand cell lies walled in beyond
// the room's field.
class WalledPullRoom : public BlockPuzzle {
public:
    WalledPullRoom() : BlockPuzzle(nullptr, nullptr) {}
    void getMoves(const std::vector<int>& rocks, std::vector<int>& moves, int px, int py) override {
        const std::size_t before = moves.size();
        BlockPuzzle::getMoves(rocks, moves, px, py);
        if (moves.size() > before) {
            moves.insert(moves.end(), {3, 3, 1, 0});
        }
    }
};

TEST_F(BlockPuzzleTest, AStuckPlayIsRetriedABoundedNumberOfTimesAndAPullWithoutAWalkIsDropped) {
    platform::Random::seed(5);
    StuckRoom stuck;
    stuck.generate();
    EXPECT_EQ(stuck.plays, BlockPuzzle::MAX_TRIES);
    EXPECT_EQ(stuck.pulls(), -1);
    // The play kept is the last one, a single pull: still one push from solved.
    EXPECT_EQ(Solver(stuck).solve(bouldersOf(stuck), stuck.startX(), stuck.startY(), stuck.ex, stuck.ey), 1);

    for (int seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        platform::Random::seed(static_cast<std::uint64_t>(seed));
        WalledPullRoom room;
        room.generate();
        // The walled-in stand cell was never walked to: it is still rock, and the room solves.
        EXPECT_FALSE(Solver(room).open(3, 3));
        EXPECT_GE(Solver(room).solve(bouldersOf(room), room.startX(), room.startY(), room.ex, room.ey), 3);
    }
}

TEST_F(BlockPuzzleTest, PushesOpenTheGateOnTheLastPlateAndCloseItWhenABoulderLeaves) {
    platform::Random::seed(3);
    auto room = BlockPuzzle::make(nullptr, nullptr, nullptr);
    // A room of our own on the generated one: boulders on two plates, one beside the third.
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            if (Tile::unpackEvent(room->getTile(x, y)) != 0) {
                room->placeEvent(x, y, -1);
            }
        }
    }
    for (int y = 13; y <= 17; ++y) {
        for (int x = 12; x <= 20; ++x) {
            const std::int32_t cell = room->getTile(x, y);
            if (!Tile::at(BlockPuzzle::plateTile()).is(cell)) {
                room->setTile(x, y, tile(BlockPuzzle::FLOOR));
            }
        }
    }
    room->placeMisc(15, 16, BlockPuzzle::BOULDER);
    room->placeMisc(16, 16, BlockPuzzle::BOULDER);
    room->placeMisc(18, 16, BlockPuzzle::BOULDER);
    const int gate = room->firstMiscId() + BlockPuzzle::OPEN_GATE + 1;
    const auto walkerAt = [](int x, int y) {
        auto walker = std::make_shared<Followers>();
        auto leader = std::make_shared<platform::Sprite>();
        leader->setX(x * 32 + 16);
        leader->setY(y * 32 + 16);
        walker->addChild(leader);
        return walker;
    };
    // From the east, onto the last plate: the gate opens.
    room->handleMisc(BlockPuzzle::BOULDER, walkerAt(19, 16), 18, 16);
    EXPECT_EQ(Tile::unpackEvent(room->getTile(17, 16)), room->firstMiscId() + 1);
    EXPECT_EQ(Tile::unpackEvent(room->getTile(room->ex, room->ey)), gate);
    EXPECT_TRUE(Tile::at(BlockPuzzle::OPEN_BOTTOM).is(room->getTile(room->ex, room->ey)));
    EXPECT_TRUE(Tile::at(BlockPuzzle::OPEN_TOP).is(room->getTile(room->ex, room->ey - 1)));
    // Against another boulder: nothing moves.
    room->handleMisc(BlockPuzzle::BOULDER, walkerAt(18, 16), 17, 16);
    EXPECT_EQ(Tile::unpackEvent(room->getTile(17, 16)), room->firstMiscId() + 1);
    // From above, off its plate: the gate closes.
    room->handleMisc(BlockPuzzle::BOULDER, walkerAt(17, 15), 17, 16);
    EXPECT_EQ(Tile::unpackEvent(room->getTile(17, 17)), room->firstMiscId() + 1);
    EXPECT_EQ(Tile::unpackEvent(room->getTile(room->ex, room->ey)), 0);
    EXPECT_TRUE(Tile::at(BlockPuzzle::GATE_BOTTOM).is(room->getTile(room->ex, room->ey)));
}

}  // namespace
}  // namespace ysmar::world::quest
