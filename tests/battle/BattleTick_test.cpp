/*
 * Drives the battle tick through TickArena, a scripted fight whose followers log each action, so
 * counts and orders can be read back afterwards. The tests cover how a fight ends (the draw at the
 * tick limit, a double wipe, victories), flight, and the upkeep each living follower gets before
 * its turn (stun, swarm, healing). They also cover the removal of the fallen, the loop that takes
 * both sides by position, the enemy god's spell cool-down, start and the wait that useSkill sets.
 * Each test builds a fresh arena and calls handleFrame(true) once per tick, or run(n) for n ticks.
 * It then checks the state left on the followers, the god and the battle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/TickFixture.h"
#include "model/DamageOverTime.h"
#include "platform/Random.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

using namespace ysmar;
using test::TickArena;

namespace {

// Collects names in team order, so a whole team's order can be compared in one expectation.
std::vector<std::string> names(const Battle::Team& team) {
    std::vector<std::string> n;
    for (const auto& f : team) {
        n.push_back(f->name);
    }
    return n;
}

}  // namespace

// ---- Results -----------------------------------------------------------------------------

TEST(BattleResult, TheTickThatReaches240IsADrawInWhichNobodyActs) {
    // p is due every tick, so after 239 ticks it has acted 239 times. The 240th tick sets DRAW
    // before any upkeep or action, which the unchanged hidden, stunned and nextTurn values show.
    TickArena a;
    auto p = a.add(a.A(), "p", 1);
    auto e = a.add(a.E(), "e", 1);
    a.run(Battle::MAX_CT - 1);
    ASSERT_EQ(a.battle->result, Battle::IN_PROGRESS);
    EXPECT_EQ(a.battle->ct, 239);
    EXPECT_EQ(a.battle->count("p"), 239);
    // Temporary state that the last tick neither counts down nor resets.
    p->hidden = 5;
    e->stunned = 3;
    const int turn = p->nextTurn;
    a.battle->handleFrame(true);
    EXPECT_EQ(a.battle->result, Battle::DRAW);
    EXPECT_EQ(a.battle->ct, Battle::MAX_CT);
    EXPECT_EQ(a.battle->count("p"), 239);
    EXPECT_EQ(p->hidden, 5);
    EXPECT_EQ(e->stunned, 3);
    EXPECT_EQ(p->nextTurn, turn);
    // A further call only counts.
    EXPECT_TRUE(a.battle->handleFrame(true));
    EXPECT_EQ(a.battle->ct, Battle::MAX_CT + 1);
    EXPECT_EQ(a.battle->result, Battle::DRAW);
    EXPECT_EQ(a.battle->count("p"), 239);
}

// The last follower of each side falls in the same tick: the first to damage over time in
// its own upkeep (which still lets it act), the second to that action.
TEST(BattleResult, ASimultaneousWipeIsADraw) {
    TickArena a;
    auto p = a.add(a.A(), "p", 1);
    auto e = a.add(a.E(), "e", 50);
    p->addDamageOverTime(DamageOverTime(3, 2000));
    a.battle->action[p.get()] = [e](test::ScriptedBattle&, Battle::Team&, int) { e->hp = 0; };
    // Neither side has a living follower when this tick ends, and that case is expected to be a
    // draw rather than a victory for either side.
    a.battle->handleFrame(true);
    EXPECT_EQ(p->hp, 0);
    EXPECT_EQ(a.battle->count("p"), 1);
    EXPECT_EQ(a.battle->result, Battle::DRAW);
}

TEST(BattleResult, VictoryGoesToTheSideWithFollowersLeftAndResetsEveryone) {
    struct Case {
        bool playerFalls;
        int result;
    };
    // The victim's damage over time kills it during its upkeep, so the other side wins. resetAll
    // clears the survivor's hidden value of 9, and the dead follower stays in its team list.
    for (const Case c : {Case{false, Battle::TEAM1_VICTORY}, Case{true, Battle::TEAM2_VICTORY}}) {
        TickArena a;
        auto p = a.add(a.A(), "p", 2);
        auto e = a.add(a.E(), "e", 2);
        auto victim = c.playerFalls ? p : e;
        auto survivor = c.playerFalls ? e : p;
        survivor->hidden = 9;
        victim->addDamageOverTime(DamageOverTime(1, 5000));
        a.battle->handleFrame(true);
        EXPECT_EQ(a.battle->result, c.result);
        EXPECT_EQ(survivor->hidden, 0) << "resetAll ran";
        EXPECT_EQ(a.battle->team1.size() + a.battle->team2.size(), 2u) << "the fallen stay behind";
    }
}

// ---- Flight ---------------------------------------------------------------------------------

TEST(BattleFlight, InRunModeEveryFollowerFleesAsItsTurnComesAndTheSideLoses) {
    // In RUN mode each follower moves from team1 to escape1 on the tick it comes due. p2, due at
    // 1, leaves in the first tick and keeps nextTurn 0; p1, due at 3, leaves within the next five
    // ticks. The empty team1 then loses without either follower having acted.
    TickArena a;
    a.player->mode = Ysmar::RUN;
    auto p1 = a.add(a.A(), "p1", 3);
    auto p2 = a.add(a.A(), "p2", 1);
    a.add(a.E(), "e", 1000);
    a.battle->handleFrame(true);
    EXPECT_EQ(names(a.battle->escape1), std::vector<std::string>{"p2"});
    EXPECT_EQ(names(a.battle->team1), std::vector<std::string>{"p1"});
    EXPECT_EQ(p2->nextTurn, 0) << "a fleeing follower stays due";
    p1->hidden = 4;
    a.run(5);
    EXPECT_EQ(a.battle->result, Battle::TEAM2_VICTORY);
    EXPECT_EQ(names(a.battle->escape1), (std::vector<std::string>{"p2", "p1"}));
    EXPECT_TRUE(a.battle->team1.empty());
    EXPECT_EQ(a.battle->count("p1") + a.battle->count("p2"), 0);
    EXPECT_EQ(p1->hidden, 0) << "the fled are reset too";
}

// With the god at level 5, only strong, at level 6, flees. equal, at level 5, stays and acts once
// in the second tick. The god's mode, ATTACK or DEFEND, changes nothing.
TEST(BattleFlight, AFollowerAboveItsGodsLevelFleesInAnyMode) {
    for (int mode : {Ysmar::ATTACK, Ysmar::DEFEND}) {
        TickArena a;
        a.enemy->level = 5;
        a.enemy->mode = mode;
        a.add(a.A(), "p", 1000);
        auto strong = a.add(a.E(), "strong", 2);
        auto equal = a.add(a.E(), "equal", 2);
        strong->level = 6;
        equal->level = 5;
        a.run(2);
        EXPECT_EQ(names(a.battle->escape2), std::vector<std::string>{"strong"});
        EXPECT_EQ(names(a.battle->team2), std::vector<std::string>{"equal"});
        EXPECT_EQ(a.battle->count("equal"), 1);
        // Still due in later ticks, but listed once.
        EXPECT_EQ(a.battle->result, Battle::IN_PROGRESS);
    }
}

// A follower with swarm comes due three times in one tick, yet escape1 lists it only once.
TEST(BattleFlight, AFleeingFollowerStillInItsTeamIsListedOnce) {
    TickArena a;
    a.player->mode = Ysmar::RUN;
    auto p = a.add(a.A(), "p", 1);
    a.add(a.E(), "e", 1000);
    p->swarm = 1;  // three turns in one tick: three chances to flee
    a.battle->handleFrame(true);
    EXPECT_EQ(a.battle->escape1.size(), 1u);
}

// ---- Upkeep ---------------------------------------------------------------------------------

TEST(BattleUpkeep, StunnedOneLosesNoTickStunnedTwoLosesOne) {
    // Stun is counted down in upkeep, and the follower acts only if that leaves 0. Stun 1 falls to
    // 0 and it acts; 2 falls to 1 and 3 falls to 2, and it skips the turn. A skipped tick leaves
    // nextTurn at 1, so a follower stunned for 2 acts on the next tick.
    struct Case {
        int stunned;
        int actsInFirstTick;
        int stunnedAfter;
        int nextTurnAfter;
    };
    for (const Case c : {Case{0, 1, 0, 1}, Case{1, 1, 0, 1}, Case{2, 0, 1, 1}, Case{3, 0, 2, 1}}) {
        TickArena a;
        auto p = a.add(a.A(), "p", 1);
        a.add(a.E(), "e");
        p->stunned = c.stunned;
        a.battle->handleFrame(true);
        EXPECT_EQ(a.battle->count("p"), c.actsInFirstTick) << c.stunned;
        EXPECT_EQ(p->stunned, c.stunnedAfter) << c.stunned;
        EXPECT_EQ(p->nextTurn, c.nextTurnAfter) << c.stunned;
        if (c.stunned == 2) {
            a.battle->handleFrame(true);
            EXPECT_EQ(a.battle->count("p"), 1) << "acts the tick after";
        }
    }
}

// With swarm the wait is counted down three times in one tick, and a wait set by an action is
// counted in the later passes. Due 1 with wait 1 acts on every pass. Due 3 reaches 0 on the third
// pass and keeps the new wait of 9. Due 2 acts on the second and third passes, and due 5 only
// falls to 2. Swarm is 0 afterwards.
TEST(BattleUpkeep, SwarmRunsTheWaitThreeTimesAndCountsNewWaitsDown) {
    struct Case {
        int nextTurn;
        int wait;
        int acts;
        int nextTurnAfter;
    };
    for (const Case c : {Case{1, 1, 3, 1}, Case{3, 9, 1, 9}, Case{2, 1, 2, 1}, Case{5, 1, 0, 2}}) {
        TickArena a;
        auto p = a.add(a.A(), "p", c.nextTurn);
        a.add(a.E(), "e");
        p->swarm = 1;
        a.battle->wait[p.get()] = c.wait;
        a.battle->handleFrame(true);
        EXPECT_EQ(a.battle->count("p"), c.acts) << c.nextTurn << "/" << c.wait;
        EXPECT_EQ(p->nextTurn, c.nextTurnAfter) << c.nextTurn << "/" << c.wait;
        EXPECT_EQ(p->swarm, 0);
        // The tick after runs at the normal pace again.
        const int before = p->nextTurn;
        a.battle->wait[p.get()] = 50;
        a.battle->handleFrame(true);
        EXPECT_EQ(p->nextTurn, before == 1 ? 50 : before - 1);
    }
}

TEST(BattleUpkeep, RegenerationAndAGoodGodHealEveryTick) {
    struct Case {
        int alignment;
        int regenerateLevel;  // 0 = no Regenerate
        double healed;        // of 1000 per tick
    };
    // Per tick, Regenerate heals 10, or 15 with skill_l2 set, and a good god adds 10 of its own,
    // so good with the stronger Regenerate gives 25. A neutral or evil god adds nothing. The
    // second tick heals the same amount again.
    for (const Case c : {Case{FollowerType::NEUTRAL, 0, 0}, Case{FollowerType::NEUTRAL, 1, 10},
                         Case{FollowerType::NEUTRAL, 2, 15}, Case{FollowerType::GOOD, 0, 10},
                         Case{FollowerType::GOOD, 2, 25}, Case{FollowerType::EVIL, 1, 10}}) {
        TickArena a;
        a.player->alignment = c.alignment;
        auto p = a.add(a.A(), "p");
        a.add(a.E(), "e");
        if (c.regenerateLevel > 0) {
            p->skills = {skill::Skill::REGENERATE};
            p->skill_l2 = c.regenerateLevel == 2 ? 1 : 0;
        }
        p->hp = 500;
        a.battle->handleFrame(true);
        EXPECT_DOUBLE_EQ(p->hp, 500 + c.healed) << c.alignment << "/" << c.regenerateLevel;
        a.battle->handleFrame(true);
        EXPECT_DOUBLE_EQ(p->hp, 500 + 2 * c.healed);
    }
}

// A follower at 0 hp gets no upkeep: its stun and damage over time stay as they were set, and it
// does not act. Healing 10 from 995 stops at 1000 here.
TEST(BattleUpkeep, TheDeadTakeNoUpkeepAndHealingStopsAtTheMaximum) {
    TickArena a;
    a.player->alignment = FollowerType::GOOD;
    auto dead = a.add(a.A(), "dead", 1);
    auto nearly = a.add(a.A(), "nearly");
    a.add(a.E(), "e");
    dead->hp = 0;
    dead->stunned = 2;
    dead->addDamageOverTime(DamageOverTime(3, 1));
    nearly->hp = 995;
    a.battle->handleFrame(true);
    EXPECT_EQ(dead->hp, 0);
    EXPECT_EQ(dead->stunned, 2);
    EXPECT_EQ(dead->damage_over_time.size(), 1u);
    EXPECT_EQ(a.battle->count("dead"), 0);
    EXPECT_EQ(nearly->hp, 1000);
}

// ---- Removal --------------------------------------------------------------------------------

TEST(BattleRemoval, FallenSummonsLeaveFallenFollowersStayBehindTheLiving) {
    // Fallen walls and golems are removed by orig_type, even the wall that is now typed as an imp.
    // Other fallen followers, the sheep included, move behind the living in their own order: l1,
    // l2, then d1, d2, sheep.
    TickArena a;
    a.add(a.A(), "p");
    auto wall = a.add(a.E(), "wall");
    auto d1 = a.add(a.E(), "d1");
    auto l1 = a.add(a.E(), "l1");
    auto golem = a.add(a.E(), "golem");
    auto d2 = a.add(a.E(), "d2");
    auto l2 = a.add(a.E(), "l2");
    auto sheep = a.add(a.E(), "sheep");
    wall->orig_type = FollowerType::list[FollowerType::WALL];
    golem->orig_type = FollowerType::list[FollowerType::GOLEM];
    sheep->orig_type = FollowerType::list[128];
    // A wall that transformed into another species still counts by its species at the start.
    wall->type = FollowerType::list[test::IMP];
    for (const auto& f : {wall, d1, golem, d2, sheep}) {
        f->hp = 0;
    }
    a.battle->handleFrame(true);
    EXPECT_EQ(names(a.battle->team2), (std::vector<std::string>{"l1", "l2", "d1", "d2", "sheep"}));
    EXPECT_EQ(a.battle->result, Battle::IN_PROGRESS);
}

// contains compares pointers, so p is not found in a list that holds only its copy. removeDead
// returns 1 with p as team1's lone living member and leaves p in place. A copy of team2 is neither
// of the battle's lists, yet getEnemy gives it team1.
TEST(BattleRemoval, MembershipIsByIdentity) {
    TickArena a;
    auto p = a.add(a.A(), "p");
    a.add(a.E(), "e");
    auto twin = std::make_shared<Follower>(*p);
    a.battle->escape1.push_back(twin);
    EXPECT_FALSE(Battle::contains(p, a.battle->escape1));
    EXPECT_TRUE(Battle::contains(twin, a.battle->escape1));
    EXPECT_EQ(a.battle->removeDead(a.battle->team1), 1);
    EXPECT_EQ(a.battle->team1.front(), p);
    Battle::Team other = a.battle->team2;
    EXPECT_EQ(&a.battle->getEnemy(other), &a.battle->team1);
    EXPECT_EQ(&a.battle->getEnemy(a.battle->team1), &a.battle->team2);
    EXPECT_EQ(&a.battle->getEnemy(a.battle->team2), &a.battle->team1);
}

// ---- The loop by position -------------------------------------------------------------------

// The sides take turns by position; a summon put at the front of its side moves the summoner
// to the next position, so it takes a second upkeep when the loop still reaches it, and waits
// for the next tick when that position is at or beyond the count taken at the start.
TEST(BattleLoop, ASummonAtTheFrontGivesTheSummonerASecondUpkeep) {
    struct Case {
        int enemies;  // sets the loop's count
        int summonerUpkeeps;
    };
    // Two enemies make the loop run two positions, so the summoner, pushed to position 1 by the
    // wall, is reached again: two upkeeps healing 10 each, and two actions. With one enemy the
    // loop stops after position 0. In both cases the wall is passed over in this tick.
    for (const Case c : {Case{2, 2}, Case{1, 1}}) {
        TickArena a;
        a.player->alignment = FollowerType::GOOD;  // each upkeep heals 10
        auto s = a.add(a.A(), "summoner", 1);
        s->hp = 500;
        for (int i = 0; i < c.enemies; ++i) {
            a.add(a.E(), "e" + std::to_string(i), 1);
        }
        std::shared_ptr<Follower> creature;
        a.battle->action[s.get()] = [&](test::ScriptedBattle& b, Battle::Team& team, int) {
            if (creature == nullptr) {
                creature = std::make_shared<Follower>(b.player, FollowerType::list[FollowerType::WALL], 0);
                creature->name = "wall";
                creature->max_hp = creature->hp = 1000;
                creature->nextTurn = 1;
                team.insert(team.begin(), creature);
            }
        };
        a.battle->wait[s.get()] = 1;
        a.battle->handleFrame(true);
        EXPECT_DOUBLE_EQ(s->hp, 500 + 10.0 * c.summonerUpkeeps) << c.enemies;
        EXPECT_EQ(a.battle->count("summoner"), c.summonerUpkeeps) << c.enemies;
        EXPECT_EQ(a.battle->count("wall"), 0) << "the creature first acts in the next tick";
        EXPECT_EQ(names(a.battle->team1), (std::vector<std::string>{"wall", "summoner"}));
        // The order of turns in that tick: first of each side, then second of each side.
        std::vector<std::string> expected = {"summoner@1", "e0@1"};
        if (c.enemies == 2) {
            expected = {"summoner@1", "e0@1", "summoner@1", "e1@1"};
        }
        EXPECT_EQ(a.battle->acted, expected);
        a.battle->acted.clear();
        a.battle->handleFrame(true);
        EXPECT_EQ(a.battle->count("wall"), 1);
    }
}

TEST(BattleLoop, TheSidesTakeTurnsByPosition) {
    TickArena a;
    for (const char* n : {"a0", "a1", "a2"}) {
        a.add(a.A(), n, 1);
    }
    a.add(a.E(), "b0", 1);
    a.battle->handleFrame(true);
    // After b0 has had its turn, the loop goes on through team1's remaining positions alone.
    EXPECT_EQ(a.battle->acted, (std::vector<std::string>{"a0@1", "b0@1", "a1@1", "a2@1"}));
}

// ---- The enemy god ----------------------------------------------------------------------------

namespace {

// An enemy god that has learnt Recharge (spell 1 of the test table), which scores above 0
// while an ally has room for mana and the god can pay for it.
void giveRecharge(TickArena& a, int godMana) {
    // Every spell's level is reset to 0 before the two are set, so no other spell can score.
    a.enemy->spell_lvls.assign(skill::Spell::list.size(), 0);
    a.enemy->spell_lvls[0] = 1;  // a level in the first spell lets the god act at all
    a.enemy->spell_lvls[1] = 1;
    a.enemy->mp_ysmar = godMana;
    a.add(a.A(), "p");
    auto imp = a.add(a.E(), "imp", 1000, test::IMP);
    imp->max_mp = 10;
    imp->mp = 0;
}

}  // namespace

// start sets the cool-down to 4, and each tick takes 1 off. When it reaches 0 and every score is
// 0, it goes back to 4 without a cast, giving 3, 2, 1, 4 and again.
TEST(BattleGod, AGodWithNothingToCastTriesAgainAfterFourTicks) {
    TickArena a;
    giveRecharge(a, 0);  // cannot pay for anything: every score is 0
    a.battle->start();
    std::vector<int> counter;
    for (int i = 0; i < 9; ++i) {
        a.battle->handleFrame(true);
        counter.push_back(a.enemy->recharge);
    }
    EXPECT_EQ(counter, (std::vector<int>{3, 2, 1, 4, 3, 2, 1, 4, 3}));
    EXPECT_EQ(a.enemy->max_recharge, 4);
    EXPECT_EQ(a.battle->casts, 0);
}

// From 0 the tick takes the counter to -1 and casts. The failed cast leaves recharge and
// max_recharge at -1 and the mana unpaid, and the next tick casts again.
TEST(BattleGod, AFailedCastBelowZeroLeavesTheCounterThere) {
    TickArena a;
    giveRecharge(a, 50);
    a.battle->castAnswer = false;
    a.enemy->recharge = 0;  // as the screen leaves it
    a.battle->handleFrame(true);
    EXPECT_EQ(a.battle->casts, 1);
    EXPECT_EQ(a.enemy->recharge, -1);
    EXPECT_EQ(a.enemy->max_recharge, -1);
    EXPECT_EQ(a.enemy->mp_ysmar, 50);
    a.battle->handleFrame(true);
    EXPECT_EQ(a.battle->casts, 2) << "tries again on the next tick";
}

// From 1 the counter reaches 0 and the cast runs. A failure sets both counters to 4; a success
// takes the spell's mana and sets both counters to the spell's recharge.
TEST(BattleGod, AFailedCastAtZeroWaitsFourTicksAndASuccessfulOnePays) {
    {
        TickArena a;
        giveRecharge(a, 50);
        a.battle->castAnswer = false;
        a.enemy->recharge = 1;
        a.battle->handleFrame(true);
        EXPECT_EQ(a.battle->casts, 1);
        EXPECT_EQ(a.enemy->recharge, 4);
        EXPECT_EQ(a.enemy->max_recharge, 4);
    }
    {
        TickArena a;
        giveRecharge(a, 50);
        a.enemy->recharge = 1;
        a.battle->handleFrame(true);
        const auto& spell = *skill::Spell::list[1];
        EXPECT_EQ(a.battle->casts, 1);
        EXPECT_EQ(a.enemy->mp_ysmar, 50 - spell.mana);
        EXPECT_EQ(a.enemy->recharge, spell.recharge);
        EXPECT_EQ(a.enemy->max_recharge, spell.recharge);
    }
}

TEST(BattleGod, TheGodActsOnlyWithALevelInTheFirstSpellAndWhenAskedTo) {
    TickArena a;
    giveRecharge(a, 50);
    a.enemy->recharge = 1;
    // handleFrame(false) leaves the god's counter alone. With update true but no level in spell 0,
    // the counter is not counted down either.
    a.battle->handleFrame(false);
    EXPECT_EQ(a.enemy->recharge, 1) << "update false: the god sits the tick out";
    a.enemy->spell_lvls[0] = 0;
    a.battle->handleFrame(true);
    EXPECT_EQ(a.enemy->recharge, 1);
    EXPECT_EQ(a.battle->casts, 0);
}

// ---- Start ------------------------------------------------------------------------------------

TEST(BattleStart, EveryFollowerGetsItsOpeningWaitAndTheGodFourTicks) {
    // start clears p's stun of 3 and sets each follower's nextTurn and maxNextTurn to its opening
    // wait, which for p is getPriority. It also sets the god's cool-down to 4, the tick to 0 and
    // the result to IN_PROGRESS.
    TickArena a;
    auto p = a.add(a.A(), "p");
    auto e = a.add(a.E(), "e");
    p->skills = {test::ATTACK, test::FIREBALL};
    e->skills = {test::TACKLE};
    p->stunned = 3;
    a.enemy->recharge = 0;
    a.battle->start();
    EXPECT_EQ(p->stunned, 0);
    EXPECT_EQ(p->nextTurn, p->getPriority());
    EXPECT_EQ(p->maxNextTurn, p->getPriority());
    EXPECT_EQ(e->nextTurn, 2);  // half of Tackle's 3, rounded
    EXPECT_EQ(a.enemy->recharge, 4);
    EXPECT_EQ(a.enemy->max_recharge, 4);
    EXPECT_EQ(a.battle->result, Battle::IN_PROGRESS);
    EXPECT_EQ(a.battle->getTick(), 0);
    EXPECT_FALSE(a.battle->isMultiplayer());
}

// ---- Using a skill ----------------------------------------------------------------------------

// The wait after a skill: its recharge, scaled by a quarter of the selected weapon's recharge
// when the skill uses a weapon, rounded up; the hook sees the call first.
TEST(BattleUseSkill, TheWaitScalesWithTheSelectedWeapon) {
    struct Case {
        int skill;
        bool ownWeapons;  // axe (melee 3) and flame bow (ranged 2) instead of fists and stones (4)
        int wait;
    };
    // Attack (4) with fists (4) waits ceil(4 × 4 / 4) = 4, and with the axe (3) it waits 3. Shoot
    // (5) waits 5 with stones (4) and ceil(2.5) = 3 with the flame bow (2). Tackle uses no weapon
    // and waits 3 either way.
    for (const Case c :
         {Case{test::ATTACK, false, 4}, Case{test::ATTACK, true, 3}, Case{test::SHOOT, false, 5},
          Case{test::SHOOT, true, 3}, Case{test::TACKLE, false, 3}, Case{test::TACKLE, true, 3}}) {
        TickArena a;
        Battle plain(a.player, a.enemy);
        plain.isHost = true;
        auto f = c.ownWeapons
                     ? std::make_shared<Follower>(a.player, FollowerType::list[test::KNIGHT], 0, 23, 22)
                     : std::make_shared<Follower>(a.player, FollowerType::list[test::KNIGHT], 0);
        f->skills = {test::NOTHING, c.skill};
        f->nextTurn = 77;
        plain.team1.push_back(f);
        auto target = std::make_shared<Follower>(a.enemy, FollowerType::list[test::KNIGHT], 0);
        plain.team2.push_back(target);
        std::vector<std::string> hook;
        // The hook string packs the team flag, index, slot, target match and nextTurn. "101t77"
        // shows the hook runs before the wait is set, while nextTurn still holds 77.
        plain.onUseSkill = [&](Battle::Team& team, int index, int slot, const std::shared_ptr<Follower>& t) {
            hook.push_back(std::to_string(&team == &plain.team1) + std::to_string(index) +
                           std::to_string(slot) + (t == target ? "t" : "-") + std::to_string(f->nextTurn));
        };
        plain.useSkill(plain.team1, 0, 1, target);
        EXPECT_EQ(f->nextTurn, c.wait) << c.skill << "/" << c.ownWeapons;
        EXPECT_EQ(f->maxNextTurn, c.wait);
        EXPECT_EQ(hook, std::vector<std::string>{"101t77"});
    }
}

// Called directly, castSpell returns the spell's answer and applies the spell, but leaves the
// god's mana and both counters as they were; the tick does the charging.
TEST(BattleGod, CastSpellPassesOnTheSpellsAnswerAndChargesNothing) {
    TickArena a;
    giveRecharge(a, 50);
    auto imp = a.E().front();
    Battle plain(a.player, a.enemy);
    plain.team1 = a.A();
    plain.team2 = a.E();
    plain.isHost = true;
    const auto& spell = *skill::Spell::list[1];
    a.enemy->recharge = a.enemy->max_recharge = 7;
    EXPECT_TRUE(plain.castSpell(*a.enemy, spell, imp));
    EXPECT_GT(imp->mp, 0) << "the spell took effect";
    EXPECT_EQ(a.enemy->mp_ysmar, 50);
    EXPECT_EQ(a.enemy->recharge, 7);
    EXPECT_EQ(a.enemy->max_recharge, 7);
}
