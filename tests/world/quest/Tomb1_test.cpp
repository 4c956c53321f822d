// The catacombs played through the game: the greeting, the spirit's conversations, the three
// altar fights, the door's quake, the dark passage and the boss, the promotion letter, the
// partner quest's note, and the pause entries left on the window stack after each of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "cutscenes/Scene1.h"
#include "cutscenes/StoryFixture.h"
#include "map/JourneySteps.h"
#include "map/MapLocation.h"
#include "shell/GameOver.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/TestWorld.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"

namespace ysmar::world::quest {
namespace {

constexpr int SX = 12;
constexpr int SY = 30;
// The three altars of the fixture.
constexpr std::array<std::array<int, 2>, 3> kAltars = {{{40, 40}, {60, 20}, {240, 33}}};

class Tomb1Play : public test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        test::installCatalogue();
        Tomb1::WALL = Tomb1::PATH = Tomb1::WATER = -1;
        newStory(2);
        events = std::make_shared<Events>([](Events::GroupList& list) {
            for (int g = 0; g < 14; ++g) {
                list.push_back(test::makeGroup({g % 2, 1}, 1 + g));
            }
        });
        // The crypt by hand: the spirit, its ornament, the sealed door and the altars.
        tomb = std::static_pointer_cast<Tomb1>(Quest::create(13, nullptr));
        tomb->events = events;
        tomb->placeMisc(SX, SY, Tomb1::SPIRIT);
        tomb->placeMisc(SX - 1, SY, Tomb1::ORNAMENT);
        tomb->setTile(SX, SY - 1, Tile::at(11));
        tomb->setTile(SX, SY - 2, Tile::at(10));
        for (int i = 0; i < 3; ++i) {
            tomb->placeMisc(kAltars[i][0], kAltars[i][1], i);
        }
    }

    void TearDown() override {
        map::MapPoint::list.clear();
        StoryTest::TearDown();
    }

    void enter(int x = SX, int y = SY + 2) {
        Main::instance->enterArea(tomb, x, y, false);
        frames(3);
    }
    std::shared_ptr<Followers> walker() const { return test::walkerOnScreen(); }
    void touch(int m, int x, int y) { tomb->handleMisc(m, walker(), x, y); }

    static long pauses() { return std::count(Main::menus.begin(), Main::menus.end(), nullptr); }
    static std::vector<std::string> texts(const std::vector<Page>& pages) {
        std::vector<std::string> out;
        for (const auto& p : pages) {
            out.push_back(p.text);
        }
        return out;
    }
    static std::string line(int i) { return cutscenes::Scene1::replaceNames(Tomb1::dialog[std::size_t(i)]); }
    // The start of a page as one line (the box breaks it at its width).
    static std::string start(std::string text, std::size_t n = 30) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text.substr(0, n);
    }

    // Wins (or loses) the fight on screen and reads its reports.
    void finishFight(int result) {
        endFight(result);
        closeFightReports();
        frames(30);
    }

    std::shared_ptr<Events> events;
    std::shared_ptr<Tomb1> tomb;
};

TEST_F(Tomb1Play, FromTheGreetingThroughTheAltarsAndTheBossToThePromotion) {
    enter();
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(start(pages[0].text, 20), start(line(0), 20));
    EXPECT_EQ(tomb->state, 0x40);

    // The first talk: six boxes, the player first; the area stands still until the last is gone.
    touch(Tomb1::SPIRIT, SX, SY);
    EXPECT_EQ(pauses(), 1);
    pages = playBoxes();
    ASSERT_EQ(pages.size(), 6u);
    const std::string player = cutscenes::Scene1::getPlayerName();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].speaker == player, i % 2 == 0) << i;
    }
    EXPECT_EQ(pauses(), 0);
    EXPECT_TRUE(Main::menus.empty());

    // Again, with no altar done: the one reproach.
    touch(Tomb1::SPIRIT, SX, SY);
    pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(start(pages[0].text, 30), start(line(7), 30));
    EXPECT_EQ(pauses(), 0);

    // The altars: groups 10 to 12 at the usual level; the torch is lit and the party is back
    // where it stood.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto [ax, ay] = kAltars[std::size_t(i)];
        enter(ax, ay + 1);
        touch(i, ax, ay);
        auto screen = Main::getBattle();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->battle->enemy->level,
                  Area::getEnemyLevel(Main::player->level, *events->enemy_groups[std::size_t(10 + i)]));
        EXPECT_TRUE(Tile::at(Tile::TORCH).is(tomb->getTile(ax, ay - 1)));
        finishFight(Battle::TEAM1_VICTORY);
        ASSERT_TRUE(Main::getArea());
        EXPECT_EQ(Main::getArea()->area, tomb);
        int lx = -1, ly = -1;
        walker()->leaderCell(lx, ly);
        EXPECT_EQ(lx, ax);
        EXPECT_EQ(ly, ay + 1);
        EXPECT_TRUE(played("fire"));
        // Exorcised: no second fight.
        touch(i, ax, ay);
        EXPECT_FALSE(Main::isBattle());
    }
    EXPECT_EQ(tomb->state & 7, 7);

    // The farewell opens the door; the pause ends with the quake.
    enter();
    touch(Tomb1::SPIRIT, SX, SY);
    pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(start(pages[0].text, 30), start(line(9), 30));
    for (int i = 0; i < 40 && pauses() > 0; ++i) {
        frames(1);
    }
    EXPECT_EQ(pauses(), 0);
    EXPECT_TRUE(played("earthquake"));
    EXPECT_TRUE(Tile::at(71).is(tomb->getTile(SX, SY - 1)));
    EXPECT_EQ(tomb->miscAt(SX, SY - 1), Tomb1::PASSAGE);
    EXPECT_EQ(tomb->miscAt(SX, SY), -1);
    EXPECT_FALSE(tomb->isComplete());

    // The dark passage: two lines on black, the second closing by itself, then the boss.
    touch(Tomb1::PASSAGE, SX, SY - 1);
    EXPECT_TRUE(tomb->isComplete());
    pages = playBoxes();
    ASSERT_GE(pages.size(), 1u);
    for (int i = 0; i < 200 && !Main::isBattle(); ++i) {
        frames(1);
    }
    auto boss = Main::getBattle();
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->battle->enemy->level, Area::getEnemyLevel(Main::player->level, *events->enemy_groups[13]) + 5);
    EXPECT_EQ(item(Tomb1::LETTER), 0);
    finishFight(Battle::TEAM1_VICTORY);
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(item(Tomb1::LETTER), 1);
    EXPECT_EQ(tomb->ropeX, SX);

    // Afterwards the passage only leads out.
    enter(SX, SY);
    touch(Tomb1::PASSAGE, SX, SY - 1);
    frames(30);
    EXPECT_FALSE(Main::isBattle());
    EXPECT_TRUE(showingMap());
}

