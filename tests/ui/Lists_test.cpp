#include "ui/UiFixture.h"

#include "ui/ScrollList.h"
#include "ui/SlideList.h"

#include <cmath>

using ysmar::Main;
using ysmar::test::UiTest;
using ysmar::ui::ScrollList;
using ysmar::ui::SlideList;
using ysmar::ui::Window;

namespace {

constexpr int LEFT = 37;
constexpr int RIGHT = 39;

// A list whose rows count the releases that are clicks.
class Rows : public ScrollList {
public:
    using ScrollList::ScrollList;
    int clicks = 0;

protected:
    void mouse_up(ysmar::platform::MouseEvent& e) override {
        if (!isMoving() && !isPaused()) {
            ++clicks;
        }
        ScrollList::mouse_up(e);
    }
};

class Pages : public SlideList {
public:
    Pages(int maxCur, int hidden) : SlideList(200, 100, 0), maxCur_(maxCur), hidden_(hidden) {}
    int getMaxCur() const override { return maxCur_; }
    bool canViewCur() const override { return cur() != hidden_; }
    void loadCur(ysmar::platform::Sprite&) override { loaded.push_back(cur()); }
    std::vector<int> loaded;

private:
    int maxCur_;
    int hidden_;
};

}  // namespace

TEST_F(UiTest, ScrollListRangeRestingPlaceAndHint) {
    auto tall = show(Window::create<ScrollList>(200, 300));
    frames(4);
    EXPECT_EQ(tall->y(), 20);
    EXPECT_TRUE(tall->dragToScroll()->visible());
    auto low = show(Window::create<ScrollList>(200, 100));
    frames(4);
    EXPECT_EQ(low->y(), 62);
    EXPECT_FALSE(low->dragToScroll()->visible());
    // A list that is not modal stays where its creator put it.
    auto placed = show(Window::create<ScrollList>(100, 100, false, true, false));
    frames(4);
    EXPECT_EQ(placed->y(), 216);
}

TEST_F(UiTest, ScrollListGlidesAfterADragAndStaysInRange) {
    auto list = show(Window::create<Rows>(200, 300));
    frames(4);  // content from y 20 to 320 on screen; rows hold x 60 to 260
    press(100, 150);
    move(100, 140);
    EXPECT_EQ(list->velocity(), -10);
    release(100, 140);
    // The glide: floor(v) per frame, v *= 0.75, stopping below 1.
    std::vector<double> expected;
    double v = -10, y = 0, moved = 0;
    while (std::abs(v) >= 1) {
        moved += std::abs(v);
        y = std::min(0.0, std::max(-116.0, std::floor(v) + y));
        expected.push_back(y);
        v *= 0.75;
    }
    ASSERT_EQ(expected[0], -10);
    ASSERT_EQ(expected[1], -18);
    for (double e : expected) {
        frames(1);
        EXPECT_EQ(list->inner()->y(), e);
    }
    frames(1);
    EXPECT_EQ(list->velocity(), 0);
    EXPECT_DOUBLE_EQ(list->moved(), moved);

    // A long drag stops at the end of the range.
    press(100, 150);
    move(100, 50);
    release(100, 50);
    frames(20);
    EXPECT_EQ(list->inner()->y(), -116);
}

TEST_F(UiTest, AReleaseIsAClickUntilTheDragHasMovedMoreThanSixteen) {
    struct Case {
        int dy;
        bool click;
    };
    // A pointer movement of d pixels adds up to about 4 d to `moved` while it glides out.
    for (Case c : {Case{4, true}, Case{5, false}}) {
        auto list = show(Window::create<Rows>(200, 300));
        frames(4);
        press(100, 100);
        move(100, 100 + c.dy);
        frames(12);
        release(100, 100 + c.dy);
        EXPECT_EQ(list->clicks, c.click ? 1 : 0) << c.dy;
        EXPECT_FALSE(list->isClosing());
        list->beginClose();
        frames(4);
    }
}

TEST_F(UiTest, ScrollListClosesOnlyOnAClickOutside) {
    auto list = show(Window::create<Rows>(200, 100));
    frames(4);  // content (60, 62) to (260, 162)
    // Pressed inside, dragged far and released outside: neither a click nor a close.
    press(100, 100);
    move(100, 80);
    frames(10);
    move(300, 10);
    release(300, 10);
    EXPECT_FALSE(list->isClosing());
    // Pressed outside, released over the content: stays.
    press(10, 10);
    release(100, 100);
    EXPECT_FALSE(list->isClosing());
    // Pressed and released outside, wherever the pointer went between: closes.
    press(10, 10);
    move(100, 100);
    move(300, 200);
    release(300, 200);
    EXPECT_TRUE(list->isClosing());
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(UiTest, SlideListPagesByArrowsKeysAndDrags) {
    auto pages = show(Window::create<Pages>(2, 1));
    frames(4);  // panel (60, 62) to (260, 162)
    EXPECT_EQ(pages->loaded, std::vector<int>{0});
    // The right arrow: page 1 is hidden, so page 2.
    click(260 + 5, 62 + 50);
    EXPECT_EQ(played("click"), 1);
    EXPECT_EQ(pages->cur(), 2);
    EXPECT_TRUE(pages->isMoving());
    frames(8);
    EXPECT_FALSE(pages->isMoving());
    EXPECT_EQ(pages->slide()->x(), 0);
    // The right arrow key wraps to page 0.
    host->keyDown(RIGHT, 0);
    frames(1);
    host->keyUp(RIGHT, 0);
    EXPECT_EQ(pages->cur(), 0);
    frames(8);
    // A drag of 17 px to the right slides to the previous page from x 17.
    press(100, 100);
    move(117, 100);
    EXPECT_EQ(pages->cur(), 2);
    EXPECT_EQ(pages->slide()->x(), 17);
    release(117, 100);
    frames(7);
    EXPECT_EQ(pages->slide()->x(), 297);
    frames(1);
    EXPECT_FALSE(pages->isMoving());
    EXPECT_EQ(pages->slide()->x(), 0);
    EXPECT_EQ(pages->loaded, (std::vector<int>{0, 2, 0, 2}));
    // The left key goes back.
    host->keyDown(LEFT, 0);
    frames(1);
    host->keyUp(LEFT, 0);
    EXPECT_EQ(pages->cur(), 0);
}

TEST_F(UiTest, ASinglePageSnapsBack) {
    auto single = show(Window::create<Pages>(0, -1));
    frames(4);
    press(100, 100);
    move(120, 100);
    EXPECT_EQ(single->slide()->x(), 0);
    EXPECT_FALSE(single->isMoving());
    release(120, 100);
    click(265, 112);
    EXPECT_EQ(single->cur(), 0);
    EXPECT_FALSE(single->isMoving());
}
