/*
 * Drives the starter chooser through its paging, its choice, its guard against clicks and Escape
 * that arrive while it slides in, its skills link and a golden snapshot. The fixture queues the
 * window with openMenuLater and runs frames so it reaches the screen. It records each species id
 * the callback reports in chosen. It clicks through the host's mouse, with waitForInput first so
 * the input guard lets the press through.
 */
#include "cutscenes/SceneFixture.h"

#include "screens/SelectFollower.h"
#include "screens/ShowTypeSkills.h"
#include "ui/Button.h"
#include "ui/ConfirmWindow.h"

using ysmar::FollowerType;
using ysmar::Main;
using ysmar::test::SceneTest;
using ysmar::ui::SelectFollower;
using ysmar::ui::Window;

class StarterChooser : public SceneTest {
protected:
    std::shared_ptr<SelectFollower> open(int alignment) {
        // The callback appends each reported species id, so the tests can check both its value and
        // that it came only once.
        auto w = Window::create<SelectFollower>(alignment, [this](int id) { chosen.push_back(id); });
        Main::openMenuLater(w);
        frames(6);
        return w;
    }
    std::shared_ptr<ysmar::ui::Button> chooseButton(const SelectFollower& w) {
        // The page shown is the slide's first child. Scanning its children from the last finds the
        // last button on the page, which the tests use as the choose button.
        auto page = std::static_pointer_cast<ysmar::platform::Sprite>(w.slide()->getChildAt(0));
        for (int i = page->numChildren() - 1; i >= 0; --i) {
            if (auto b = std::dynamic_pointer_cast<ysmar::ui::Button>(page->getChildAt(i))) {
                return b;
            }
        }
        return nullptr;
    }
    void clickOn(const ysmar::platform::DisplayObject& o, double x, double y) {
        waitForInput();
        auto p = o.localToGlobal({x, y});
        host->mouseDown(p.x, p.y);
        frames(1);
        host->mouseUp(p.x, p.y);
        frames(1);
    }
    std::vector<int> chosen;
};

TEST_F(StarterChooser, EachAlignmentPagesThroughItsThreeSpeciesOnly) {
    struct Case {
        int alignment;
        std::vector<int> pages;
    };
    // Each alignment's three species are paged in a ring: alignment 0 shows 3, 4 and 5, then 3
    // again.
    for (const Case& c : {Case{0, {3, 4, 5, 3}}, Case{1, {6, 7, 8, 6}}, Case{2, {0, 1, 2, 0}}}) {
        auto w = open(c.alignment);
        std::vector<int> seen = {w->cur()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(w->next());
            frames(10);
            seen.push_back(w->cur());
        }
        EXPECT_EQ(seen, c.pages);
        // After three steps it is back on the first page, so one step back lands on the third, for
        // example 5 for alignment 0.
        EXPECT_TRUE(w->prev());
        EXPECT_EQ(w->cur(), c.pages[2]) << "back from the first: the third";
        // The view is replaced by an empty sprite before the next case opens its own chooser.
        Main::instance->setView(std::make_shared<ysmar::platform::Sprite>(), false);
        frames(2);
    }
}

TEST_F(StarterChooser, ChoosingClosesTheWindowAndReportsTheSpeciesOnce) {
    auto w = open(1);
    // One step from species 6 shows species 7, which the click must report.
    w->next();
    frames(10);
    auto button = chooseButton(*w);
    ASSERT_TRUE(button);
    clickOn(*button, 10, 10);
    EXPECT_EQ(chosen, std::vector<int>{7});
    EXPECT_TRUE(w->isClosing());
    EXPECT_TRUE(Main::menus.empty());
    // The same button clicked again, once the window is closing, must add no second id.
    clickOn(*button, 10, 10);
    EXPECT_EQ(chosen.size(), 1u);
}

