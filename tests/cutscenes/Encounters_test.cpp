/*
 * Plays the story encounters end to end through StoryTest: each scene talks, then fights its
 * setup's team. Depending on the fight's result it then returns to the area, advances the story,
 * ends the game or rolls the credits. The fixture gives every encounter the same 2 by 2 area with
 * counting events and a walker, and turns the boxes played into a list of speakers. The tournament
 * tests go on to the party screen between Scene19's two fights and drive it with dragged figures
 * and keys. The last tests check the scenes' dialog tables and team setups against the built data
 * without running a scene.
 */
#include "cutscenes/StoryFixture.h"

#include "cutscenes/ShippedLines.h"

#include "cutscenes/Scene11.h"
#include "cutscenes/Scene12.h"
#include "cutscenes/Scene17.h"
#include "cutscenes/Scene18.h"
#include "cutscenes/Scene19.h"
#include "cutscenes/Scene20.h"
#include "cutscenes/Scene8.h"
#include "model/Ysmar.h"
#include "platform/KeyboardEvent.h"
#include "platform/Matrix.h"
#include "screens/FigureDrag.h"
#include "screens/FollowerManager.h"
#include "screens/_FollowerManager/DragFollower.h"
#include "shell/Credits.h"
#include "shell/GameOver.h"
#include "support/BuiltTables.h"
#include "support/TempDir.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/Lights.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"


using namespace ysmar;
using namespace ysmar::test;
using cutscenes::Encounter;

namespace {

class EncounterTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // The no-op callback leaves the groups untouched; events->boxes records the treasure boxes
        // a scene hands out, so each case can compare it.
        events = std::make_shared<CountingEvents>([](world::Events::GroupList&) {});
        area = std::make_shared<world::Area>(2, 2, 0);
        area->events = events;
        walker = std::make_shared<world::Followers>(nullptr, 7, 9);
    }

    // The speakers of the pages played, a box over several pages counted once.
    std::vector<std::string> speakers() {
        std::vector<std::string> who;
        // Consecutive pages of one speaker collapse into one entry, so a box over several pages
        // counts once, while a speaker who returns after another is listed again.
        for (const auto& p : playBoxes()) {
            if (who.empty() || who.back() != p.speaker) {
                who.push_back(p.speaker);
            }
            // Every page is also checked to carry no '$', so no unfilled placeholder reaches the
            // screen.
            EXPECT_EQ(p.text.find('$'), std::string::npos) << p.text;
        }
        return who;
    }

    static std::vector<int> speciesOf(const Battle& battle) {
        std::vector<int> ids;
        for (const auto& f : battle.team2) {
            ids.push_back(f->type->id);
        }
        // Sorted so the team compares equal whatever order the battle lists it in.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Pages on until the credits roll, then skips them; true when the map is back.
    bool throughTheCredits() {
        // Waits at most 400 frames for the Credits view; if it never comes, the helper returns
        // false.
        for (int i = 0; i < 400 && !std::dynamic_pointer_cast<Credits>(Main::instance->getView()); ++i) {
            frames(1);
        }
        auto credits = std::dynamic_pointer_cast<Credits>(Main::instance->getView());
        if (!credits) {
            return false;
        }
        // Escape skips the credits, and 60 frames let the switch finish before the map is checked.
        credits->onEscape();
        frames(60);
        return showingMap();
    }

    std::shared_ptr<CountingEvents> events;
    std::shared_ptr<world::Area> area;
    std::shared_ptr<world::Followers> walker;
};

// One row of the encounter table: the scene's factory from area and walker, the expected speakers,
// and where a victory leads.
struct Case {
    const char* name;
    std::function<std::shared_ptr<Encounter>(std::shared_ptr<world::Area>, std::shared_ptr<world::Followers>)> make;
    std::vector<std::string> speakers;  // "P" for the player's god
    bool story;                         // a story step after the victory, else back to the area
};

// Swaps each "P" for Nyx and leaves every other name as it stands.
std::vector<std::string> named(std::vector<std::string> who) {
    for (auto& w : who) {
        if (w == "P") {
            w = "Nyx";
        }
    }
    return who;
}

}  // namespace

