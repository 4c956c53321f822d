/*
 * Tests a Follower built from the installed species tables under a neutral owner. Covered are
 * construction at a level, skill unlocking, experience and stat growth, weapon lists, quantised
 * hit points and conversion cost. Also covered are the damage path through Defend, Evade, Block
 * and Reflect, damage over time, mana by power, turn priority and the after-battle resets. Random
 * draws come from test::ScriptedRandom, which hands out a fixed list and reports how many were
 * used and how many were asked for past its end. The owner's alignment and mode steer curves, mana
 * and damage.
 */
#include <gtest/gtest.h>

#include "model/Follower.h"
#include "model/TestTables.h"
#include "skill/Skill.h"

using namespace ysmar;
using skill::Skill;

class FollowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::installTables();
        god = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 5);
    }
    std::shared_ptr<Follower> make(int species, int level = 0) {
        return std::make_shared<Follower>(god, FollowerType::list[species], level);
    }
    std::shared_ptr<Ysmar> god;
};

TEST_F(FollowerTest, NewFollowerAtLevelZero) {
    auto f = make(test::KNIGHT);
    EXPECT_EQ(f->name, "Knight");
    // At level 0 only the first species skill is unlocked.
    EXPECT_EQ(f->skills, std::vector<int>{test::ATTACK});
    EXPECT_EQ(f->skill_l2, 0);
    EXPECT_EQ(f->exp, 0);
    EXPECT_EQ(f->hp, 10);
    EXPECT_EQ(f->max_hp, 10);
    EXPECT_EQ(f->skl, 8);
    EXPECT_EQ(f->def, 9);  // 6 + EXTRA_DEF
    ASSERT_EQ(f->melee.size(), 1u);
    EXPECT_EQ(f->melee[0], Equipment::list[0]);
    EXPECT_EQ(f->ranged[0], Equipment::list[21]);
    // New followers start with all four enabled bits, 15, and crit 1.
    EXPECT_EQ(f->skills_enabled, 15);
    EXPECT_EQ(f->crit, 1);
    EXPECT_FALSE(f->isChanged());

    // The extra weapon ids are added after the default weapons and selected, so index 1 is chosen;
    // getEquip(1) is the melee pick and getEquip(2) the ranged one.
    Follower armed(god, FollowerType::list[test::KNIGHT], 0, 23, 22);
    EXPECT_EQ(armed.melee.size(), 2u);
    EXPECT_EQ(armed.sel_melee, 1);
    EXPECT_EQ(armed.getEquip(1), Equipment::list[23]);
    EXPECT_EQ(armed.getEquip(2), Equipment::list[22]);
}

TEST_F(FollowerTest, SkillCountAndLevelTwoSkillsByLevel) {
    struct Case {
        int level;
        std::size_t skills;
        int l2;
    };
    // Skill slots open at levels 4, 9 and 14, and skill_l2 rises at 19, 24, 33 and 34; exp is the
    // threshold of the level asked for.
    for (const Case c :
         {Case{0, 1, 0}, Case{3, 1, 0}, Case{4, 2, 0}, Case{9, 3, 0}, Case{13, 3, 0}, Case{14, 4, 0},
          Case{18, 4, 0}, Case{19, 4, 1}, Case{24, 4, 2}, Case{33, 4, 3}, Case{34, 4, 4}, Case{39, 4, 4}}) {
        auto f = make(test::KNIGHT, c.level);
        EXPECT_EQ(f->skills.size(), c.skills) << c.level;
        EXPECT_EQ(f->skill_l2, c.l2) << c.level;
        EXPECT_EQ(f->level, c.level);
        EXPECT_EQ(f->exp, c.level == 0 ? 0 : f->type->experienceToNextLevel(c.level - 1, god.get()));
    }
}

TEST_F(FollowerTest, AlreadyLearntSpeciesSkillStandsAsNothing) {
    auto f = make(test::KNIGHT);
    f->orig_skills = {test::EVADE};  // taught by a book in the first slot
    f->skills_enabled = 1;
    // Slot 1's species skill is Evade, already held in slot 0, so it stands as NOTHING rather than
    // a second copy; each new slot also sets its enabled bit, so 1 becomes 7.
    f->setLevel(9);  // unlocks slots 1 and 2: Evade (known) and Block
    EXPECT_EQ(f->orig_skills, (std::vector<int>{test::EVADE, Skill::NOTHING, test::BLOCK}));
    EXPECT_EQ(f->skills, f->orig_skills);
    EXPECT_EQ(f->skills_enabled, 7);
}

