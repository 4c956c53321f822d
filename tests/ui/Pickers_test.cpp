/*
 * Tests three pickers. SelectChoice reports a clicked row through its callback and then closes.
 * SelectLayer lists a layer's options for a race and reports (layer, option) pairs while staying
 * open. LocationInfo lays out a point's name, type and description and enters the point on travel.
 * FakePoint implements LocationInfo::Point with a settable kind and detail and an enter counter
 * with an optional hook. texts collects a window's direct Text children in child order.
 */
#include "ui/UiFixture.h"

#include "model/CustomFollower.h"
#include "model/Ysmar.h"
#include "platform/KeyboardEvent.h"
#include "ui/Button.h"
#include "ui/LocationInfo.h"
#include "ui/SelectChoice.h"
#include "ui/SelectLayer.h"

using ysmar::CustomFollower;
using ysmar::Main;
using ysmar::test::UiTest;
using ysmar::ui::LocationInfo;
using ysmar::ui::SelectChoice;
using ysmar::ui::SelectLayer;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace {

// Gives "Choice 0" to "Choice n-1"; n of 0 gives an empty list.
std::vector<std::string> choices(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        out.push_back("Choice " + std::to_string(i));
    }
    return out;
}

}  // namespace

TEST_F(UiTest, SelectChoiceReportsTheRowAndIgnoresDrags) {
    std::vector<int> got;
    auto list = show(Window::create<SelectChoice>(choices(10), [&](int i) { got.push_back(i); }, "Pick:"));
    frames(4);
    // Ten rows of 26 make 260, taller than the 184 the list may show, so the drag hint is visible.
    EXPECT_EQ(list->winHeight(), 260);
    EXPECT_EQ(list->maxHeight(), 184);
    EXPECT_TRUE(list->dragToScroll()->visible());
    // Close button, moved 8 to the right; the title bar is the second child.
    EXPECT_EQ(list->closeButton()->x(), 136 - 16 + 8);
    EXPECT_EQ(list->getChildAt(1)->y(), -20);

    // A drag of the list that ends over a row chooses nothing.
    double x = list->x() + 20;
    // The middle of the third row: two rows of 26 above it, plus 10.
    double y0 = list->y() + 26 * 2 + 10;
    press(x, y0);
    // Six moves of 6 pixels, one per frame, give a 36-pixel drag. That is more than the 16 a
    // release may move and still count as a click.
    for (int i = 1; i <= 6; ++i) {
        move(x, y0 - 6 * i);
        frames(1);
    }
    release(x, y0 - 36);
    EXPECT_TRUE(got.empty());
    frames(30);  // the glide ends

    // The drag scrolled the content up.
    EXPECT_LT(list->inner()->y(), 0);

    // Closed without a choice: only the dismissal is reported.
    int dismissed = 0;
    list->onDismiss = [&] { ++dismissed; };
    // Releasing Escape closes the list; it reports only onDismiss, never a row.
    host->keyUp(ysmar::platform::KeyboardEvent::ESCAPE, 0);
    frames(8);
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(got.empty());

    // A click on the third row of a fresh list reports 2 and closes the list.
    list = show(Window::create<SelectChoice>(choices(10), [&](int i) { got.push_back(i); }, "Pick:"));
    frames(4);
    // Clicking the third row reports 2, closes the list and plays one click.
    click(x, list->y() + 26 * 2 + 10);
    EXPECT_EQ(got, std::vector<int>{2});
    EXPECT_TRUE(list->isClosing());
    EXPECT_EQ(played("click"), 1);
}

TEST_F(UiTest, SelectLayerOffersTheRaceBottomsAndStaysOpen) {
    // For the race-4 bottoms, 0 comes first, followed by four more options. For race 7 they are 1
    // to 4.
    EXPECT_EQ(SelectLayer::options(CustomFollower::BOTTOM, 4), (std::vector<int>{0, 5, 6, 7, 8}));
    EXPECT_EQ(SelectLayer::options(CustomFollower::BOTTOM, 7), (std::vector<int>{0, 1, 2, 3, 4}));
    auto bottoms = SelectLayer::options(CustomFollower::BOTTOM, 0);
    EXPECT_EQ(bottoms.front(), 0);
    EXPECT_EQ(bottoms[1], 9);
    // Race 0 starts with 0 and jumps to 9, then runs to the last bottom. Races offer exactly one
    // option per layer entry, while hair offers one more.
    EXPECT_EQ(bottoms.back(), static_cast<int>(CustomFollower::layers[CustomFollower::BOTTOM].size()));
    auto races = SelectLayer::options(CustomFollower::RACE, 0);
    EXPECT_EQ(races.size(), CustomFollower::layers[CustomFollower::RACE].size());
    EXPECT_EQ(SelectLayer::options(CustomFollower::HAIR, 0).size(),
              CustomFollower::layers[CustomFollower::HAIR].size() + 1);

    std::vector<std::pair<int, int>> got;
    auto list = show(Window::create<SelectLayer>(
        CustomFollower::BOTTOM, [&](int layer, int option) { got.emplace_back(layer, option); }, 4));
    frames(4);
    // Five options in rows of 38 give 190.
    EXPECT_EQ(list->winHeight(), 5 * 38);
    // (320 - 193) * 0.5 - 43.5 = 63.5 - 43.5 = 20.
    EXPECT_DOUBLE_EQ(list->x(), (320 - 193) * 0.5 - 43.5);
    // Row 0: "None" and no picture.
    auto row0 = std::static_pointer_cast<ysmar::platform::Sprite>(list->inner()->getChildAt(0));
    ASSERT_EQ(row0->numChildren(), 1);
    EXPECT_EQ(std::static_pointer_cast<Text>(row0->getChildAt(0))->length(), 4);
    auto row1 = std::static_pointer_cast<ysmar::platform::Sprite>(list->inner()->getChildAt(1));
    EXPECT_EQ(row1->numChildren(), 2);  // picture and name

    // The third row of {0, 5, 6, 7, 8} is 6. The list is not closed after a choice.
    click(list->x() + 60, list->y() + list->inner()->y() + 38 * 2 + 10);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{CustomFollower::BOTTOM, 6}}));
    EXPECT_FALSE(list->isClosing());
}

