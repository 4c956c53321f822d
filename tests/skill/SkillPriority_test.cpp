/*
 * Tests the skill scoring table SkillPriority::priority_func. Each entry takes a skill, the
 * battle, the user's team and the user's index, returns a weight, and leaves its chosen follower
 * in the static SkillPriority::target. Each test builds a small Arena of allies a.A() and enemies
 * a.E() and scores the probe skill, whose value gives V = 4. Results are checked against
 * hand-worked products such as the D helper. target is shared and keeps its last value between
 * calls, so tests set it to nullptr before asserting that a call picked nobody. FixedPlatform pins
 * the random draw that breaks ties between equal candidates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/Battle.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "skill/Arena.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"

using namespace ysmar;
using skill::Skill;
using skill::SkillPriority;
using test::Arena;
using test::FixedPlatform;

namespace {

// V = value + 1 = 4 for the probe skill; S = 10 for a user of skl 10 at skill level 1.
constexpr double V = 4;

// The standard single-hit score against a normal-element target of defence 5.
double D(double hpFraction) {
    // For example, a target at half health gives 2 x 2 x 4 x 1 x 1.0 = 16, one at full health 8,
    // and one at a tenth of its health 22.4.
    return 2 * (10.0 / 5) * V * 1 * (1.5 - hpFraction);
}

}  // namespace

TEST(SkillPriority, MeleeScoresTheFrontFromTheFrontOnly) {
    Arena a;
    a.add(a.A());
    a.add(a.A());
    auto e0 = a.add(a.E());
    e0->hp = 50;
    const Skill s = test::probe();
    // target is static and would still hold a follower from an earlier test, so it is cleared to
    // show that a call from behind the front sets nothing.
    SkillPriority::target = nullptr;
    EXPECT_EQ(SkillPriority::melee_priority(s, *a.battle, a.A(), 1), 0);
    EXPECT_EQ(SkillPriority::target, nullptr);
    // From the front, e0 at 50 of 100 hit points scores D(0.5) = 16.
    EXPECT_DOUBLE_EQ(SkillPriority::melee_priority(s, *a.battle, a.A(), 0), D(0.5));
    EXPECT_EQ(SkillPriority::target, e0);
    // A hidden front enemy is still the target, but scores 0.
    e0->hidden = 2;
    EXPECT_EQ(SkillPriority::melee_priority(s, *a.battle, a.A(), 0), 0);
    EXPECT_EQ(SkillPriority::target, e0);
}

TEST(SkillPriority, ShortRangeReachesFewerEnemiesFromFurtherBack) {
    Arena a;
    a.add(a.A());
    a.add(a.A());
    auto e0 = a.add(a.E());
    auto e1 = a.add(a.E());
    e1->hp = 10;  // the more tempting target
    const Skill s = test::probe();
    // From index 0 both enemies are in reach, and e1 at 10 hit points wins with D(0.1) = 22.4.
    EXPECT_DOUBLE_EQ(SkillPriority::short_range(s, *a.battle, a.A(), 0), D(0.1));
    EXPECT_EQ(SkillPriority::target, e1);
    // From index 1 only e0, at full health, is in reach: D(1) = 8.
    EXPECT_DOUBLE_EQ(SkillPriority::short_range(s, *a.battle, a.A(), 1), D(1));
    EXPECT_EQ(SkillPriority::target, e0);
}

TEST(SkillPriority, DefendModeSilencesOffenceButNotSupport) {
    Arena a;
    auto u = a.add(a.A());
    auto ally = a.add(a.A());
    // The hurt ally gives the support entries a follower to score.
    ally->hp = 40;
    a.add(a.E());
    a.player->mode = Ysmar::DEFEND;
    const Skill s = test::probe();
    // These table entries must all give 0 in DEFEND mode; the id streamed into the failure message
    // names the one that did not.
    for (int id : {0, 5, 15, 22, 25, 29, 31, 42, 46, 75, 83, 85}) {
        EXPECT_EQ(SkillPriority::priority_func[static_cast<std::size_t>(id)](s, *a.battle, a.A(), 0), 0)
            << id;
    }
    // These entries must still give a positive score in DEFEND mode.
    for (int id : {11, 13, 32, 34, 59, 64}) {
        EXPECT_GT(SkillPriority::priority_func[static_cast<std::size_t>(id)](s, *a.battle, a.A(), 0), 0)
            << id;
    }
}

TEST(SkillPriority, EqualBestScoresAreACoinFlip) {
    Arena a;
    a.add(a.A());
    auto e0 = a.add(a.E());
    auto e1 = a.add(a.E());
    const Skill s = test::probe();
    {
        FixedPlatform coin(0.3);  // below 0.5: the later equal candidate wins
        SkillPriority::short_range(s, *a.battle, a.A(), 0);
        EXPECT_EQ(SkillPriority::target, e1);
    }
    {
        // At 0.7, above 0.5, the first of the equal candidates, e0, is kept.
        FixedPlatform coin(0.7);
        SkillPriority::short_range(s, *a.battle, a.A(), 0);
        EXPECT_EQ(SkillPriority::target, e0);
    }
}

TEST(SkillPriority, LureNeverPicksTheFrontAndTheLastEqualWins) {
    Arena a;
    a.add(a.A());
    a.add(a.E());
    a.add(a.E());
    auto e2 = a.add(a.E());
    const Skill s = test::probe();
    // All three enemies are at full health, so e1 and e2 tie at V x 2 x 0.5 x 0.5 = 2. The pick is
    // the last of them without any coin, and the front enemy is never chosen.
    EXPECT_DOUBLE_EQ(SkillPriority::lure_priority(s, *a.battle, a.A(), 0), V * 2 * 0.5 * 0.5);
    EXPECT_EQ(SkillPriority::target, e2);
}

TEST(SkillPriority, SummonOnlyWithRoomOnTheSide) {
    Arena a;
    for (int i = 0; i < 5; ++i) {
        a.add(a.A());
    }
    a.add(a.E());
    const Skill s = test::probe();
    // Five allies leave room, and the score is the bare V = 4.
    EXPECT_EQ(SkillPriority::summon_priority(s, *a.battle, a.A(), 0), V);
    a.add(a.A());
    // A sixth ally fills the side, and the score drops to 0.
    EXPECT_EQ(SkillPriority::summon_priority(s, *a.battle, a.A(), 0), 0);
}

TEST(SkillPriority, ComposedScores) {
    Arena a;
    auto u = a.add(a.A());
    auto e0 = a.add(a.E(), test::PLAIN, 28);
    const Skill s = test::probe();
    // Against the full-health e0 the plain melee score is D(1) = 8. Topple must give 16, destruct
    // at half health 2 x 4 x 0.25 = 2, and rage at half health 2 x 8 x 0.6 = 9.6.
    const double melee = D(1);
    // topple doubles the melee score against 28 maximum hit points.
    EXPECT_DOUBLE_EQ(SkillPriority::topple_priority(s, *a.battle, a.A(), 0), 2 * melee);
    // destruct: 0 at 75 % health or more, 2 x aoe_all x 0.25 at 50 %.
    u->hp = 75;
    EXPECT_EQ(SkillPriority::destruct_priority(s, *a.battle, a.A(), 0), 0);
    u->hp = 50;
    EXPECT_DOUBLE_EQ(SkillPriority::destruct_priority(s, *a.battle, a.A(), 0), 2 * (melee * 0.5) * 0.25);
    // rage grows as the user is hurt.
    EXPECT_DOUBLE_EQ(SkillPriority::rage_priority(s, *a.battle, a.A(), 0), 2 * melee * 0.6);
    EXPECT_EQ(SkillPriority::target, e0);
}

TEST(SkillPriority, SwarmFallsSteeply) {
    Arena a;
    auto u = a.add(a.A());
    a.add(a.E());
    const Skill s = test::probe();
    // Each step of swarm cuts the score steeply: 4, then 2, then 4 / 65.
    for (const auto& [swarm, expected] : {std::pair{0, V}, std::pair{1, V / 2}, std::pair{2, V / 65}}) {
        u->swarm = swarm;
        EXPECT_DOUBLE_EQ(SkillPriority::swarm_priority(s, *a.battle, a.A(), 0), expected);
    }
}

TEST(SkillPriority, StealSoulSkipsTheUsersOwnSpecies) {
    Arena a;
    a.add(a.A());
    auto e0 = a.add(a.E());
    const Skill s = test::probe();
    // The enemy shares the user's species, so the score is 0, though it is still recorded as the
    // target.
    EXPECT_EQ(SkillPriority::steal_soul(s, *a.battle, a.A(), 0), 0);
    EXPECT_EQ(SkillPriority::target, e0);
    e0->type = FollowerType::list[test::IMP];
    EXPECT_GT(SkillPriority::steal_soul(s, *a.battle, a.A(), 0), 0);
}

TEST(SkillPriority, PolymorphIgnoresSheep) {
    Arena a;
    a.add(a.A());
    auto e0 = a.add(a.E());
    auto e1 = a.add(a.E());
    e0->type = FollowerType::list[FollowerType::SHEEP];
    const Skill s = test::probe();
    // The sheep e0 is passed over, and e1 scores V x 10 / 15, about 2.67.
    EXPECT_DOUBLE_EQ(SkillPriority::polymorph_priority(s, *a.battle, a.A(), 0), V * (10.0 / 15));
    EXPECT_EQ(SkillPriority::target, e1);
}

TEST(SkillPriority, ReviveScoresTheFallensExperienceOverTheUsers) {
    // V x t.exp / u.exp; a user without experience divides by one.
    struct Case {
        int user, fallen;
        double score;
    };
    // Worked cases give 4 x 9 = 36, 4 x 3 = 12 and 4 x 0.5 = 2. A user with no experience still
    // divides by one, so the zero cases stay finite with no division by zero.
    for (const Case c : {Case{0, 0, 0}, Case{0, 9, 9}, Case{3, 9, 3}, Case{10, 5, 0.5}, Case{4, 0, 0}}) {
        Arena a;
        auto u = a.add(a.A());
        auto fallen = a.add(a.A());
        a.add(a.E());
        fallen->hp = 0;
        u->exp = c.user;
        fallen->exp = c.fallen;
        const Skill s = test::probe();
        const double v = SkillPriority::revive_priority(s, *a.battle, a.A(), 0);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_DOUBLE_EQ(v, V * c.score) << c.user << " " << c.fallen;
        // The target is checked only for positive scores, because a 0 result need not leave the
        // fallen follower as target.
        if (c.score > 0) {
            EXPECT_EQ(SkillPriority::target, fallen);
        }
    }
}

TEST(SkillPriority, ShuffleMovesTheMoreHurtBack) {
    Arena a;
    auto front = a.add(a.A());
    auto u = a.add(a.A());
    a.add(a.E());
    front->hp = 20;  // the front is hurt, the user is not
    const Skill s = test::probe();
    // The user at index 1 is whole and the front is at 20 %, so the score is V x 0.8 x 2 x 0.5 =
    // 3.2 and the target is the front.
    EXPECT_DOUBLE_EQ(SkillPriority::shuffle_priority(s, *a.battle, a.A(), 1), V * 0.8 * 2 * 0.5);
    EXPECT_EQ(SkillPriority::target, front);
    // The other way round nobody gains: 0 and no target.
    front->hp = 100;
    u->hp = 20;
    SkillPriority::target = nullptr;
    EXPECT_EQ(SkillPriority::shuffle_priority(s, *a.battle, a.A(), 1), 0);
    EXPECT_EQ(SkillPriority::target, nullptr);
}

TEST(SkillPriority, GetPriorityClearsTheTargetAndChecksMana) {
    Arena a;
    auto u = a.add(a.A(), test::PLAIN_ARCANE);
    a.add(a.E());
    Skill s = *Skill::list[test::FIREBALL];  // mana 2
    s.id = 5;                                // melee_priority
    u->mp = 1;
    // target is preset to the user so that the clearing done by getPriority can be seen.
    SkillPriority::target = u;
    // With 1 mana against the fireball's cost of 2, getPriority returns 0 before any scoring, and
    // target stays cleared.
    EXPECT_EQ(s.getPriority(*a.battle, a.A(), 0), 0);
    EXPECT_EQ(SkillPriority::target, nullptr);
    u->mp = 2;
    EXPECT_GT(s.getPriority(*a.battle, a.A(), 0), 0);
    // With enough mana, entry 5 (melee) scores and picks the front enemy.
    EXPECT_EQ(SkillPriority::target, a.E()[0]);
}

TEST(SkillPriority, NoScoreIsNegativeOrUndefinedOnOddTeams) {
    // Dead, hidden, empty-pool and zero-experience followers on both sides: every entry of
    // the table gives a finite weight of 0 or more through getPriority.
    Arena a;
    auto u = a.add(a.A(), test::PLAIN_ARCANE);
    auto dead = a.add(a.A());
    dead->hp = 0;
    auto hidden = a.add(a.E());
    hidden->hidden = 3;
    auto poor = a.add(a.E(), test::PLAIN_ARCANE);
    poor->mp = 0;
    u->exp = 0;
    dead->exp = 0;
    // Every table id is scored with mana 0, so the mana check never blocks. The draw is pinned at
    // 0.5, and both the user's index and the dead ally's index are tried.
    for (int id = 0; id < 99; ++id) {
        Skill s = test::probe();
        s.id = id;
        s.mana = 0;
        FixedPlatform coin(0.5);
        for (int index : {0, 1}) {
            const double v = s.getPriority(*a.battle, a.A(), index);
            EXPECT_TRUE(std::isfinite(v) && v >= 0) << id;
        }
    }
}

TEST(SkillPriority, TheTableHasOneScorePerSkill) {
    // The table must hold exactly 99 entries, and each one must convert to true, so none is an
    // empty function.
    ASSERT_EQ(SkillPriority::priority_func.size(), 99u);
    for (const auto& f : SkillPriority::priority_func) {
        EXPECT_TRUE(static_cast<bool>(f));
    }
}
