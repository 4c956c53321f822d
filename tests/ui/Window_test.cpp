#include "platform/KeyboardEvent.h"
#include "ui/UiFixture.h"

#include "ui/Window.h"

using ysmar::Main;
using ysmar::platform::KeyboardEvent;
using ysmar::test::UiTest;
using ysmar::ui::Window;

namespace {

using Probe = ysmar::test::CountingWindow;

}  // namespace

TEST_F(UiTest, WindowsSlideInAndOutInFourFrames) {
    struct Case {
        int height, align;
        std::vector<double> in;  // y at construction, then after each frame
    };
    const Case cases[] = {
        {40, 0, {-32, -22, -12, -2, 8, 8}},
        {100, 1, {216, 177.5, 139, 100.5, 62, 62}},
        {50, 2, {216, 203.5, 191, 178.5, 166, 166}},
    };
    for (const auto& c : cases) {
        auto w = show(Window::create<Probe>(100, c.height, c.align));
        EXPECT_EQ(w->x(), 110);
        for (std::size_t i = 0; i < c.in.size(); ++i) {
            EXPECT_EQ(w->y(), c.in[i]) << "height " << c.height << " frame " << i;
            frames(1);
        }
        EXPECT_TRUE(w->handle_frame());
        w->beginClose();
        EXPECT_TRUE(Main::menus.empty());
        EXPECT_EQ(w->asked, 1);
        frames(3);
        EXPECT_EQ(w->closed, 0);
        EXPECT_TRUE(w->parent());
        frames(1);
        EXPECT_EQ(w->closed, 1);
        EXPECT_FALSE(w->parent());
    }
}

TEST_F(UiTest, WindowClosesOnAClickThatBeginsAndEndsOutside) {
    auto w = show(Window::create<Probe>(100, 100, 1));
    frames(4);  // at rest: content from (110, 62) to (210, 162)
    press(150, 100);
    release(300, 200);  // began inside: stays
    press(300, 200);
    release(150, 100);  // ended inside: stays
    EXPECT_FALSE(w->isClosing());
    EXPECT_EQ(Main::menus.size(), 1u);
    click(300, 200);
    EXPECT_TRUE(w->isClosing());
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_FALSE(w->isModal());
}

TEST_F(UiTest, CloseButtonClosesEvenAWindowThatRefusesOutsideClicks) {
    auto w = show(Window::create<Probe>(100, 100, 1, true, false));
    frames(4);
    ASSERT_TRUE(w->closeButton());
    EXPECT_EQ(w->closeButton()->x(), 84);
    EXPECT_EQ(w->closeButton()->y(), -16);
    click(300, 200);
    EXPECT_FALSE(w->isClosing());
    audio->clearEvents();
    click(110 + 84 + 10, 62 - 16 + 10);  // on the button
    EXPECT_TRUE(w->isClosing());
    EXPECT_EQ(played("click"), 1);
}

TEST_F(UiTest, ARefusingWindowStaysAndOnlyTheTopWindowTakesTheMouse) {
    auto refusing = show(Window::create<Probe>(100, 100, 1, false, true, 1));
    frames(4);
    click(5, 5);
    EXPECT_EQ(refusing->asked, 1);
    EXPECT_FALSE(refusing->isClosing());
    EXPECT_FALSE(refusing->isModal());  // the close began, so it left the modal state
    EXPECT_EQ(Main::menus.size(), 1u);  // ... but it did not agree, so it stays on the stack

    Main::menus.clear();
    // The lower entry of the stack is drawn above the top one: it catches the click but
    // does not act on it, and the top one never sees it.
    auto lower = Window::create<Probe>(100, 100, 1);
    auto upper = show(Window::create<Probe>(100, 100, 1));
    show(lower);
    frames(4);
    EXPECT_TRUE(lower->isPaused());
    EXPECT_FALSE(upper->isPaused());
    click(5, 5);
    EXPECT_EQ(lower->asked, 0);
    EXPECT_EQ(upper->asked, 0);
    // A window that is no longer on the stack counts as paused.
    Main::menus.clear();
    EXPECT_TRUE(upper->isPaused());
}

TEST_F(UiTest, EscapeClosesTheTopWindowOnly) {
    auto bottom = show(Window::create<Probe>(100, 100, 1));
    auto top = show(Window::create<Probe>(100, 60, 1));
    frames(4);
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    ASSERT_EQ(Main::menus.size(), 1u);
    EXPECT_EQ(Main::menus[0], bottom);
    EXPECT_TRUE(top->isClosing());
    EXPECT_FALSE(bottom->isClosing());
    frames(4);
    EXPECT_FALSE(top->parent());
    EXPECT_TRUE(bottom->parent());
}

TEST_F(UiTest, ANonModalWindowClosesWithoutBeingAsked) {
    auto w = show(Window::create<Probe>(100, 100, 1));
    Main::menus.clear();
    auto plain = std::make_shared<Window>(100, 40, 0, false, 0);
    plain->setUp();
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_FALSE(plain->isPaused());
    plain->beginClose();
    EXPECT_TRUE(plain->isClosing());
    // frame 0: only the click catcher.
    EXPECT_EQ(plain->graphics().commands().size(), 1u);
    // catcher, panel, border tiles, two remainder fills on each axis (108 = 3 x 26 + 30)
    EXPECT_EQ(w->graphics().commands().size(), 7u);
}
