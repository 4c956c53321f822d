#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "RegionChecks.h"
#include "RegionTiles.h"
#include "world/Dungeon.h"

namespace ysmar::test {
namespace {

using world::Dungeon;
using world::Tile;

// A draw that floor(draw * range) turns into value.
double pick(int value, int range) {
    return (value + 0.5) / range;
}

class DungeonTest : public RegionTilesTest {
protected:
    // A dungeon of solid wall (the default 256 by 64 cells), not generated.
    std::shared_ptr<Dungeon> walls() {
        auto d = std::make_shared<Dungeon>();
        Dungeon::WALL = Tile::AUTOTILE_ST + 12;
        return d;
    }
    static int wall() { return Tile::AUTOTILE_ST + 12; }
    static void set(Dungeon& d, int x, int y, int id) { d.setTile(x, y, tile(id)); }
    // Opens the cells [x0, x1) x [y0, y1) as corridor (0) or room floor (1).
    static void open(Dungeon& d, int x0, int y0, int x1, int y1, int id = 0) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                set(d, x, y, id);
            }
        }
    }
};

// The room [x0, x1) x [y0, y1) keeps its notch, a corner whose bounds are inclusive, as wall;
// a room that touches nothing digs a corridor from a random cell to the map edge.
TEST_F(DungeonTest, RoomsLeaveTheirInclusiveNotchAndDigToTheEdge) {
    struct Case {
        int cx, cy;          // the corner point
        int nx0, nx1, ny0, ny1;  // the notch it makes
    };
    // Room of 6 by 6 at (10, 10): the middle column and row are 13.
    const Case cases[] = {
        {11, 11, 10, 11, 10, 11},  // above and left of the middle: from the room's corner to the point
        {14, 14, 14, 16, 14, 16},  // below and right: from the point to x1, y1 (outside the room)
        {13, 12, 13, 16, 10, 12},  // on the middle column: the notch runs right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "corner " << c.cx << ", " << c.cy);
        auto d = walls();
        {
            ScriptedDraws draws({pick(1, 15), pick(1, 15), pick(10, 250), pick(10, 58), pick(c.cx - 10, 6),
                                 pick(c.cy - 10, 6), pick(0, 6), pick(5, 6), pick(0, 4)},
                                0.99);
            d->placeRooms(1, 0, wall(), 5, 20, 1);
            EXPECT_EQ(draws.used(), 9u);
        }
        for (int y = 8; y < 18; ++y) {
            for (int x = 8; x < 18; ++x) {
                const bool room = x >= 10 && x < 16 && y >= 10 && y < 16;
                const bool notch = x >= c.nx0 && x <= c.nx1 && y >= c.ny0 && y <= c.ny1;
                // The dug line starts beside (10, 15) and passes through the room's floor.
                const int expected = y == 15 && x > 10 ? 0 : room && !notch ? 1 : wall();
                EXPECT_EQ(lower(*d, x, y), expected) << x << ", " << y;
            }
        }
        EXPECT_EQ(lower(*d, 255, 15), 0);
        EXPECT_EQ(lower(*d, 10, 16), wall());
    }
}

// All four neighbours count: a room whose only corridor lies below its last row is connected
// and digs nothing; a room overlapping another room's floor neither.
TEST_F(DungeonTest, RoomsTouchingACorridorOrARoomDigNothing) {
    for (const auto& [x, y, id] : std::vector<std::tuple<int, int, int>>{{12, 16, 0}, {12, 12, 1}}) {
        auto d = walls();
        set(*d, x, y, id);
        ScriptedDraws draws({pick(1, 15), pick(1, 15), pick(10, 250), pick(10, 58), pick(4, 6), pick(4, 6)}, 0.99);
        d->placeRooms(1, 0, wall(), 5, 20, 1);
        EXPECT_EQ(draws.used(), 6u) << "nothing dug";
        EXPECT_EQ(lower(*d, x, y), id);
        EXPECT_EQ(lower(*d, 16, 12), wall());
        EXPECT_EQ(lower(*d, 11, 11), 1);
    }
}

