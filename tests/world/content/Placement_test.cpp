// Placement of an area's content on hand-made areas with fixed draws: the reachable cells,
// the blocking rule, the order of the objects and their cells, running out of cells and
// regenerating a map that is too small or has no cell for the special object it must hold.

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "ContentFixture.h"

namespace ysmar::test {
namespace {

using world::Events;
using world::Tile;
using Cell = std::pair<int, int>;

class Placement : public ContentTest {
protected:
    // A 16 by 16 area of rock with the given open cells.
    static std::shared_ptr<TestArea> rockArea(const std::vector<Cell>& open, int sx, int sy) {
        auto area = std::make_shared<TestArea>(1, 1, sx, sy);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                area->block(x, y);
            }
        }
        for (const auto& [x, y] : open) {
            area->placeTile(x, y, Tile::at(tiles::GRASS));
        }
        return area;
    }
    static int M() { return Events::catalogueCount(); }

    // Cells reachable from the start over walkable cells without an event (the start
    // included), as the party could walk them.
    static std::set<Cell> reachable(const world::Area& area) {
        const int w = area.getTileWidth(), h = area.getTileHeight();
        std::set<Cell> seen{{area.startX(), area.startY()}};
        std::deque<Cell> queue{{area.startX(), area.startY()}};
        while (!queue.empty()) {
            const auto [x, y] = queue.front();
            queue.pop_front();
            for (const auto& [dx, dy] : std::vector<Cell>{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen.count({nx, ny}) != 0 ||
                    Tile::isBlocking(area.getTile(nx, ny), area)) {
                    continue;
                }
                seen.insert({nx, ny});
                queue.push_back({nx, ny});
            }
        }
        return seen;
    }
};

// Two rows of six open cells, the start at the left of the lower row.
const std::vector<Cell> kTwoRows{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3},
                                 {0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}};

TEST_F(Placement, FreeCellsAreTheReachableEmptyCellsBreadthFirst) {
    auto area = rockArea(kTwoRows, 0, 4);
    area->placeTile(9, 9, Tile::at(tiles::GRASS));  // open but walled in
    auto record = emptyRecord();
    area->events = record;
    area->placeItem(3, 3, 0);  // an item blocks the way and is not free
    const auto free = record->createAccessibilityMap(*area);
    // Left, up, right, down from each cell in turn; the start itself is never free.
    EXPECT_EQ(free, (std::vector<int>{0, 3, 1, 4, 1, 3, 2, 4, 2, 3, 3, 4, 4, 4, 4, 3, 5, 4, 5, 3}));
}

TEST_F(Placement, ObjectsTakeTheirCellsInOrderWithFixedDraws) {
    auto area = rockArea(kTwoRows, 0, 4);
    auto record = emptyRecord();
    area->events = record;
    record->nTreasure = 1;
    record->nFountains = 1;  // D = 0: a healing fountain
    record->nItems = 2;      // one loose item, one left for the groups
    // Every draw picks slot 0; the last free cell moves into it.
    ScriptedUniform draws({}, 0.0);
    record->placeEvents(*area);
    // Chest at the first free cell (0, 3). The fountain draws (5, 3), moved into slot 0, and
    // takes it: nothing open lies around it. The item draws the next last cell, (5, 4), moved
    // into slot 0.
    EXPECT_EQ(area->placed, (std::vector<TestArea::Placed>{
                                {0, 3, M() + 6, false}, {5, 3, M() + 0, false}, {5, 4, 0, false}}));
    EXPECT_EQ(area->eventAt(0, 3), M() + 6);
    EXPECT_EQ(area->eventAt(5, 4), 0);
}

TEST_F(Placement, OneSeedGivesOneMap) {
    const auto build = [](std::uint64_t seed) {
        platform::Random::seed(seed);
        auto area = std::make_shared<TestArea>(4, 1, 0, 8);
        for (int i = 0; i < 200; ++i) {
            area->block(1 + static_cast<int>(platform::Random::next() * 63), static_cast<int>(platform::Random::next() * 16));
        }
        Events::GroupList groups;
        for (int g = 0; g < 20; ++g) {
            groups.push_back(makeGroup({4, 5}));
        }
        auto record = emptyRecord(groups);
        record->nEnemies = 16;
        record->nItems = 8;
        record->nTreasure = 5;
        record->nFountains = 6;
        record->item_pdf[0] = 1;
        record->item_pdf[2] = 1;
        area->events = record;
        record->placeEvents(*area);
        return area->placed;
    };
    const auto a = build(7);
    EXPECT_EQ(a, build(7));
    EXPECT_NE(a, build(8));
    EXPECT_GE(a.size(), 15U);
}