// The second click of the double click that pages the opening's last box: pressed while the
// chooser slides in, released once it stands over its "Choose" button. It chooses nothing; a
// click once the chooser has stood long enough to be read chooses.
TEST_F(StarterChooser, AClickPressedWhileItSlidesInChoosesNothing) {
    // Counts the releases that landed on the button, so the final check shows that choosing
    // nothing was not caused by missing it.
    int releasedOnButton = 0;
    for (int pressAt = 0; pressAt < 4; ++pressAt) {
        SCOPED_TRACE(::testing::Message() << "pressed " << pressAt << " frames after it came");
        chosen.clear();
        auto w = Window::create<SelectFollower>(1, [this](int id) { chosen.push_back(id); });
        Main::openMenuLater(w);
        // Waits at most four frames for the queued window to be put on the screen.
        for (int i = 0; i < 4 && !w->parent(); ++i) {
            frames(1);
        }
        frames(pressAt);
        ASSERT_FALSE(w->atRest());
        // Where the button's middle will stand once the window rests.
        auto button = chooseButton(*w);
        ASSERT_TRUE(button);
        const auto local = w->globalToLocal(button->localToGlobal({10, 10}));
        // The press goes where the button's middle will stand when the window rests at restY, not
        // where it stands now, so the release meets the button once the window has stopped.
        const auto at = w->parent()->localToGlobal({w->x() + local.x, w->restY() + local.y});
        host->mouseDown(at.x, at.y);
        for (int i = 0; i < 8 && !w->atRest(); ++i) {
            frames(1);
        }
        ASSERT_TRUE(w->atRest());
        releasedOnButton += button->hitTestPoint(at.x, at.y, true) ? 1 : 0;
        host->mouseUp(at.x, at.y);
        frames(2);
        EXPECT_TRUE(chosen.empty());
        EXPECT_FALSE(w->isClosing());
        // A click after the window rests chooses species 6, the first page of alignment 1.
        clickOn(*button, 10, 10);
        EXPECT_EQ(chosen, std::vector<int>{6});
        // Lets the window slide out before the next press time is tried.
        frames(10);
    }
    EXPECT_EQ(releasedOnButton, 4) << "every release met the button";
}

TEST_F(StarterChooser, AClickOutsideDoesNothingAndEscapeAsksBeforeQuitting) {
    auto w = open(2);
    // The point (2, 2) lies outside the chooser.
    click(2, 2);
    frames(2);
    EXPECT_FALSE(w->isClosing());
    escape();
    frames(2);
    auto confirm = std::dynamic_pointer_cast<ysmar::ui::ConfirmWindow>(Main::menus.back());
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(w->isClosing());
    escape();  // "No"
    frames(6);
    EXPECT_EQ(Main::menus.back(), w);
    // Page 0 is alignment 2's first species, so answering No left the page unchanged.
    EXPECT_EQ(w->cur(), 0);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(StarterChooser, EscapeBeforeTheChooserShowsDoesNothingAndAsksOnceItHasBeenSeen) {
    // Escape in the very frame the chooser is queued, before it has reached the screen: the click
    // guard holds the key back, and the game's Escape, even with no guard, leaves a window that is
    // not on the screen.
    auto w = Window::create<SelectFollower>(1, [this](int id) { chosen.push_back(id); });
    Main::openMenuLater(w);
    const auto escapeNow = [this] {
        host->keyDown(ysmar::platform::KeyboardEvent::ESCAPE, 0);
        host->keyUp(ysmar::platform::KeyboardEvent::ESCAPE, 0);
    };
    // The first Escape passes through the stage's input gate. The second is sent with the gate
    // removed and then restored, so both paths are tried in the same frame.
    escapeNow();
    const auto guard = host->stage()->inputGate();
    host->stage()->setInputGate(nullptr);
    escapeNow();
    host->stage()->setInputGate(guard);
    frames(2);
    ASSERT_FALSE(Main::menus.empty());
    EXPECT_EQ(Main::menus.back(), w) << "no question over a chooser nobody has seen";
    EXPECT_FALSE(w->isClosing());
    EXPECT_NE(w->parent(), nullptr) << "the chooser is on the screen";

    escape();
    frames(2);
    auto confirm = std::dynamic_pointer_cast<ysmar::ui::ConfirmWindow>(Main::menus.back());
    ASSERT_TRUE(confirm);
    escape();  // "No"
    frames(10);
    ASSERT_FALSE(Main::menus.empty());
    EXPECT_EQ(Main::menus.back(), w);
    EXPECT_FALSE(w->isClosing());
    w->next();
    frames(10);
    auto button = chooseButton(*w);
    ASSERT_TRUE(button);
    clickOn(*button, 10, 10);
    EXPECT_EQ(chosen, std::vector<int>{7});
}

TEST_F(StarterChooser, TheSkillsLinkShowsTwoSkillsWhateverThePlayerHasSeen) {
    // All ten species are marked 3 in known_follower, yet the skills window must still show two
    // unknown entries.
    Main::known_follower = std::vector<int>(10, 3);
    auto w = open(0);
    auto link = w->links().skills;
    ASSERT_TRUE(link);
    // The link is clicked 100 units into its line.
    clickOn(*link, 100, 5);
    auto skills = std::dynamic_pointer_cast<ysmar::ui::ShowTypeSkills>(Main::menus.back());
    ASSERT_TRUE(skills);
    int unknown = 0;
    for (int i = 0; i < skills->numChildren(); ++i) {
        auto t = std::dynamic_pointer_cast<ysmar::ui::Text>(skills->getChildAt(i));
        // The count takes only texts that are seven glyphs long and start with 'U'.
        if (t && t->length() == 7 && t->charAt(0) == 'U') {
            ++unknown;
        }
    }
    EXPECT_EQ(unknown, 2);
}

TEST_F(StarterChooser, GoldenStarterChooser) {
    open(2);
    waitForInput();  // its button shows inactive until then
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/starter_chooser.png"));
}