TEST_F(FollowerTest, GainExpWithAndWithoutGrowth) {
    for (bool grow : {false, true}) {
        auto f = make(test::KNIGHT);
        const int to2 = f->type->experienceToNextLevel(1, god.get());
        // One point is below the first threshold, so no level-up is reported.
        EXPECT_FALSE(f->gainExp(1, grow));
        f->hp = 3;
        EXPECT_TRUE(f->gainExp(to2 - 1, grow));
        EXPECT_EQ(f->level, 2);
        const int bonus = grow ? 2 : 0;  // two levels of the base stat in twentieths
        EXPECT_EQ(f->add_hp, bonus * 10);
        EXPECT_EQ(f->add_skl, bonus * 8);
        EXPECT_EQ(f->add_def, bonus * 6);
        // Level 2 scales base hp by 1.2; growth adds 20 twentieths, one hit point, and round
        // quantises the sum.
        EXPECT_DOUBLE_EQ(f->max_hp, Follower::round(1.2 * 10 + bonus * 10 / 20.0));
        EXPECT_EQ(f->hp, f->max_hp);  // healed on level-up
    }
}

TEST_F(FollowerTest, WeaponLists) {
    auto f = make(test::KNIGHT);
    for (int i = 1; i <= 7; ++i) {
        f->addMeleeWeapon(Equipment::list[i]);
    }
    // Seven added weapons fill the list to eight, each selected as it is added.
    EXPECT_EQ(f->melee.size(), 8u);
    EXPECT_EQ(f->sel_melee, 7);
    f->addMeleeWeapon(Equipment::list[23]);  // a ninth replaces the first and is selected
    EXPECT_EQ(f->melee.size(), 8u);
    EXPECT_EQ(f->melee[0], Equipment::list[23]);
    EXPECT_EQ(f->sel_melee, 0);

    // Knight at level 0 has only Attack (melee).
    EXPECT_TRUE(f->canEquip(1, Equipment::list[10]));
    EXPECT_FALSE(f->canEquip(1, Equipment::list[23]));  // carried already
    EXPECT_FALSE(f->canEquip(2, Equipment::list[22]));  // no skill uses a ranged weapon
    auto imp = make(test::IMP);
    EXPECT_FALSE(imp->canEquip(1, Equipment::list[10]));
    f->setMelee(99);  // unchecked selection: no weapon, not a crash
    EXPECT_EQ(f->getEquip(1), nullptr);
}

TEST_F(FollowerTest, PermanentBonusesAndQuantisation) {
    auto f = make(test::KNIGHT, 2);  // max hp 12
    f->hp = 10;
    // increaseMaxHP raises current and maximum hit points alike and records 2 x 20 twentieths in
    // add_hp; increaseSKL likewise records 20 per point.
    f->increaseMaxHP(2);
    EXPECT_EQ(f->hp, 12);
    EXPECT_EQ(f->max_hp, 14);
    EXPECT_EQ(f->add_hp, 40);
    f->increaseSKL(1);
    EXPECT_EQ(f->add_skl, 20);
    // Hit points are kept in multiples of 1/65536: 65536/3 = 21845.33 becomes 21845, and half a
    // unit rounds up to one.
    EXPECT_EQ(f->set_hp(1.0 / 3), 21845.0 / 65536);
    EXPECT_EQ(Follower::round(0.5 / 65536), 1.0 / 65536);
    f->heal(100);
    EXPECT_EQ(f->hp, f->max_hp);
}