// One case of the blocking rule: the rock and event cells around the candidate (5, 5).
struct BlockCase {
    const char* name;
    std::vector<Cell> rocks;
    std::vector<Cell> events;
    Cell at;
    bool allowed;
};

TEST_F(Placement, TheBlockingRuleCaseByCase) {
    const std::vector<BlockCase> cases{
        {"open ground", {}, {}, {5, 5}, true},
        {"last row", {}, {}, {5, 15}, false},
        {"rock below", {{5, 6}}, {}, {5, 5}, false},
        {"event below", {}, {{5, 6}}, {5, 5}, false},
        {"corridor", {{4, 5}, {6, 5}}, {}, {5, 5}, false},
        {"corridor at the left edge", {{1, 5}}, {}, {0, 5}, false},
        {"corridor at the right edge", {{14, 5}}, {}, {15, 5}, false},
        {"walls both sides, closed above", {{4, 5}, {6, 5}, {5, 4}}, {}, {5, 5}, true},
        {"walls both sides on the top row", {{4, 0}, {6, 0}}, {}, {5, 0}, true},
        {"lower left", {{4, 6}}, {}, {5, 5}, false},
        {"upper left", {{4, 4}}, {}, {5, 5}, false},
        {"upper left, closed above", {{4, 4}, {5, 4}}, {}, {5, 5}, true},
        {"lower left behind a wall", {{4, 5}, {4, 6}}, {}, {5, 5}, true},
        {"lower right", {{6, 6}}, {}, {5, 5}, false},
        {"upper right", {{6, 4}}, {}, {5, 5}, false},
        {"upper right, closed above", {{6, 4}, {5, 4}}, {}, {5, 5}, true},
        {"event left", {}, {{4, 5}}, {5, 5}, false},
        {"event lower left", {}, {{4, 6}}, {5, 5}, false},
        {"event above", {}, {{5, 4}}, {5, 5}, false},
        {"event right", {}, {{6, 5}}, {5, 5}, false},
        {"event lower right", {}, {{6, 6}}, {5, 5}, false},
        {"event upper left", {}, {{4, 4}}, {5, 5}, false},
        {"event upper right", {}, {{6, 4}}, {5, 5}, false},
        {"event two cells away", {}, {{7, 5}, {5, 3}, {3, 5}}, {5, 5}, true},
    };
    for (const auto& c : cases) {
        auto area = std::make_shared<TestArea>(1, 1, 0, 0);
        area->events = emptyRecord();
        for (const auto& [x, y] : c.rocks) {
            area->block(x, y);
        }
        for (const auto& [x, y] : c.events) {
            area->placeItem(x, y, 0);
        }
        EXPECT_EQ(Events::canPlaceBlocking(*area, c.at.first, c.at.second), c.allowed) << c.name;
    }
}

TEST_F(Placement, BlockingObjectsKeepEveryReachableCellReachable) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        platform::Random::seed(seed);
        auto area = std::make_shared<TestArea>(4, 1, 0, 8);
        for (int i = 0; i < 260; ++i) {
            const int x = static_cast<int>(platform::Random::next() * 64);
            const int y = static_cast<int>(platform::Random::next() * 16);
            if (x > 1) {
                area->block(x, y);
            }
        }
        auto record = emptyRecord();
        record->nTreasure = 80;
        record->nFountains = 12;
        record->nSign = 5;
        record->unique = {0, 3, 1, 2};
        area->events = record;
        const auto before = reachable(*area);
        record->placeEvents(*area);
        const auto after = reachable(*area);
        int objects = 0;
        for (const auto& [x, y] : before) {
            if (area->eventAt(x, y) >= 0) {
                ++objects;
                // The party can stand below every object to use it.
                EXPECT_TRUE(after.count({x, y + 1}) != 0) << "seed " << seed << " at " << x << "," << y;
            } else {
                EXPECT_TRUE(after.count({x, y}) != 0) << "seed " << seed << " cut off " << x << "," << y;
            }
        }
        EXPECT_GT(objects, 40) << "seed " << seed;
        // Unique rewards lie in the right half.
        for (const auto& p : area->placed) {
            if (p.id == M() + 7 || p.id == M() + 8) {
                EXPECT_GT(area->distance(p.x, p.y), 0.5);
            }
        }
    }
}

