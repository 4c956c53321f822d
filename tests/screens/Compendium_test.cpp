/*
 * Tests the compendium screen that entry 5 of the in-game menu opens: its row numbering and count,
 * which rows open a species page, that drags scroll instead of opening, and a golden image. SetUp
 * gives a player, appends one designed species after the built-in ones, and marks species as known
 * or unknown so rows differ. Each test drives the host's mouse, advances frames, then checks the
 * top of Main::menus.
 */
#include "screens/ScreenHelpers.h"

#include "model/Follower.h"
#include "screens/FollowerTypeInfo.h"
#include "screens/FollowerTypeList.h"

using ysmar::FollowerType;
using ysmar::Main;
using ysmar::test::SceneTest;
using ysmar::ui::FollowerTypeInfo;
using ysmar::ui::FollowerTypeList;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace sh = ysmar::test::screens;

class CompendiumTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Main::player = std::make_shared<ysmar::Ysmar>(1, 5);
        // A designed species after the built-in ones.
        FollowerType::list.push_back(ysmar::test::customSpecies("Mine", FollowerType::TOTAL));
        // known_follower is indexed by species id: 0 and 2 are known, 1 is not; resizing to 132
        // and setting index 131 covers the designed species, which the test expects at id 131.
        Main::known_follower = {1, 0, 2};
        Main::own_follower = {3};
        Main::known_follower.resize(132, 0);
        Main::known_follower[131] = 1;
    }

    // The row text that begins with a number ("129:").
    static std::shared_ptr<Text> row(const FollowerTypeList& list, const std::string& start) {
        for (int i = 0; i < list.inner()->numChildren(); ++i) {
            auto t = std::dynamic_pointer_cast<Text>(list.inner()->getChildAt(i));
            if (t && glyphsOf(*t).rfind(start, 0) == 0) {
                return t;
            }
        }
        return nullptr;
    }

    std::shared_ptr<FollowerTypeList> openFromMenu() {
        // The frames let the menu open; the result is null when no menu is open or the top one is
        // not a FollowerTypeList.
        Main::instance->selectMenu(5);
        frames(10);
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<FollowerTypeList>(Main::menus.back());
    }
};

TEST_F(CompendiumTest, RowsAreNumberedWithoutTheSummonedKinds) {
    auto list = openFromMenu();
    ASSERT_TRUE(list) << "entry 5 of the in-game menu opens the compendium";
    // 128 built-in rows plus the designed one, so the height is 129 * 16 + 2 = 2066; the designed
    // id 131 takes row 129, so ids 128 to 130 have no rows.
    EXPECT_EQ(FollowerTypeList::rowCount(), 129);
    EXPECT_EQ(list->winHeight(), 129 * 16 + 2);
    const auto all = sh::texts(*list->inner());
    EXPECT_TRUE(sh::has(all, "001:Knight"));
    EXPECT_TRUE(sh::has(all, "OWN03"));
    EXPECT_TRUE(sh::has(all, "002:???"));
    EXPECT_TRUE(sh::has(all, "003:Angel"));
    EXPECT_TRUE(sh::has(all, "OWN00")) << "met but not owned";
    EXPECT_TRUE(sh::has(all, "128:???")) << "species 127, the last built-in one";
    EXPECT_TRUE(sh::has(all, "129:Mine")) << "the first designed species, id 131";
    EXPECT_FALSE(sh::has(all, "130:???"));
    // Without designed species the list has 128 rows.
    FollowerType::list.pop_back();
    // Removing the designed species drops the count back to the built-in rows.
    EXPECT_EQ(FollowerTypeList::rowCount(), 128);
}

TEST_F(CompendiumTest, KnownRowsOpenTheirPageAndDragsScroll) {
    auto list = openFromMenu();
    ASSERT_TRUE(list);
    auto unknown = row(*list, "002:");
    auto at = unknown->localToGlobal({20, 4});
    host->mouseDown(at.x, at.y);
    host->mouseUp(at.x, at.y);
    frames(4);
    EXPECT_EQ(Main::menus.back(), list) << "an unknown species opens nothing";

    // A drag that starts on a known row scrolls the list and opens nothing.
    auto angel = row(*list, "003:");
    at = angel->localToGlobal({20, 4});
    host->mouseDown(at.x, at.y);
    // Moves the pointer 60 pixels up in six steps with a frame each, so the press counts as a drag
    // rather than a click.
    for (int i = 1; i <= 6; ++i) {
        host->mouseMove(at.x, at.y - 10 * i);
        frames(1);
    }
    host->mouseUp(at.x, at.y - 60);
    frames(6);
    EXPECT_EQ(Main::menus.back(), list);
    EXPECT_LT(list->inner()->y(), 0) << "the list has scrolled";

    // A plain click on a known row, anywhere along it, opens the species page over the list.
    at = angel->localToGlobal({240, 4});
    host->mouseDown(at.x, at.y);
    host->mouseUp(at.x, at.y);
    frames(2);
    auto page = std::dynamic_pointer_cast<FollowerTypeInfo>(Main::menus.back());
    ASSERT_TRUE(page);
    // 2 is the species id behind row "003:".
    EXPECT_EQ(page->cur(), 2);
    EXPECT_EQ(Main::menus.size(), 2u) << "the compendium stays open below";
}

TEST_F(CompendiumTest, GoldenCompendium) {
    auto list = openFromMenu();
    ASSERT_TRUE(list);
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/compendium.png"));
}
