// The reserve picker: one card per reserve, a pick hands the follower over once and closes the
// picker; fallen reserves cannot be picked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "screens/_SelectReserves/SelectFollower.h"
#include "screens/SelectReserves.h"
#include "shell/ShellFixture.h"
#include "support/Flick.h"

using namespace ysmar;

namespace {

// Starts the whole shell with fullscreen off, installs the game's input on the stage, sets
// Main::ct and runs 24 frames before the test tables are installed.
class Picker : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        store->set("fullscreen", false);
        startMain();
        Main::installInput(*host->stage());
        Main::ct = 1000;
        frames(24);
        test::installTables();
    }

    // The picker is added straight to the inner view and given 12 frames to appear. The callback
    // also records whether the window stack was already empty, which shows the picker had left it
    // before reporting.
    std::shared_ptr<ui::SelectReserves> open(const std::vector<std::shared_ptr<Follower>>& reserves) {
        auto picker = ui::Window::create<ui::SelectReserves>(reserves, [this](const std::shared_ptr<Follower>& f) {
            picked.push_back(f);
            leavingWhenPicked = Main::menus.empty();
        });
        Main::instance->inner->addChild(picker);
        frames(12);
        return picker;
    }

    // The cards of the picker, in order.
    static std::vector<std::shared_ptr<ui::_SelectReserves::SelectFollower>> cards(const ui::SelectReserves& picker) {
        // The cards sit one level down, inside sprite children of the picker, and are collected in
        // drawing order.
        std::vector<std::shared_ptr<ui::_SelectReserves::SelectFollower>> out;
        for (const auto& part : picker.children()) {
            if (auto row = std::dynamic_pointer_cast<platform::Sprite>(part)) {
                for (const auto& c : row->children()) {
                    if (auto card = std::dynamic_pointer_cast<ui::_SelectReserves::SelectFollower>(c)) {
                        out.push_back(card);
                    }
                }
            }
        }
        return out;
    }

    // There is no waitForInput and no frame after the release, so a pick must already be reported
    // by the time this returns.
    void clickOn(const platform::DisplayObject& card) {
        const auto at = card.localToGlobal({16, 16});
        host->mouseDown(at.x, at.y);
        frames(1);
        host->mouseUp(at.x, at.y);
    }

    std::vector<std::shared_ptr<Follower>> picked;
    bool leavingWhenPicked = false;
};

// Reserves have no owner and 10 maximum HP. An hp of 0 makes a fallen reserve.
std::shared_ptr<Follower> reserve(double hp) {
    auto f = std::make_shared<Follower>(nullptr, FollowerType::list[test::KNIGHT], 0);
    f->max_hp = 10;
    f->hp = hp;
    return f;
}

TEST_F(Picker, OneCardPerReserveAndAPickCallsBackOnceWhileLeaving) {
    auto fallen = reserve(0);
    auto fit = reserve(7);
    auto picker = open({fallen, fit, reserve(3)});
    EXPECT_EQ(picker->winWidth(), 206);
    EXPECT_EQ(picker->winHeight(), 65);
    const auto row = cards(*picker);
    ASSERT_EQ(row.size(), 3u);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Cards stand 32 apart starting from x 7, so the third is at 71.
        EXPECT_EQ(row[i]->x(), 7 + 32.0 * static_cast<double>(i));
        EXPECT_EQ(row[i]->y(), 20);
    }
    clickOn(*row[0]);
    // The fallen reserve's card picks nothing, and the picker stays the only open menu.
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(Main::menus.size(), 1u);
    clickOn(*row[1]);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], fit);
    EXPECT_TRUE(leavingWhenPicked);
    // A click on another card after the pick must not report a second time.
    clickOn(*row[2]);
    frames(20);
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_EQ(picker->parent(), nullptr);
}

// With nothing to pick, only the close button acts, and closing reports no follower.
TEST_F(Picker, WithoutReservesOnlyTheTitleAndThePanel) {
    auto picker = open({});
    EXPECT_TRUE(cards(*picker).empty());
    ASSERT_NE(picker->closeButton(), nullptr);
    const auto at = picker->closeButton()->localToGlobal({8, 8});
    host->mouseDown(at.x, at.y);
    frames(1);
    host->mouseUp(at.x, at.y);
    frames(20);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(picker->parent(), nullptr);
    EXPECT_TRUE(picked.empty());
}

// A double click, or two releases in one frame: one pick. The picker leaves the window stack
// at the first, so being modal no longer guards it.
TEST_F(Picker, ADoubleClickPicksOnce) {
    for (int gap : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << "frames between the clicks: " << gap);
        picked.clear();
        auto fit = reserve(7);
        auto picker = open({fit, reserve(5)});
        const auto at = cards(*picker)[0]->localToGlobal({16, 16});
        host->mouseDown(at.x, at.y);
        host->mouseUp(at.x, at.y);
        frames(gap);
        host->mouseDown(at.x, at.y);
        host->mouseUp(at.x, at.y);
        // The extra release puts two releases into one frame.
        host->mouseUp(at.x, at.y);
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_EQ(picked[0], fit);
        frames(20);
        EXPECT_EQ(picker->parent(), nullptr);
    }
}

// Pressed on one card and flicked onto another: the card under the release is picked, as
// after a slow drag.
TEST_F(Picker, AFlickPicksTheCardUnderTheRelease) {
    // Each flick setting is prepared on the host and given one frame before a fresh picker opens.
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        frames(1);
        picked.clear();
        auto first = reserve(7);
        auto third = reserve(4);
        auto picker = open({first, reserve(5), third});
        const auto row = cards(*picker);
        const auto inner = Main::instance->inner;
        // Both points are converted into the inner view's coordinates, the space in which
        // test::flick is given them.
        const auto from = inner->globalToLocal(row[0]->localToGlobal({16, 16}));
        const auto to = inner->globalToLocal(row[2]->localToGlobal({16, 16}));
        test::flick(*host, f, from, to, 20);
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_EQ(picked[0], third);
        frames(20);
    }
}

}  // namespace
