#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "battle/Battle.h"
#include "model/DamageOverTime.h"
#include "model/EType.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "skill/Arena.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"
#include "skill/SkillPriority.h"

// The entries of the skill effect table run with their own arguments. Every expected value is
// worked out from the rules: with the middle draw a roll of x is x, and a user of skill 10 at
// skill level 1 (S = 10) against defence 5 turns a factor x into 2x hit points.

using namespace ysmar;
using skill::Skill;
using skill::SkillFunc;
using test::Arena;
using test::kMid;
using test::kStep;
using test::ScriptedRandom;

namespace {

void runEntry(int id, Arena& a, int index, std::shared_ptr<Follower> target, const Skill& s = test::probe()) {
    SkillFunc::skill_func[static_cast<std::size_t>(id)](s, *a.battle, a.A(), index, std::move(target));
}

// A level-0 follower of the filler species sits at its species' values: skill 5, defence 8
// (5 + the extra 3).
constexpr double kBaseSkl = 5;
constexpr double kBaseDef = 8;

std::shared_ptr<Follower> atBase(Arena& a, Battle::Team& team, double hp = 100) {
    return a.add(team, test::PLAIN, hp, kBaseSkl, kBaseDef);
}

}  // namespace

TEST(SkillEffectTable, AUserWithoutAGodHitsAtThePlainFactor) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E());
    u->owner = nullptr;
    const Skill s = test::probe();
    ScriptedRandom r{kMid};
    EXPECT_DOUBLE_EQ(SkillFunc::damage(s, 2, s.weapon, s.type, *u, *t), 4);
}

TEST(SkillEffectTable, DrainGivesTheUserWhatTheTargetLost) {
    Arena a;
    auto u = a.add(a.A());
    auto t = a.add(a.E());
    u->hp = 50;
    ScriptedRandom r{kMid};
    runEntry(23, a, 0, t);  // drain(4.8): 2 x 4.8 = 9.6
    EXPECT_NEAR(t->hp, 100 - 9.6, kStep);
    EXPECT_NEAR(u->hp, 50 + 9.6, kStep);
}

TEST(SkillEffectTable, AreaDrainHealsByEveryEnemyItReaches) {
    // drain_aoe(1.4, 5): reach 5 from position i covers 5 - i enemies; each hit takes 2.8.
    struct Case {
        int index;
        int reached;
    };
    for (const Case c : {Case{0, 3}, Case{3, 2}, Case{4, 1}, Case{5, 0}}) {
        Arena a;
        auto u = a.line(c.index, 3);
        u->hp = 50;
        ScriptedRandom r{kMid, kMid, kMid};
        runEntry(83, a, c.index, nullptr);
        for (int p = 0; p < 3; ++p) {
            EXPECT_NEAR(a.E()[static_cast<std::size_t>(p)]->hp, p < c.reached ? 100 - 2.8 : 100, kStep)
                << c.index << " enemy " << p;
        }
        EXPECT_NEAR(u->hp, 50 + 2.8 * c.reached, 4 * kStep) << c.index;
        EXPECT_EQ(static_cast<int>(r.used()), c.reached);
    }
}

TEST(SkillEffectTable, ToppleStunsThenHitsByTheTargetsSize) {
    Arena a;
    a.add(a.A());
    auto t = a.add(a.E(), test::PLAIN, 70);
    ScriptedRandom r{kMid, kMid};
    runEntry(25, a, 0, t);                                // topple(2.8, 1)
    EXPECT_EQ(t->stunned, 4);                             // floor(10 / 5 x roll(2) + 0.5)
    EXPECT_NEAR(t->hp, 70 - 2 * (2.8 * 70 / 14), kStep);  // a factor of 14 takes 28
    EXPECT_EQ(r.used(), 2u);
}

