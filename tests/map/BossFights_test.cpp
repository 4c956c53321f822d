/*
 * Checks each boss fight of the story against a table of expected opponents, backgrounds,
 * autosaves and rewards. The fixture replaces MapConfrontation::start_battle with a lambda that
 * records the battle, its background and its end callback, so a fight is set up but not played; a
 * test then sets the result and calls the end callback itself. The continuation handed to each
 * fight only counts its calls in nexts. Later tests pick cases from fightCases() by index, and the
 * last one clears the hook to reach the real battle screen.
 */
#include "map/PointsFixture.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "map/MapConfrontation.h"
#include "platform/Random.h"
#include "shell/GameOver.h"
#include "ui/DialogBox.h"

#include <functional>
#include <map>

using namespace ysmar;
using namespace ysmar::test;
using map::MapConfrontation;

namespace {

// One expected member of the opponent's team, filled by position in the table: {species, level}
// keeps the default weapons, {12, 12, 2} also sets melee, and {2, 13, 0, 23} sets both melee and
// ranged.
struct FightMember {
    int species;
    int level;
    // Melee and ranged are indexes into Equipment::list, compared with the last entry of the
    // follower's weapon lists.
    int melee = Equipment::DEFAULT_MELEE;
    int ranged = Equipment::DEFAULT_RANGED;
};

// Everything one fight is expected to set up. The fight starts a male god of playerAlignment with
// four followers.
struct FightCase {
    const char* label;
    // The fight's entry point; it receives the story continuation, which must not run before the
    // reports after a win are closed.
    void (*fight)(MapConfrontation::Next);
    int playerAlignment;
    std::string name;  // "" the rival (Ryga: the player god is male)
    int alignment;
    int level;
    // Compared with the location argument that the fight passes to start_battle.
    int background;
    // Lowest and highest gold reward, expected with the random source fixed at 0.0 and at 0.9999.
    int goldMin;
    int goldMax;
    // Whether the autosave file exists once the fight has started. start() removes it first, so
    // false means this fight wrote none.
    bool autosave;
    // Expected for both the god's maximum and current pools, so the opponent starts at full
    // strength.
    int ysmarPool;
    int followerPool;
    // Spell index to level, listing only the nonzero entries of the god's spell_lvls.
    std::map<int, int> spells;
    // The opponent's team2 in order; its size must match exactly.
    std::vector<FightMember> team;
};

// Takes the team by value and gives every member the same melee and ranged index, overriding the
// defaults and any per-member weapons.
std::vector<FightMember> armedTeam(std::vector<FightMember> team, int melee, int ranged) {
    for (auto& m : team) {
        m.melee = melee;
        m.ranged = ranged;
    }
    return team;
}

// Each fight as the story orders it; the rival's variant follows the player's alignment
// (the rival is the next alignment around: evil player, neutral rival, and so on).
const std::vector<FightCase>& fightCases() {
    // Built once on first use and returned by reference. The order is relied on: later tests use
    // [3] for Lindi, [4] for Tak, [16] for Aia and [20] for the rival with an evil variant, so
    // inserting or reordering entries changes which fights they check.
    static const std::vector<FightCase> table = {
        {"amber isle, good rival",
         &MapConfrontation::amber_isle_fight,
         FollowerType::NEUTRAL,
         "",
         FollowerType::GOOD,
         7,
         BattleRenderer::BEACH,
         20,
         30,
         true,
         17,
         0,
         {{0, 1}, {11, 2}},
         {{12, 4}, {11, 3}, {2, 5}, {10, 3}}},
        {"amber isle, neutral rival",
         &MapConfrontation::amber_isle_fight,
         FollowerType::EVIL,
         "",
         FollowerType::NEUTRAL,
         7,
         BattleRenderer::BEACH,
         20,
         30,
         true,
         17,
         0,
         {{0, 1}, {19, 2}},
         {{8, 5}, {23, 4}, {20, 3}, {14, 3}}},
        {"amber isle, evil rival",
         &MapConfrontation::amber_isle_fight,
         FollowerType::GOOD,
         "",
         FollowerType::EVIL,
         7,
         BattleRenderer::BEACH,
         20,
         30,
         true,
         10,
         7,
         {{0, 1}, {19, 2}},
         {{21, 4}, {3, 5}, {20, 3}, {24, 3}}},
        {"lindi",
         &MapConfrontation::lindi_fight,
         FollowerType::EVIL,
         "Lindi",
         FollowerType::GOOD,
         11,
         BattleRenderer::BOG,
         30,
         40,
         true,
         21,
         0,
         {{0, 1}, {10, 2}, {11, 2}},
         {{35, 8}, {32, 7}, {31, 6}, {19, 6}, {2, 8}}},
        {"tak",
         &MapConfrontation::tak_fight,
         FollowerType::GOOD,
         "Tak",
         FollowerType::EVIL,
         11,
         BattleRenderer::VOLCANO,
         30,
         40,
         true,
         12,
         9,
         {{0, 1}, {19, 3}, {23, 1}},
         {{42, 8}, {4, 8}, {43, 7}, {37, 6}, {36, 6}}},
        {"mainland road, good rival",
         &MapConfrontation::mainland_road_fight,
         FollowerType::NEUTRAL,
         "",
         FollowerType::GOOD,
         17,
         BattleRenderer::FIELD,
         40,
         50,
         true,
         16,
         11,
         {{0, 1}, {10, 3}, {11, 3}, {14, 1}},
         {{12, 12, 2}, {29, 11}, {0, 12, 1}, {19, 11}, {2, 13, 0, 23}, {10, 11}}},
        {"mainland road, neutral rival",
         &MapConfrontation::mainland_road_fight,
         FollowerType::EVIL,
         "",
         FollowerType::NEUTRAL,
         17,
         BattleRenderer::FIELD,
         40,
         50,
         true,
         16,
         11,
         {{0, 1}, {10, 1}, {11, 3}, {19, 3}},
         {{8, 13, 2}, {29, 11}, {52, 11}, {22, 12}, {14, 12, 0, 23}, {20, 11}}},
        {"mainland road, evil rival",
         &MapConfrontation::mainland_road_fight,
         FollowerType::GOOD,
         "",
         FollowerType::EVIL,
         17,
         BattleRenderer::FIELD,
         40,
         50,
         true,
         16,
         11,
         {{0, 1}, {18, 1}, {19, 3}, {22, 1}, {23, 1}, {25, 1}},
         {{37, 12, 2}, {35, 11, 2}, {3, 13}, {46, 11}, {24, 12, 0, 23}, {20, 11}}},
        {"ell",
         &MapConfrontation::ell_fight,
         FollowerType::NEUTRAL,
         "Ell",
         FollowerType::GOOD,
         21,
         BattleRenderer::WOODS,
         50,
         60,
         true,
         21,
         10,
         {{0, 1}, {1, 2}, {11, 3}, {14, 2}, {15, 2}},
         {{60, 15, 3, 22}, {60, 14, 2, 22}, {2, 14, 2, 24}, {61, 15}, {59, 16}, {53, 14}}},
        {"vysara",
         &MapConfrontation::vysara_fight,
         FollowerType::NEUTRAL,
         "Vysara",
         FollowerType::EVIL,
         21,
         BattleRenderer::DUNGEON,
         50,
         60,
         true,
         16,
         15,
         {{0, 1}, {19, 3}, {22, 2}, {23, 2}, {25, 2}},
         {{5, 15, 3, 22}, {5, 14, 2, 22}, {3, 16}, {67, 15}, {24, 14, 2, 24}, {46, 14}}},
        {"cooperation, good rival",
         &MapConfrontation::cooperation_fight,
         FollowerType::NEUTRAL,
         "",
         FollowerType::GOOD,
         25,
         BattleRenderer::FIELD,
         60,
         70,
         true,
         35,
         0,
         {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 1}, {15, 1}, {17, 1}},
         {{12, 17, 8}, {29, 16}, {53, 17, 1}, {2, 18, 0, 26}, {59, 16}, {10, 16}}},
        {"cooperation, neutral rival",
         &MapConfrontation::cooperation_fight,
         FollowerType::EVIL,
         "",
         FollowerType::NEUTRAL,
         25,
         BattleRenderer::FIELD,
         60,
         70,
         true,
         23,
         12,
         {{0, 1}, {10, 1}, {11, 3}, {14, 1}, {15, 1}, {19, 3}, {22, 1}, {23, 1}},
         {{8, 18, 13}, {29, 17}, {57, 16}, {14, 17, 0, 25}, {53, 16}, {20, 16}}},
        {"cooperation, evil rival",
         &MapConfrontation::cooperation_fight,
         FollowerType::GOOD,
         "",
         FollowerType::EVIL,
         25,
         BattleRenderer::FIELD,
         60,
         70,
         true,
         20,
         15,
         {{0, 1}, {18, 3}, {19, 3}, {20, 1}, {22, 1}, {23, 2}, {25, 1}},
         {{37, 17, 16}, {3, 18, 2}, {67, 17}, {23, 16}, {46, 16}, {24, 16, 0, 30}}},
        {"case closed, good rival",
         &MapConfrontation::case_closed_fight,
         FollowerType::NEUTRAL,
         "",
         FollowerType::GOOD,
         31,
         BattleRenderer::FIELD,
         70,
         80,
         true,
         41,
         0,
         {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 3}, {15, 2}, {17, 2}},
         armedTeam({{83, 24}, {29, 23}, {53, 23}, {2, 25}, {59, 24}, {85, 23}}, 19, 40)},
        {"case closed, neutral rival",
         &MapConfrontation::case_closed_fight,
         FollowerType::EVIL,
         "",
         FollowerType::NEUTRAL,
         31,
         BattleRenderer::FIELD,
         70,
         80,
         true,
         41,
         0,
         {{0, 1}, {10, 1}, {11, 3}, {14, 2}, {15, 2}, {19, 3}, {22, 2}, {23, 2}},
         armedTeam({{8, 24}, {93, 25}, {57, 24}, {29, 23}, {79, 23}, {53, 23}}, 19, 40)},
        {"case closed, evil rival",
         &MapConfrontation::case_closed_fight,
         FollowerType::GOOD,
         "",
         FollowerType::EVIL,
         31,
         BattleRenderer::FIELD,
         70,
         80,
         true,
         21,
         20,
         {{0, 1}, {18, 3}, {19, 3}, {20, 1}, {22, 2}, {23, 2}, {25, 3}},
         armedTeam({{37, 23}, {3, 24}, {67, 23}, {79, 24}, {46, 23}, {94, 25}}, 19, 40)},
        {"aia",
         &MapConfrontation::aia_fight,
         FollowerType::EVIL,
         "Aia",
         FollowerType::GOOD,
         35,
         BattleRenderer::WOODS,
         75,
         85,
         false,
         23,
         22,
         {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 3}, {15, 3}, {17, 2}},
         {{104, 27, 20}, {107, 28}, {105, 27}, {2, 26, 20, 41}, {106, 26}, {86, 26}}},
        {"boudri",
         &MapConfrontation::boudri_fight,
         FollowerType::GOOD,
         "Boudri",
         FollowerType::NEUTRAL,
         39,
         BattleRenderer::CAVE,
         80,
         90,
         true,
         29,
         20,
         {{0, 1}, {10, 1}, {11, 3}, {14, 3}, {15, 3}, {19, 3}, {22, 3}, {23, 3}},
         armedTeam({{115, 32}, {112, 30}, {116, 31}, {114, 31}, {79, 30}, {94, 30}}, 20, 41)},
        {"rival, good rival",
         &MapConfrontation::rival_fight,
         FollowerType::NEUTRAL,
         "",
         FollowerType::GOOD,
         41,
         BattleRenderer::FIELD,
         80,
         90,
         false,
         51,
         0,
         {{0, 1}, {10, 3}, {11, 3}, {12, 2}, {13, 2}, {14, 3}, {15, 3}, {16, 1}, {17, 2}},
         armedTeam({{83, 32}, {93, 32}, {2, 33}, {86, 31}, {59, 31}, {85, 31}}, 20, 41)},
        {"rival, neutral rival",
         &MapConfrontation::rival_fight,
         FollowerType::EVIL,
         "",
         FollowerType::NEUTRAL,
         41,
         BattleRenderer::FIELD,
         80,
         90,
         false,
         51,
         0,
         {{0, 1}, {10, 2}, {11, 3}, {14, 3}, {15, 3}, {19, 3}, {22, 3}, {23, 3}},
         armedTeam({{8, 33}, {93, 32}, {116, 32}, {57, 31}, {79, 31}, {94, 31}}, 20, 41)},
        {"rival, evil rival",
         &MapConfrontation::rival_fight,
         FollowerType::GOOD,
         "",
         FollowerType::EVIL,
         41,
         BattleRenderer::FIELD,
         80,
         90,
         false,
         26,
         25,
         {{0, 1}, {18, 3}, {19, 3}, {20, 3}, {22, 3}, {23, 3}, {25, 4}},
         armedTeam({{113, 32}, {3, 33}, {67, 31}, {101, 32}, {79, 31}, {94, 31}}, 20, 41)},
    };
    // Returns 21 cases, which cover the three rival variants of every rival fight.
    return table;
}

