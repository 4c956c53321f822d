#include "shell/FrameSprite.h"
#include "shell/ShellFixture.h"
#include "ui/Window.h"

#include <cmath>
#include <memory>

using ysmar::Main;
using ysmar::test::ShellTest;

namespace {

// A plain modal window that refuses to close `refusals` times.
class TestWindow : public ysmar::test::CountingWindow {
public:
    explicit TestWindow(int refusals = 0) : CountingWindow(100, 50, 1, false, true, refusals) {}
};

// A view whose own frame step replaces it, as a fight's end or a scene's continuation does,
// and then goes on with its own state. The step notes whether the view was still alive
// right after the replacement.
class SelfReplacingView : public ysmar::FrameSprite {
public:
    SelfReplacingView(std::shared_ptr<ysmar::platform::DisplayObject> next, bool& aliveAfterReplacing)
        : next_(std::move(next)), aliveAfterReplacing_(&aliveAfterReplacing) {}
    int steps = 0;

protected:
    void enter_frame(ysmar::platform::Event&) override {
        // What the step needs after the replacement is read first: the view may be gone.
        const std::weak_ptr<ysmar::platform::DisplayObject> self = weak_from_this();
        bool* alive = aliveAfterReplacing_;
        Main::instance->setView(next_, false);
        *alive = !self.expired();
        ++steps;  // its own state, after the replacement
    }

private:
    std::shared_ptr<ysmar::platform::DisplayObject> next_;
    bool* aliveAfterReplacing_;
};

}  // namespace

TEST_F(ShellTest, ScalingFitsTheLogicalScreenInStepsOfAThirtySecond) {
    struct Case {
        int w, h;
        double scale, x, y;
    };
    const Case cases[] = {
        {640, 448, 2, 0, 0},
        {1000, 448, 2, 180, 0},
        {700, 600, 2.1875, std::floor((700 - 320 * 2.1875) / 2 + 0.5),
         std::floor((600 - 224 * 2.1875) / 2 + 0.5)},
        {320, 224, 1, -0.5, -0.5},
    };
    startMain();
    for (const auto& c : cases) {
        host->resize(c.w, c.h);
        const auto& inner = Main::instance->inner;
        EXPECT_EQ(Main::scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(inner->scaleX(), c.scale);
        EXPECT_EQ(inner->x(), c.x) << c.w << "x" << c.h;
        EXPECT_EQ(inner->y(), c.y) << c.w << "x" << c.h;
    }
    // 1000 by 448: a black bar of 180 pixels on each side, nothing above or below.
    host->resize(1000, 448);
    auto bars = Main::instance->top->getBounds(Main::instance->top.get());
    EXPECT_EQ(bars.x, 0);
    EXPECT_EQ(bars.width, 1000);
    EXPECT_TRUE(Main::instance->top->hitTestPoint(10, 200));
    EXPECT_TRUE(Main::instance->top->hitTestPoint(990, 200));
    EXPECT_FALSE(Main::instance->top->hitTestPoint(500, 200));
}

TEST_F(ShellTest, TwoOpenMenuLaterInOneFrameShowOnlyTheSecond) {
    startMain();
    auto first = ysmar::ui::Window::create<TestWindow>();
    auto second = ysmar::ui::Window::create<TestWindow>();
    Main::openMenuLater(first);
    Main::openMenuLater(second);
    EXPECT_EQ(first->asked, 1);
    ASSERT_EQ(Main::menus.size(), 1u);
    EXPECT_EQ(Main::menus[0], second);
    EXPECT_FALSE(second->parent());  // never attached within the same frame
    frames(1);
    EXPECT_EQ(second->parent(), Main::instance->inner);
    EXPECT_FALSE(first->parent());
}

TEST_F(ShellTest, SetViewDropsWindowsWithoutAskingThem) {
    startMain();
    auto window = ysmar::ui::Window::create<TestWindow>();
    Main::openMenuLater(window);
    frames(1);
    auto view = std::make_shared<ysmar::platform::Sprite>();
    Main::instance->setView(view, false);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(window->asked, 0);
    EXPECT_EQ(window->closed, 0);
    EXPECT_FALSE(window->parent());
    EXPECT_EQ(Main::instance->getView(), view);
}

TEST_F(ShellTest, AViewReplacedFromItsOwnStepLivesUntilTheNextFrame) {
    startMain();
    auto next = std::make_shared<ysmar::platform::Sprite>();
    bool aliveAfterReplacing = false;
    std::weak_ptr<SelfReplacingView> old;
    {
        // Its own allocation, not make_shared's: the weak pointers then keep only the control
        // block, and the sanitizer sees a touch of the view once it is freed.
        std::shared_ptr<SelfReplacingView> view(new SelfReplacingView(next, aliveAfterReplacing));
        old = view;
        Main::instance->setView(view, false);  // the screen owns it alone from here on
    }
    frames(1);  // its step replaces it
    EXPECT_EQ(Main::instance->getView(), next);
    EXPECT_TRUE(aliveAfterReplacing) << "the view was freed inside its own step";
    ASSERT_FALSE(old.expired()) << "the replaced view is kept until the next frame";
    EXPECT_EQ(old.lock()->steps, 1);
    EXPECT_FALSE(old.lock()->stage());
    frames(1);
    EXPECT_TRUE(old.expired()) << "the next frame releases it";
}

TEST_F(ShellTest, CloseAllPagesThroughRefusalsAndGivesUpOnAWindowThatNeverCloses) {
    startMain();
    auto paged = ysmar::ui::Window::create<TestWindow>(3);
    EXPECT_EQ(Main::menus.size(), 1u);
    Main::closeAll();
    EXPECT_EQ(paged->asked, 4);  // three refusals, then it agrees
    EXPECT_TRUE(Main::menus.empty());

    auto stubborn = ysmar::ui::Window::create<TestWindow>(1 << 30);
    Main::pause(nullptr);  // a busy marker beneath it
    Main::closeAll();      // must end
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_GT(stubborn->asked, 1);
}

TEST_F(ShellTest, CloseToStopsAtTheMatchingWindowOrAnEmptyStackAndSkipsBusyMarkers) {
    startMain();
    class Marker : public TestWindow {};
    auto bottom = ysmar::ui::Window::create<Marker>();
    auto above = ysmar::ui::Window::create<TestWindow>();
    Main::pause(nullptr);
    auto topWindow = ysmar::ui::Window::create<TestWindow>();
    Main::closeTo<Marker>();
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(topWindow->asked, 1);
    EXPECT_EQ(above->asked, 1);
    EXPECT_EQ(bottom->asked, 1);

    ysmar::ui::Window::create<TestWindow>();
    Main::closeTo<Marker>();  // no Marker at all: stops when the stack is empty
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(ShellTest, FrameFortyEightFadesToTheTitleOnce) {
    startMain();
    frames(47);
    EXPECT_EQ(Main::ct, 47);
    auto splashView = Main::instance->getView();
    frames(1 + 12);  // the fade's darkest frame switches
    auto title = Main::instance->getView();
    ASSERT_TRUE(title);
    EXPECT_NE(title, splashView);
    frames(100);
    EXPECT_EQ(Main::instance->getView(), title);
    auto ct = Main::instance->inner->colorTransform();
    EXPECT_EQ(ct.redMultiplier, 1);
}
