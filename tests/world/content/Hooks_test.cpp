// The special objects of six areas: the cell rules of each hook and what it paints.

#include <gtest/gtest.h>

#include <algorithm>

#include "ContentFixture.h"

namespace ysmar::test {
namespace {

using world::Events;
using world::Tile;

// A catalogue long enough for the entrance tiles: 100 lower tiles (1 is rock), 140 upper
// tiles, a lower and an upper autotile.
void installLongCatalogue() {
    platform::ByteArray bytes;
    const auto rec = [&](int layer, bool blocking, int placement) {
        Tile t;
        t.layer = layer;
        t.blocking = blocking;
        t.placement = placement;
        t.write(bytes);
    };
    for (int id = 0; id < 100; ++id) {
        rec(0, id == tiles::ROCK, Tile::NORMAL);
    }
    for (int id = 0; id < 140; ++id) {
        rec(1, false, Tile::NORMAL);
    }
    rec(0, false, Tile::AUTOTILE);
    rec(1, false, Tile::AUTOTILE);
    bytes.setPosition(0);
    Tile::init(bytes);
}

class Hooks : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        installLongCatalogue();
        area = std::make_shared<TestArea>(4, 1, 0, 8);  // 64 cells wide: 0.75 is column 48
        area->events = emptyRecord();
        free = area->events->createAccessibilityMap(*area);
    }
    // The free cells as a sorted list of pairs.
    static std::vector<std::pair<int, int>> cells(const std::vector<int>& list) {
        std::vector<std::pair<int, int>> out;
        for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
            out.push_back({list[i], list[i + 1]});
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::pair<int, int>> without(std::pair<int, int> cell) const {
        auto out = cells(free);
        out.erase(std::find(out.begin(), out.end(), cell));
        return out;
    }
    std::shared_ptr<TestArea> area;
    std::vector<int> free;
};

TEST_F(Hooks, AnEntranceIsCutAboveTheOnlyCellThatFits) {
    area->placeTile(40, 5, Tile::at(69));
    area->placeTile(20, 5, Tile::at(69));  // left half: too near
    free = area->events->createAccessibilityMap(*area);
    const auto expected = without({40, 6});
    Events::addIceCreamMan(*area, free);
    ASSERT_EQ(area->placed.size(), 1U);
    EXPECT_EQ(area->placed[0], (TestArea::Placed{40, 5, 0, true}));
    EXPECT_EQ(Tile::unpackLower(area->getTile(40, 5)), 89);
    EXPECT_EQ(Tile::unpackLower(area->getTile(40, 4)), 88);
    EXPECT_EQ(cells(free), expected);
}

TEST_F(Hooks, EntrancesNeedTheirDistanceAndRoomAbove) {
    // Exactly three quarters of the way is not further right than 0.75; row 0 has nothing
    // above it and row 1 no room for the entrance's top.
    area->placeTile(48, 5, Tile::at(69));
    area->placeTile(50, 0, Tile::at(69));
    free = area->events->createAccessibilityMap(*area);
    const auto before = cells(free);
    EXPECT_FALSE(Events::addIceLord(*area, free));
    EXPECT_FALSE(Events::addCrystalCaves(*area, free));
    EXPECT_TRUE(area->placed.empty());
    EXPECT_EQ(cells(free), before);
    // One column further right the Ice Lord finds it (misc 1), and the crystal caves another.
    area->placeTile(49, 9, Tile::at(69));
    area->placeTile(60, 12, Tile::at(69));
    free = area->events->createAccessibilityMap(*area);
    EXPECT_TRUE(Events::addIceLord(*area, free));
    EXPECT_TRUE(Events::addCrystalCaves(*area, free));
    ASSERT_EQ(area->placed.size(), 2U);
    EXPECT_EQ(area->placed[0].id + area->placed[1].id, 3);
    EXPECT_EQ(area->placed[0].x + area->placed[1].x, 49 + 60);
}

TEST_F(Hooks, TheFigureAndTheWaterMasterStandFarRight) {
    Events::addUnique(*area, free);
    ASSERT_EQ(area->placed.size(), 1U);
    EXPECT_TRUE(area->placed[0].misc);
    EXPECT_EQ(area->placed[0].id, 0);
    EXPECT_GT(area->distance(area->placed[0].x, area->placed[0].y), 0.75);

    auto beach = std::make_shared<TestArea>(4, 1, 0, 8);
    beach->events = emptyRecord();
    auto beachFree = beach->events->createAccessibilityMap(*beach);
    Events::addWaterMaster(*beach, beachFree);
    ASSERT_EQ(beach->placed.size(), 1U);
    const auto p = beach->placed[0];
    EXPECT_GT(beach->distance(p.x, p.y), 0.75);
    EXPECT_LT(p.y, 15);  // never on the last row: it blocks like a chest
    EXPECT_EQ(Tile::unpackUpper(beach->getTile(p.x, p.y), false), Tile::UPPER_ST + 131);
}

// The last resorts, for a map none of whose cells meets a hook's rule: the cell furthest right
// that keeps the object's most important condition, then any reachable cell.
TEST_F(Hooks, AnEntranceWithNoCellFarEnoughIsCutFurthestRight) {
    area->placeTile(20, 5, Tile::at(69));
    area->placeTile(30, 9, Tile::at(69));
    area->block(45, 7);  // rock further right, but no entrance floor
    free = area->events->createAccessibilityMap(*area);
    EXPECT_FALSE(Events::addIceCreamMan(*area, free));
    EXPECT_TRUE(area->placed.empty());
    // The entrance cell leaves free too (the test's floor tile does not block).
    auto expected = without({30, 10});
    expected.erase(std::find(expected.begin(), expected.end(), std::pair{30, 9}));
    EXPECT_TRUE(Events::addIceCreamManAnywhere(*area, free));
    ASSERT_EQ(area->placed.size(), 1U);
    EXPECT_EQ(area->placed[0], (TestArea::Placed{30, 9, 0, true}));
    EXPECT_EQ(Tile::unpackLower(area->getTile(30, 9)), 89);
    EXPECT_EQ(Tile::unpackLower(area->getTile(30, 8)), 88);
    EXPECT_EQ(cells(free), expected);
}

TEST_F(Hooks, AnEntranceWithNoFloorAtAllGoesUnderRockThenAnywhere) {
    // No entrance floor: the rock furthest right takes it, the party standing below.
    area->block(12, 6);
    area->block(45, 7);
    free = area->events->createAccessibilityMap(*area);
    EXPECT_FALSE(Events::addIceLord(*area, free));
    EXPECT_TRUE(Events::addIceLordAnywhere(*area, free));
    ASSERT_EQ(area->placed.size(), 1U);
    EXPECT_EQ(area->placed[0], (TestArea::Placed{45, 7, 1, true}));

    // Open ground everywhere: the last column, never on the two top rows, and the cell the
    // entrance takes leaves free with the cell the party stands on.
    auto open = std::make_shared<TestArea>(4, 1, 0, 8);
    open->events = emptyRecord();
    auto openFree = open->events->createAccessibilityMap(*open);
    const std::size_t before = openFree.size();
    EXPECT_TRUE(Events::addCrystalCavesAnywhere(*open, openFree));
    ASSERT_EQ(open->placed.size(), 1U);
    const auto p = open->placed[0];
    EXPECT_EQ(p.x, 63);
    EXPECT_EQ(p.id, 2);
    EXPECT_GE(p.y, 1);
    EXPECT_EQ(openFree.size(), before - 4);
    for (std::size_t i = 0; i + 1 < openFree.size(); i += 2) {
        EXPECT_FALSE(openFree[i] == 63 && (openFree[i + 1] == p.y || openFree[i + 1] == p.y + 1))
            << "(63, " << openFree[i + 1] << ") stays free";
    }
    EXPECT_EQ(Tile::unpackEvent(open->getTile(63, p.y + 1)), 0) << "the party's cell stays empty";
}

TEST_F(Hooks, TheFigureAndTheWaterMasterFallBackToTheCellFurthestRight) {
    // Only cells up to three quarters of the way are free: no cell meets either rule.
    std::vector<int> left;
    for (std::size_t i = 0; i + 1 < free.size(); i += 2) {
        if (free[i] <= 48) {
            left.push_back(free[i]);
            left.push_back(free[i + 1]);
        }
    }
    auto figureFree = left;
    EXPECT_FALSE(Events::addUnique(*area, figureFree));
    EXPECT_TRUE(area->placed.empty());
    EXPECT_TRUE(Events::addUniqueAnywhere(*area, figureFree));
    ASSERT_EQ(area->placed.size(), 1U);
    EXPECT_EQ(area->placed[0].x, 48);
    EXPECT_TRUE(area->placed[0].misc);
    EXPECT_EQ(figureFree.size(), left.size() - 2);

    // The Water Master keeps the blocking rule before the distance: a cell on the last row
    // blocks a path, so it stands further left; with only such cells it takes one of them.
    auto beach = std::make_shared<TestArea>(4, 1, 0, 8);
    beach->events = emptyRecord();
    std::vector<int> masterFree{10, 15, 40, 15, 30, 5};
    EXPECT_FALSE(Events::addWaterMaster(*beach, masterFree));
    EXPECT_TRUE(Events::addWaterMasterAnywhere(*beach, masterFree));
    ASSERT_EQ(beach->placed.size(), 1U);
    EXPECT_EQ(beach->placed[0], (TestArea::Placed{30, 5, 0, true}));
    EXPECT_EQ(Tile::unpackUpper(beach->getTile(30, 5), false), Tile::UPPER_ST + 131);
    EXPECT_EQ(cells(masterFree), (std::vector<std::pair<int, int>>{{10, 15}, {40, 15}}));
    EXPECT_TRUE(Events::addWaterMasterAnywhere(*beach, masterFree));
    EXPECT_EQ(beach->placed.back(), (TestArea::Placed{40, 15, 0, true}));
    std::vector<int> none;
    EXPECT_FALSE(Events::addWaterMasterAnywhere(*beach, none));
}

}  // namespace
}  // namespace ysmar::test
