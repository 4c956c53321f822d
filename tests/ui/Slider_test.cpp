#include "ui/UiFixture.h"

#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

using ysmar::Main;
using ysmar::platform::MouseEvent;
using ysmar::test::UiTest;
using ysmar::ui::Slider;
using ysmar::ui::Window;

namespace {

// A slider over 0..10 the way the game's sliders map the pointer: value from the pointer
// less the grab offset, thumb placed from the value.
class TenSlider : public Slider {
public:
    using Slider::Slider;
    void drag(MouseEvent& e) override {
        ++drags;
        auto p = globalToLocal({e.stageX, e.stageY});
        double x = p.x - offX;
        value = std::clamp(static_cast<int>(std::lround(x / WIDTH * 10)), 0, 10);
        thumb->setX(value * WIDTH / 10.0);
    }
    int value = 0;
    int drags = 0;
};

}  // namespace

TEST_F(UiTest, SliderPressOnTheThumbStartsOneDragThatEndsOnAnyRelease) {
    auto s = Slider::create<TenSlider>(200);
    show(s);
    EXPECT_EQ(s->x(), 7);
    EXPECT_EQ(s->y(), 172);
    ASSERT_EQ(s->numChildren(), 2);
    EXPECT_EQ(s->getChildAt(0), s->bar);
    EXPECT_EQ(s->getChildAt(1), s->thumb);
    EXPECT_EQ(s->thumb->y(), -4);

    // The thumb sits at 0: press 3 pixels right of its origin, drag, release far away.
    press(7 + 3, 172 + 2);
    EXPECT_EQ(played("click"), 1);  // begin_drag once; the body's move_slider saw a drag under way
    EXPECT_DOUBLE_EQ(s->offX, 3);
    EXPECT_EQ(s->drags, 0);
    move(7 + 3 + 100, 150);
    EXPECT_EQ(s->value, 5);
    EXPECT_DOUBLE_EQ(s->thumb->x(), 100);
    release(300, 10);  // outside the slider
    EXPECT_FALSE(s->isDragging());
    int drags = s->drags;
    move(7 + 20, 172);
    EXPECT_EQ(s->drags, drags);  // no more following
    EXPECT_EQ(played("click"), 1);
}

TEST_F(UiTest, SliderPressOnTheBarJumpsTheThumbThere) {
    auto s = Slider::create<TenSlider>(200);
    show(s);
    press(7 + 160, 172 + 3);  // on the bar, away from the thumb
    EXPECT_EQ(s->value, 8);
    EXPECT_DOUBLE_EQ(s->thumb->x(), 160);
    EXPECT_EQ(s->offX, 0);
    EXPECT_EQ(played("click"), 1);
    move(7 + 40, 172);
    EXPECT_EQ(s->value, 2);
    release(7 + 40, 172);
    EXPECT_FALSE(s->isDragging());
}

TEST_F(UiTest, SliderPauseRules) {
    // Without a window of its own: any open window disables it.
    auto free = show(Slider::create<TenSlider>(200));
    auto w = show(Window::create<Window>(100, 40, 0));
    press(7 + 160, 172 + 3);
    EXPECT_EQ(free->drags, 0);
    EXPECT_FALSE(free->isDragging());
    EXPECT_EQ(played("click"), 0);
    release(7 + 160, 172 + 3);
    Main::removeMenu(w.get());
    EXPECT_FALSE(free->isPaused());

    // With a window: only while that window is on top.
    auto owner = Window::create<Window>(300, 60, 2);
    auto bound = Slider::create<TenSlider>(200, owner);
    EXPECT_FALSE(bound->isPaused());
    auto other = Window::create<Window>(100, 40, 0);
    EXPECT_TRUE(bound->isPaused());
    Main::removeMenu(other.get());
    Main::removeMenu(owner.get());
    EXPECT_TRUE(bound->isPaused());  // an empty stack: its window is not on top
}