TEST_F(FollowerTest, ConversionValue) {
    auto f = make(test::ANGEL, 4);  // good species, difficulty 5
    // convertPar is level x 0.5 + difficulty - 1, here 4 x 0.5 + 5 - 1 = 6.
    EXPECT_DOUBLE_EQ(f->convertPar(), 4 * 0.5 + 5 - 1);
    f->hp = f->max_hp / 2;
    f->convert = 0.5;
    // With half hit points and convert 0.5, the expected cost is 2.25 x 6 x 0.75 x 0.5 = 5.0625,
    // where 2.25 equals difficultyMod(2, 0); at convert 1 the cost is 0.
    EXPECT_DOUBLE_EQ(f->convertCost(FollowerType::EVIL), 2.25 * 6 * 0.75 * 0.5);
    f->convert = 1;
    EXPECT_EQ(f->convertCost(FollowerType::GOOD), 0);
    EXPECT_DOUBLE_EQ(Follower::difficultyMod(2, 0), 2.25);
}

// --- Damage ------------------------------------------------------------------------------

TEST_F(FollowerTest, DealDamageThroughDefendEvadeBlockAndReflect) {
    // The exponent is skl x 0.5 x (skill level + 1) x BLOCK_MOD, so with skl 20 it is 0.3 at
    // skill_l2 0 and 0.45 at skill_l2 1.
    const double evade1 = 20 * 0.5 * 2 * Follower::BLOCK_MOD;  // 0.3 at skill level 1
    const double evade2 = 20 * 0.5 * 3 * Follower::BLOCK_MOD;  // 0.45 at skill level 2
    struct Case {
        const char* name;
        std::vector<int> skills;
        int l2;
        bool defend;
        std::vector<double> draws;
        double hp;  // expected
        bool reflected;
        double crit;
        std::size_t used;
    };
    // Evade succeeds when its draw exceeds 0.5^exponent; the follower then takes no damage and
    // crit falls to 1. Block scales the 10 damage by draw^exponent, so draw 0 blocks all. Defend
    // cuts 10 to 6. Reflect uses no draw and makes dealDamage return true unless Evade already
    // succeeded.
    const Case cases[] = {
        {"plain hit", {test::ATTACK}, 0, false, {}, 40, false, 2, 0},
        {"defend", {test::ATTACK}, 0, true, {}, 44, false, 2, 0},
        {"evaded", {test::EVADE}, 0, false, {0.9}, 50, false, 1, 1},
        {"not evaded", {test::EVADE}, 0, false, {0.5}, 40, false, 2, 1},
        {"evade at level 2", {test::EVADE}, 1, false, {0.75}, 50, false, 1, 1},
        {"same draw at level 1", {test::EVADE}, 0, false, {0.75}, 40, false, 2, 1},
        {"block to nothing", {test::BLOCK}, 0, false, {0}, 50, false, 2, 1},
        {"block half",
         {test::BLOCK},
         0,
         false,
         {0.5},
         Follower::round(50 - 10 * std::pow(0.5, evade1)),
         false,
         2,
         1},
        {"evaded before reflect", {test::EVADE, test::REFLECT}, 0, false, {0.9}, 50, false, 1, 1},
        {"evade, block, reflect",
         {test::EVADE, test::BLOCK, test::REFLECT},
         0,
         false,
         {0.5, 0.25},
         Follower::round(50 - 10 * std::pow(0.25, evade1)),
         true,
         2,
         2},
        // Block comes first in the list, so it takes the first draw.
        {"block then evade",
         {test::BLOCK, test::EVADE},
         0,
         false,
         {0.9, 0.5},
         Follower::round(50 - 10 * std::pow(0.9, evade1)),
         false,
         2,
         2},
        {"block then evade, swapped draws",
         {test::BLOCK, test::EVADE},
         0,
         false,
         {0.5, 0.9},
         50,
         false,
         1,
         2},
        {"defend and block",
         {test::BLOCK},
         0,
         true,
         {0.5},
         Follower::round(50 - 6 * std::pow(0.5, evade1)),
         false,
         2,
         1},
        {"reflect", {test::REFLECT, test::ATTACK}, 0, false, {}, 40, true, 2, 0},
    };
    // Each case starts from a fresh level-14 Knight with skl 20 and 50 hit points, and the owner's
    // mode decides Defend.
    for (const auto& c : cases) {
        auto f = make(test::KNIGHT, 14);
        f->skills = c.skills;
        f->skill_l2 = c.l2;
        f->skl = 20;
        f->hp = 50;
        god->mode = c.defend ? Ysmar::DEFEND : Ysmar::ATTACK;
        test::ScriptedRandom random(c.draws);
        // One draw is taken per Evade or Block in skill-list order, and overrun confirms no extra
        // draw was requested.
        EXPECT_EQ(f->dealDamage(10, 2), c.reflected) << c.name;
        EXPECT_EQ(f->hp, c.hp) << c.name;
        EXPECT_EQ(f->crit, c.crit) << c.name;
        EXPECT_EQ(random.used(), c.used) << c.name;
        EXPECT_EQ(random.overrun(), 0) << c.name;
    }
    // The evade chance at level 2 lies between the two draws used above.
    EXPECT_LT(std::pow(0.5, evade2), 0.75);
    EXPECT_GT(std::pow(0.5, evade1), 0.75);
}