// Captures each fight instead of showing it, so its setup can be inspected and its end driven by
// hand.
class BossFightTest : public MapPointsTest {
protected:
    void SetUp() override {
        MapPointsTest::SetUp();
        // Replaces the real battle start. The end callback is moved into end, and the test decides
        // when the fight is over.
        MapConfrontation::start_battle = [this](const std::shared_ptr<Battle>& b, int location,
                                                std::function<void()> onEnd) {
            battle = b;
            background = location;
            end = std::move(onEnd);
        };
    }
    void TearDown() override {
        // Clearing the hook keeps the capture from outliving this fixture and leaves the real
        // battle start in place.
        MapConfrontation::start_battle = nullptr;
        MapPointsTest::TearDown();
    }

    // Starts a fight of a male god of that alignment with four followers, from no autosave.
    void start(const FightCase& f) {
        // The last argument is the number of followers, so the party check that a fight makes
        // before starting passes.
        newGame(Ysmar::MALE, f.playerAlignment, 4);
        // Without this, an autosave left by an earlier case would make the autosave expectation
        // meaningless.
        std::filesystem::remove(autosavePath());
        // Resetting the capture lets the caller tell that this fight started a battle, not a
        // previous loop iteration.
        battle = nullptr;
        end = nullptr;
        nexts = 0;
        // The continuation only counts its calls; the tests read nexts to see when the story goes
        // on.
        f.fight([this] { ++nexts; });
    }