TEST_F(Placement, FountainKindsAndSignTipsInOrder) {
    auto area = std::make_shared<TestArea>(4, 1, 0, 8);
    auto record = emptyRecord();
    record->nFountains = 6;
    record->nSign = 5;
    area->events = record;
    // The first draw picks the first tip: 21 of 22.
    ScriptedUniform draws({21.5 / 22}, 0.37);
    record->placeEvents(*area);
    std::vector<int> ids;
    for (const auto& p : area->placed) {
        ids.push_back(p.id);
    }
    const int s = record->signId(0);
    EXPECT_EQ(s, M() + 8);
    EXPECT_EQ(ids, (std::vector<int>{s + 21, s + 0, s + 1, s + 2, s + 3, M() + 1, M() + 2, M() + 2, M(), M(), M()}));
    // The first sign stands near the start.
    EXPECT_LE(std::abs(area->placed[0].x - 0) + std::abs(area->placed[0].y - 8), 16);

    // Five fountains: D is 0, all of them heal.
    auto five = std::make_shared<TestArea>(4, 1, 0, 8);
    auto record5 = emptyRecord();
    record5->nFountains = 5;
    five->events = record5;
    record5->placeEvents(*five);
    ASSERT_EQ(five->placed.size(), 5U);
    for (const auto& p : five->placed) {
        EXPECT_EQ(p.id, M());
    }
}

TEST_F(Placement, LooseAndGuardedItemsSpreadOverTheWeights) {
    auto area = std::make_shared<TestArea>(4, 1, 0, 8);
    Events::GroupList groups;
    for (int g = 0; g < 20; ++g) {
        groups.push_back(makeGroup({4}));
    }
    auto record = emptyRecord(groups);
    for (int i = 0; i < 4; ++i) {
        record->item_pdf[static_cast<std::size_t>(i)] = 1;
    }
    record->nItems = 8;
    record->nEnemies = 8;
    area->events = record;
    ScriptedUniform draws({}, 0.41);
    record->placeEvents(*area);
    std::vector<int> rewards;
    int ambushes = 0;
    for (const auto& p : area->placed) {
        if (p.misc) {
            EXPECT_EQ(p.id, world::Area::AMBUSH);
            ++ambushes;
        } else {
            rewards.push_back(p.id);
        }
    }
    // Loose items at r = 0, 1/4, 2/4, 3/4; then the guarded ones at r = 6/8, 4/8, 2/8, 0.
    EXPECT_EQ(rewards, (std::vector<int>{0, 0, 1, 2, 2, 1, 0, 0}));
    EXPECT_EQ(ambushes, 2);
    // Each group stands in the tier of its distance.
    int groupsPlaced = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 64; ++x) {
            const int id = area->eventAt(x, y);
            if (id >= 0 && id < 6 * 20) {
                ++groupsPlaced;
                EXPECT_EQ(id / 6 / 5, static_cast<int>(std::min(3.0, 4 * area->distance(x, y))));
            }
        }
    }
    EXPECT_EQ(groupsPlaced, 8);
}

TEST_F(Placement, StrongerGroupsStandFurtherRight) {
    // 64 cells wide: the tier is floor(4 x / 64) up to 3, or floor(2 x / 64) up to 1 where the
    // groups keep to two tiers; a draw of 0.5 then picks the third of the tier's five groups.
    struct Case {
        bool twoTiers;
        int x;
        int group;
    };
    for (const Case c : {Case{false, 0, 2}, Case{false, 13, 2}, Case{false, 29, 7}, Case{false, 45, 12},
                         Case{false, 60, 17}, Case{true, 29, 2}, Case{true, 33, 7}, Case{true, 60, 7}}) {
        SCOPED_TRACE(testing::Message() << (c.twoTiers ? "two tiers, x " : "x ") << c.x);
        auto area = std::make_shared<TestArea>(4, 1, 0, 8);
        Events::GroupList groups;
        for (int g = 0; g < 20; ++g) {
            groups.push_back(makeGroup({4}));
        }
        auto record = emptyRecord(groups);
        record->unique_group = c.twoTiers;
        area->events = record;
        ScriptedUniform draws({0.5});
        record->placeRandomEnemyGroup(*area, c.x, 10, {}, 0);
        ASSERT_GE(area->eventAt(c.x, 10), 0);
        EXPECT_EQ(area->eventAt(c.x, 10) / 6, c.group);
    }
}