TEST_F(FollowerTest, DealDamageEdges) {
    auto f = make(test::KNIGHT, 14);
    f->skills = {test::EVADE, test::REFLECT};
    // A follower already at 0 hit points takes no draw, returns false and keeps crit 1.
    f->hp = 0;
    {
        test::ScriptedRandom random{};
        EXPECT_FALSE(f->dealDamage(5, 2));
        EXPECT_EQ(random.used(), 0u);
        EXPECT_EQ(f->crit, 1);
    }
    f->hp = 3;
    {
        test::ScriptedRandom random{0.0};
        EXPECT_TRUE(f->dealDamage(100, 0.5));  // more than the hit points: clamped, still reflected
        EXPECT_EQ(f->hp, 0);
        EXPECT_EQ(f->crit, 0.5);
        EXPECT_TRUE(f->isDead());
    }
    f->hp = 5;
    // unblockableDamage clamps at 0 like dealDamage, and decay subtracts plainly.
    f->unblockableDamage(7);
    EXPECT_EQ(f->hp, 0);
    f->hp = 5;
    f->decay(2);
    EXPECT_EQ(f->hp, 3);
}

TEST_F(FollowerTest, DamageOverTimeTicksAndDrops) {
    auto f = make(test::KNIGHT);
    f->hp = 4;
    f->addDamageOverTime(DamageOverTime(1, 3));
    f->addDamageOverTime(DamageOverTime(2, 2));
    EXPECT_TRUE(f->isPoisoned());
    // damage() is the remaining total, ct x dmg = 2 x 2 = 4.
    EXPECT_EQ(f->damage_over_time[1].damage(), 4);
    // One tick takes 3 + 2 from 4 hit points, clamps at 0, counts each entry down and drops the
    // one that reaches zero.
    f->damageOverTime();
    EXPECT_EQ(f->hp, 0);
    ASSERT_EQ(f->damage_over_time.size(), 1u);
    EXPECT_EQ(f->damage_over_time[0].ct, 1);
    EXPECT_EQ(f->damage_over_time[0].dmg, 2);
    f->damageOverTime();
    EXPECT_FALSE(f->isPoisoned());
    EXPECT_EQ(f->hp, 0);
    EXPECT_EQ(f->crit, 1);
}

TEST_F(FollowerTest, ManaByPower) {
    auto evil = std::make_shared<Ysmar>(FollowerType::EVIL, 5);  // follower pool 7
    Follower angel(evil, FollowerType::list[test::ANGEL]);       // good, divine
    // A divine follower spends the owner's follower pool, 3 here; an alignment opposed to the
    // owner adds one, so a cost of 2 takes 3 and a cost of 3 would need 4.
    evil->mp_follower = 3;
    EXPECT_TRUE(angel.canUseMana(2));  // 2 + 1 for the opposed alignment
    EXPECT_FALSE(angel.canUseMana(3));
    angel.useMana(2);
    EXPECT_EQ(evil->mp_follower, 0);
    EXPECT_TRUE(angel.canUseMana(0));

    auto imp = make(test::IMP);  // arcane, mp 4
    // An arcane follower spends its own mp, and recharge stops at its maximum of 4.
    EXPECT_TRUE(imp->canUseMana(4));
    EXPECT_FALSE(imp->canUseMana(5));
    imp->useMana(3);
    EXPECT_EQ(imp->mp, 1);
    imp->recharge(10);
    EXPECT_EQ(imp->mp, 4);

    auto knight = make(test::KNIGHT);  // martial: always affordable, never pays
    EXPECT_TRUE(knight->canUseMana(50));
    knight->useMana(50);
    EXPECT_EQ(god->mp_follower, god->max_follower);
}

