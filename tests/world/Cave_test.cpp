#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "RegionChecks.h"
#include "RegionTiles.h"
#include "world/Cave.h"
#include "world/Location.h"

namespace ysmar::test {
namespace {

using world::Cave;
using world::Tile;

class CaveTest : public RegionTilesTest {
protected:
    // A cave of solid rock (the default 256 by 64 cells), not generated.
    static std::shared_ptr<Cave> rock(bool crystal) {
        auto cave = std::make_shared<Cave>(crystal);
        Cave::WALL = Tile::AUTOTILE_ST + 5;
        Cave::WATER = Tile::AUTOTILE_ANIM_ST + 2;
        cave->events = emptyContent();
        return cave;
    }
    static int layer1(const world::Area& area, int x, int y) { return Tile::unpackUpper(area.getTile(x, y), false); }
};

// The river leaves the top row at 0.4 of the width and goes down one row a step while it has
// no sideways tendency; a sidestep past the edge is walked back before anything is written.
TEST_F(CaveTest, RiverWalksDownAndComesBackFromTheEdge) {
    struct Case {
        const char* what;
        std::vector<double> draws;
        std::set<std::pair<int, int>> marked;
    };
    std::set<std::pair<int, int>> straight;
    std::set<std::pair<int, int>> edge;
    for (int y = 0; y < 16; ++y) {
        straight.insert({6, y});
        edge.insert({0, y});
    }
    for (int x = 1; x <= 6; ++x) {
        edge.insert({x, 0});
    }
    // Tendency left from home (0.49 gives (0.98)^1 > 0.5), seven sidesteps to x = -2, the
    // tendency dropped (0.3) for a step down outside, then drawn again towards home (0.1) and
    // kept (0.9) for two sidesteps back to column 0, dropped again, and down from there.
    std::vector<double> walk{0.49, 0};
    for (int i = 0; i < 7; ++i) {
        walk.insert(walk.end(), {0.9, 0});
    }
    walk.insert(walk.end(), {0.3, 0.9, 0.1, 0, 0.9, 0, 0.3, 0.9});
    const std::vector<Case> cases{{"straight down", {}, straight}, {"off the left edge and back", walk, edge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto area = std::make_shared<world::Location>(1, 1, 1);
        area->events = emptyContent();
        {
            ScriptedDraws draws(c.draws, 0.75);
            Cave::placeRiver(*area);
            EXPECT_GE(draws.used(), c.draws.size());
        }
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                EXPECT_EQ(lower(*area, x, y), c.marked.count({x, y}) != 0 ? 23 : 1) << x << ", " << y;
            }
        }
        EXPECT_TRUE(area->events->initEvents) << "the river is the content hook";
    }
}

// Where the river crosses a passage (or a bridge) it lays the other marker and clears layer 1;
// the hook turns both markers into water, keeps the objects standing on the river, keeps a
// bridge where a passage crossed, and takes out of the free cells and the heads the water
// cells and the cells the water cut off from the start.
TEST_F(CaveTest, RiverBecomesWaterWhenTheContentIsPlaced) {
    auto cave = rock(true);
    const int water = Cave::WATER;
    // Floor left of the river's column 102; beyond it a pocket reached by the passage crossing
    // at row 5 and a pocket that only the river itself touches.
    const auto floor = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                cave->setTile(x, y, tile(1));
            }
        }
    };
    floor(0, 0, 103, 64);
    floor(103, 0, 106, 10);
    floor(103, 40, 106, 50);
    cave->setTile(102, 5, tile(0));
    cave->setTile(102, 6, tile(water));
    cave->placeTile(102, 6, tile(Tile::BRIDGE));
    cave->placeTile(102, 8, tile(Tile::UPPER_ST + 1));
    cave->events->initEvents = [](world::Area&, std::vector<int>& cells) {
        cells.clear();
        return true;
    };
    {
        ScriptedDraws straight({}, 0.75);
        Cave::placeRiver(*cave);
    }
    EXPECT_EQ(lower(*cave, 102, 5), 47);
    EXPECT_EQ(lower(*cave, 102, 6), 47);
    EXPECT_EQ(layer1(*cave, 102, 6), 0) << "the old bridge is gone";
    EXPECT_EQ(lower(*cave, 102, 7), 23);
    EXPECT_EQ(lower(*cave, 102, 8), 23);
    EXPECT_EQ(layer1(*cave, 102, 8), 0);
    EXPECT_TRUE(cave->isPath(cave->getTile(102, 5))) << "a crossing still counts as passage";
    EXPECT_EQ(lower(*cave, 101, 7), 1);

    cave->placeTile(102, 9, tile(Tile::UPPER_ST + 48));
    cave->events->heads = {104, 45, 104, 8};
    std::vector<int> cells{5, 5, 102, 3, 104, 45, 7, 7, 102, 5, 104, 8, 9, 9, 102, 63};
    cave->events->initEvents(*cave, cells);
    EXPECT_EQ(cells, (std::vector<int>{5, 5, 104, 8, 9, 9, 7, 7}));
    EXPECT_EQ(cave->events->heads, (std::vector<int>{104, 8}));
    for (int y = 0; y < 64; ++y) {
        EXPECT_EQ(lower(*cave, 102, y), water) << y;
    }
    EXPECT_TRUE(Tile::isBlocking(cave->getTile(102, 7), *cave));
    EXPECT_EQ(layer1(*cave, 102, 5), Tile::BRIDGE);
    EXPECT_FALSE(Tile::isBlocking(cave->getTile(102, 5), *cave)) << "the passage crosses on a bridge";
    EXPECT_EQ(layer1(*cave, 102, 9), Tile::UPPER_ST + 48) << "objects on the river stay";
}

