#include "ui/UiFixture.h"

#include "platform/EventDispatcher.h"
#include "ui/Spinner.h"

using ysmar::Main;
using ysmar::test::UiTest;
using ysmar::ui::Spinner;
using ysmar::ui::Window;

namespace {

// Presses an arrow of a spinner placed at (0, 0) of the logical screen.
constexpr double kArrowX = 72 + 5;
constexpr double kUpY = 4 + 5;
constexpr double kDownY = 30 + 5;

}  // namespace

TEST_F(UiTest, SpinnerStepsOnceThenRepeatsEveryFrameUntilRelease) {
    auto s = show(Spinner::create(0, 30, 5));
    std::vector<int> seen;
    s->onChange = [&](Spinner& sp) { seen.push_back(sp.getValue()); };
    EXPECT_EQ(s->text->length(), 1);
    press(kArrowX, kUpY);
    EXPECT_EQ(s->getValue(), 6);  // at once
    EXPECT_EQ(played("click"), 1);
    frames(9);
    EXPECT_EQ(s->getValue(), 6);  // the wait
    frames(1);
    EXPECT_EQ(s->getValue(), 7);  // the tenth frame after the press
    frames(30);
    EXPECT_EQ(s->getValue(), 30);  // one a frame, stopping at the top exactly
    release(200, 200);             // anywhere
    EXPECT_EQ(s->wait, 0);
    EXPECT_EQ(seen.size(), 25u);
    EXPECT_EQ(seen.back(), 30);

    // At the top: a click, nothing else.
    seen.clear();
    press(kArrowX, kUpY);
    frames(20);
    release(kArrowX, kUpY);
    EXPECT_EQ(s->getValue(), 30);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(played("click"), 2);

    // Down steps once per press.
    click(kArrowX, kDownY);
    EXPECT_EQ(s->getValue(), 29);
}

TEST_F(UiTest, SpinnerValuesOutsideTheRangeAndListenerCount) {
    auto s = Spinner::create(0, 10, 3);
    s->setValue(15);  // shown as given
    EXPECT_EQ(s->text->length(), 2);
    s->valUp();
    EXPECT_EQ(s->getValue(), 15);  // not towards the range
    s->valDown();
    EXPECT_EQ(s->getValue(), 14);
    s->setValue(-2);
    s->valDown();
    EXPECT_EQ(s->getValue(), -2);
    s->valUp();
    EXPECT_EQ(s->getValue(), -1);
    s->_setMax(-5);
    EXPECT_EQ(s->getValue(), -1);  // not clamped

    // On and off the stage twice: one frame listener.
    auto before = ysmar::platform::EventDispatcher::enterFrameListenerCount();
    show(s);
    Main::instance->inner->removeChild(s);
    show(s);
    EXPECT_EQ(ysmar::platform::EventDispatcher::enterFrameListenerCount(), before + 1);
    s->_setMax(10);
    s->setValue(0);
    press(kArrowX, kUpY);
    frames(10);
    EXPECT_EQ(s->getValue(), 2);  // one step at the press, one on the tenth frame: not doubled
    release(0, 0);
}