TEST_F(FollowerTest, PriorityIsHalfTheMeanRecharge) {
    auto f = make(test::IMP, 4);
    f->skills = {test::BITE, test::HEAL};  // recharges 4 and 5, no weapon
    // Bite and Heal average 4.5 and half of that, 2.25, is expected as 2; the Axe's recharge 3
    // replaces Attack's; two Fireballs give 3.
    EXPECT_EQ(f->getPriority(), 2);
    f->skills = {test::ATTACK};  // melee recharge 4 with an axe of recharge 3: ceil(3) = 3
    f->addMeleeWeapon(Equipment::list[23]);
    EXPECT_EQ(f->getPriority(), 2);
    f->skills = {test::FIREBALL, test::FIREBALL};  // 6 and 6
    EXPECT_EQ(f->getPriority(), 3);
    EXPECT_TRUE(make(test::WYRM, 20)->hasRegenerate());
    EXPECT_FALSE(f->hasRegenerate());
}

TEST_F(FollowerTest, ResetsAfterBattle) {
    auto f = make(test::KNIGHT, 3);  // 1.3 x 8 is not exact in binary
    // resetValue is 0 right after construction.
    EXPECT_EQ(f->resetValue(), 0);
    const double skl = f->skl;
    const double def = f->def;
    f->skl += 5;
    f->def -= 2;
    f->hidden = 3;
    f->swarm = 2;
    f->stunned = 4;
    f->addDamageOverTime(DamageOverTime(2, 1.5));
    // resetNeg undoes only the harmful changes: lowered defence, stun and poison go, while the skl
    // boost, hiding and swarm stay.
    EXPECT_DOUBLE_EQ(f->resetValue(), -5 + 2 + 0.5 + 3);
    f->resetNeg();
    EXPECT_EQ(f->skl, skl + 5);
    EXPECT_EQ(f->def, def);
    EXPECT_EQ(f->hidden, 3);
    EXPECT_EQ(f->swarm, 2);
    EXPECT_EQ(f->stunned, 0);
    EXPECT_FALSE(f->isPoisoned());

    // A transformed follower returns to its own species on the full reset; hit points stay.
    f->setType(FollowerType::list[test::IMP]);
    EXPECT_TRUE(f->isChanged());
    EXPECT_EQ(f->skills.size(), 1u);
    EXPECT_EQ(f->skills[0], test::FIREBALL);
    f->hp = 2;
    // reset restores species, skills and skl but keeps the hit points.
    f->reset();
    EXPECT_FALSE(f->isChanged());
    EXPECT_EQ(f->skills, std::vector<int>{test::ATTACK});
    EXPECT_EQ(f->skl, skl);
    EXPECT_EQ(f->hp, 2);
    EXPECT_EQ(f->resetValue(), 0);

    // A level that no longer matches the experience is fixed by the reset.
    f->level = 7;
    // reset(false) recomputes the level from exp, which gives 3 here.
    f->reset(false);
    EXPECT_EQ(f->level, 3);
}

TEST_F(FollowerTest, OwnerChangeRestartsExperienceOnTheNewCurve) {
    auto f = make(test::ANGEL, 6);  // good species
    auto evil = std::make_shared<Ysmar>(FollowerType::EVIL, 5);
    f->hp = 1;
    // setOwner keeps level 6 but sets exp to the level-6 threshold on the evil owner's steeper
    // curve, and heals to full.
    f->setOwner(evil);
    EXPECT_EQ(f->level, 6);
    EXPECT_EQ(f->exp, f->type->experienceToNextLevel(5, evil.get()));
    EXPECT_GT(f->exp, f->type->experienceToNextLevel(5, god.get()));
    EXPECT_EQ(f->hp, f->max_hp);
    EXPECT_FALSE(f->isHidden());
    // WALL counts as a summon, and SHEEP counts as hidden but not as a summon.
    EXPECT_TRUE(make(FollowerType::WALL)->isSummon());
    EXPECT_TRUE(make(FollowerType::SHEEP)->isHidden());
    EXPECT_FALSE(make(FollowerType::SHEEP)->isSummon());
}
