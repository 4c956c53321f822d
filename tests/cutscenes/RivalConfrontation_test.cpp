/*
 * Tests the rival meetings on the overworld map. Each meeting's script opens a quarrel scene that
 * leads into a fight against the rival, and a won fight leads to a second part of talk before play
 * returns to the map. The table-driven test takes every meeting through newStory, the script,
 * playBoxes, endFight and closeFightReports in that order, and checks speakers, box placement,
 * gold, stage, the point that goes away and the autosave. The other tests cover a lost fight
 * ending the game, Scene5's constructor choosing which part to play, and an empty party stopping
 * the quarrel at the party notice until the meeting is tried again.
 */
#include "cutscenes/StoryFixture.h"

#include "cutscenes/Scene10.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene2.h"
#include "cutscenes/Scene5.h"
#include "shell/PartyCheck.h"

#include <filesystem>

using namespace ysmar;
using namespace ysmar::test;
using map::MapConfrontation;
using map::MapPoint;

namespace {

// Each meeting with the rival: its point's script, the stage it is met at, the speakers of
// both parts, its placement, and the stage and points after it.
struct Meeting {
    const char* label;
    // The map point's script, called with no arguments; it puts the quarrel scene on screen.
    void (*script)();
    int stageBefore;
    int stageAfter;
    std::vector<std::string> part1;
    std::vector<std::string> part2;
    // The alignment every page of part one must report; part two's alignment is not checked.
    int align;
    int hidden;  // the point that goes once it is done
    // When true, part two ends with one more page spoken by "Nyx", which is appended to the
    // expected speakers before comparing.
    bool lastWordOverTheMap;
};

class RivalTest : public StoryTest {};

}  // namespace

TEST_F(RivalTest, EachMeetingQuarrelsFightsTalksAndTakesTheStoryOn) {
    const std::vector<Meeting> meetings = {
        {"Amber Isle", &MapConfrontation::amber_isle, 0, 1, {"Ryga", "Nyx", "Ryga", "Nyx", "Ryga"},
         {"Nyx", "Ryga", "Nyx", "Ryga", "Nyx"}, 1, 10, false},
        {"Mainland Road", &MapConfrontation::mainland_road, 3, 4, {"Ryga", "Nyx", "Ryga", "Nyx"},
         {"Nyx", "Ryga", "Nyx", "Ryga"}, 2, 22, true},
        {"Cooperation", &MapConfrontation::cooperation, 5, 6,
         {"Nyx", "Ryga", "Nyx", "Ryga", "Nyx", "Ryga", "Nyx", "Ryga"}, {"Ryga", "Nyx"}, 2, 33, false},
        {"Case Closed", &MapConfrontation::case_closed, 9, 10, {"Ryga", "Nyx", "Ryga", "Nyx", "Ryga", "Nyx"},
         {"Nyx", "Ryga"}, 2, 46, false},
    };
    for (const auto& m : meetings) {
        SCOPED_TRACE(m.label);
        newStory(m.stageBefore, FollowerType::EVIL);  // an evil god meets a neutral rival
        // Stage 0 skips this check; at any later stage the meeting's point must be visible before
        // its script runs.
        ASSERT_TRUE(m.stageBefore == 0 || visible(m.hidden));
        m.script();
        ASSERT_TRUE(waitForScene<cutscenes::Scene>());
        ASSERT_FALSE(Main::isBattle()) << "the quarrel comes before the fight";
        std::vector<Page> part1 = playBoxes();
        std::vector<std::string> who;
        for (const auto& p : part1) {
            who.push_back(p.speaker);
            EXPECT_EQ(p.align, m.align);
        }
        EXPECT_EQ(who, m.part1);
        // Clicking through part one must start the fight with no other input.
        ASSERT_TRUE(Main::isBattle());
        EXPECT_EQ(Main::getBattle()->battle->enemy->name, "Ryga");
        EXPECT_EQ(Main::getBattle()->battle->enemy->alignment, FollowerType::NEUTRAL);
        EXPECT_EQ(stage(), m.stageBefore);
        // Gold is read before the result so the check after it can show the victory paid out.
        const int gold = Main::gold;
        endFight(Battle::TEAM1_VICTORY);
        EXPECT_GT(Main::gold, gold) << "the gold comes with the reports";
        closeFightReports();
        ASSERT_TRUE(waitForScene<cutscenes::Scene>());
        std::vector<Page> part2 = playBoxes();
        who.clear();
        for (const auto& p : part2) {
            who.push_back(p.speaker);
        }
        std::vector<std::string> expected = m.part2;
        if (m.lastWordOverTheMap) {
            expected.push_back("Nyx");
        }
        EXPECT_EQ(who, expected);
        EXPECT_TRUE(showingMap());
        EXPECT_EQ(stage(), m.stageAfter);
        EXPECT_FALSE(visible(m.hidden));
        // The test expects the stage in the low four bits of the autosave's progress; for Case
        // Closed, progress & 15 must equal 10.
        EXPECT_EQ(autosaved().progress & 15, m.stageAfter) << "the map's autosave holds the new stage";
        // Windows are cleared so the next meeting's newStory starts with no leftover views.
        Main::closeAll();
    }
}