TEST_F(Tomb1Play, AltarsDoneBeforeTheFirstTalkGoStraightToTheDoor) {
    tomb->state = 0x40 | 7;
    enter();
    touch(Tomb1::SPIRIT, SX, SY);
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(start(pages[0].text, 30), start(line(8), 30));
    EXPECT_EQ(tomb->state & 0x18, 0x18);
    for (int i = 0; i < 40 && pauses() > 0; ++i) {
        frames(1);
    }
    EXPECT_EQ(pauses(), 0);
    EXPECT_EQ(tomb->miscAt(SX, SY - 1), Tomb1::PASSAGE);
}

TEST_F(Tomb1Play, ALostFightEndsTheGameAndNoPartyStartsNone) {
    enter(40, 41);
    touch(0, 40, 40);
    ASSERT_TRUE(Main::isBattle());
    finishFight(Battle::TEAM2_VICTORY);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView()));

    // Without a party nothing starts and the altar stays to be exorcised.
    Main::player_team.clear();
    enter(60, 21);
    touch(1, 60, 20);
    frames(2);
    EXPECT_FALSE(Main::isBattle());
    EXPECT_EQ(tomb->state & 2, 0);
    EXPECT_EQ(pauses(), 0);
}

TEST_F(Tomb1Play, ThePartnerCompletedFirstLeavesTheNoteAndAnOpenDoor) {
    auto& cloud = static_cast<map::MapLocation&>(*map::MapPoint::list[Tomb1::PARTNER_POINT]);
    // Not visited, then visited but not complete: nothing changes.
    tomb->update();
    auto sky = std::static_pointer_cast<Sky1>(Quest::create(14, nullptr));
    cloud.area = sky;
    tomb->update();
    EXPECT_EQ(tomb->miscAt(SX, SY), Tomb1::SPIRIT);

    sky->state = 0xFF;
    ASSERT_TRUE(sky->isComplete());
    tomb->update();
    EXPECT_TRUE(tomb->isComplete());
    EXPECT_EQ(tomb->state & 0x30, 0x30);
    EXPECT_EQ(tomb->miscAt(SX, SY), -1);
    EXPECT_EQ(tomb->miscAt(SX - 1, SY), Tomb1::NOTE);
    EXPECT_EQ(tomb->miscAt(SX, SY - 1), Tomb1::PASSAGE);
    EXPECT_EQ(pauses(), 0);

    // No greeting, the note reads with both names, the passage leads out, no letter.
    enter();
    EXPECT_TRUE(Main::menus.empty());
    touch(Tomb1::NOTE, SX - 1, SY);
    frames(2);
    auto box = topBox();
    ASSERT_TRUE(box);
    EXPECT_NE(box->text().find(cutscenes::Scene1::getRivalName() + " was here"), std::string::npos);
    EXPECT_NE(box->text().find(cutscenes::Scene1::getPlayerName()), std::string::npos);
    playBoxes();
    touch(Tomb1::PASSAGE, SX, SY - 1);
    frames(30);
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(item(Tomb1::LETTER), 0);
}

TEST_F(Tomb1Play, TheLetterComesOnlyAtStageTwoAndOnlyOnce) {
    struct Case {
        int stage;
        int held;
        int expected;
    };
    for (const Case c : {Case{2, 0, 1}, Case{2, 1, 1}, Case{1, 0, 0}, Case{3, 0, 0}}) {
        SCOPED_TRACE(c.stage * 10 + c.held);
        map::MapPoint::progress = (map::MapPoint::progress & ~15) | c.stage;
        Main::item_list.assign(5, 0);
        if (c.held) {
            Main::item_list.resize(20, 0);
            Main::item_list[19] = 1;
        }
        Tomb1::becomeDistinguished();
        EXPECT_EQ(item(Tomb1::LETTER), c.expected);
    }
}

}  // namespace
}  // namespace ysmar::world::quest