// checkEmpty looks at the rectangle without its notch and compares whole cell words.
TEST_F(DungeonTest, CheckEmptyIgnoresTheNotchAndTheSurroundings) {
    struct Case {
        const char* what;
        int x, y;
        bool upper;
        bool expected;
    };
    const Case cases[] = {
        {"untouched wall", -1, -1, false, true},
        {"corridor in the notch", 10, 10, false, true},
        {"corridor on the notch's inclusive corner", 11, 11, false, true},
        {"corridor beside the notch", 12, 11, false, false},
        {"corridor beside the rectangle", 16, 12, false, true},
        {"wall with an object in the room", 13, 13, true, false},
    };
    for (const auto& c : cases) {
        auto d = walls();
        if (c.x >= 0) {
            if (c.upper) {
                d->placeTile(c.x, c.y, tile(Tile::UPPER_ST + 1));
            } else {
                set(*d, c.x, c.y, 0);
            }
        }
        EXPECT_EQ(d->checkEmpty(10, 10, 16, 16, 10, 10, 11, 11, wall()), c.expected) << c.what;
    }
}

// The main corridor runs along its row to the right edge; a branch's side cell is not drawn;
// the corridor ends outside the map are clamped back into it as heads.
TEST_F(DungeonTest, MainCorridorBranchesAndEnds) {
    for (const bool branch : {false, true}) {
        SCOPED_TRACE(branch ? "one branch" : "no branch");
        auto d = walls();
        d->events = emptyContent();
        ScriptedDraws draws(branch ? std::vector<double>{0.0, 0.7} : std::vector<double>{}, 0.99);
        d->placeCorridors(0, 2, 32, 1, 0, true);
        for (int x = 0; x < 256; ++x) {
            EXPECT_EQ(lower(*d, x, 32), 0) << x;
        }
        EXPECT_EQ(lower(*d, 3, 31), wall());
        EXPECT_EQ(lower(*d, 3, 33), wall()) << "the side cell stays wall";
        for (int y = 34; y < 64; ++y) {
            EXPECT_EQ(lower(*d, 3, y), branch ? 0 : wall()) << y;
        }
        const std::vector<int> heads = branch ? std::vector<int>{3, 63, 255, 32, 0, 32} : std::vector<int>{255, 32, 0, 32};
        EXPECT_EQ(d->events->heads, heads);
    }
}

