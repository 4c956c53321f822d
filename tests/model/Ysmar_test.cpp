/*
 * Tests the god record Ysmar against the loaded test tables. It covers the pools, stats and
 * experience set by the starting level, the experience curve and its inverse, level-ups through
 * gainExp, which pool rechargeMP and useMana draw on, the cost of a spell cast, and the save
 * record. The save record keeps spell levels and hotbar codes but returns mana, mode and recharge
 * to their starting values.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/InvalidRecord.h"
#include "model/Item.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "skill/Spell.h"

using namespace ysmar;
using platform::ByteArray;

class YsmarTest : public ::testing::Test {
protected:
    void SetUp() override { test::installTables(); }
};

// The hotbar holds items as well as spells (an item dropped on it in a fight): a code below 0
// is the item -1 - code, and the record keeps it; a code past the item table is refused.
TEST_F(YsmarTest, HotbarItemCodesSurviveTheRecord) {
    // installTables loads no items, so the test fills Item::list itself; the destructor puts the
    // old list back even when an assertion ends the test early.
    struct RestoreItems {
        std::vector<std::shared_ptr<Item>> saved = Item::list;
        ~RestoreItems() { Item::list = saved; }
    } restore;
    Item::list.clear();
    for (int i = 0; i < 6; ++i) {
        Item::list.push_back(std::make_shared<Item>());
    }
    Ysmar g(1, 9);
    // Negative codes are items: -6 is item 5, -1 is item 0 and -2 is item 1; 3 and 0 are spells.
    g.hotbar = {3, -6, 0, -1, -2};
    ByteArray b;
    g.write(b);
    b.setPosition(0);
    EXPECT_EQ(Ysmar::read(b)->hotbar, g.hotbar);

    Item::list.pop_back();  // item 5 (code -6) is no longer in the table
    b.setPosition(0);
    EXPECT_THROW(Ysmar::read(b), InvalidRecord);
}

TEST_F(YsmarTest, ConstructionByLevel) {
    Ysmar a(0, 5);
    EXPECT_EQ(a.level, 5);
    // A new god starts with the least experience for its level: 35 is experienceToNextLevel(4).
    EXPECT_EQ(a.exp, 35);
    EXPECT_EQ(a.max_follower, 7);
    EXPECT_EQ(a.max_ysmar, 8);
    EXPECT_EQ(a.mp_follower, 7);
    EXPECT_EQ(a.mp_ysmar, 8);
    // skl is (level * 0.1 + 1) * 8, so level 5 gives 1.5 * 8 = 12 and level 0 gives 8.
    EXPECT_EQ(a.skl, 12);
    EXPECT_EQ(a.spellsAvailable(), 2);
    EXPECT_EQ(a.nextAvailable(), 8);
    EXPECT_EQ(a.spell_lvls.size(), skill::Spell::list.size());
    EXPECT_EQ(a.name, "Unnamed");
    EXPECT_EQ(a.gender, Ysmar::UNKNOWN);

    Ysmar b(1, 0);
    EXPECT_EQ(b.exp, 0);
    EXPECT_EQ(b.max_follower, 5);
    EXPECT_EQ(b.max_ysmar, 5);
    EXPECT_EQ(b.skl, 8);

    // A level of -1 gives level 0 with both pools at 0, unlike level 0 itself, which starts both
    // pools at 5.
    Ysmar empty(2, -1);
    EXPECT_EQ(empty.level, 0);
    EXPECT_EQ(empty.max_ysmar + empty.max_follower, 0);
}

TEST_F(YsmarTest, ExperienceCurveAndItsInverse) {
    const std::pair<int, int> least[] = {{1, 3},       {2, 7},        {3, 13},        {4, 22},
                                         {5, 35},      {6, 52},       {10, 223},      {20, 6685},
                                         {30, 193603}, {40, 5600293}, {49, 115708084}};
    for (auto [level, exp] : least) {
        EXPECT_EQ(Ysmar::experienceToNextLevel(level - 1), exp) << level;
    }
    // The inverse is exact at every threshold, and one point short stays on the level below.
    for (int level = 1; level <= Ysmar::MAX_LEVEL; ++level) {
        const int x = Ysmar::experienceToNextLevel(level - 1);
        EXPECT_EQ(Ysmar::levelFromExperience(x), level);
        EXPECT_EQ(Ysmar::levelFromExperience(x - 1), level - 1);
    }
    EXPECT_EQ(Ysmar::levelFromExperience(0), 0);
    // Experience past the last threshold stays at level 49, even for INT_MAX.
    EXPECT_EQ(Ysmar::levelFromExperience(INT_MAX), 49);
    EXPECT_EQ(Ysmar::levelFromExperience(-50), 0);
}

TEST_F(YsmarTest, GainExpGrowsTheSmallerPoolAndRefills) {
    Ysmar g(1, 5);  // pools 7 (follower) and 8 (god)
    g.mp_ysmar = 1;
    g.mp_follower = 1;
    // 35 + 5 = 40 is below 52, the least experience for level 6, so gainExp returns false and
    // neither pool is refilled.
    EXPECT_FALSE(g.gainExp(5));  // 40: still level 5, nothing refilled
    EXPECT_EQ(g.mp_ysmar, 1);
    EXPECT_EQ(g.max_follower, 7);

    EXPECT_TRUE(g.gainExp(76 - 40));  // 76: level 7, two levels at once
    EXPECT_EQ(g.level, 7);
    EXPECT_EQ(g.max_follower, 9);
    EXPECT_EQ(g.max_ysmar, 8);
    // A level-up refills both pools to their new maxima, so both mp values jump from 1 to 9 and 8.
    EXPECT_EQ(g.mp_follower, 9);
    EXPECT_EQ(g.mp_ysmar, 8);
    EXPECT_DOUBLE_EQ(g.skl, (7 * 0.1 + 1) * 8);

    Ysmar tie(1, 6);  // pools 8 and 8: the god's pool grows on a tie
    EXPECT_TRUE(tie.gainExp(Ysmar::experienceToNextLevel(6) - tie.exp));
    EXPECT_EQ(tie.max_follower, 8);
    EXPECT_EQ(tie.max_ysmar, 9);
}

TEST_F(YsmarTest, RechargeFillsTheGodsPoolFirst) {
    struct Case {
        int amount, ysmar, follower;
    };
    // From god 6/8 and follower 2/7: an amount of 5 spends 2 on the god and 3 on the follower (8,
    // 5); 20 fills both (8, 7); 1 and 2 never reach the follower.
    for (const Case c : {Case{5, 8, 5}, Case{20, 8, 7}, Case{1, 7, 2}, Case{2, 8, 2}}) {
        Ysmar g(1, 5);
        g.mp_ysmar = 6;
        g.mp_follower = 2;
        g.rechargeMP(c.amount);
        EXPECT_EQ(g.mp_ysmar, c.ysmar) << c.amount;
        EXPECT_EQ(g.mp_follower, c.follower) << c.amount;
    }
}

TEST_F(YsmarTest, ManaSpending) {
    Ysmar g(1, 0);
    g.mp_ysmar = 0;
    g.mp_follower = 0;
    // A cost of 0 is allowed even when both pools are empty.
    EXPECT_TRUE(g.canUseMana(0, true));
    EXPECT_TRUE(g.canUseMana(0, false));
    EXPECT_FALSE(g.canUseMana(1, false));
    g.fullHeal();
    EXPECT_TRUE(g.hasFullMana());
    EXPECT_TRUE(g.canUseMana(5, true));
    EXPECT_FALSE(g.canUseMana(6, true));
    // true draws on the follower pool: 5 falls to 2 while the god keeps 5.
    g.useMana(3, true);
    EXPECT_EQ(g.mp_follower, 2);
    EXPECT_EQ(g.mp_ysmar, 5);
    EXPECT_FALSE(g.hasFullMana());

    // A spell's cast charges the god's pool and sets both cooldown fields.
    const auto& spell = *skill::Spell::list[2];  // mana 3, recharge 3
    // Mana 3 takes the god's pool from 5 to 2, and recharge 3 times 36 gives 108 for both cooldown
    // fields.
    spell.handleCost(g, 36);
    EXPECT_EQ(g.mp_ysmar, 2);
    EXPECT_EQ(g.recharge, 108);
    EXPECT_EQ(g.max_recharge, 108);
    EXPECT_EQ(g.getIcon(), Ysmar::UNKNOWN * 3 + 1);
}

TEST_F(YsmarTest, RecordRoundTripRestoresEverythingButBattleState) {
    Ysmar g(2, 9);
    g.name = "Orla";
    g.gender = Ysmar::FEMALE;
    g.gainExp(17);
    g.spell_lvls = {1, 0, 2, 0, 1};
    g.hotbar = {2, 0, 4};
    g.mp_ysmar = 1;
    // The mode, recharge and low mana set here are not stored, so reading them back gives ATTACK,
    // 0 and full pools.
    g.mode = Ysmar::DEFEND;
    g.recharge = 40;
    ByteArray b;
    g.write(b);
    b.setPosition(0);
    auto r = Ysmar::read(b);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_EQ(r->name, "Orla");
    EXPECT_EQ(r->gender, Ysmar::FEMALE);
    EXPECT_EQ(r->exp, g.exp);
    EXPECT_EQ(r->level, g.level);
    EXPECT_EQ(r->alignment, 2);
    EXPECT_EQ(r->max_ysmar, g.max_ysmar);
    EXPECT_EQ(r->max_follower, g.max_follower);
    EXPECT_TRUE(r->hasFullMana());
    EXPECT_EQ(r->spell_lvls, g.spell_lvls);
    EXPECT_EQ(r->hotbar, g.hotbar);
    EXPECT_EQ(r->mode, Ysmar::ATTACK);
    EXPECT_EQ(r->recharge, 0);
    EXPECT_DOUBLE_EQ(r->skl, g.skl);
    ByteArray again;
    r->write(again);
    // Writing the read record again gives the same bytes, so nothing that was read differs from
    // what was written.
    EXPECT_EQ(again.bytes(), b.bytes());
}