TEST(SkillEffectTable, RageHitsHarderTheMoreTheUserIsHurt) {
    struct Case {
        double userHp;
        double lost;
    };
    // rage(8.9): factor (1.2 - hp share) x 2 x 8.9, taken twice over by S / def.
    for (const Case c :
         {Case{100, 2 * 0.2 * 2 * 8.9}, Case{40, 2 * 0.8 * 2 * 8.9}, Case{1, 2 * 1.19 * 2 * 8.9}}) {
        Arena a;
        auto u = a.add(a.A());
        auto t = a.add(a.E());
        u->hp = c.userHp;
        ScriptedRandom r{kMid};
        runEntry(29, a, 0, t);
        EXPECT_NEAR(t->hp, 100 - c.lost, kStep) << c.userHp;
    }
}

TEST(SkillEffectTable, SelfDestructBlastsEveryLivingEnemyAndKillsTheUser) {
    Arena a;
    auto ally = a.add(a.A());
    auto u = a.add(a.A());
    auto e0 = a.add(a.E());
    auto e1 = a.add(a.E());
    auto e2 = a.add(a.E());
    e1->hp = 0;
    ScriptedRandom r{kMid, kMid};
    runEntry(31, a, 1, nullptr);  // aoe_damage(7.2, 100) from the second place still reaches all
    EXPECT_NEAR(e0->hp, 100 - 14.4, kStep);
    EXPECT_EQ(e1->hp, 0);
    EXPECT_NEAR(e2->hp, 100 - 14.4, kStep);
    EXPECT_EQ(u->hp, 0);
    EXPECT_EQ(ally->hp, 100);
    EXPECT_EQ(r.used(), 2u);
}

TEST(SkillEffectTable, AreaStuns) {
    struct Case {
        int id;
        int index;                 // the user's place
        std::vector<int> stunned;  // per enemy
        double lost;               // per enemy hit
    };
    // A stun of base n rolls 2n: floor(2 x 2n + 0.5) at the middle draw.
    const std::vector<Case> cases = {
        {32, 4, {8, 8, 8}, 0},    // aoe_stun_damage(0, 2, 100): everyone, no damage
        {49, 0, {4, 4, 4}, 6.8},  // aoe_stun_damage(3.4, 1, 100): stun 4, then 2 x 3.4
        {55, 0, {8, 8, 8}, 0},    // aoe_stun_damage(0, 2, 3): three places from the front
        {55, 1, {8, 8, 0}, 0},    // two from the second place
        {55, 3, {0, 0, 0}, 0},    // none from the fourth
    };
    for (const Case& c : cases) {
        Arena a;
        a.line(c.index, 3);
        ScriptedRandom r{kMid, kMid, kMid, kMid, kMid, kMid};
        runEntry(c.id, a, c.index, nullptr);
        for (std::size_t p = 0; p < 3; ++p) {
            const bool reached = c.stunned[p] > 0;
            EXPECT_EQ(a.E()[p]->stunned, c.stunned[p]) << c.id << "/" << c.index << " enemy " << p;
            EXPECT_NEAR(a.E()[p]->hp, reached ? 100 - c.lost : 100, kStep) << c.id << " enemy " << p;
        }
        EXPECT_EQ(r.overrun(), 0);
    }
}

TEST(SkillEffectTable, ChainStunSkipsTheDeadAndStopsAfterThreePlaces) {
    Arena a;
    a.add(a.A());
    for (int i = 0; i < 5; ++i) {
        a.add(a.E());
    }
    a.E()[2]->hp = 0;
    ScriptedRandom r{kMid, kMid, kMid, kMid};
    runEntry(54, a, 0, a.E()[1]);  // chain_stun_damage(3.6, 2): places 1, 2 and 3
    const std::vector<int> stunned = {0, 8, 0, 8, 0};
    const std::vector<double> hp = {100, 100 - 7.2, 0, 100 - 7.2, 100};
    for (std::size_t p = 0; p < 5; ++p) {
        EXPECT_EQ(a.E()[p]->stunned, stunned[p]) << p;
        EXPECT_NEAR(a.E()[p]->hp, hp[p], kStep) << p;
    }
    EXPECT_EQ(r.used(), 4u);
}