// Each case starts a fresh story at stage 12 and clears the treasure record. strongest is the
// larger of the player's level and each member's level + 1, and the god's level is that plus 5: a
// level 10 player against members up to level 12 gives max(10, 13) + 5 = 18. Story cases end on
// the map at stage 13; the others return to the very same area object.
TEST_F(EncounterTest, EachEncounterTalksFightsItsTeamAndGoesOnAfterAVictory) {
    const std::vector<Case> cases = {
        {"ice cream", [](auto a, auto f) { return cutscenes::Scene8::create(a, f); },
         {"IceCreamMan", "P", "IceCreamMan", "P", "IceCreamMan"}, false},
        {"ice lord", [](auto a, auto f) { return cutscenes::Scene12::create(a, f); },
         {"IceLord", "P", "IceLord", "P", "IceLord", "P"}, false},
        {"goddess", [](auto a, auto) { return cutscenes::Scene17::create(a); },
         {"Goddess", "P", "Goddess", "P", "Goddess"}, true},
        {"bogral", [](auto a, auto) { return cutscenes::Scene18::create(a); },
         {"Bogral", "P", "Bogral", "P", "Bogral"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        newStory(12);
        events->boxes.clear();
        auto encounter = c.make(area, walker);
        Main::instance->setView(encounter, false);
        frames(1);
        ASSERT_TRUE(Main::open_menu || !Main::menus.empty()) << "the first box comes at once, with no delay";
        EXPECT_EQ(speakers(), named(c.speakers));
        ASSERT_TRUE(Main::isBattle());
        auto battle = Main::getBattle()->battle;
        std::vector<int> expected;
        for (const auto& m : encounter->setup().team) {
            expected.push_back(m.species);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(speciesOf(*battle), expected);
        int strongest = Main::player->level;
        for (const auto& m : encounter->setup().team) {
            strongest = std::max(strongest, m.level + 1);
        }
        EXPECT_EQ(battle->enemy->level, strongest + 5);
        EXPECT_EQ(battle->enemy->alignment, encounter->setup().alignment);
        EXPECT_EQ(battle->enemy->spell_lvls.at(0), -1) << "the god casts nothing";
        EXPECT_EQ(battle->enemy->max_ysmar, 0);
        EXPECT_EQ(battle->enemy->mp_follower, battle->enemy->max_follower);

        // A victory yields exactly one treasure box; the reports are closed and 60 frames pass
        // before the scene moves on.
        endFight(Battle::TEAM1_VICTORY);
        EXPECT_EQ(events->boxes, (std::vector<bool>{true})) << "one quiet treasure";
        closeFightReports();
        frames(60);
        if (c.story) {
            EXPECT_TRUE(showingMap());
            EXPECT_EQ(stage(), 13);
        } else {
            ASSERT_TRUE(Main::isArea());
            EXPECT_EQ(Main::getArea()->area, area);
        }
    }
}

// Scene11 asks before fighting. Choice 1 and Escape both leave without a battle and restore the
// same area, while after a new story choice 0 stays and fights a team of six.
TEST_F(EncounterTest, TheWaterMasterAsksFirstAndLeaveGoesBackWithoutAFight) {
    for (int leaveBy : {1, -1}) {
        newStory(6);
        Main::instance->setView(cutscenes::Scene11::create(area, walker), false);
        frames(1);
        EXPECT_EQ(speakers(), named({"P", "WaterMaster", "P", "WaterMaster", "P", "WaterMaster"}));
        // Twenty frames give the choice menu time to appear after the last box.
        frames(20);
        ASSERT_TRUE(topChoice());
        if (leaveBy == 1) {
            choose(1);
        } else {
            // Escape is pressed and released through the host, as a key from the player.
            host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
            host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
        }
        frames(60);
        EXPECT_FALSE(Main::isBattle()) << leaveBy;
        ASSERT_TRUE(Main::isArea()) << leaveBy;
        EXPECT_EQ(Main::getArea()->area, area);
    }

    newStory(6);
    Main::instance->setView(cutscenes::Scene11::create(area, walker), false);
    frames(1);
    playBoxes();
    frames(20);
    choose(0);
    ASSERT_TRUE(Main::isBattle()) << "Stay & Fight";
    EXPECT_EQ(Main::getBattle()->battle->team2.size(), 6u);
}

// Both a lost fight and a draw give the GameOver view, and the stage stays at 12.
TEST_F(EncounterTest, ALostOrDrawnEncounterEndsTheGame) {
    for (int result : {Battle::TEAM2_VICTORY, Battle::DRAW}) {
        newStory(12);
        Main::instance->setView(cutscenes::Scene18::create(area), false);
        frames(1);
        playBoxes();
        ASSERT_TRUE(Main::isBattle());
        endFight(result);
        frames(60);
        EXPECT_TRUE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView())) << result;
        EXPECT_EQ(stage(), 12);
    }
}

// Scene20 fights Death and plays one more line from Death after the reports. Part2 with Ryga then
// moves the stage to 15 without a fight and leads to the credits.
TEST_F(EncounterTest, DeathThenTheRivalThenTheEndAndTheCreditsBackToTheMap) {
    newStory(14);
    Main::instance->setView(cutscenes::Scene20::create(area), false);
    frames(1);
    EXPECT_EQ(speakers(), named({"P", "Death", "P", "Death", "P", "Death", "P"}));
    ASSERT_TRUE(Main::isBattle());
    EXPECT_GE(Main::getBattle()->battle->enemy->level, 41);
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    EXPECT_EQ(speakers(), (std::vector<std::string>{"Death"}));
    frames(60);
    auto part2 = std::dynamic_pointer_cast<cutscenes::Scene20>(Main::instance->getView());
    ASSERT_TRUE(part2);
    EXPECT_TRUE(part2->part2);
    EXPECT_EQ(speakers(), named({"Ryga", "P", "Ryga", "P"}));
    EXPECT_EQ(stage(), 15);
    EXPECT_FALSE(Main::isBattle()) << "the second part never fights";
    EXPECT_TRUE(throughTheCredits());
}

// --- The tournament -------------------------------------------------------------------------

class TournamentTest : public EncounterTest {
protected:
    // From the point to the party screen before the final, with `reserves` reserves and
    // `roster` followers in the roster.
    std::shared_ptr<ui::FollowerManager> toTheFinal(std::size_t reserves = 0, std::size_t roster = 0) {
        // Starts at stage 13 and adds level 4 ANGEL reserves and IMP roster followers as asked, so
        // tests can vary the columns the party screen shows.
        newStory(13);
        for (std::size_t i = 0; i < reserves; ++i) {
            Main::player_reserves.push_back(follower(ANGEL, 4));
        }
        for (std::size_t i = 0; i < roster; ++i) {
            Main::player_list.push_back(follower(IMP, 4));
        }
        // The autosave is dropped first, so a nonzero stamp later shows that the Boudri fight
        // saved.
        dropAutosave();
        map::MapConfrontation::tournament();
        EXPECT_TRUE(waitForScene<cutscenes::Scene19>());
        EXPECT_EQ(speakers(), (std::vector<std::string>{"AcademyHead"}));
        EXPECT_TRUE(Main::isBattle());
        EXPECT_NE(autosaveStamp(), 0) << "the fight with Boudri autosaves";
        endFight(Battle::TEAM1_VICTORY);
        closeFightReports();
        EXPECT_EQ(speakers(), named({"Boudri", "P"}));
        auto part1 = waitForScene<cutscenes::Scene19>();
        EXPECT_TRUE(part1 && part1->part == 1);
        EXPECT_EQ(speakers(), named({"P", "Ryga", "P", ""}));  // the last is the notice
        // Thirty frames let the party screen come up after the notice; the result is null unless
        // that screen is the top menu.
        frames(30);
        return partyScreen();
    }

    static std::shared_ptr<ui::FollowerManager> partyScreen() {
        // Only the topmost menu counts, and only when it is a FollowerManager; an empty stack
        // gives null.
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::FollowerManager>(Main::menus.back());
    }

    // A figure of the party screen dragged to slot `slot` of `into` and dropped there.
    void dragTo(const platform::DisplayObject& figure, const platform::Sprite& into, int slot) {
        auto screen = partyScreen();
        ASSERT_TRUE(screen);
        // The drop point is the screen's own resting position for the slot, so the figure lands
        // where the screen would place it; two frames then let it settle.
        dragFigureTo(*host, [this](int n) { frames(n); }, figure, into, screen->restingPos(into, slot));
        frames(2);
    }
};

// The full run goes through Boudri, the party screen and the final with Ryga, then part 2's
// celebration to stage 15 and the credits. The stamp taken before the final must not change, and
// fought lists both opponents in order.
TEST_F(TournamentTest, TwoFightsThePartyScreenBetweenThemAndTheCelebrationToTheEnd) {
    auto party = toTheFinal();
    ASSERT_TRUE(party);
    const auto stamp = autosaveStamp();
    party->beginClose();
    frames(30);
    ASSERT_TRUE(Main::isBattle()) << "the final once the party screen closed";
    EXPECT_EQ(autosaveStamp(), stamp) << "the final does not autosave";
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    EXPECT_EQ(speakers(), named({"Ryga", "P", "Ryga", "P", "Ryga"}));
    auto part2 = waitForScene<cutscenes::Scene19>();
    ASSERT_TRUE(part2 && part2->part == 2);
    EXPECT_EQ(speakers(), named({"AcademyHead", "P", "Lindi", "Tak", "SandMan", "Ell", "Vysara", "Boudri",
                                 "Nimiah", "AcademyHead", "Ryga", "P", "Ryga", "P", "Ryga", "P"}));
    EXPECT_EQ(stage(), 15);
    EXPECT_EQ(fought, (std::vector<std::string>{"Boudri", "Ryga"}));
    EXPECT_TRUE(throughTheCredits());
}

// The party screen's close starts the final, which replaces the view and with it drops the
// screen's last owner while the screen is still finishing its own close. The test keeps no
// reference to the screen, not even a weak one (that would keep its memory), so the sanitizers
// see any read of the freed screen.
TEST_F(TournamentTest, ThePartyScreenClosedByThePlayerStartsTheFinalWithNothingFreedInUse) {
    // Escape replaces beginClose here, so the screen's close comes from the player's key; the
    // final must follow with the menu stack empty.
    ASSERT_TRUE(toTheFinal());
    host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
    host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    frames(30);
    ASSERT_TRUE(Main::isBattle()) << "the final once the party screen closed";
    EXPECT_TRUE(Main::menus.empty());
}

// With one IMP in the roster and every active and reserve follower at 0 hp, closing is refused
// without a battle or a game over. The notice plays, and the screen returns with the roster open.
// Dragging that roster follower into active slot 0 then lets the close start the final, with that
// follower first in player_team.
TEST_F(TournamentTest, AnArrangementThatCannotFightGetsThePartyScreenAgainWithTheRosterOpen) {
    auto party = toTheFinal(0, 1);
    ASSERT_TRUE(party);
    EXPECT_FALSE(party->accessList) << "the roster stays where it is";
    for (const auto* list : {&Main::player_team, &Main::player_reserves}) {
        for (const auto& f : *list) {
            // Leaves only the roster's IMP with hp.
            f->set_hp(0);
        }
    }
    party->beginClose();
    frames(30);
    EXPECT_FALSE(Main::isBattle());
    EXPECT_FALSE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView())) << "no game over without a fight";
    EXPECT_EQ(playBoxes().size(), 1u) << "the notice";
    frames(30);
    auto again = partyScreen();
    ASSERT_TRUE(again) << "the party screen again";
    // The way on: the roster's follower, who can fight, is dragged into the active column.
    EXPECT_TRUE(again->accessList);
    ASSERT_EQ(again->list->numChildren(), 1);
    const auto fighter = std::dynamic_pointer_cast<ui::_FollowerManager::DragFollower>(again->list->getChildAt(0));
    dragTo(*fighter, *again->active, 0);
    ASSERT_EQ(fighter->parent(), again->active);
    again->beginClose();
    frames(30);
    EXPECT_TRUE(Main::isBattle());
    EXPECT_EQ(Main::player_team.front(), fighter->follower);
}

