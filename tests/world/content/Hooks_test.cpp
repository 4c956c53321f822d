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
    Events::addIceLord(*area, free);
    Events::addCrystalCaves(*area, free);
    EXPECT_TRUE(area->placed.empty());
    EXPECT_EQ(cells(free), before);
    // One column further right the Ice Lord finds it (misc 1), and the crystal caves another.
    area->placeTile(49, 9, Tile::at(69));
    area->placeTile(60, 12, Tile::at(69));
    free = area->events->createAccessibilityMap(*area);
    Events::addIceLord(*area, free);
    Events::addCrystalCaves(*area, free);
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

}  // namespace
}  // namespace ysmar::test
