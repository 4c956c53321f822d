// Cloudhaven played through the game: the arrival warning and its choice, the lost fairies
// and their reunion, the Sand Man's conversation with its fight and its allegiance, a hidden
// cloud ambush, the pairing with the catacombs in both orders, and the pause entries left on
// the window stack after every path.
#include <gtest/gtest.h>

#include <algorithm>

#include "cutscenes/Scene1.h"
#include "cutscenes/StoryFixture.h"
#include "map/JourneySteps.h"
#include "map/MapLocation.h"
#include "screens/ConvertedInfo.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/TestWorld.h"
#include "world/quest/Fairy.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"

namespace ysmar::world::quest {
namespace {

constexpr int kStartX = 12;
constexpr int kStartY = 32;
constexpr std::array<int, 2> kSandman = {60, 32};
constexpr std::array<int, 2> kPia = {30, 20};
constexpr std::array<int, 2> kLia = {40, 45};

class Sky1Play : public test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        test::installCatalogue();
        Sky1::WALL = Sky1::WATER = -1;
        newStory(2);
        events = std::make_shared<Events>([](Events::GroupList& list) {
            for (int g = 0; g < 16; ++g) {
                list.push_back(test::makeGroup(g == 15 ? std::vector<int>{0, 1, 0, 1, 0, 2} : std::vector<int>{g % 2},
                                               1 + g));
            }
        });
        sky = std::static_pointer_cast<Sky1>(Quest::create(14, nullptr));
        sky->events = events;
        sky->placeMisc(kSandman[0], kSandman[1], Sky1::SANDMAN);
        sky->placeMisc(kPia[0], kPia[1], Sky1::PIA);
        sky->placeMisc(kLia[0], kLia[1], Sky1::LIA);
        sky->placeMisc(20, 32, Sky1::AMBUSH_CLOUD);
    }
    void TearDown() override {
        map::MapPoint::list.clear();
        StoryTest::TearDown();
    }

    void enter(int x = kStartX, int y = kStartY) {
        Main::instance->enterArea(sky, x, y, false);
        frames(3);
    }
    // Enters past the warning (already shown).
    void enterQuietly(int x, int y) {
        sky->state |= 1;
        enter(x, y);
    }
    std::shared_ptr<Followers> walker() const { return test::walkerOnScreen(); }
    void touch(int m, int x, int y) { sky->handleMisc(m, walker(), x, y); }
    static long pauses() { return std::count(Main::menus.begin(), Main::menus.end(), nullptr); }
    static std::string start(std::string text, std::size_t n = 30) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text.substr(0, n);
    }
    static std::string line(int i) { return start(cutscenes::Scene1::replaceNames(Sky1::dialog[std::size_t(i)])); }

    std::shared_ptr<Events> events;
    std::shared_ptr<Sky1> sky;
};

TEST_F(Sky1Play, TheWarningOnTheFirstEntryOnlyAndDepartLeaves) {
    enter();
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].text.find("Depart or meet your doom!"), std::string::npos);
    choose(0);  // Continue
    frames(4);
    EXPECT_TRUE(Main::isArea());
    EXPECT_TRUE(Main::menus.empty());

    enter();
    EXPECT_TRUE(Main::menus.empty()) << "no second warning";

    sky->state = 0;
    enter();
    playBoxes();
    choose(1);  // Depart
    frames(30);
    EXPECT_TRUE(showingMap());
    EXPECT_TRUE(played("travel"));
}