TEST(SkillEffectTable, BoostOneRaisesWhatItsArgumentsName) {
    {
        // boost_one(0, 4) on an ally at its species' values: defence only, + 4 x 10 / 8.
        Arena a;
        a.add(a.A());
        auto t = atBase(a, a.A());
        ScriptedRandom r{kMid};
        runEntry(27, a, 0, t);
        EXPECT_EQ(t->skl, kBaseSkl);
        EXPECT_NEAR(t->def, kBaseDef + 4 * 10 / kBaseDef, kStep);
        EXPECT_EQ(r.used(), 1u);
    }
    {
        // Without a target the user itself: defence 5 lies 3 below its species' 8, so the
        // gain 4 x 10 / 5 grows by 1.25^3.
        Arena a;
        auto u = a.add(a.A());
        ScriptedRandom r{kMid};
        runEntry(27, a, 0, nullptr);
        EXPECT_NEAR(u->def, 5 + 8 * 1.953125, kStep);
        EXPECT_EQ(u->skl, 10);
    }
    {
        // boost_one(1.5, 1.5): skill first (middle draw), then defence (lowest draw, 0.8x).
        Arena a;
        a.add(a.A());
        auto t = atBase(a, a.A());
        ScriptedRandom r{kMid, 0.0};
        runEntry(56, a, 0, t);
        EXPECT_NEAR(t->skl, kBaseSkl + 1.5 * 10 / kBaseSkl, kStep);
        EXPECT_NEAR(t->def, kBaseDef + 1.2 * 10 / kBaseDef, kStep);
    }
}

TEST(SkillEffectTable, BoostAllRaisesEveryLivingAllyWithTheUsersStrength) {
    Arena a;
    auto a0 = atBase(a, a.A());
    auto dead = atBase(a, a.A());
    dead->hp = 0;
    auto u = a.add(a.A());  // skill 10 (5 above its species), defence 5 (3 below)
    ScriptedRandom r{kMid, kMid, kMid, kMid};
    runEntry(34, a, 2, nullptr);  // boost_all(0.75, 0.75)
    EXPECT_NEAR(a0->skl, kBaseSkl + 0.75 * 10 / kBaseSkl, kStep);
    EXPECT_NEAR(a0->def, kBaseDef + 0.75 * 10 / kBaseDef, kStep);
    EXPECT_EQ(dead->skl, kBaseSkl);
    EXPECT_EQ(dead->def, kBaseDef);
    EXPECT_NEAR(u->skl, 10 + std::pow(1.25, -5) * 0.75 * 10 / 10, kStep);
    EXPECT_NEAR(u->def, 5 + std::pow(1.25, 3) * 0.75 * 10 / 5, kStep);
    EXPECT_EQ(r.used(), 4u);
}

// song(0.25, 0.25): boost_all(0.25, 0.25), then lower_all(0.2, 0.2) with the user's strength
// as the boost left it.
TEST(SkillEffectTable, SongRaisesTheSideThenLowersTheLivingEnemies) {
    Arena a;
    auto a0 = atBase(a, a.A());
    auto u = a.add(a.A());
    auto e0 = atBase(a, a.E());
    auto e1 = a.add(a.E(), test::PLAIN, 100, kBaseSkl, 16);  // defence 8 above its species
    auto dead = atBase(a, a.E());
    dead->hp = 0;
    ScriptedRandom r{kMid, kMid, kMid, kMid, kMid, kMid, kMid, kMid};
    runEntry(33, a, 1, nullptr);
    EXPECT_NEAR(a0->skl, kBaseSkl + 0.25 * 10 / kBaseSkl, kStep);
    EXPECT_NEAR(a0->def, kBaseDef + 0.25 * 10 / kBaseDef, kStep);
    const double S = test::stored(10 + std::pow(1.25, -5) * 0.25 * 10 / 10);
    EXPECT_NEAR(u->skl, S, kStep);
    // Lowering divides by the defence, for the skill too.
    EXPECT_NEAR(e0->skl, kBaseSkl - 0.2 * S / kBaseDef, kStep);
    EXPECT_NEAR(e0->def, kBaseDef - 0.2 * S / kBaseDef, kStep);
    EXPECT_NEAR(e1->skl, kBaseSkl - 0.2 * S / 16, kStep);
    EXPECT_NEAR(e1->def, 16 - std::pow(1.25, 8) * 0.2 * S / 16, kStep);
    EXPECT_EQ(dead->skl, kBaseSkl);
    EXPECT_EQ(dead->def, kBaseDef);
    EXPECT_EQ(r.used(), 8u);
}