// The spans that decide a divider: a corridor up to three cells high gets a column, one three
// wide a row, a four by four opening none, and the last column is never counted.
TEST_F(DungeonTest, DividersFollowTheSpanLimits) {
    struct Case {
        const char* what;
        int x0, y0, x1, y1;  // the open rectangle
        int px, py;          // the probe
        std::vector<std::pair<int, int>> dividers;
    };
    const std::vector<Case> cases{
        {"corridor three high", 10, 30, 41, 33, 20, 31, {{20, 30}, {20, 31}, {20, 32}}},
        {"corridor four high", 10, 30, 41, 34, 20, 31, {}},
        {"corridor three wide", 20, 10, 23, 51, 21, 30, {{20, 30}, {21, 30}, {22, 30}}},
        {"corridor at the right edge", 252, 31, 256, 32, 253, 31, {}},
        {"the same corridor inside", 100, 31, 104, 32, 101, 31, {{101, 31}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = walls();
        open(*d, c.x0, c.y0, c.x1, c.y1);
        {
            // The first probe is scripted; the others land on wall at (76, 19); fills take style 1.
            ScriptedDraws draws({pick(c.px, 256), pick(c.py, 64)}, 0.3);
            d->placeFloors();
        }
        std::set<std::pair<int, int>> expected(c.dividers.begin(), c.dividers.end());
        for (int y = c.y0; y < c.y1; ++y) {
            for (int x = c.x0; x < c.x1; ++x) {
                const int code = lower(*d, x, y);
                if (expected.count({x, y}) != 0) {
                    EXPECT_EQ(code, 47) << x << ", " << y;
                } else if (c.dividers.empty()) {
                    EXPECT_EQ(code, 0) << x << ", " << y << " (no seeds, no fill)";
                } else {
                    EXPECT_EQ(code, 16) << x << ", " << y << " (filled with style 1)";
                }
            }
        }
    }
}

// fixFloors: dividers take the style on their left, or stairs or the code above (never a wall);
// in column 0 and row 0 they read the next cell inwards, before the scan has cleaned it.
TEST_F(DungeonTest, FixFloorsPropagatesNeighboursWithTheEdgeQuirk) {
    struct Cell {
        int x, y, id;
    };
    struct Case {
        const char* what;
        std::vector<Cell> before;
        double draw;  // every draw
        std::vector<Cell> after;
    };
    const std::vector<Case> cases{
        {"column divider takes the style on its left",
         {{50, 20, 47}, {50, 21, 47}, {50, 22, 47}, {49, 20, 16}, {49, 21, 16}, {49, 22, 16}, {51, 21, 18}},
         0.5,
         {{50, 20, 16}, {50, 21, 16}, {50, 22, 16}, {51, 21, 18}}},
        {"row divider becomes stairs", {{60, 20, 47}, {61, 20, 47}, {62, 20, 47}, {60, 19, 18}}, 0.1,
         {{60, 20, 22}, {61, 20, 22}, {62, 20, 22}}},
        {"row divider takes the code above its first cell",
         {{60, 20, 47}, {61, 20, 47}, {62, 20, 47}, {60, 19, 18}, {61, 19, 14}},
         0.5,
         {{60, 20, 18}, {61, 20, 18}, {62, 20, 18}}},
        {"row divider under a wall face becomes stairs, not wall",
         {{60, 20, 47}, {61, 20, 47}, {62, 20, 47}, {60, 19, 30}, {60, 21, 47}, {61, 21, 47}, {62, 21, 47}},
         0.5,
         {{60, 20, 22}, {61, 20, 22}, {62, 20, 22}, {60, 21, 22}, {61, 21, 22}, {62, 21, 22}}},
        {"column 0 reads column 1 before it is cleaned: its first cell keeps room floor",
         {{0, 9, 47}, {0, 10, 47}, {0, 11, 47}, {1, 9, 1}, {1, 10, 1}, {1, 11, 1}},
         0.5,
         {{0, 9, 1}, {0, 10, 20}, {0, 11, 20}, {1, 9, 20}, {1, 10, 20}, {1, 11, 20}}},
        {"row 0 reads row 1 before it is cleaned: its first cell keeps corridor",
         {{5, 0, 47}, {6, 0, 47}, {7, 0, 47}, {5, 1, 0}},
         0.5,
         {{5, 0, 0}, {6, 0, 20}, {7, 0, 20}, {5, 1, 20}}},
        {"unreached floor becomes the last style, its variant one time in ten", {{30, 30, 0}, {31, 30, 1}}, 0.05,
         {{30, 30, 21}, {31, 30, 21}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = walls();
        for (const auto& cell : c.before) {
            set(*d, cell.x, cell.y, cell.id);
        }
        const double draw = c.draw;
        platform::Random::ScopedSource fixed([draw] { return draw; });
        d->fixFloors();
        for (const auto& cell : c.after) {
            EXPECT_EQ(lower(*d, cell.x, cell.y), cell.id) << cell.x << ", " << cell.y;
        }
    }
}

// Torches and the first decoration go only on the upper faces below 31; the top row is skipped.
TEST_F(DungeonTest, WallEventsDecorateTheUpperFace) {
    struct Case {
        const char* what;
        int y;
        int face;
        std::vector<double> draws;
        int expected;  // the tile on the cell above, -1 for none
        std::size_t used;
    };
    const int torch = Tile::TORCH;
    const int u = Tile::UPPER_ST;
    const Case cases[] = {
        {"top row", 0, 23, {0.0, 0.0}, -1, 0},
        {"torch", 5, 23, {0.05, 0.0}, torch, 1},
        {"first decoration", 5, 25, {0.12, 0.5}, u + 97, 2},
        {"second decoration", 5, 29, {0.5, 0.05, 0.3}, u + 98, 3},
        {"no torch on a lower face code", 5, 31, {0.05, 0.7}, u + 99, 2},
        {"nothing", 5, 23, {0.5, 0.5}, -1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = walls();
        set(*d, 40, c.y == 0 ? 0 : c.y - 1, c.face);
        const std::int32_t before = d->getTile(40, c.y == 0 ? 0 : c.y - 1);
        ScriptedDraws draws(c.draws, 0.99);
        d->placeWallEvents(40, c.y);
        EXPECT_EQ(draws.used(), c.used);
        const std::int32_t after = d->getTile(40, c.y == 0 ? 0 : c.y - 1);
        if (c.expected < 0) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_TRUE(tile(c.expected).is(after));
            EXPECT_EQ(Tile::unpackLower(after), c.face);
        }
    }
}

// Every dungeon over the seeds: heads, groups and events reachable and on open cells, one map
// a seed.
TEST(RegionSweep, Dungeon) {
    checkRegion(2, 6, regionSeeds());
}

TEST(RegionGolden, Dungeon) {
    checkRegionGolden(2, 6, 1, "region_dungeon");
}

}  // namespace
}  // namespace ysmar::test