TEST_F(Placement, RunningOutOfCellsEndsThePlacement) {
    // Six free cells on a row with rock below: no chest fits, the loose items take every cell,
    // and then neither ambushes nor groups are placed, not even at the road head.
    auto area = rockArea({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {9, 9}}, 0, 3);
    Events::GroupList groups;
    for (int g = 0; g < 20; ++g) {
        groups.push_back(makeGroup({4}));
    }
    auto record = emptyRecord(groups);
    record->nItems = 32;
    record->nEnemies = 64;
    record->nTreasure = 3;
    area->events = record;
    record->placeHead(*area, 9, 9);
    record->placeEvents(*area);
    ASSERT_EQ(area->placed.size(), 6U);
    for (const auto& p : area->placed) {
        EXPECT_FALSE(p.misc);
        EXPECT_EQ(p.id, 0);
    }
    EXPECT_EQ(area->eventAt(9, 9), -1);
    EXPECT_TRUE(record->heads.empty());

    // With cells to spare the head gets its group after the random ones.
    auto open = rockArea({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {9, 9}}, 0, 3);
    auto record2 = emptyRecord(groups);
    record2->nEnemies = 1;
    open->events = record2;
    record2->placeHead(*open, 9, 9);
    record2->placeEvents(*open);
    EXPECT_GE(open->eventAt(9, 9), 0);
    EXPECT_LT(open->eventAt(9, 9), 6 * 20);
}

TEST_F(Placement, TheAreaHookDrawsAndItsUnusedCellsComeBack) {
    auto area = rockArea(kTwoRows, 0, 4);
    auto record = emptyRecord();
    record->nItems = 40;  // more loose items than cells: every free cell gets one
    area->events = record;
    std::set<Cell> hookCells;
    area->hook = [&](std::vector<int>& free, std::vector<int>& rejected, int count) {
        for (int i = 0; i < 3 && count > 0; ++i) {
            const auto [x, y] = Events::drawCell(free, count);
            if (i == 1) {
                area->placeMisc(x, y, 4);
                hookCells.insert({x, y});
            } else {
                rejected.push_back(x);
                rejected.push_back(y);
            }
        }
        return count;
    };
    platform::Random::seed(3);
    record->placeEvents(*area);
    // Eleven free cells: one for the hook's object, ten loose items, none twice.
    std::set<Cell> cells;
    for (const auto& p : area->placed) {
        EXPECT_TRUE(cells.insert({p.x, p.y}).second) << p.x << "," << p.y;
    }
    EXPECT_EQ(cells.size(), 11U);
    ASSERT_EQ(hookCells.size(), 1U);
    EXPECT_EQ(area->placed[0].misc, true);
}

TEST_F(Placement, SmallMapsAreRegeneratedUntilLargeEnough) {
    // 64 by 64 cells: 4095 free when open, about half with the right half walled off.
    auto area = std::make_shared<TestArea>(4, 4, 0, 0);
    int calls = 0;
    area->onGenerate = [&](TestArea& a) {
        ++calls;
        a.events->placeHead(a, calls, 0);
        if (calls < 3) {
            for (int y = 0; y < 64; ++y) {
                a.block(32, y);
            }
        }
    };
    auto record = emptyRecord();
    record->regenerate = true;
    area->populate(record);
    EXPECT_EQ(area->generated, 3);
    EXPECT_TRUE(record->heads.empty());

    // Without the switch the first map stays.
    auto fixed = std::make_shared<TestArea>(4, 4, 0, 0);
    fixed->onGenerate = [](TestArea& a) { a.block(32, 5); };
    fixed->populate(emptyRecord());
    EXPECT_EQ(fixed->generated, 1);
}

TEST_F(Placement, AMapThatNeverGrowsLargeEnoughIsKeptAfterTheLastTry) {
    auto area = std::make_shared<TestArea>(1, 1, 0, 0);
    auto record = emptyRecord();
    record->regenerate = true;
    record->nTreasure = 1;
    area->populate(record);
    EXPECT_EQ(area->generated, 1 + Events::MAX_REGENERATIONS);
    EXPECT_EQ(area->placed.size(), 1U);
}

// --- The special object an area must hold -----------------------------------------------------

// The figure of the sky and tomb regions: its cell lies further right than three quarters of
// the way. Maps of 64 by 16 cells; a wall on column 47 closes off every cell that fits.
class SpecialObject : public Placement {
protected:
    static void wallOff(TestArea& a) {
        for (int y = 0; y < 16; ++y) {
            a.block(47, y);
        }
    }
    // The misc objects of the area, as placed.
    static std::vector<TestArea::Placed> miscs(const TestArea& a) {
        std::vector<TestArea::Placed> out;
        for (const auto& p : a.placed) {
            if (p.misc) {
                out.push_back(p);
            }
        }
        return out;
    }
};