// The four enchanted weapon attacks strike with the weapon's element, then with the skill's.
TEST(SkillEffectTable, EnchantedAttacksUseTheWeaponsElementFirst) {
    for (int id : {41, 58, 79, 88}) {
        for (const bool survives : {true, false}) {
            Arena a;
            auto u = a.add(a.A());
            auto t = a.add(a.E(), test::PLAIN, survives ? 100 : 3);
            auto staff = std::make_shared<Equipment>(*Equipment::list[0]);
            staff->type = EType::HOLY;  // 0.5 against the normal target
            staff->damage = 5;
            staff->stun = 1;
            u->addMeleeWeapon(staff);
            const Skill s = test::probe(Skill::MELEE_WEAPON, EType::FIRE);  // 1 against it
            // The first blow rolls low (0.8 x 5 = 4), the second in the middle (5).
            ScriptedRandom r{0.0, kMid, kMid, kMid};
            runEntry(id, a, 0, t, s);
            if (survives) {
                // 2 x 4 x 0.5 + 2 x 5 x 1; the other order would take 2 x 4 x 1 + 2 x 5 x 0.5 = 13.
                EXPECT_NEAR(t->hp, 100 - 14, kStep) << id;
                EXPECT_EQ(t->stunned, 8) << id;  // 4 after each blow
                EXPECT_EQ(r.used(), 4u) << id;
            } else {
                // The first blow fells it: its stun lands, the second blow and stun never come.
                EXPECT_EQ(t->hp, 0) << id;
                EXPECT_EQ(t->stunned, 4) << id;
                EXPECT_EQ(r.used(), 2u) << id;
            }
        }
    }
}

TEST(SkillEffectTable, SwarmGrowsWithTheDiminishedStrength) {
    struct Case {
        double skl;
        int gained;
    };
    // floor(8 x (S / 8)^0.75 x 0.5 + 0.5) + 4: S 8 gives floor(4.5) + 4; S 10 gives
    // floor(5.23) + 4; S 20 gives floor(8.45) + 4; S 128 gives 8 x 16^0.75 = 64, so
    // floor(32.5) + 4.
    for (const Case c : {Case{0, 4}, Case{8, 8}, Case{10, 9}, Case{20, 12}, Case{128, 36}}) {
        Arena a;
        auto u = a.add(a.A(), test::PLAIN, 100, c.skl);
        u->swarm = 2;
        runEntry(67, a, 0, nullptr);
        EXPECT_EQ(u->swarm, 2 + c.gained) << c.skl;
    }
}

TEST(SkillEffectTable, RechargeGivesTheCostPlusTheSkillLevel) {
    struct Case {
        int level;
        int mp;
        int after;
    };
    for (const Case c : {Case{1, 0, 3}, Case{2, 0, 4}, Case{1, 9, 10}}) {
        Arena a;
        auto u = a.add(a.A());
        auto t = a.add(a.A(), test::PLAIN_ARCANE);
        t->max_mp = 10;
        t->mp = c.mp;
        Skill s = test::probe();
        s.mana = 2;
        if (c.level == 2) {
            u->skills.insert(u->skills.begin(), s.id);
            u->skill_l2 = 1;
        }
        runEntry(72, a, 0, t, s);
        EXPECT_EQ(t->mp, c.after) << c.level << "/" << c.mp;
    }
}

