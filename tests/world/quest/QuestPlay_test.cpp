// The quests played as a player plays them, headless: arrow keys to walk and bump, clicks to
// page and close the talk, the fights played out; and the quest places saved and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "map/MapFixture.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Item.h"
#include "platform/Assets.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "support/TempDir.h"
#include "ui/DialogBox.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Cave1.h"
#include "world/quest/Disco.h"
#include "world/quest/Field1.h"
#include "world/quest/FollowerDance.h"

namespace ysmar::world::quest {
namespace {

class QuestPlayTest : public test::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        makeMap({0});
        // The story's items up to the Book of Sealing.
        while (Item::list.size() <= static_cast<std::size_t>(Field1::BOOK_OF_SEALING)) {
            auto item = std::make_shared<Item>();
            item->name = "Item " + std::to_string(Item::list.size());
            item->id = static_cast<int>(Item::list.size());
            Item::list.push_back(item);
        }
        Main::item_list.assign(Item::list.size(), 0);
        // The captain's side carries weapons 11 and 32.
        while (Equipment::list.size() <= 32) {
            auto weapon = std::make_shared<Equipment>(*Equipment::list[Equipment::list.size() % 8]);
            weapon->id = static_cast<int>(Equipment::list.size());
            Equipment::list.push_back(weapon);
        }
        Main::equipment_list.resize(Equipment::list.size(), 0);
        Main::SHOW_HELP = 13;
        Main::installInput(*host->stage());
    }

    static std::shared_ptr<ui::DialogBox> topBox() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
    }

    void click() {
        const auto p = Main::instance->inner->localToGlobal(platform::Point(160, 200));
        host->mouseDown(p.x, p.y);
        frames(1);
        host->mouseUp(p.x, p.y);
        frames(1);
    }

    // Clicks through the boxes on top until none is left (or the frames run out); the texts
    // of the boxes seen, in order, each box's pages joined.
    std::vector<std::string> talkThrough(int limit = 400) {
        std::vector<std::string> seen;
        std::shared_ptr<ui::DialogBox> last;
        std::string page;
        for (int i = 0; i < limit; ++i) {
            auto box = topBox();
            if (box) {
                // The text as written: the box breaks it into lines and pages.
                std::string text = box->text();
                std::replace(text.begin(), text.end(), '\n', ' ');
                if (box != last) {
                    seen.push_back(text);
                } else if (text != page) {
                    seen.back() += text;
                }
                last = box;
                page = text;
            }
            if (!box && Main::menus.empty() && i > 4) {
                break;
            }
            if (box) {
                click();
            } else {
                frames(1);
            }
        }
        return seen;
    }

    // Holds the arrow key until the predicate holds (or the frames run out).
    template <class Until>
    void walk(int key, Until until) {
        host->keyDown(key, 0);
        for (int i = 0; i < 200 && !until(); ++i) {
            frames(1);
        }
        host->keyUp(key, 0);
    }
};

TEST_F(QuestPlayTest, TheRatCaptainTalksThenFightsAndTheWinGivesTheBookOfSealing) {
    platform::Random::seed(4);
    // The party as built: the captain's side is worn down below, once the fight is on.
    auto field = Location::make<Field1>(nullptr);
    field->events = test::makeEvents({2, 3});
    field->placeMisc(12, 32, 0);
    Main::instance->enterArea(field, 8, 32, false);
    frames(2);
    // The first entry: the intro line, once.
    EXPECT_EQ(talkThrough(), std::vector<std::string>{Field1::intro});
    EXPECT_EQ(field->state, 1);
    EXPECT_FALSE(field->canLeave());

    walk(platform::KeyboardEvent::RIGHT, [] { return !Main::menus.empty(); });
    EXPECT_EQ(field->state, 2);
    const auto talk = talkThrough();
    EXPECT_EQ(talk, Field1::dialog);
    // The captain is gone from the map once the talk is over and the fight is on.
    EXPECT_EQ(Tile::unpackEvent(field->getTile(12, 32)), 0);
    ASSERT_TRUE(BattleRenderer::current());
    // The captain's side worn down to its last breath: the fight plays out to a win.
    for (auto& f : BattleRenderer::current()->battle->team2) {
        f->hp = 1;
    }
    const int result = test::fightOut([this] { frames(1); }, [this] { click(); });
    EXPECT_EQ(result, Battle::TEAM1_VICTORY);
    for (int i = 0; i < 300 && !Main::isMap(); ++i) {
        if (!Main::menus.empty()) {
            click();
        } else {
            frames(1);
        }
    }
    EXPECT_EQ(Main::item_list[Field1::BOOK_OF_SEALING], 1);
    EXPECT_TRUE(Main::isMap());
    EXPECT_TRUE(field->canLeave());
    // Back on the map with a rope cell for the next visit, and saved.
    EXPECT_NE(field->ropeX, -1);
    EXPECT_TRUE(std::filesystem::exists(Main::getDataDir() / "autosave"));
}

