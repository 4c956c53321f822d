/*
 * Tests the spell scoring functions that SpellPriority exposes as statics. Each one takes a spell,
 * the casting god and the battle, returns a score, and leaves its pick in the shared static
 * SpellPriority::target. Every test builds a fresh Arena, adds followers to both sides, and sets
 * their hit points, mana or hiding. It then checks the score against the spell's V times a
 * fraction, and the target against the follower expected. Because target is shared, some tests set
 * it to nullptr first so that a stale pick cannot pass for a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "battle/Battle.h"
#include "model/Follower.h"
#include "model/Ysmar.h"
#include "skill/Arena.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"

using namespace ysmar;
using skill::Spell;
using skill::SpellPriority;
using test::Arena;

namespace {

// A spell of the test tree: its value comes from its place (Heal, id 2, has parent 1: value
// 4, so V = 5; Recharge, id 1, has none: V = 3). The id chooses the score function.
Spell treeSpell(int record, int asId) {
    // The listed spell is copied, so changing the id below leaves the shared list entry unchanged.
    Spell s = *Spell::list[static_cast<std::size_t>(record)];
    s.id = asId;
    return s;
}

}  // namespace

TEST(SpellPriority, TheTreesValueWeighsTheScore) {
    Arena a;
    auto hurt = a.add(a.E());  // the enemy god heals its own side
    hurt->hp = 40;
    a.add(a.A());
    ASSERT_EQ(Spell::list[2]->value, 4);
    const Spell heal = treeSpell(2, 10);
    // Heal has V = 5, so the expected score is 2 x 5 x 0.6 = 6.
    EXPECT_DOUBLE_EQ(SpellPriority::heal(heal, *a.enemy, *a.battle), 2 * 5 * 0.6);
    EXPECT_EQ(SpellPriority::target, hurt);
    const Spell root = treeSpell(1, 10);
    // Same hurt ally but V = 3, giving 3.6: only the tree value changed, and it moved the score
    // with it.
    EXPECT_DOUBLE_EQ(SpellPriority::heal(root, *a.enemy, *a.battle), 2 * 3 * 0.6);
}

TEST(SpellPriority, GetPriorityChecksTheGodsPool) {
    Arena a;
    a.add(a.A());
    auto e = a.add(a.E());
    e->hp = 50;
    Spell heal = treeSpell(2, 10);  // mana 3
    a.enemy->mp_ysmar = 2;
    SpellPriority::target = e;
    // Mana 2 is below the cost of 3, so the score is 0, and the target set just above is cleared
    // as well.
    EXPECT_EQ(heal.getPriority(*a.enemy, *a.battle), 0);
    EXPECT_EQ(SpellPriority::target, nullptr);
    a.enemy->mp_ysmar = 3;
    EXPECT_GT(heal.getPriority(*a.enemy, *a.battle), 0);
    EXPECT_EQ(SpellPriority::target, e);
}

TEST(SpellPriority, AdvanceNeverPicksEitherFront) {
    Arena a;
    auto a0 = a.add(a.E());
    auto a1 = a.add(a.E());
    auto e0 = a.add(a.A());
    const Spell s = treeSpell(1, 2);  // V = 3
    // Own front unhurt, second ally hurt: pass 2 scores below 0; the lone enemy is the front.
    a1->hp = 30;
    SpellPriority::target = nullptr;
    // Neither pass finds a follower to move, so the score is 0 and no target is set.
    EXPECT_EQ(SpellPriority::advance(s, *a.enemy, *a.battle), 0);
    EXPECT_EQ(SpellPriority::target, nullptr);
    // Own front hurt: bring the healthier second ally forward.
    a0->hp = 20;
    a1->hp = 100;
    // The expected score is 3 x 0.8 = 2.4, with the full-health second ally picked.
    EXPECT_DOUBLE_EQ(SpellPriority::advance(s, *a.enemy, *a.battle), 3 * 0.8);
    EXPECT_EQ(SpellPriority::target, a1);
    (void)e0;
}

TEST(SpellPriority, RevealLooksAtHiddenEnemiesOnly) {
    Arena a;
    a.add(a.E());
    auto seen = a.add(a.A());
    auto hidden = a.add(a.A());
    hidden->hidden = 12;
    const Spell s = treeSpell(1, 4);
    // The score is V = 3, and only the hidden enemy can be the target.
    EXPECT_DOUBLE_EQ(SpellPriority::reveal(s, *a.enemy, *a.battle), 3);
    EXPECT_EQ(SpellPriority::target, hidden);
    (void)seen;
}

TEST(SpellPriority, SumsLeaveTheFirstCountedAsTarget) {
    Arena a;
    auto own0 = a.add(a.E());
    a.add(a.E());
    auto foe0 = a.add(a.A());
    foe0->hidden = 1;  // not counted
    auto foe1 = a.add(a.A());
    a.enemy->skl = 10;
    SpellPriority::target = nullptr;
    // The hidden foe0 is skipped, so foe1 is the first one counted and stays as the target.
    EXPECT_GT(SpellPriority::sleep(treeSpell(1, 7), *a.enemy, *a.battle), 0);
    EXPECT_EQ(SpellPriority::target, foe1);
    SpellPriority::target = nullptr;
    EXPECT_GT(SpellPriority::smoke_screen(treeSpell(1, 9), *a.enemy, *a.battle), 0);
    EXPECT_EQ(SpellPriority::target, own0);
}

TEST(SpellPriority, SacrificeNeedsAHurtAllyAndSomethingToHit) {
    Arena a;
    auto own0 = a.add(a.E());
    auto own1 = a.add(a.E());
    auto foe = a.add(a.A());
    a.enemy->skl = 10;
    const Spell s = treeSpell(1, 21);
    // Nobody is hurt yet, so the score is 0.
    EXPECT_EQ(SpellPriority::sacrifice(s, *a.enemy, *a.battle), 0);
    own1->hp = 50;
    const double v = SpellPriority::sacrifice(s, *a.enemy, *a.battle);
    EXPECT_GT(v, 0);
    EXPECT_EQ(SpellPriority::target, own1);  // the ally, not the first enemy
    foe->hp = 0;
    // With the only enemy at 0 hp there is nothing to hit, so the score drops back to 0.
    EXPECT_EQ(SpellPriority::sacrifice(s, *a.enemy, *a.battle), 0);
    (void)own0;
}

TEST(SpellPriority, RechargeSkipsAlliesMissingLessThanTheCost) {
    Arena a;
    auto full = a.add(a.E(), test::PLAIN_ARCANE);
    auto low = a.add(a.E(), test::PLAIN_ARCANE);
    a.add(a.A());
    full->max_mp = low->max_mp = 10;
    full->mp = 9;
    low->mp = 5;
    a.enemy->mp_ysmar = a.enemy->max_ysmar;
    Spell s = treeSpell(1, 1);
    s.mana = 2;
    // full misses only 1 mana, less than the cost of 2, so low is picked; the score is 2 x 3 x 0.5
    // = 3.
    EXPECT_DOUBLE_EQ(SpellPriority::recharge(s, *a.enemy, *a.battle), 2 * 3 * 0.5);
    EXPECT_EQ(SpellPriority::target, low);
}

TEST(SpellPriority, ReviveScoresFourLevelsPerGodLevel) {
    // V x (t.level x 4) / god level; a god of level 0 divides by one.
    for (const auto& [god, score] : {std::pair{0, 3 * 12.0}, std::pair{1, 3 * 12.0}, std::pair{2, 3 * 6.0},
                                     std::pair{4, 3 * 3.0}}) {
        Arena a;
        auto fallen = a.add(a.E());
        fallen->hp = 0;
        fallen->level = 3;
        a.add(a.A());
        a.enemy->level = god;
        // For god level 2: 3 x (3 x 4) / 2 = 18. Levels 0 and 1 both divide by one, giving 36.
        const double v = SpellPriority::revive(treeSpell(1, 17), *a.enemy, *a.battle);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_DOUBLE_EQ(v, score) << god;
        EXPECT_EQ(SpellPriority::target, fallen);
    }
}

TEST(SpellPriority, TheComputerNeverConvertsRetreatsOrCallsReinforcements) {
    Arena a;
    a.add(a.A());
    a.add(a.E());
    // The table holds 26 functions. Ids 0, 5 and 8 must score 0 whatever the battle.
    ASSERT_EQ(SpellPriority::priority_func.size(), 26u);
    for (int id : {0, 5, 8}) {
        const Spell s = treeSpell(1, id);
        EXPECT_EQ(SpellPriority::priority_func[static_cast<std::size_t>(id)](s, *a.enemy, *a.battle), 0);
    }
}
