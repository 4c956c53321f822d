// Chests and rewards with fixed draws, and the signs' tips.

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "ui/DialogBox.h"

namespace ysmar::test {
namespace {

using world::Events;

// Uses the content fixture, so the catalogues hold 26 items, 42 pieces of equipment and 30 books,
// and ids such as item 5, equipment 40 and book 29 exist.
class Chests : public ContentTest {};

TEST_F(Chests, AChestGivesOneWeightedRecordWithAUniformCount) {
    auto record = emptyRecord();
    // Two records of four numbers each (id, minimum, maximum, weight): money, id -1, from 10 to 20
    // with weight 3, then item 5 from 1 to 2 with weight 1, for a total weight of 4. Each brace
    // block below scopes its own scripted draws, the first picking a record and the second its
    // count.
    record->treasure = {-1, 10, 20, 3, 5, 1, 2, 1};
    {
        // 0.5 x 4 = 2 falls in the money record; 0.999 gives its maximum.
        ScriptedUniform draws({0.5, 0.999});
        record->openBox(true);
        EXPECT_EQ(Main::gold, 20);
    }
    {
        // 0.9 x 4 = 3.6 is past the money's weight 3: item 5, once at the minimum.
        ScriptedUniform draws({0.9, 0.0});
        record->openBox(true);
        // Asserted first so the index on the next line stays in range.
        ASSERT_GT(Main::item_list.size(), 5U);
        EXPECT_EQ(Main::item_list[5], 1);
    }
    {
        // Both draws at 0 pick the money record at its minimum 10, so gold grows from 20 to 30:
        // each opening adds to what is already held.
        ScriptedUniform draws({0.0, 0.0});
        record->openBox(true);
        EXPECT_EQ(Main::gold, 30);
    }
}

TEST_F(Chests, RewardsGoToTheirCatalogue) {
    // Id -1 is money and plain ids are items; equipId and bookId turn catalogue indexes into
    // reward ids.
    Events::addItem(-1, 7, false);
    Events::addItem(3, 2, false);
    Events::addItem(Events::equipId(40), 1, false);
    Events::addItem(Events::bookId(29), 1, false);
    Events::addItem(Events::bookId(30), 1, false);  // past the books: nothing
    Events::addItem(Events::bookId(4), 0, false);   // a count of 0 still counts the entry
    EXPECT_EQ(Main::gold, 7);
    EXPECT_EQ(Main::item_list.at(3), 2);
    EXPECT_EQ(Main::equipment_list.at(40), 1);
    // Still 30 after the bookId(30) call, so an id past the last book does not grow the list.
    EXPECT_EQ(Main::book_list.size(), 30U);
    EXPECT_EQ(Main::book_list.at(29), 1);
    EXPECT_EQ(Main::book_list.at(4), 0);
}

TEST_F(Chests, FreeUniqueRewardsComeStraightOutOfTheirChests) {
    Events::init();
    auto record = Events::list[0]();  // field1: three rewards without a fight
    auto area = std::make_shared<TestArea>(1, 1, 0, 0);
    area->events = record;
    // The last argument picks a reward by its position in the template's unique list: for field1,
    // position 0 is item 7 and position 2 is item 10.
    record->openChest(*area, nullptr, 3, 3, 0);
    record->openChest(*area, nullptr, 3, 4, 2);
    EXPECT_EQ(Main::item_list.at(7), 1);
    EXPECT_EQ(Main::item_list.at(10), 1);
    // Opening the two chests leaves battle_ct at the template's 3.
    EXPECT_EQ(record->battle_ct, 3);
}

TEST_F(Chests, TemplatesBuildFreshGroupsEachCall) {
    Events::init();
    platform::Random::seed(11);
    // The same template twice: the value fields must match, while each group object is built anew,
    // compared by pointer below.
    auto a = Events::list[24]();
    auto b = Events::list[24]();
    EXPECT_EQ(a->item_pdf, b->item_pdf);
    EXPECT_EQ(a->treasure, b->treasure);
    EXPECT_EQ(a->unique, b->unique);
    ASSERT_EQ(a->enemy_groups.size(), 20U);
    ASSERT_EQ(b->enemy_groups.size(), 20U);
    EXPECT_NE(a->enemy_groups[0], b->enemy_groups[0]);
    // Tier by tier the sizes and levels stay in their table's ranges (beach5).
    const auto& table = Events::groupTables()[24];
    for (std::size_t g = 0; g < 20; ++g) {
        // Twenty groups at five per tier, so group g uses call g / 5. Member levels lie one below
        // the call's bounds: beach5's tier 0 table levels 16 to 18 give members at 15 to 17.
        const auto& call = table.calls[g / 5];
        const auto& team = a->enemy_groups[g]->team;
        EXPECT_GE(static_cast<int>(team.size()), call.minSize);
        EXPECT_LE(static_cast<int>(team.size()), call.maxSize);
        for (const auto& m : team) {
            EXPECT_GE(m->level, call.minLevel - 1);
            EXPECT_LE(m->level, call.maxLevel - 1);
            EXPECT_TRUE(Main::containsInt(table.lists[static_cast<std::size_t>(call.list)].ids, m->type->id));
        }
    }
}

TEST_F(Chests, EveryGroupTableMakesItsGroupsAndTheBossesAreFixed) {
    Events::init();
    platform::Random::seed(5);
    for (std::size_t k = 0; k < Events::list.size(); ++k) {
        const auto record = Events::list[k]();
        // tomb1 (13) makes 13 random groups plus its boss and sky1 (14) makes 15 plus its boss;
        // every other template makes 20.
        const std::size_t expected = k == 13 ? 14 : k == 14 ? 16 : 20;
        EXPECT_EQ(record->enemy_groups.size(), expected) << k;
        // unique holds id and count pairs, so half its length is the number of rewards.
        EXPECT_EQ(record->uniqueCt(), static_cast<int>(record->unique.size() / 2));
    }
    const auto boss = [](int k) {
        const auto record = Events::list[static_cast<std::size_t>(k)]();
        std::vector<std::pair<int, int>> members;
        // The boss is the last group; its levels equal the boss table's levels, without the
        // one-level drop that random groups show.
        for (const auto& m : record->enemy_groups.back()->team) {
            members.push_back({m->type->id, m->level});
        }
        return members;
    };
    EXPECT_EQ(boss(13), (std::vector<std::pair<int, int>>{{45, 11}, {48, 11}, {49, 13}, {47, 12}, {46, 11}, {44, 10}}));
    EXPECT_EQ(boss(14), (std::vector<std::pair<int, int>>{{0, 11}, {53, 12}, {52, 11}, {51, 11}, {50, 10}, {54, 13}}));
    // tomb3 makes six-member groups only; tier 3 at levels 32 to 34.
    const auto tomb3 = Events::list[42]();
    for (std::size_t g = 0; g < 20; ++g) {
        EXPECT_EQ(tomb3->enemy_groups[g]->team.size(), 6U);
    }
    // Group 17 falls in tier 3 (17 / 5 = 3), whose table levels 33 to 35 appear one lower here.
    for (const auto& m : tomb3->enemy_groups[17]->team) {
        EXPECT_GE(m->level, 32);
        EXPECT_LE(m->level, 34);
    }
}

TEST_F(Chests, UserDesignedSpeciesJoinTheListsOfTheirTerrain) {
    // A merfolk of difficulty 3 and the Fire element.
    auto custom = std::make_shared<FollowerType>(*FollowerType::list[1]);
    // Its id is the list's size, so it is the last species and comes last in any list built from
    // the species.
    custom->id = static_cast<int>(FollowerType::list.size());
    custom->difficulty = 3;
    custom->types = {1, -1};
    custom->image = std::make_shared<CustomFollower>();
    custom->image->bottom = 6 << 5;
    FollowerType::list.push_back(custom);
    // Terrain 3 with difficulty 2 to 3 keeps species 17 and 18 and adds the custom one of
    // difficulty 3, so it is third.
    const auto beach = Events::getEnemyList({17, 18}, 3, 2, 3);
    ASSERT_EQ(beach.size(), 3U);
    EXPECT_EQ(beach[2], custom);
    EXPECT_EQ(Events::getEnemyList({17}, 8, 2, 3).size(), 1U);  // no merfolk in volcanoes
    EXPECT_EQ(Events::getEnemyList({17}, 3, 4, 5).size(), 1U);  // too easy
    // Entry 0 (9, 10, 11, 12) on terrain 0 keeps all four in their order, and the custom species
    // does not join them.
    const auto field = Events::getEnemyListFromId(0, 0, 2, 3);
    ASSERT_EQ(field.size(), 4U);
    EXPECT_EQ(field[0]->id, 9);
    EXPECT_EQ(field[3]->id, 12);
    // Removes the added species so the shared list is left as installed.
    FollowerType::list.pop_back();
}

TEST_F(Chests, SignsHoldTheirTipsAndTurnToTheNext) {
    ASSERT_EQ(world::Sign::list.size(), 22U);
    for (const auto& tip : world::Sign::list) {
        std::string text;
        const int lines = ui::DialogBox::breakLines(text, tip, world::Sign::WIDTH);
        EXPECT_GE(lines, 2);
        std::size_t start = 0;
        // The <= bound also checks the text after the last newline; where no newline follows, find
        // gives npos, clamped to the text's size, and start then passes the end.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            EXPECT_LE(end - start, static_cast<std::size_t>(world::Sign::WIDTH)) << tip;
            start = end + 1;
        }
    }
    // next wraps from the last of the 22 tips back to the first.
    EXPECT_EQ(world::Sign::next(21), 0);
    EXPECT_EQ(world::Sign::next(4), 5);
    EXPECT_NE(world::Sign::list[9].find("\"AUTOSAVE\""), std::string::npos);
}

}  // namespace
}  // namespace ysmar::test