    std::shared_ptr<Battle> battle;
    int background = -1;
    std::function<void()> end;
    int nexts = 0;
};

}  // namespace

// Runs every case in one test, so SCOPED_TRACE carries the label into any failure.
TEST_F(BossFightTest, EveryFightSetsUpItsOpponentTeamAndReward) {
    for (const auto& f : fightCases()) {
        SCOPED_TRACE(f.label);
        start(f);
        // Both are asserted before use, because a fight that never reached start_battle leaves
        // them null.
        ASSERT_NE(battle, nullptr);
        ASSERT_TRUE(end);
        EXPECT_EQ(background, f.background);
        EXPECT_EQ(std::filesystem::exists(autosavePath()), f.autosave);
        // The battle's player must be the owner of the party's first follower, and team1 the party
        // itself.
        EXPECT_EQ(battle->player, Main::player_team[0]->owner);
        EXPECT_EQ(battle->team1, Main::player_team);

        const Ysmar& god = *battle->enemy;
        // An empty name stands for the rival, who is expected to be Ryga for the male god that
        // start() creates.
        EXPECT_EQ(god.name, f.name.empty() ? "Ryga" : f.name);
        EXPECT_EQ(god.alignment, f.alignment);
        EXPECT_EQ(god.level, f.level);
        EXPECT_EQ(god.max_ysmar, f.ysmarPool);
        EXPECT_EQ(god.max_follower, f.followerPool);
        EXPECT_EQ(god.mp_ysmar, f.ysmarPool);
        EXPECT_EQ(god.mp_follower, f.followerPool);
        // Rebuilds the sparse spell map from the dense level array, keeping only learned spells,
        // so a comparison with the table ignores zeros.
        std::map<int, int> spells;
        for (std::size_t i = 0; i < god.spell_lvls.size(); ++i) {
            if (god.spell_lvls[i] != 0) {
                spells[static_cast<int>(i)] = god.spell_lvls[i];
            }
        }
        EXPECT_EQ(spells, f.spells);

        // Asserted so the loop below cannot index past either list.
        ASSERT_EQ(battle->team2.size(), f.team.size());
        for (std::size_t i = 0; i < f.team.size(); ++i) {
            const Follower& m = *battle->team2[i];
            const FightMember& want = f.team[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(m.type->id, want.species);
            EXPECT_EQ(m.level, want.level);
            // Every member must belong to the enemy god, compared by raw pointer.
            EXPECT_EQ(m.owner.get(), battle->enemy.get());
            EXPECT_EQ(m.melee.back(), Equipment::list[static_cast<std::size_t>(want.melee)]);
            EXPECT_EQ(m.ranged.back(), Equipment::list[static_cast<std::size_t>(want.ranged)]);
        }

        // A win reports, then gives the gold at once; the story goes on after the reports.
        battle->result = Battle::TEAM1_VICTORY;
        // Gold is read before the end callback, so the difference is only the reward.
        const int gold = Main::gold;
        {
            // The fixed source makes every roll return 0.0, so the reward is the low end: for
            // Amber Isle, 20 of 20 to 30. The braces restore the source after end().
            platform::Random::ScopedSource lowest([] { return 0.0; });
            end();
        }
        EXPECT_EQ(Main::gold - gold, f.goldMin);
        EXPECT_EQ(nexts, 0);
    }
}

// The same path as above, but the reports are then closed, to check that the story goes on only at
// that point.
TEST_F(BossFightTest, AWonFightRunsTheStoryOnceTheReportsAreClosed) {
    Main::installInput(*host->stage());
    // Index 3 is Lindi, whose reward range is 30 to 40.
    const FightCase& lindi = fightCases()[3];
    start(lindi);
    ASSERT_TRUE(end);
    battle->result = Battle::TEAM1_VICTORY;
    const int gold = Main::gold;
    {
        // With every roll at 0.9999, the reward is the high end, 40 for Lindi.
        platform::Random::ScopedSource highest([] { return 0.9999; });
        end();
    }
    EXPECT_EQ(Main::gold - gold, lindi.goldMax);
    EXPECT_EQ(nexts, 0);
    closeReports();
    // Closing the reports runs the continuation exactly once.
    EXPECT_EQ(nexts, 1);
}

TEST_F(BossFightTest, ALostOrDrawnFightEndsTheGameWithoutReward) {
    // Both non-winning results are checked on Tak (which autosaves) and on Aia and the evil-rival
    // variant of the last fight (which do not).
    for (const int result : {Battle::TEAM2_VICTORY, Battle::DRAW}) {
        for (const auto& f : {fightCases()[4], fightCases()[16], fightCases()[20]}) {
            SCOPED_TRACE(f.label);
            start(f);
            ASSERT_TRUE(end);
            battle->result = result;
            const int gold = Main::gold;
            // No random source is fixed, because a loss or draw is expected to give no gold at
            // all.
            end();
            // The game-over screen must become the current view.
            EXPECT_NE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView()), nullptr);
            EXPECT_EQ(Main::gold, gold);
            EXPECT_TRUE(Main::menus.empty());  // no reports
            EXPECT_EQ(nexts, 0);
        }
    }
}

// With an empty party, the fight must stop before both the battle start and the autosave.
TEST_F(BossFightTest, WithoutAPartyNoFightStarts) {
    // No follower count is given, and the party is then emptied outright.
    newGame(Ysmar::MALE, FollowerType::NEUTRAL);
    Main::player_team.clear();
    // Removed first, so the absence checked below is due to this call.
    std::filesystem::remove(autosavePath());
    MapConfrontation::lindi_fight([] {});
    EXPECT_EQ(battle, nullptr);
    EXPECT_FALSE(std::filesystem::exists(autosavePath()));
}

TEST_F(BossFightTest, TheFightIsABossBattleOnTheBattleScreen) {
    // Clears the fixture's hook, so the fight goes through the real start and shows the battle
    // screen.
    MapConfrontation::start_battle = nullptr;
    newGame(Ysmar::MALE, FollowerType::NEUTRAL, 4);
    MapConfrontation::tak_fight([] {});
    ASSERT_TRUE(Main::isBattle());
    const auto view = Main::getBattle();
    EXPECT_EQ(view->battle->enemy->name, "Tak");
    // Boss fights play the "Boss" music.
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Boss"));
}
