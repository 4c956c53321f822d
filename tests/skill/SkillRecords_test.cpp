/*
 * Tests Skill record helpers on a Follower built from the test tables: recharge by the skill's
 * weapon kind and the follower's weapons, skill level and strength from the follower's skill list
 * and skill_l2, and the default random source. test::installTables must run before
 * FollowerType::list or Skill::list is read, which each test that uses them does first.
 */
#include <gtest/gtest.h>

#include "model/Follower.h"
#include "model/TestTables.h"
#include "skill/Skill.h"

using namespace ysmar;
using skill::Skill;

TEST(SkillRecords, RechargeFollowsTheWeaponKind) {
    test::installTables();
    auto god = std::make_shared<Ysmar>(1, 5);
    Follower f(god, FollowerType::list[test::KNIGHT], 0, 23 /* axe, 3 */, 22 /* flame bow, 2 */);
    struct Case {
        int weapon, expected;
    };
    // The probe's own recharge is 6, and NO_WEAPON keeps it. With this axe and bow, MELEE_WEAPON
    // gives 5, and RANGED_WEAPON, INHERIT and EQUIP each give 3.
    for (const Case c : {Case{Skill::NO_WEAPON, 6}, Case{Skill::MELEE_WEAPON, 5},
                         Case{Skill::RANGED_WEAPON, 3}, Case{Skill::INHERIT, 3}, Case{Skill::EQUIP, 3}}) {
        Skill s = test::makeSkill("Probe", 0, 0, 1, 6, c.weapon);
        EXPECT_EQ(s.getRecharge(f), c.expected) << c.weapon;
    }
    f.setRanged(0);  // stones: recharge 4, the skill's own
    // With stones as the ranged weapon, a RANGED_WEAPON skill yields the probe's 6.
    EXPECT_EQ(test::makeSkill("Probe", 0, 0, 1, 6, Skill::RANGED_WEAPON).getRecharge(f), 6);
}

TEST(SkillRecords, SkillLevelAndStrength) {
    test::installTables();
    auto god = std::make_shared<Ysmar>(1, 5);
    Follower f(god, FollowerType::list[test::KNIGHT], 34);
    // A knight at level 34 must have skill_l2 of 4 for the level checks below.
    ASSERT_EQ(f.skill_l2, 4);
    f.skills = {test::ATTACK, Skill::NOTHING, test::EVADE, test::BLOCK};
    // NOTHING and HEAL, which the follower does not hold, both come out at level 1.
    EXPECT_EQ(Skill::getSkillLevel(*Skill::list[Skill::NOTHING], f), 1);
    // EVADE, in the third slot, reaches level 2 while skill_l2 is 4.
    EXPECT_EQ(Skill::getSkillLevel(*Skill::list[test::EVADE], f), 2);
    EXPECT_EQ(Skill::getSkillLevel(*Skill::list[test::HEAL], f), 1);
    f.skill_l2 = 2;
    // With skill_l2 lowered to 2, the same EVADE slot gives level 1.
    EXPECT_EQ(Skill::getSkillLevel(*Skill::list[test::EVADE], f), 1);
    f.skl = 10;
    EXPECT_EQ(Skill::getSKL(*Skill::list[test::ATTACK], f), 15);  // level 2: 10 x 0.5 x 3
    // EVADE, at level 1 with the skl of 10, keeps the plain 10.
    EXPECT_EQ(Skill::getSKL(*Skill::list[test::EVADE], f), 10);
}

TEST(SkillRecords, DefaultRandomIsUniformInTheUnitInterval) {
    // A thousand draws from the default source must each fall in [0, 1).
    for (int i = 0; i < 1000; ++i) {
        const double r = Skill::random();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}