TEST_F(QuestPlayTest, TheRatCaptainsFightLostEndsTheGame) {
    platform::Random::seed(4);
    auto field = Location::make<Field1>(nullptr);
    field->events = test::makeEvents({2, 3});
    field->state = 1;
    field->placeMisc(12, 32, 0);
    Main::instance->enterArea(field, 8, 32, false);
    frames(2);
    walk(platform::KeyboardEvent::RIGHT, [] { return !Main::menus.empty(); });
    talkThrough();
    ASSERT_TRUE(BattleRenderer::current());
    // The fight goes the captain's way.
    BattleRenderer::current()->battle->result = Battle::TEAM2_VICTORY;
    EXPECT_EQ(test::fightOut([this] { frames(1); }, [this] { click(); }), Battle::TEAM2_VICTORY);
    frames(10);
    EXPECT_EQ(Main::item_list[Field1::BOOK_OF_SEALING], 0);
    EXPECT_FALSE(Main::isMap());
    EXPECT_FALSE(Main::isArea());
}

TEST_F(QuestPlayTest, TheDiscoPlaysFromTheAisleToBoudriTheGnollAndBackToTheMap) {
    if (!std::filesystem::exists(test::contentDir() / "data" / "tiles")) {
        GTEST_SKIP() << "the built content cannot be read (make content)";
    }
    // The room's own tiles: its floor and rock are those of the game's catalogue.
    platform::Assets::setRoot(test::contentDir());
    Tile::init();
    platform::Assets::resetRoot();
    map::MapPoint::progress = 6;
    platform::Random::seed(9);
    auto disco = Disco::make(test::makeEvents({2, 3}));
    // Boudri at the top of an aisle of open floor, two dancers of each of the six kinds about
    // the room (one may stand in the aisle: the party walks round).
    EXPECT_EQ(Tile::unpackEvent(disco->getTile(16, 15)), disco->firstMiscId() + Disco::BOUDRI + 1);
    for (int y = 16; y <= 23; ++y) {
        EXPECT_FALSE(Tile::isBlocking(disco->getTile(16, y), *disco, true)) << y;
    }
    std::vector<int> kinds(6, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int m = Tile::unpackEvent(disco->getTile(x, y)) - 1 - disco->firstMiscId();
            if (m >= Disco::DANCERS && m < Disco::DANCERS + 6) {
                ++kinds[static_cast<std::size_t>(m - Disco::DANCERS)];
                // This walk goes straight up the aisle.
                if (x == 16) {
                    disco->placeEvent(x, y, -1);
                }
            }
        }
    }
    EXPECT_EQ(kinds, std::vector<int>(6, 2));

    Main::instance->enterArea(disco, disco->startX(), disco->startY(), false);
    frames(2);
    EXPECT_EQ(FollowerDance::stCt, Main::ct - 2);
    EXPECT_EQ(talkThrough(), std::vector<std::string>{Disco::dialog[0]});
    EXPECT_FALSE(disco->canLeave());

    walk(platform::KeyboardEvent::UP, [] { return !Main::menus.empty(); });
    // Boudri is gone at once; the flash, then the accusation, the fade and the gnoll.
    EXPECT_EQ(Tile::unpackEvent(disco->getTile(16, 15)), 0);
    const auto talk = talkThrough(2000);
    EXPECT_EQ(talk, std::vector<std::string>(Disco::dialog.begin() + 1, Disco::dialog.end()));
    EXPECT_EQ(Tile::unpackEvent(disco->getTile(16, 15)), disco->firstMiscId() + Disco::GNOLL + 1);
    // The story moves on to stage 7 and the party is back on the map.
    EXPECT_EQ(map::MapPoint::progress & 15, 7);
    EXPECT_TRUE(Main::isMap());
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(QuestPlayTest, TheFarDoorLeadsThroughThreeBoulderRoomsIntoTheDiscoAndThenOutOfTheCave) {
    if (!std::filesystem::exists(test::contentDir() / "data" / "tiles")) {
        GTEST_SKIP() << "the built content cannot be read (make content)";
    }
    platform::Assets::setRoot(test::contentDir());
    Tile::init();
    platform::Assets::resetRoot();
    platform::Random::seed(2);
    auto cave = Location::make<Cave1>(nullptr);
    cave->events = test::makeEvents({2, 3});
    cave->placeMisc(100, 30, Cave1::FAR_DOOR);
    const auto room = [] { return std::dynamic_pointer_cast<BlockPuzzle>(Main::getArea()->area); };

    // The far door: stage 0; the quick menu's way out returns below the door.
    cave->handleMisc(Cave1::FAR_DOOR, nullptr, 100, 30);
    frames(2);
    ASSERT_TRUE(room());
    EXPECT_EQ(room()->ct, 0);
    EXPECT_TRUE(room()->canLeave());
    room()->leave();
    frames(2);
    ASSERT_TRUE(Main::isArea());
    EXPECT_EQ(Main::getArea()->area, cave);
    EXPECT_EQ(test::leaderCell(), std::make_pair(100, 31));

    // Through the door again: the stages follow each other, the last gate opens the disco.
    cave->handleMisc(Cave1::FAR_DOOR, nullptr, 100, 30);
    frames(2);
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(room());
        EXPECT_EQ(room()->ct, stage);
        EXPECT_EQ(cave->ropeX, -1);
        room()->exit(nullptr);
        frames(2);
    }
    ASSERT_TRUE(Main::isArea());
    EXPECT_TRUE(std::dynamic_pointer_cast<Disco>(Main::getArea()->area));
    // Before the disco, the far door became a way out with the next visit below it.
    EXPECT_EQ(Tile::unpackEvent(cave->getTile(100, 30)), cave->firstMiscId() + Cave1::EXIT_DOOR + 1);
    EXPECT_EQ(std::make_pair(cave->ropeX, cave->ropeY), std::make_pair(100, 31));
}

}  // namespace
}  // namespace ysmar::world::quest