TEST_F(RivalTest, ALostFightEndsTheGameWithoutPartTwo) {
    newStory(3);
    MapConfrontation::mainland_road();
    ASSERT_TRUE(waitForScene<cutscenes::Scene5>());
    playBoxes();
    endFight(Battle::TEAM2_VICTORY);
    frames(60);
    // A lost fight must leave the GameOver view with no windows open and the stage unchanged at 3.
    EXPECT_NE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView()), nullptr);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(stage(), 3);
}

// A default Scene5 plays part one and Scene5(true) plays part two. Played at stage 6, which is
// past Mainland Road's stage of 4, part two must leave the stage at 6.
TEST_F(RivalTest, PartTwoIsChosenByTheConstructorAndAStageAlreadyPassedStays) {
    EXPECT_FALSE(cutscenes::Scene5().part2);
    EXPECT_TRUE(cutscenes::Scene5(true).part2);
    newStory(6);
    Main::instance->setView(std::make_shared<cutscenes::Scene5>(true), false);
    frames(20);
    playBoxes();
    EXPECT_EQ(stage(), 6);
    EXPECT_TRUE(showingMap());
}

// With no active party the quarrel ends in the notice instead of the fight, and the player is
// back on the map with the meeting still to come; met again with a party, it goes on to the
// fight.
TEST_F(RivalTest, WithNoPartyTheQuarrelEndsOnTheMapAndTheMeetingWaits) {
    struct Case {
        const char* label;
        void (*script)();
        int stage;
        int point;
    };
    for (const Case c : {Case{"Mainland Road", &MapConfrontation::mainland_road, 3, 22},
                         Case{"Cooperation", &MapConfrontation::cooperation, 5, 33},
                         Case{"Case Closed", &MapConfrontation::case_closed, 9, 46}}) {
        SCOPED_TRACE(c.label);
        newStory(c.stage);
        // The autosave is removed first so the check at the end can show that this path writes
        // none.
        dropAutosave();
        // The party is copied here so it can be restored for the second try.
        const auto party = Main::player_team;
        Main::player_team.clear();
        c.script();
        ASSERT_TRUE(waitForScene<cutscenes::Scene>());
        const auto pages = playBoxes();
        ASSERT_GE(pages.size(), 2u);
        // The party notice must be the last page, shown in a plain box with no name plate.
        EXPECT_EQ(pages.back().text, PartyCheck::NOTICE);
        EXPECT_EQ(pages.back().speaker, "");
        frames(30);
        EXPECT_FALSE(Main::isBattle());
        EXPECT_TRUE(showingMap()) << "back on the map";
        EXPECT_TRUE(Main::menus.empty());
        EXPECT_EQ(stage(), c.stage);
        EXPECT_TRUE(visible(c.point)) << "the meeting is still to come";
        EXPECT_FALSE(std::filesystem::exists(autosavePath())) << "nothing saved";

        // With the party back, the same script must get past the quarrel into the fight.
        Main::player_team = party;
        c.script();
        ASSERT_TRUE(waitForScene<cutscenes::Scene>());
        playBoxes();
        EXPECT_TRUE(Main::isBattle());
        Main::closeAll();
    }
}