TEST_F(Sky1Play, GuidingPiaToLiaGivesTheGiftAndTheSandManOffersAllegiance) {
    enterQuietly(kPia[0] + 1, kPia[1]);
    // "Leave" first: nothing changes, the pause goes.
    touch(Sky1::PIA, kPia[0], kPia[1]);
    EXPECT_EQ(pauses(), 1);
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(start(pages[0].text), line(7));
    choose(1);
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(sky->state & 0x04, 0);
    EXPECT_EQ(sky->miscAt(kPia[0], kPia[1]), Sky1::PIA);

    // "Help": Pia leaves her cell and follows the party.
    touch(Sky1::PIA, kPia[0], kPia[1]);
    playBoxes();
    choose(0);
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(sky->state & 0x04, 0x04);
    EXPECT_EQ(sky->miscAt(kPia[0], kPia[1]), -1);
    ASSERT_TRUE(sky->fairy);
    frames(40);
    auto leader = walker()->getChildAt(walker()->numChildren() - 1);
    EXPECT_EQ(sky->fairy->curx, static_cast<int>(leader->x()) - 32);

    // Back after another visit, she is beside the party again.
    enterQuietly(kLia[0] + 1, kLia[1]);
    ASSERT_TRUE(sky->fairy);
    EXPECT_TRUE(sky->fairy->parent());

    // Lia: the reunion, the gift, the following fairy gone.
    const int gifts = item(Sky1::GIFT);
    touch(Sky1::LIA, kLia[0], kLia[1]);
    pages = playBoxes();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(start(pages[0].text), line(9));
    EXPECT_EQ(start(pages[1].text), line(10));
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(sky->state & 0x10, 0x10);
    EXPECT_FALSE(sky->fairy);
    EXPECT_EQ(sky->miscAt(kLia[0], kLia[1]), -1);
    EXPECT_EQ(item(Sky1::GIFT), gifts + 1);

    // The Sand Man as a friend: the allegiance, no fight, the letter on the map.
    enterQuietly(kSandman[0] - 1, kSandman[1]);
    touch(Sky1::SANDMAN, kSandman[0], kSandman[1]);
    pages = playBoxes();
    ASSERT_GE(pages.size(), 1u);  // a long greeting pages
    EXPECT_EQ(start(pages[0].text), line(4));
    const auto followersBefore = Main::player_team.size() + Main::player_reserves.size();
    choose(1);
    playBoxes();
    // The "New Follower Types" pages of the Sand Man's species, closed by Escape.
    frames(24);
    ASSERT_FALSE(Main::menus.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::ConvertedInfo>(Main::menus.back()));
    host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
    host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    frames(40);
    EXPECT_FALSE(Main::isBattle());
    EXPECT_TRUE(showingMap());
    EXPECT_TRUE(sky->isComplete());
    EXPECT_TRUE(sky->canLeave());
    EXPECT_EQ(sky->miscAt(kSandman[0], kSandman[1]), -1);
    EXPECT_EQ(item(Tomb1::LETTER), 1);
    EXPECT_GT(Main::player_team.size() + Main::player_reserves.size(), followersBefore);
}

TEST_F(Sky1Play, TheSandMansMenusLeaveQuestionAndFight) {
    enterQuietly(kSandman[0] - 1, kSandman[1]);
    struct Case {
        std::vector<int> choices;
        int pages;
        bool fight;
    };
    // Leave at once; Question then Leave (the answer takes two pages).
    for (const Case& c : {Case{{2}, 1, false}, Case{{1, 1}, 4, false}}) {
        touch(Sky1::SANDMAN, kSandman[0], kSandman[1]);
        std::size_t seen = playBoxes().size();
        for (int choice : c.choices) {
            choose(choice);
            seen += playBoxes().size();
        }
        EXPECT_EQ(seen, std::size_t(c.pages));
        EXPECT_EQ(pauses(), 0);
        EXPECT_FALSE(Main::isBattle());
    }
    touch(Sky1::SANDMAN, kSandman[0], kSandman[1]);
    playBoxes();
    choose(1);
    // Question, then Fight: the fight starts at once, with no line of the player's.
    auto pages = playBoxes();
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(start(pages[1].text), line(3));
    choose(0);
    frames(2);
    ASSERT_TRUE(Main::isBattle());
    auto battle = Main::getBattle()->battle;
    EXPECT_EQ(battle->enemy->level, Area::getEnemyLevel(Main::player->level, *events->enemy_groups[15]) + 5);
    EXPECT_TRUE(sky->isComplete()) << "complete from the start of the fight";
    EXPECT_EQ(sky->miscAt(kSandman[0], kSandman[1]), -1);
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    frames(30);
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(item(Tomb1::LETTER), 1);
}

