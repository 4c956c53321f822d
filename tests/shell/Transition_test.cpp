/*
 * Tests the shell's screen transitions once Main has reached the title. Fade darkens Main's inner
 * sprite, calls its function at the darkest frame, then brightens again. Mosaic takes the inner
 * sprite off Main and keeps a view set meanwhile off the stage until it ends. Shake moves a sprite
 * and stops moving it while a menu window is open. red() reads the inner sprite's red multiplier
 * as the fade's brightness.
 */
#include "shell/Fade.h"
#include "shell/Mosaic.h"
#include "shell/Shake.h"
#include "shell/ShellFixture.h"
#include "ui/Window.h"

#include "platform/Random.h"

using ysmar::Main;
using ysmar::test::ShellTest;
using ysmar::transition::Fade;
using ysmar::transition::Mosaic;

class TransitionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        addGameTables();
        addModelTables();
        startMain();
        frames(80);  // past the start-up fade and the switch to the title
    }
    // 1 is full brightness and 0 fully dark; Fade writes this multiplier each frame.
    double red() const { return Main::instance->inner->colorTransform().redMultiplier; }
};

TEST_F(TransitionTest, FadeCallsItsFunctionOnceAtTheDarkestFrame) {
    int calls = 0;
    // Speed 12 darkens by 1/12 a frame: after 11 frames 1/12 is left, the twelfth reaches 0 and
    // calls the function, and twelve more restore 1.
    Fade::start([&] { ++calls; }, 12);
    frames(11);
    EXPECT_NEAR(red(), 1.0 / 12, 1e-12);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(red(), 0);
    frames(12);
    EXPECT_EQ(red(), 1);
    frames(24);
    EXPECT_EQ(calls, 1);
}

TEST_F(TransitionTest, FadeOfSpeedOneSwitchesOnItsFirstFrame) {
    int calls = 0;
    // Speed 1 goes dark and calls in one frame and is bright again on the next.
    Fade::start([&] { ++calls; }, 1);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(red(), 0);
    frames(1);
    EXPECT_EQ(red(), 1);
}

TEST_F(TransitionTest, FadeWithoutAFunctionOnlyBrightens) {
    // With no function the fade starts dark, at 0, and only rises: six of twelve frames give 0.5.
    Fade::start(nullptr, 12);
    EXPECT_EQ(red(), 0);
    frames(6);
    EXPECT_NEAR(red(), 0.5, 1e-12);
    frames(6);
    EXPECT_EQ(red(), 1);
}

TEST_F(TransitionTest, MosaicTakesThirtyNineFramesAndASecondOneIsIgnored) {
    auto inner = Main::instance->inner;
    // The inner sprite leaves Main at once, and a second start returns null while one runs.
    auto mosaic = Mosaic::start();
    ASSERT_TRUE(mosaic);
    EXPECT_FALSE(inner->parent());
    EXPECT_FALSE(Mosaic::start());  // one at a time
    auto view = std::make_shared<ysmar::platform::Sprite>();
    // A view set mid-mosaic stays off the stage until the mosaic ends.
    Main::instance->setView(view, false);
    EXPECT_FALSE(view->stage());
    // The reduced width is 16 after 19 frames, 32 after 20 and 320 after 38. On frame 39 the inner
    // sprite returns at index 0 and the mosaic is removed.
    frames(19);
    EXPECT_EQ(mosaic->reducedWidth(), 16);
    frames(1);
    EXPECT_EQ(mosaic->reducedWidth(), 32);
    frames(18);
    EXPECT_EQ(mosaic->reducedWidth(), 320);
    EXPECT_FALSE(inner->parent());
    frames(1);
    EXPECT_EQ(inner->parent(), Main::instance);
    EXPECT_EQ(Main::instance->getChildIndex(inner), 0);
    EXPECT_TRUE(view->stage());
    EXPECT_FALSE(mosaic->parent());
}

TEST_F(TransitionTest, ShakeEndsAtOnceWithNoTimeAndPausesUnderWindowsWithoutAnEndHandler) {
    ysmar::platform::Random::ScopedSource fixed([] { return 0.25; });  // ct drops by 0.5 a frame
    auto target = std::make_shared<ysmar::platform::Sprite>();
    target->setX(10);
    Main::instance->inner->addChild(target);

    int ended = 0;
    // A shake of no time ends on its first frame, calls the handler and leaves x at 10.
    ysmar::Shake::start(target, 0, 4, [&] { ++ended; });
    frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(target->x(), 10);

    ysmar::Shake::start(target, 2, 4);
    frames(1);
    double moved = target->x();
    EXPECT_NE(moved, 10);
    // While a menu window is open the shake does not advance, even without an end handler.
    auto window = ysmar::ui::Window::create<ysmar::ui::Window>(50, 50, 1);
    frames(5);
    EXPECT_EQ(target->x(), moved);  // frozen mid-shake
    // Once the menus are cleared the shake goes on and, within five frames, ends with x back at
    // 10.
    Main::menus.clear();
    frames(5);
    EXPECT_EQ(target->x(), 10);
}