// The reserve and three actives move into the roster, but moving the last active is refused with
// one line of text and the figure stays in the active or reserve column. Closing then starts the
// final with that follower alone, leaving four in player_list.
TEST_F(TournamentTest, TheLastFollowerWhoCanFightCannotBeParkedInTheRosterBeforeTheFinal) {
    // The trap: the roster cannot be dragged from here, so a party parked in it whole would
    // be refused on close and the screen would come back with nobody to bring back.
    auto party = toTheFinal(1);
    ASSERT_TRUE(party);
    ASSERT_FALSE(party->accessList);
    ASSERT_EQ(party->active->numChildren(), 4);
    ASSERT_EQ(party->reserve->numChildren(), 1);
    // The reserve moves first, then three actives always taken from index 0, since each drag
    // shifts the next figure into that place.
    dragTo(*party->reserve->getChildAt(0), *party->list, 0);
    for (int i = 0; i < 3; ++i) {
        dragTo(*party->active->getChildAt(0), *party->list, 0);
    }
    EXPECT_EQ(party->list->numChildren(), 4);
    ASSERT_EQ(party->active->numChildren(), 1);
    const auto last = party->active->getChildAt(0);
    dragTo(*last, *party->list, 0);
    // The walk crosses the reserve column, which takes it on the way.
    EXPECT_TRUE(last->parent() == party->active || last->parent() == party->reserve)
        << "the last who can fight stays among the active followers and reserves";
    EXPECT_EQ(party->list->numChildren(), 4);
    const auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u) << "one line says why";
    EXPECT_EQ(pages[0].text, "Keep a follower who can fight\nactive or in reserve!");
    // The way on: the screen closes into the final with that follower.
    ASSERT_EQ(partyScreen(), party);
    party->beginClose();
    frames(30);
    EXPECT_TRUE(Main::isBattle());
    ASSERT_EQ(Main::player_team.size(), 1u);
    using ui::_FollowerManager::DragFollower;
    EXPECT_EQ(Main::player_team.front(), std::static_pointer_cast<DragFollower>(last)->follower);
    EXPECT_EQ(Main::player_list.size(), 4u);
}