namespace {

class FakePoint : public LocationInfo::Point {
public:
    int kind = 1;
    std::optional<std::string> detail;
    // The text holds "$rival", which LocationInfo replaces by the player's gender through
    // rivalName.
    std::string description = "A quiet glade where $rival once trained with a band of wild wolves long ago.";
    int entered = 0;
    std::function<void()> onEnter;
    std::string name() const override { return "Glade"; }
    int type() const override { return kind; }
    std::string desc() const override { return description; }
    std::string typeName() const override { return "Location"; }
    std::string rivalName(int gender) const override { return gender == 1 ? "Ursa" : "Vark"; }
    void drawIcon(ysmar::platform::Sprite&) override {}
    std::optional<std::string> getDetail() const override { return detail; }
    void enter() override {
        ++entered;
        if (onEnter) {
            onEnter();
        }
    }
};

// Skips children that are not Text, such as icons and buttons.
std::vector<std::shared_ptr<Text>> texts(const Window& w) {
    std::vector<std::shared_ptr<Text>> out;
    for (int i = 0; i < w.numChildren(); ++i) {
        if (auto t = std::dynamic_pointer_cast<Text>(w.getChildAt(i))) {
            out.push_back(t);
        }
    }
    return out;
}

}  // namespace

TEST_F(UiTest, LocationInfoLayoutShopsAndTravel) {
    auto point = std::make_shared<FakePoint>();
    auto w = show(Window::create<LocationInfo>(point));
    frames(4);
    auto t = texts(*w);
    // NAME, TYPE, DESCRIPTION: at 35 without a detail line, the description from 48.
    ASSERT_GE(t.size(), 4u);
    // With no detail line, the third text sits at 35 and the description starts at 48.
    EXPECT_EQ(t[2]->y(), 35);
    EXPECT_EQ(t[3]->y(), 48);
    EXPECT_FALSE(w->closeButton());

    // "$rival" by the player's gender.
    auto lines = LocationInfo::layoutDescription("by Ursa and more words here to wrap the line", 48);
    // Lines beside the icon hold 19 characters. "by Ursa and more words" would be 22, so the first
    // line ends at "more".
    EXPECT_EQ(lines[0].text, "by Ursa and more");
    Main::player = std::make_shared<ysmar::Ysmar>(1, 5);
    Main::player->gender = 1;
    auto w2 = Window::create<LocationInfo>(point);
    auto t2 = texts(*w2);
    // With gender 1, the first description line holds exactly the 19 characters of "A quiet glade
    // where".
    EXPECT_EQ(t2[3]->length(), static_cast<int>(std::string("A quiet glade where").size()));
    // Lines beside the icon up to y 74, then below it at x 4 with 27 columns.
    for (const auto& line : LocationInfo::layoutDescription(std::string(100, 'a'), 48)) {
        EXPECT_EQ(line.x, line.y < 76 ? 84 : 4);
        EXPECT_EQ(line.text.size(), line.y < 76 ? 19u : std::min<std::size_t>(27, line.text.size()));
    }
    // w2 was made but not shown through the fixture, so it is taken off the menu stack before w is
    // clicked.
    Main::removeMenu(w2.get());

    // Travel closes before the point is entered.
    bool closingWhenEntered = false;
    // Records whether w had already begun closing when enter ran.
    point->onEnter = [&] { closingWhenEntered = w->isClosing(); };
    // The Travel button sits at (8, 130) in the window; adding 5 lands inside it.
    click(w->x() + 8 + 5, w->y() + 130 + 5);
    EXPECT_EQ(point->entered, 1);
    EXPECT_TRUE(closingWhenEntered);

    // A shop: its close button, no Travel or Close.
    frames(4);
    auto shop = std::make_shared<FakePoint>();
    shop->kind = LocationInfo::SHOP;
    // A shop with a detail line gets a close button and no other buttons.
    shop->detail = "Open";
    auto w3 = show(Window::create<LocationInfo>(shop));
    frames(4);
    EXPECT_TRUE(w3->closeButton());
    auto t3 = texts(*w3);
    EXPECT_EQ(t3[3]->y(), 48);  // DESCRIPTION below the detail line
    for (int i = 0; i < w3->numChildren(); ++i) {
        EXPECT_FALSE(std::dynamic_pointer_cast<ysmar::ui::Button>(w3->getChildAt(i)));
    }
}