// decapitate(x): the chance (S / (S + def))^(hp / x). With S = 30 against defence 10 the base
// is 0.75; hit points above and below x tell the exponent from its reciprocal.
TEST(SkillEffectTable, DecapitateChanceFallsWithTheTargetsHitPoints) {
    struct Case {
        int id;
        double hp;
        double draw;
        bool killed;
    };
    for (const Case c : {
             Case{75, 30, 0.56, true},   // 0.75^(30 / 15) = 0.5625
             Case{75, 30, 0.57, false},  //
             Case{93, 20, 0.86, true},   // 0.75^(20 / 40) = 0.866
             Case{93, 20, 0.87, false},  //
             Case{93, 80, 0.56, true},   // 0.75^(80 / 40) = 0.5625
             Case{93, 80, 0.57, false},  //
         }) {
        Arena a;
        a.add(a.A(), test::PLAIN, 100, 30);
        auto t = a.add(a.E(), test::PLAIN, c.hp, 10, 10);
        ScriptedRandom r{c.draw};
        runEntry(c.id, a, 0, t);
        EXPECT_EQ(t->hp == 0, c.killed) << c.id << " hp " << c.hp << " draw " << c.draw;
        EXPECT_EQ(r.used(), 1u);
    }
}

TEST(SkillEffectTable, AreaDamageOverTimeMarksEveryEnemyItReaches) {
    Arena a;
    a.line(1, 4);
    ScriptedRandom r{kMid, kMid, kMid};
    runEntry(80, a, 1, nullptr);  // aoe_damage_over_time(3, 4, 0.3, 20): reach 3 from the second place
    for (std::size_t p = 0; p < 3; ++p) {
        const auto& f = a.E()[p];
        EXPECT_NEAR(f->hp, 100 - 6, kStep) << p;
        ASSERT_EQ(f->damage_over_time.size(), 1u) << p;
        EXPECT_EQ(f->damage_over_time[0].ct, 20);
        EXPECT_NEAR(f->damage_over_time[0].dmg, 6 * 1.5 * 0.3 / 3, 1e-12);
    }
    EXPECT_EQ(a.E()[3]->hp, 100);
    EXPECT_TRUE(a.E()[3]->damage_over_time.empty());
}

// mana_drain_priority: the best of (mp / max_mp) x (4 V S / def) x (1 - the user's mp share)
// over targetable enemies with mana; V = 4 for the probe skill.
TEST(SkillEffectTable, ManaDrainScoresTheRichestWeakestEnemy) {
    Arena a;
    auto u = a.add(a.A(), test::PLAIN_ARCANE);
    u->max_mp = 10;
    u->mp = 5;
    auto e0 = a.add(a.E(), test::PLAIN_ARCANE, 100, 10, 5);
    auto e1 = a.add(a.E(), test::PLAIN_ARCANE, 100, 10, 10);
    auto hidden = a.add(a.E(), test::PLAIN_ARCANE, 100, 10, 5);
    auto empty = a.add(a.E(), test::PLAIN_ARCANE, 100, 10, 1);
    for (const auto& e : a.E()) {
        e->max_mp = 10;
    }
    e0->mp = 2;       // 0.2 x 32 x 0.5 = 3.2
    e1->mp = 8;       // 0.8 x 16 x 0.5 = 6.4
    hidden->mp = 10;  // would score 16
    hidden->hidden = 1;
    empty->mp = 0;
    const Skill s = test::probe();
    using skill::SkillPriority;
    auto score = [&] {
        SkillPriority::target = nullptr;
        return SkillPriority::priority_func[26](s, *a.battle, a.A(), 0);
    };
    EXPECT_DOUBLE_EQ(score(), 6.4);
    EXPECT_EQ(SkillPriority::target, e1);
    a.player->mode = Ysmar::DEFEND;  // no defend check
    EXPECT_DOUBLE_EQ(score(), 6.4);
    u->mp = 10;  // a full pool scores nothing and chooses nobody
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(SkillPriority::target, nullptr);
    u->max_mp = 0;  // no pool at all
    u->mp = 0;
    EXPECT_EQ(score(), 0);
}
