/*
 * Tests single SkillFunc effects on a small Arena. A ScriptedRandom feeds each test fixed draws
 * and reports how many were used and whether it ran out. Most cases use the default probe skill
 * and followers at 100 hit points, so expected values follow from a roll at the middle draw and
 * the user's skill over the target's defence. Worked numbers in the test bodies trace damage,
 * stun, healing, stat boosts and drains. Other tests check ordering effects on the team vectors,
 * such as summons, lure, roar, shuffle and reanimate. The last tests check that useSkill pays mana
 * before its effect and that the effect table is fully populated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/Battle.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "skill/Arena.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"

using namespace ysmar;
using skill::Skill;
using skill::SkillFunc;
using test::Arena;
using test::kMid;
using test::ScriptedRandom;

namespace {

// Makes the skill a level-2 skill of the follower (its first slot, skill_l2 = 1).
void levelTwo(Follower& f, const Skill& s) {
    f.skills.insert(f.skills.begin(), s.id);
    f.skill_l2 = 1;
}

}  // namespace

// roll(x) scales x by 0.8 + 0.4 x the draw: a draw of 0 gives 1.6 for x = 2, 0.5 gives 2, and
// almost 1 gives 2.4. An x of 0 stays 0 at any draw.
TEST(SkillEffects, RollSpansTwentyPercentAndNeverGoesBelowZero) {
    struct Case {
        double x, r, expected;
    };
    for (const Case c : {Case{2, 0, 1.6}, Case{2, 0.5, 2}, Case{2, 0.999999, 2.4}, Case{0, 0.7, 0}}) {
        ScriptedRandom r{c.r};
        EXPECT_NEAR(SkillFunc::roll(c.x), c.expected, 1e-5) << c.x << " " << c.r;
    }
}

TEST(SkillEffects, EvilGodsHitHalfAgainAsHard) {
    Arena evil(FollowerType::EVIL);
    auto u = evil.add(evil.A());
    auto t = evil.add(evil.E());
    const Skill s = test::probe();
    ScriptedRandom r{kMid};
    // The returned value equals the hit points taken: 100 - 6 = 94.
    EXPECT_DOUBLE_EQ(SkillFunc::damage(s, 2, s.weapon, s.type, *u, *t), 6);  // 10 / 5 x 3
    EXPECT_DOUBLE_EQ(t->hp, 94);
}

TEST(SkillEffects, ReflectTurnsPartOfTheSameRollBackOnce) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E(), test::PLAIN, 100, 20, 5);
    t->skills = {Skill::REFLECT};
    const Skill s = test::probe();
    // Draws: the roll, then the reflection draw r = 0.5.
    ScriptedRandom r{kMid, 0.5};
    const double lost = SkillFunc::damage(s, 2, s.weapon, s.type, *u, *t);
    EXPECT_DOUBLE_EQ(lost, 4);
    // The target's skill of 20 sets the exponent 20 x 0.5 x 2 x 0.015 = 0.3, so back = (1 -
    // 0.5^0.3) x 2 ≈ 0.375. The user then loses 10 / 5 x that, about 0.75.
    const double back = (1 - std::pow(0.5, 20 * 0.5 * 2 * 0.015)) * 2;  // Reflect level 1
    EXPECT_NEAR(u->hp, 100 - 10.0 / 5 * back, 1.0 / 65536);
    EXPECT_EQ(r.used(), 2u);
}

TEST(SkillEffects, WeaponAttacksUseTheSelectedWeaponAndItsStun) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E());
    auto club = std::make_shared<Equipment>(*Equipment::list[0]);
    club->damage = 3;
    club->stun = 1;
    u->addMeleeWeapon(club);
    const Skill s = test::probe(Skill::MELEE_WEAPON, -2);
    // The hit's roll, then the stun's roll of 2: floor(10 / 5 x 2 + 0.5) = 4.
    ScriptedRandom r{kMid, kMid};
    SkillFunc::weapon_damage(s, *a.battle, a.A(), 0, t);
    // The club's damage of 3 at the user's 10 / 5 ratio takes 6.
    EXPECT_DOUBLE_EQ(t->hp, 94);
    EXPECT_EQ(t->stunned, 4);
    EXPECT_EQ(r.used(), 2u);
}

TEST(SkillEffects, TripleAttackStopsOnceTheTargetFalls) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E(), test::PLAIN, 5);
    const Skill s = test::probe(Skill::MELEE_WEAPON, -2);  // fists: damage 1.5 -> 3 a hit
    ScriptedRandom r{kMid, kMid, kMid};
    // Each hit takes 3 from 5 hit points, so the second hit fells the target and the loop stops
    // before the third.
    SkillFunc::triple_weap_damage(s, *a.battle, a.A(), 0, t);
    EXPECT_EQ(t->hp, 0);
    EXPECT_EQ(r.used(), 2u);  // the third hit never rolls
}

TEST(SkillEffects, StunDamageAndPureStuns) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E());
    const Skill s = test::probe();
    {
        // Entry 13: stun_damage(0, 4) rolls 8 and deals nothing.
        ScriptedRandom r{kMid};
        SkillFunc::skill_func[13](s, *a.battle, a.A(), 0, t);
        EXPECT_EQ(t->stunned, 16);  // floor(2 x 8 + 0.5)
        EXPECT_DOUBLE_EQ(t->hp, 100);
        EXPECT_EQ(r.used(), 1u);
    }
    {
        // Entry 22: charge(3.4, 0) stuns for floor(0 + 0.5) = 0 and hits.
        t->stunned = 0;
        ScriptedRandom r{kMid, kMid};
        SkillFunc::skill_func[22](s, *a.battle, a.A(), 0, t);
        EXPECT_EQ(t->stunned, 0);
        EXPECT_NEAR(t->hp, 100 - 6.8, 1.0 / 65536);
    }
}

TEST(SkillEffects, ChainHitsTheTargetAndTheLivingBehindIt) {
    Arena a;
    auto u = a.add(a.A());
    auto e0 = a.add(a.E());
    auto e1 = a.add(a.E());
    auto e2 = a.add(a.E(), test::PLAIN, 0);  // dead
    auto e3 = a.add(a.E());
    auto e4 = a.add(a.E());
    e2->hp = 0;
    const Skill s = test::probe();
    ScriptedRandom r{kMid, kMid};
    // A chain of factor 1 takes 2 from the target and each following living enemy. Dead enemy e2
    // is passed over without counting, and e4 is not reached, so only two draws are used.
    SkillFunc::chain_damage(1)(s, *a.battle, a.A(), 0, e1);
    EXPECT_DOUBLE_EQ(e0->hp, 100);
    EXPECT_DOUBLE_EQ(e1->hp, 98);
    EXPECT_DOUBLE_EQ(e3->hp, 98);
    EXPECT_DOUBLE_EQ(e4->hp, 100);
    EXPECT_EQ(r.used(), 2u);

    // A target that is not an enemy: nothing at all.
    SkillFunc::chain_damage(1)(s, *a.battle, a.A(), 0, u);
    EXPECT_DOUBLE_EQ(u->hp, 100);
}

TEST(SkillEffects, AreaReachShrinksWithTheUsersPosition) {
    struct Case {
        int index;
        int hit;
    };
    // Reach 6 from place i covers 6 - i enemies, capped by the three that exist: place 0 hits 3,
    // place 4 hits 2, place 5 hits 1, place 6 hits none. Each enemy hit uses one draw.
    for (const Case c : {Case{0, 3}, Case{4, 2}, Case{5, 1}, Case{6, 0}}) {
        Arena a;
        a.line(c.index, 3);
        ScriptedRandom r{kMid, kMid, kMid};
        SkillFunc::aoe_damage(6, 6)(test::probe(), *a.battle, a.A(), c.index, nullptr);
        int hurt = 0;
        for (const auto& f : a.E()) {
            hurt += f->hp < 100 ? 1 : 0;
        }
        EXPECT_EQ(hurt, c.hit) << c.index;
        EXPECT_EQ(static_cast<int>(r.used()), c.hit);
    }
}

TEST(SkillEffects, DamageOverTimeFollowsTheHit) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E(), test::PLAIN, 100, 10, 2);
    // Entry 76: damage_over_time(2.4, 0.08, 10); the hit takes 10 / 2 x 2.4 = 12.
    ScriptedRandom r{kMid};
    SkillFunc::skill_func[76](test::probe(), *a.battle, a.A(), 0, t);
    EXPECT_DOUBLE_EQ(t->hp, 88);
    ASSERT_EQ(t->damage_over_time.size(), 1u);
    EXPECT_EQ(t->damage_over_time[0].ct, 10);
    // The damage-over-time entry stores the hit x 1.5 x 0.08 / 2.4 = 0.6 per tick for 10 ticks.
    EXPECT_NEAR(t->damage_over_time[0].dmg, 12 * 1.5 * 0.08 / 2.4, 1e-12);

    // A factor of 0 hits for nothing and leaves nothing behind (no division by zero).
    ScriptedRandom r2{kMid};
    SkillFunc::damage_over_time(0, 0.5, 10)(test::probe(), *a.battle, a.A(), 0, t);
    // Only the earlier entry remains, so the factor-0 call added nothing.
    EXPECT_EQ(t->damage_over_time.size(), 1u);
    for (const auto& d : t->damage_over_time) {
        EXPECT_TRUE(std::isfinite(d.dmg));
    }
}

TEST(SkillEffects, HealsReachTheLivingOnly) {
    Arena a;
    auto u = a.add(a.A(), test::PLAIN, 100);
    auto hurt = a.add(a.A(), test::PLAIN, 100);
    auto dead = a.add(a.A(), test::PLAIN, 100);
    u->hp = 50;
    hurt->hp = 10;
    dead->hp = 0;
    const double amount = SkillFunc::diminishSKL(10) * 0.5;  // roll(0.5) at the middle draw
    ScriptedRandom r{kMid, kMid};
    // Each living ally gains the same amount and uses one draw, so two draws for two allies. The
    // dead ally stays at 0.
    SkillFunc::skill_func[59](test::probe(), *a.battle, a.A(), 0, nullptr);  // heal_all(0.5)
    EXPECT_NEAR(u->hp, 50 + amount, 1.0 / 65536);
    EXPECT_NEAR(hurt->hp, 10 + amount, 1.0 / 65536);
    EXPECT_EQ(dead->hp, 0);
    EXPECT_EQ(r.used(), 2u);
}

TEST(SkillEffects, BoostAndLowerFollowTheSpeciesValue) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.A());
    const double base = t->type->getSKL(*t);
    t->skl = base;
    {
        ScriptedRandom r{kMid};
        // g = 1 x 10 / skl; at the species value the gain is exactly g.
        EXPECT_NEAR(SkillFunc::boost_skl(1, 10, *t), 10 / base, 1.0 / 65536);
    }
    t->skl = base + 1;
    {
        ScriptedRandom r{kMid};
        // One point above the species value shrinks the gain by a further factor of 1.25.
        EXPECT_NEAR(SkillFunc::boost_skl(1, 10, *t), 10 / (base + 1) / 1.25, 1.0 / 65536);
    }
    auto e = a.add(a.E(), test::PLAIN, 100, 9, 5);
    {
        // Near-top draws make both cuts far larger than the stats, yet skill 9 and defence 5 both
        // end at 2.
        ScriptedRandom r{0.99, 0.99};
        SkillFunc::lower_one(100, 100)(test::probe(), *a.battle, a.A(), 0, e);
        EXPECT_EQ(e->skl, 2);
        EXPECT_EQ(e->def, 2);
    }
}

TEST(SkillEffects, SummonTakesTheFrontAndAWait) {
    Arena a;
    a.add(a.A());
    a.add(a.A());
    auto u = a.add(a.A(), test::PLAIN, 100, 0, 5);  // S = 0
    u->level = 5;
    // The user is at place 2 with skill 0 and level 5 when it summons.
    SkillFunc::skill_func[50](test::probe(), *a.battle, a.A(), 2, nullptr);  // summon golem
    ASSERT_EQ(a.A().size(), 4u);
    // The golem is inserted at the front, so the user moves from place 2 to place 3.
    EXPECT_EQ(a.A()[3], u);
    const auto& golem = a.A()[0];
    EXPECT_EQ(golem->type->id, FollowerType::GOLEM);
    EXPECT_EQ(golem->level, 0);  // floor(0 - 11 + 5) raised to 0
    EXPECT_EQ(golem->owner, a.player);
    // The golem's turn counters are both set to its own priority, so it waits a full turn before
    // acting.
    EXPECT_EQ(golem->nextTurn, golem->getPriority());
    EXPECT_EQ(golem->maxNextTurn, golem->nextTurn);
}

TEST(SkillEffects, PolymorphDependsOnOneDraw) {
    Arena a;
    a.add(a.A());
    // The chance is the user's skill 10 over 10 + the target's defence 10, which is 0.5. A draw of
    // 0.6 fails and a draw of 0.4 succeeds.
    auto t = a.add(a.E(), test::PLAIN, 100, 10, 10);  // chance 10 / 20
    t->hp = 40;
    {
        ScriptedRandom r{0.6};
        SkillFunc::polymorph(test::probe(), *a.battle, a.A(), 0, t);
        EXPECT_EQ(t->type->id, test::PLAIN);
    }
    {
        ScriptedRandom r{0.4};
        SkillFunc::polymorph(test::probe(), *a.battle, a.A(), 0, t);
        EXPECT_EQ(t->type->id, FollowerType::SHEEP);
        EXPECT_EQ(t->orig_type->id, test::PLAIN);
        // A successful polymorph keeps the former species in orig_type and restores full hit
        // points.
        EXPECT_EQ(t->hp, t->max_hp);
    }
}

TEST(SkillEffects, ReviveAndReanimate) {
    Arena a;
    auto u = a.add(a.A());
    auto fallen = a.add(a.A());
    fallen->hp = 0;
    fallen->stunned = 3;
    {
        ScriptedRandom r{kMid};
        // Revive clears the stun and restores diminishSKL(10) hit points at the middle draw.
        SkillFunc::revive(test::probe(), *a.battle, a.A(), 0, fallen);
        EXPECT_EQ(fallen->stunned, 0);
        EXPECT_NEAR(fallen->hp, SkillFunc::diminishSKL(10), 1.0 / 65536);
    }
    fallen->hp = 0;
    // At skill level 1 the reanimated ally comes back as species 48, whole, in front.
    SkillFunc::reanimate(test::probe(), *a.battle, a.A(), 0, fallen);
    // The reanimated ally is moved to the front, so the user shifts to place 1.
    EXPECT_EQ(a.A()[0], fallen);
    EXPECT_EQ(a.A()[1], u);
    EXPECT_EQ(fallen->type->id, 48);
    EXPECT_EQ(fallen->hp, fallen->max_hp);

    // At skill level 2 it keeps its own species.
    auto other = a.add(a.A());
    other->hp = 0;
    const Skill s = test::probe();
    levelTwo(*u, s);
    // The user now stands at place 1, hence index 1, and the revived ally again lands at the
    // front.
    SkillFunc::reanimate(s, *a.battle, a.A(), 1, other);
    EXPECT_EQ(other->type->id, test::PLAIN);
    EXPECT_EQ(a.A()[0], other);
}

TEST(SkillEffects, StealSoulTakesTheTargetsFormAndLife) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E(), test::IMP, 30, 10, 10);
    t->level = 3;
    // Chance (10 / 20)^(30 / 30) = 0.5.
    {
        // A draw of 0.7 is above the 0.5 chance, so nothing changes.
        ScriptedRandom r{0.7};
        SkillFunc::skill_func[97](test::probe(), *a.battle, a.A(), 0, t);
        EXPECT_EQ(t->hp, 30);
        EXPECT_EQ(u->type->id, test::PLAIN);
    }
    {
        ScriptedRandom r{0.3};
        SkillFunc::skill_func[97](test::probe(), *a.battle, a.A(), 0, t);
        EXPECT_EQ(t->hp, 0);
        EXPECT_EQ(u->type->id, test::IMP);
        // On success the user takes the target's species and level, starts at full hit points, and
        // keeps its own species in orig_type.
        EXPECT_EQ(u->level, 3);
        EXPECT_EQ(u->hp, u->max_hp);
        EXPECT_EQ(u->orig_type->id, test::PLAIN);
    }
}

TEST(SkillEffects, HiddenNeverGoesBelowZero) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E());
    Skill quick = test::probe();
    quick.recharge = 1;  // fly: hidden += 1 - 3
    ScriptedRandom r{kMid};
    SkillFunc::fly(quick, *a.battle, a.A(), 0, t);
    // Flying at recharge 1 would add -2, but hidden stops at 0.
    EXPECT_EQ(u->hidden, 0);
    SkillFunc::hide(-2)(quick, *a.battle, a.A(), 0, nullptr);  // ceil((1 - 2) x 1) = -1
    EXPECT_EQ(u->hidden, 0);
    quick.recharge = 6;
    SkillFunc::hide(2)(quick, *a.battle, a.A(), 0, nullptr);  // ceil(8 x 2 x 0.5)
    EXPECT_EQ(u->hidden, 8);
}

TEST(SkillEffects, MovesOnTheSides) {
    Arena a;
    auto u0 = a.add(a.A());
    auto u1 = a.add(a.A());
    auto e0 = a.add(a.E());
    auto e1 = a.add(a.E());
    auto e2 = a.add(a.E());
    // Lure pulls the target to the front of the enemy side, and roar sends it to the back.
    SkillFunc::lure(test::probe(), *a.battle, a.A(), 0, e2);
    EXPECT_EQ(a.E(), (Battle::Team{e2, e0, e1}));
    SkillFunc::roar(test::probe(), *a.battle, a.A(), 0, e2);
    EXPECT_EQ(a.E(), (Battle::Team{e0, e1, e2}));
    // Shuffle with a target on the other side swaps nothing.
    SkillFunc::shuffle(test::probe(), *a.battle, a.A(), 1, e0);
    EXPECT_EQ(a.A(), (Battle::Team{u0, u1}));
    // With an ally as target, the user at place 1 and that ally swap places.
    SkillFunc::shuffle(test::probe(), *a.battle, a.A(), 1, u0);
    EXPECT_EQ(a.A(), (Battle::Team{u1, u0}));
}

TEST(SkillEffects, DecayCostsTheUserTwoHitPoints) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E());
    u->hp = 1.5;
    ScriptedRandom r{kMid, kMid};
    SkillFunc::decay_damage(1)(test::probe(), *a.battle, a.A(), 0, t);
    // The 2-point cost takes 1.5 to 0 rather than below it, and a second use at 0 stays at 0.
    EXPECT_EQ(u->hp, 0);
    SkillFunc::decay_damage(1)(test::probe(), *a.battle, a.A(), 0, t);
    EXPECT_EQ(u->hp, 0);
}

TEST(SkillEffects, ManaDrainTakesAtMostWhatIsThere) {
    Arena a;
    auto u = a.add(a.A(), test::PLAIN_ARCANE);
    auto t = a.add(a.E(), test::PLAIN_ARCANE, 100, 10, 1);
    u->max_mp = 10;
    u->mp = 0;
    t->max_mp = 10;
    t->mp = 3;
    ScriptedRandom r{kMid};
    SkillFunc::mana_drain(3)(test::probe(), *a.battle, a.A(), 0, t);  // 10 / 1 x 3 = 30 wanted
    // The drain wants 30 mana but the target has only 3, so it takes 3 and the user gains exactly
    // that.
    EXPECT_EQ(t->mp, 0);
    EXPECT_EQ(u->mp, 3);
}

TEST(SkillEffects, UseSkillPaysTheManaFirst) {
    Arena a;
    auto u = a.add(a.A(), test::PLAIN_ARCANE);
    auto t = a.add(a.E());
    u->mp = 5;
    Skill s = *Skill::list[test::ICE_SHARD];  // mana 1
    s.id = 6;                                 // table entry 6: direct_damage(3)
    ScriptedRandom r{kMid};
    // useSkill pays the skill's cost of 1 from the user's 5 mana, then runs the effect table entry
    // for the skill's id.
    s.useSkill(*a.battle, a.A(), 0, t);
    EXPECT_EQ(u->mp, 4);
    EXPECT_LT(t->hp, 100);
}

TEST(SkillEffects, TheTableHasOneEffectPerSkill) {
    ASSERT_EQ(SkillFunc::skill_func.size(), 99u);
    for (const auto& f : SkillFunc::skill_func) {
        // Every entry must hold a callable function; an empty one converts to false.
        EXPECT_TRUE(static_cast<bool>(f));
    }
}