TEST_F(CaveTest, PassagesBridgeWaterAndCountAsPath) {
    auto cave = rock(false);
    const int water = Cave::WATER;
    cave->setTile(10, 10, tile(water));
    cave->placeRoad(10, 10, 0);
    EXPECT_EQ(lower(*cave, 10, 10), water);
    EXPECT_EQ(layer1(*cave, 10, 10), Tile::BRIDGE);
    cave->placeTile(11, 10, tile(Tile::UPPER_ST));
    cave->placeRoad(11, 10, 0);
    EXPECT_EQ(cave->getTile(11, 10), tile(0).pack(0)) << "a passage through rock sets the cell";
    cave->placeRoad(12, 10, water);
    EXPECT_EQ(cave->getTile(12, 10), tile(water).pack(0));

    struct Case {
        std::int32_t cell;
        bool path;
    };
    const Case cases[] = {
        {tile(0).pack(0), true},
        {tile(47).pack(0), true},
        {tile(Tile::BRIDGE).pack(tile(water).pack(0)), true},
        {tile(1).pack(0), false},
        {tile(23).pack(0), false},
        {tile(water).pack(0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cave->isPath(c.cell), c.path) << std::hex << c.cell;
    }
}

// A whole generation: passages end as floor, the markers exist only in the crystal cave, as
// one river from the top row to the bottom row, and tile 47 is no longer blocking.
TEST_F(CaveTest, GenerationLeavesNoPassagesAndOneRiverInTheCrystalCave) {
    for (const bool crystal : {false, true}) {
        SCOPED_TRACE(crystal ? "crystal cave" : "plain cave");
        platform::Random::seed(11);
        auto cave = rock(crystal);
        cave->generate();
        EXPECT_FALSE(tile(47).blocking);
        EXPECT_FALSE(cave->events->heads.empty());
        int markers = 0;
        for (int y = 0; y < 64; ++y) {
            int row = 0;
            for (int x = 0; x < 256; ++x) {
                const int code = lower(*cave, x, y);
                EXPECT_NE(code, 0) << x << ", " << y;
                row += code == 23 || code == 47 ? 1 : 0;
            }
            if (crystal) {
                EXPECT_GE(row, 1) << "row " << y;
            }
            markers += row;
        }
        if (!crystal) {
            EXPECT_EQ(markers, 0);
        } else {
            const int code = lower(*cave, 102, 0);
            EXPECT_TRUE(code == 23 || code == 47);
        }
    }
}

TEST(RegionSweep, Cave) {
    checkRegion(1, 4, regionSeeds());
}

// The crystal cave's river turns to water only after the free cells were counted: what it
// cuts off must not be given content.
TEST(RegionSweep, CrystalCave) {
    checkRegion(10, 36, regionSeeds());
}

TEST(RegionGolden, Cave) {
    checkRegionGolden(1, 4, 1, "region_cave");
}

TEST(RegionGolden, CrystalCave) {
    checkRegionGolden(10, 36, 1, "region_crystal_cave");
}

}  // namespace
}  // namespace ysmar::test
