/*
 * Tests the battle's per-frame tick. A seeded three-against-three fight, run to its end, must
 * replay exactly the same way. A single handleSkill call must hit the foe it chose and set the
 * user's next turn from that skill's recharge, or from the follower's priority when no skill is
 * enabled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/Battle.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "skill/Arena.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"

using namespace ysmar;
using test::Arena;

namespace {

// Runs a small fight to its end from a seed and returns every follower's hit points after
// every tick.
std::vector<double> fight(std::uint64_t seed) {
    Arena a;
    platform::Random::seed(seed);
    for (int s : {test::KNIGHT, test::IMP, test::ANGEL}) {
        a.battle->team1.push_back(std::make_shared<Follower>(a.player, FollowerType::list[s], 6));
    }
    for (int s : {test::WYRM, test::IMP, test::KNIGHT}) {
        a.battle->team2.push_back(std::make_shared<Follower>(a.enemy, FollowerType::list[s], 6));
    }
    a.battle->isHost = true;
    a.battle->start();
    std::vector<double> trace;
    // There is no frame cap, so a fight that never leaves IN_PROGRESS would hang the test.
    while (a.battle->result == Battle::IN_PROGRESS) {
        a.battle->handleFrame(true);
        for (const auto* team : {&a.battle->team1, &a.battle->team2}) {
            for (const auto& f : *team) {
                trace.push_back(f->hp);
            }
        }
    }
    // The result goes last, so two runs with equal hit points but different outcomes still compare
    // unequal.
    trace.push_back(a.battle->result);
    return trace;
}

}  // namespace

TEST(BattleTick, AFixedSourceReproducesAFightExactly) {
    const auto first = fight(42);
    const auto again = fight(42);
    EXPECT_EQ(first, again);
    EXPECT_GT(first.size(), 6u);
    // A different seed must change the trace, or the first check would pass even if nothing were
    // drawn.
    EXPECT_NE(fight(43), first);
}

TEST(BattleTick, TheTargetChosenWithEachWeightIsTheOneUsed) {
    // The front knight attacks: the only score with a target is its melee weapon attack.
    Arena a;
    auto knight = a.add(a.A(), test::KNIGHT);
    knight->skills = {test::ATTACK};
    knight->skills_enabled = 1;
    auto e0 = a.add(a.E());
    a.add(a.E());
    a.battle->isHost = true;
    // Both random sources are held at the middle draw 0.5, so the target choice and the damage
    // roll are fixed.
    test::ScriptedRandom draws{0.5, 0.5, 0.5, 0.5};
    platform::Random::ScopedSource pick([] { return 0.5; });
    a.battle->handleSkill(knight, a.A(), 0);
    EXPECT_LT(e0->hp, 100);
    EXPECT_EQ(knight->nextTurn, skill::Skill::list[test::ATTACK]->getRecharge(*knight));
}

TEST(BattleTick, AFollowerWithEverySkillOffWaitsItsOpeningWait) {
    Arena a;
    auto f = a.add(a.A(), test::KNIGHT);
    a.add(a.E());
    f->skills_enabled = 0;
    a.battle->isHost = true;
    a.battle->handleSkill(f, a.A(), 0);
    // With no skill enabled, the wait and its maximum both come from the follower's priority.
    EXPECT_EQ(f->nextTurn, f->getPriority());
    EXPECT_EQ(f->maxNextTurn, f->getPriority());
}
