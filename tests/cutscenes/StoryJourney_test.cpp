#include "cutscenes/StoryFixture.h"

#include "cutscenes/Scene2.h"
#include "cutscenes/Scene4.h"
#include "screens/Finders.h"
#include "screens/ItemInfo.h"
#include "screens/ItemList.h"

using namespace ysmar;
using namespace ysmar::test;
using map::MapConfrontation;

namespace {
class StoryJourney : public StoryTest {};
}  // namespace

// From a new game over Amber Isle and one island god to the first letter read: the story
// passes stage 1 only through the letter the beaten god gives.
TEST_F(StoryJourney, FromANewGamePastTheFirstLetter) {
    newStory(0);
    ASSERT_EQ(stage(), 0);
    EXPECT_FALSE(visible(17)) << "the islands beyond Amber Isle wait for it";

    MapConfrontation::amber_isle();
    ASSERT_TRUE(waitForScene<cutscenes::Scene2>());
    playBoxes();
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    ASSERT_TRUE(waitForScene<cutscenes::Scene2>());
    playBoxes();
    ASSERT_EQ(stage(), 1);
    ASSERT_TRUE(visible(17));

    MapConfrontation::tak_pass();
    ASSERT_TRUE(waitForScene<cutscenes::Scene4>());
    playBoxes();
    choose(1);  // "Reject & Fight"
    playBoxes();
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    playBoxes();
    ASSERT_EQ(item(19), 1);
    EXPECT_EQ(fought, (std::vector<std::string>{"Ryga", "Tak"}));
    EXPECT_EQ(stage(), 1);

    // The letter read from the item list of the in-game menu: its row, then "Use".
    const auto clickOn = [this](const platform::DisplayObject& o, double dx = 16, double dy = 16) {
        const auto at = o.localToGlobal(platform::Point(dx, dy));
        host->mouseDown(at.x, at.y);
        frames(1);
        host->mouseUp(at.x, at.y);
        frames(1);
    };
    Main::instance->selectMenu(2);
    frames(24);
    auto items = std::dynamic_pointer_cast<ui::ItemList>(Main::menus.empty() ? nullptr : Main::menus.back());
    ASSERT_TRUE(items);
    auto row = test::findText(*items->inner(), "Item19");
    ASSERT_TRUE(row);
    clickOn(*row->parent(), 16, 16);
    frames(24);
    auto info = std::dynamic_pointer_cast<ui::ItemInfo>(Main::menus.empty() ? nullptr : Main::menus.back());
    ASSERT_TRUE(info);
    auto use = test::findButton(*info, "Use");
    ASSERT_TRUE(use);
    clickOn(*use, 20, 8);
    EXPECT_EQ(item(19), 0);
    EXPECT_EQ(stage(), 2);
    auto letter = playBoxes();
    ASSERT_FALSE(letter.empty()) << "the letter is shown";
    EXPECT_TRUE(visible(19) && visible(20) && visible(21)) << "the places of stage 2 show";
}