// --- Words and data -------------------------------------------------------------------------

TEST(EncounterWords, EveryLinePagesCleanlyAndNamesOnlyKnownPlaceholders) {
    // Gathers every dialog line of the encounter scenes into one list for expectShippedLines.
    std::vector<std::string> lines;
    auto add = [&](const auto& table) { lines.insert(lines.end(), table.begin(), table.end()); };
    add(cutscenes::Scene8::dialog);
    add(cutscenes::Scene11::dialog);
    add(cutscenes::Scene12::dialog);
    add(cutscenes::Scene17::dialog);
    add(cutscenes::Scene18::dialog);
    add(cutscenes::Scene19::dialog);
    add(cutscenes::Scene20::dialog);
    expectShippedLines(lines);
}

TEST(EncounterData, EveryTeamStandsOnTheShippedTables) {
    // Skips, rather than fails, when the built tables cannot be loaded.
    if (!test::loadBuiltTables(test::contentDir() / "data")) {
        GTEST_SKIP() << "content not built (make content)";
    }
    const Encounter::Setup* setups[] = {&cutscenes::Scene8::SETUP, &cutscenes::Scene11::SETUP,
                                        &cutscenes::Scene12::SETUP, &cutscenes::Scene17::SETUP,
                                        &cutscenes::Scene18::SETUP, &cutscenes::Scene20::SETUP};
    for (const auto* s : setups) {
        // Each setup has six members, and each member's species and its melee and ranged equipment
        // must index the loaded tables.
        EXPECT_EQ(s->team.size(), 6u) << s->label;
        for (const auto& m : s->team) {
            EXPECT_TRUE(FollowerType::valid(m.species)) << s->label << ": species " << m.species;
            EXPECT_LT(static_cast<std::size_t>(m.melee), Equipment::list.size()) << s->label;
            EXPECT_LT(static_cast<std::size_t>(m.ranged), Equipment::list.size()) << s->label;
        }
        // The opponent is offset by 10 into ysmar_names; after the cast, a value below 10 wraps to
        // a huge size_t and fails the check.
        EXPECT_LT(static_cast<std::size_t>(s->opponent - 10), map::MapConfrontation::ysmar_names.size());
    }
    // The loaded tables are cleared so later tests start without them.
    FollowerType::list.clear();
    skill::Skill::list.clear();
    skill::Spell::list.clear();
    Equipment::list.clear();
}
