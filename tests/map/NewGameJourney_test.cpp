// A whole game by clicks and keys, headless: a new game from the title through the opening
// scene and the starter onto the map, into a real region by its icon and "Travel", a walk
// and a won fight there, back to the map, a new save slot from the in-game menu, the title,
// and that slot and the autosave loaded again from "Load Game".
#include "map/JourneySteps.h"
#include "ui/TitleFixture.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "map/MapLocation.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "saves/LoadGame.h"
#include "saves/SaveGame.h"
#include "screens/SelectFollower.h"
#include "ui/ConfirmWindow.h"
#include "ui/EnterName.h"
#include "ui/SelectAlignment.h"
#include "world/Location.h"
#include "world/Tile.h"

using namespace ysmar;
using namespace ysmar::test;
using platform::KeyboardEvent;

namespace {

class NewGameJourneyTest : public TitleTest {
protected:
    void escape() {
        host->keyUp(KeyboardEvent::ESCAPE, 0);
        frames(1);
    }
    // Entry i of the in-game menu, opened by Escape.
    void menuEntry(int i) {
        escape();
        auto menu = waitFor<ui::ChoiceDialog>();
        ASSERT_TRUE(menu);
        choose(*menu, i);
    }
    // Row i of a slot list.
    void clickRow(const ui::ScrollList& list, int i) {
        auto row = list.inner()->getChildAt(i);
        ASSERT_TRUE(row);
        clickOn(*row, 40, 20);
    }
    // The arrow key held until the leader has walked `steps` cells right or a fight starts.
    void walkRight(int steps) {
        const int to = leaderCell().first + steps;
        host->keyDown(KeyboardEvent::RIGHT, 0);
        for (int i = 0; i < 200 && leaderCell().first < to && !BattleRenderer::current(); ++i) {
            frames(1);
        }
        host->keyUp(KeyboardEvent::RIGHT, 0);
        frames(8);
    }
};

}  // namespace

