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
#include "world/quest/BoulderSolver.h"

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

using test::BoulderSolver;
using test::bouldersOf;
using test::index;
using Solver = BoulderSolver;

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
