// The best-first grid search of the island mazes and the boulder rooms, on grids worked by
// hand: the cumulative key, the neighbour order and the tie order decide the path.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "world/Area.h"
#include "world/RegionTiles.h"
#include "world/quest/BestFirst.h"
#include "world/quest/BlockPuzzle.h"

namespace ysmar::world::quest {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// The cells of a found path from its start to its goal.
Cells pathOf(const std::shared_ptr<Node>& goal) {
    Cells cells;
    for (const Node* n = goal.get(); n != nullptr; n = n->parent.get()) {
        cells.insert(cells.begin(), {n->x, n->y});
    }
    return cells;
}

// A grid from rows of characters: 'p' path (0), 'f' floor (4), '#' anything else (24), as
// the island mazes price them.
BestFirst::Cost mazeCosts(std::vector<std::string> rows) {
    return [rows = std::move(rows)](int x, int y) {
        const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        return c == 'p' ? 0 : c == 'f' ? 4 : 24;
    };
}

TEST(BestFirstTest, MazeSearchesFollowTheCumulativeKeyAndTakeTiesInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::pair<int, int> from;
        std::pair<int, int> to;
        Cells path;
    };
    const std::vector<Case> cases{
        // East and south both reach key 2 from the start; east came first and leads.
        {"tie", {"pp", "pp"}, {0, 0}, {1, 1}, {{0, 0}, {1, 0}, {1, 1}}},
        // The middle row is dear (floor, then thicket); the rows of path above and below
        // are both open, and north is looked at before south.
        {"around",
         {"ppppp", "pf#fp", "ppppp"},
         {0, 1},
         {4, 1},
         {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}}},
        // The straight way through the thicket costs 24 a cell; the floor detour is taken.
        {"detour", {"p#p", "fff"}, {0, 0}, {2, 0}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cells found;
        const int w = static_cast<int>(c.rows[0].size());
        const int h = static_cast<int>(c.rows.size());
        EXPECT_TRUE(BestFirst::search(w, h, c.from.first, c.from.second, c.to.first, c.to.second, mazeCosts(c.rows),
                                      [&found](const std::shared_ptr<Node>& n) { found = pathOf(n); }));
        EXPECT_EQ(found, c.path);
    }
}

TEST(BestFirstTest, TheSameCellOrAGoalOffTheGridFindsNothingToDraw) {
    int calls = 0;
    const auto count = [&calls](const std::shared_ptr<Node>&) { ++calls; };
    int looked = 0;
    const auto cost = [&looked](int, int) {
        ++looked;
        return 0;
    };
    EXPECT_TRUE(BestFirst::search(4, 3, 2, 1, 2, 1, cost, count));
    EXPECT_EQ(looked, 0);
    // Every cell is examined (each of the eleven others once), then the search gives up.
    EXPECT_FALSE(BestFirst::search(4, 3, 0, 0, 9, 9, cost, count));
    EXPECT_EQ(looked, 11);
    EXPECT_EQ(calls, 0);
}

// The boulder room's search over real cells: from (x1, y1) to (x0, y0), only cells a walker
// may enter, five more for a cell that is not floor.
class RoomSearchTest : public test::RegionTilesTest {};

TEST_F(RoomSearchTest, TheRoomSearchRunsBackwardsAroundWallsAndShunsMarkerCells) {
    BlockPuzzle::initTiles();
    struct Case {
        const char* what;
        bool markerBelow;  // (10, 12) a marker cell instead of floor
        Cells path;
    };
    const std::vector<Case> cases{
        // West and north tie at key 4; west came first.
        {"west first", false, {{12, 12}, {11, 12}, {10, 12}, {10, 11}, {10, 10}}},
        {"marker shunned", true, {{12, 12}, {12, 11}, {12, 10}, {11, 10}, {10, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto room = Area::create(2, 2, BlockPuzzle::WALL);
        for (int y = 10; y <= 12; ++y) {
            for (int x = 10; x <= 12; ++x) {
                if (x != 11 || y != 11) {
                    room->setTile(x, y, tile(BlockPuzzle::FLOOR));
                }
            }
        }
        if (c.markerBelow) {
            room->setTile(10, 12, tile(BlockPuzzle::PATH));
        }
        Cells found;
        EXPECT_TRUE(BlockPuzzle::pathfind(10, 10, 12, 12, *room,
                                          [&found](const std::shared_ptr<Node>& n) { found = pathOf(n); }));
        EXPECT_EQ(found, c.path);
    }
    // A walled-in goal is not found.
    auto room = Area::create(2, 2, BlockPuzzle::WALL);
    room->setTile(3, 3, tile(BlockPuzzle::FLOOR));
    room->setTile(9, 9, tile(BlockPuzzle::FLOOR));
    EXPECT_FALSE(BlockPuzzle::pathfind(3, 3, 9, 9, *room, nullptr));
}

}  // namespace
}  // namespace ysmar::world::quest