TEST_F(NewGameJourneyTest, FromTheTitleThroughARegionToASavedGameAndBack) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    platform::Random::seed(23);  // the scene, the region, the fight and its rewards

    // The title's "New Game": a name typed, Neutral by the arrow key, the opening scene.
    auto title = toTitle();
    ASSERT_TRUE(title);
    choose(*title->menu(), 0);
    auto name = waitFor<ui::EnterName>();
    ASSERT_TRUE(name);
    for (char c : std::string("Ona")) {
        host->keyDown(0, c);
    }
    clickAt(*name, 8 + 5, 119 + 5);  // Ok
    auto alignment = waitFor<ui::SelectAlignment>();
    ASSERT_TRUE(alignment);
    host->keyDown(KeyboardEvent::LEFT, 0);
    frames(1);
    host->keyUp(KeyboardEvent::LEFT, 0);
    frames(10);
    ASSERT_EQ(alignment->cur(), 1);
    clickAt(*alignment, 8 + 5, 144 + 5);  // Select
    ASSERT_TRUE(waitForScene());
    frames(16);
    EXPECT_FALSE(playBoxes().empty());

    // The starter chooser's own pick, then the rival's challenge over the map.
    auto starter = waitFor<ui::SelectFollower>();
    ASSERT_TRUE(starter);
    clickAt(*starter, 8 + 10, 180 + 10);  // "Choose ..."
    frames(45);
    EXPECT_FALSE(playBoxes().empty());
    frames(10);
    ASSERT_TRUE(Main::isMap());
    ASSERT_TRUE(Main::menus.empty());
    ASSERT_EQ(Main::player->name, "Ona");
    ASSERT_EQ(Main::player_team.size(), 1u);

    // A player who has seen every hint: the battle tutorial would wait for taps on its bubbles.
    Main::SHOW_HELP = 13;
    // The starter alone may lose to the region's group: four more of its kind join, at the
    // god's own level (a follower above it runs from the fight).
    for (int i = 0; i < 4; ++i) {
        auto more = std::make_shared<Follower>(Main::player, Main::player_team[0]->type, Main::player->level);
        Main::player_team.push_back(more);
        Main::ownFollower(*more);
    }

    // The first start point of Neutral, a real region, by its icon and "Travel".
    auto view = Main::getMap();
    ASSERT_TRUE(view);
    auto place = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::list.at(4));
    ASSERT_TRUE(place);
    ASSERT_TRUE(place->isVisible());
    auto icon = iconOf(*view, place);
    ASSERT_TRUE(icon);
    clickOn(*icon, 2, 0);
    auto info = infoOnTop();
    ASSERT_TRUE(info);
    frames(12);
    auto travel = travelButton(*info);
    ASSERT_TRUE(travel);
    clickOn(*travel, 10, 8);
    frames(30);
    ASSERT_TRUE(Main::getArea()) << "the party is in the region";
    ASSERT_TRUE(place->area);
    EXPECT_EQ(Main::getArea()->area, place->area);
    EXPECT_TRUE(std::dynamic_pointer_cast<world::Location>(place->area)) << "a region of the real generators";
    for (int i = 0; i < 100 && !(walkerOnScreen() && walkerOnScreen()->stage() && Main::menus.empty()); ++i) {
        if (!Main::menus.empty()) {
            escape();  // a hint of the first visit
        }
        frames(1);
    }

    // The region lays out its own cells and groups at random: a lane of the floor the party
    // stands on, with an enemy group at its end, is laid by code so that the walk meets it.
    const auto start = leaderCell();
    const int row = start.second;
    const auto& floor = world::Tile::at(world::Tile::unpackLower(place->area->getTile(start.first, start.second)));
    for (int y = row - 2; y <= row + 2; ++y) {
        for (int x = start.first + 1; x < start.first + 12; ++x) {
            place->area->setTile(x, y, floor);
            place->area->placeEvent(x, y, -1);
        }
    }
    ASSERT_TRUE(place->area->placeEnemyGroup(start.first + 6, row, 0));  // members leftwards of x + 6
    walkRight(8);
    ASSERT_TRUE(BattleRenderer::current()) << "bumping the group starts the fight";
    ASSERT_EQ(fightOut([this] { frames(1); }, [this] { escape(); }), Battle::TEAM1_VICTORY);
    ASSERT_TRUE(Main::getArea()) << "back in the region after the fight";
    for (int y = row - 2; y <= row + 2; ++y) {
        for (int x = start.first + 1; x < start.first + 12; ++x) {
            EXPECT_EQ(world::Tile::unpackEvent(place->area->getTile(x, y)), 0) << "the beaten group is gone";
        }
    }

    // "Leave Area" from the in-game menu: the map, and the autosave of the return.
    frames(60);
    while (!Main::menus.empty()) {
        escape();
        frames(5);
    }
    menuEntry(9);
    frames(60);
    ASSERT_TRUE(Main::isMap());
    const Played autosaved = inPlay(place->area);
    ASSERT_FALSE(autosaved.area.empty());

    // Gold earned on the map since (by code: nothing on the map pays by a click), so that
    // the slot and the autosave hold different games.
    Main::gold += 250;

    // "Save" into a new slot.
    menuEntry(6);
    auto save = waitFor<ui::SaveGame>();
    ASSERT_TRUE(save);
    clickRow(*save, save->inner()->numChildren() - 2);  // New Save Slot, above Upload
    auto notice = waitFor<ui::DialogBox>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text(), "Game Successfully Saved!");
    escape();
    frames(12);
    const Played saved = inPlay(place->area);
    EXPECT_EQ(Main::listSaves(), (std::vector<std::string>{"autosave", "save001"}));

    // "End Game", confirmed: the title.
    menuEntry(9);
    auto confirm = waitFor<ui::ConfirmWindow>();
    ASSERT_TRUE(confirm);
    clickOn(*confirm->getChildAt(confirm->numChildren() - 2), 8, 8);
    frames(60);
    EXPECT_FALSE(Main::player);

    // "Load Game": the slot, then the autosave, each from the title.
    for (auto [row, expected] : {std::pair{1, saved}, std::pair{0, autosaved}}) {
        title = toTitle();
        ASSERT_TRUE(title);
        choose(*title->menu(), 1);
        auto load = waitFor<ui::LoadGame>();
        ASSERT_TRUE(load);
        clickRow(*load, row);
        frames(60);
        ASSERT_TRUE(Main::isMap()) << row;
        EXPECT_EQ(inPlay(place->area), expected) << row;
        if (row == 1) {
            menuEntry(9);
            confirm = waitFor<ui::ConfirmWindow>();
            ASSERT_TRUE(confirm);
            clickOn(*confirm->getChildAt(confirm->numChildren() - 2), 8, 8);
            frames(60);
        }
    }
}