TEST_F(Sky1Play, AHiddenAmbushShakesThenFightsAndTheCellIsUsedUp) {
    enterQuietly(19, 32);
    ASSERT_TRUE(sky->drift);
    touch(Sky1::AMBUSH_CLOUD, 20, 32);
    EXPECT_EQ(pauses(), 1);
    EXPECT_TRUE(played("air"));
    EXPECT_EQ(sky->miscAt(20, 32), -1);
    for (int i = 0; i < 40 && !Main::isBattle(); ++i) {
        frames(1);
    }
    ASSERT_TRUE(Main::isBattle());
    EXPECT_EQ(pauses(), 0);
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    frames(30);
    ASSERT_TRUE(Main::isArea());
    int lx = -1, ly = -1;
    walker()->leaderCell(lx, ly);
    EXPECT_EQ(lx, 19);
    EXPECT_EQ(ly, 32);
}

TEST_F(Sky1Play, TheBossFightNeedsTheAreaViewAndAParty) {
    // Outside the area view (and without a party) the fight does not start and the pause goes.
    Main::pause(nullptr);
    sky->cloudhaven_boss();
    EXPECT_EQ(pauses(), 0);
    EXPECT_FALSE(sky->isComplete());
    enterQuietly(kSandman[0] - 1, kSandman[1]);
    Main::player_team.clear();
    Main::pause(nullptr);
    sky->cloudhaven_boss();
    EXPECT_EQ(pauses(), 0);
    EXPECT_FALSE(Main::isBattle());
}

TEST_F(Sky1Play, ThePairedQuestsCompleteEachOtherInBothOrders) {
    auto tomb = std::static_pointer_cast<Tomb1>(Quest::create(13, nullptr));
    tomb->events = events;
    tomb->placeMisc(12, 30, Tomb1::SPIRIT);
    auto& catacombs = static_cast<map::MapLocation&>(*map::MapPoint::list[Sky1::PARTNER_POINT]);
    auto& cloudhaven = static_cast<map::MapLocation&>(*map::MapPoint::list[Tomb1::PARTNER_POINT]);
    catacombs.area = tomb;
    cloudhaven.area = sky;

    // Neither done: nothing moves.
    sky->update();
    tomb->update();
    EXPECT_FALSE(sky->isComplete());
    EXPECT_FALSE(tomb->isComplete());

    // Cloudhaven first: the catacombs show the note.
    sky->state |= 2;
    tomb->update();
    EXPECT_TRUE(tomb->isComplete());
    EXPECT_EQ(tomb->miscAt(11, 30), Tomb1::NOTE);

    // The catacombs first: Cloudhaven's Sand Man becomes the note, with no warning on arrival.
    auto fresh = std::static_pointer_cast<Sky1>(Quest::create(14, nullptr));
    fresh->events = events;
    fresh->placeMisc(kSandman[0], kSandman[1], Sky1::SANDMAN);
    cloudhaven.area = fresh;
    fresh->update();
    EXPECT_TRUE(fresh->isComplete());
    EXPECT_TRUE(fresh->canLeave());
    EXPECT_EQ(fresh->miscAt(kSandman[0], kSandman[1]), Sky1::NOTE);
    sky = fresh;
    enter();
    EXPECT_TRUE(Main::menus.empty());
    touch(Sky1::NOTE, kSandman[0], kSandman[1]);
    frames(2);
    auto box = topBox();
    ASSERT_TRUE(box);
    EXPECT_NE(box->text().find(cutscenes::Scene1::getRivalName() + " was here"), std::string::npos);
}

}  // namespace
}  // namespace ysmar::world::quest