TEST_F(SpecialObject, AMapWithNoCellForItIsGeneratedAgain) {
    auto area = std::make_shared<TestArea>(4, 1, 0, 8);
    area->onGenerate = [](TestArea& a) {
        if (a.generated == 1) {
            wallOff(a);
        }
    };
    auto record = emptyRecord();
    record->nTreasure = 1;
    record->initEvents = &Events::addUnique;
    testing::internal::CaptureStderr();
    area->populate(record);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(area->generated, 2);
    EXPECT_FALSE(Tile::isBlocking(area->getTile(47, 0), *area)) << "the second map is kept";
    const auto figures = miscs(*area);
    ASSERT_EQ(figures.size(), 1U);
    EXPECT_GT(area->distance(figures[0].x, figures[0].y), 0.75);
    EXPECT_EQ(area->eventAt(figures[0].x, figures[0].y), area->firstMiscId());
    // The rest of the content comes after, on the kept map only.
    ASSERT_EQ(area->placed.size(), 2U);
    EXPECT_EQ(area->placed[0], figures[0]);
    EXPECT_EQ(area->placed[1].id, M() + 6);

    // A first map that has the cell is kept: no regeneration, no other draws.
    auto fits = std::make_shared<TestArea>(4, 1, 0, 8);
    auto fitsRecord = emptyRecord();
    fitsRecord->initEvents = &Events::addUnique;
    fits->populate(fitsRecord);
    EXPECT_EQ(fits->generated, 1);
    EXPECT_EQ(miscs(*fits).size(), 1U);
}

TEST_F(SpecialObject, TheMapGeneratedAgainMustStillBeLargeEnough) {
    // 64 by 64 cells. Map 1 has the cell the rule wants; it is refused, as a map without one.
    // Map 2 is half walled off, too small, and is generated again before the rule looks.
    auto area = std::make_shared<TestArea>(4, 4, 0, 0);
    area->onGenerate = [](TestArea& a) {
        if (a.generated == 2) {
            for (int y = 0; y < 64; ++y) {
                a.block(32, y);
            }
        }
    };
    auto record = emptyRecord();
    record->regenerate = true;
    std::vector<int> looked;
    record->initEvents = [&](world::Area& a, std::vector<int>& free) {
        looked.push_back(area->generated);
        return area->generated >= 2 && Events::addUnique(a, free);
    };
    area->populate(record);
    EXPECT_EQ(looked, (std::vector<int>{1, 3}));
    EXPECT_EQ(area->generated, 3);
    EXPECT_EQ(miscs(*area).size(), 1U);
}

TEST_F(SpecialObject, AfterTheLastTryTheLooserRulePlacesItAndSaysSo) {
    auto area = std::make_shared<TestArea>(4, 1, 0, 8);
    area->onGenerate = [](TestArea& a) { wallOff(a); };
    auto record = emptyRecord();
    record->nTreasure = 1;
    record->initEvents = &Events::addUnique;
    record->lastResort = &Events::addUniqueAnywhere;
    testing::internal::CaptureStderr();
    area->populate(record);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(area->generated, 1 + Events::MAX_SPECIAL_REGENERATIONS);
    EXPECT_NE(err.find("special object"), std::string::npos) << err;
    // The reachable cell furthest right, before the wall, and still the first object placed.
    const auto figures = miscs(*area);
    ASSERT_EQ(figures.size(), 1U);
    EXPECT_EQ(figures[0].x, 46);
    EXPECT_EQ(reachable(*area).count({figures[0].x - 1, figures[0].y}), 1U) << "the party walks up to it";
    ASSERT_EQ(area->placed.size(), 2U);
    EXPECT_EQ(area->placed[0], figures[0]);

    // With no looser rule the area is kept without it: the game goes on, the trace says why.
    auto bare = std::make_shared<TestArea>(4, 1, 0, 8);
    bare->onGenerate = [](TestArea& a) { wallOff(a); };
    auto bareRecord = emptyRecord();
    bareRecord->initEvents = &Events::addUnique;
    testing::internal::CaptureStderr();
    bare->populate(bareRecord);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no reachable cell"), std::string::npos);
    EXPECT_EQ(bare->generated, 1 + Events::MAX_SPECIAL_REGENERATIONS);
    EXPECT_TRUE(miscs(*bare).empty());
}

}  // namespace
}  // namespace ysmar::test
