/*
 * Tests the alignment picker, a slide list whose pages each end in a Select button. Pressing
 * Select reports the page index through the callback and closes the window. The fixture opens the
 * picker and waits 4 frames. page returns the slide's first child, the page in view, and
 * pressSelect clicks 5 pixels inside the button at (8, 144). TearDown resets Screens, so a
 * replaced portrait-drawing hook does not reach later tests.
 */
#include "ui/UiFixture.h"

#include "shell/MainMenu.h"
#include "shell/Screens.h"
#include "ui/Button.h"
#include "ui/SelectAlignment.h"

#include <numeric>

using ysmar::Main;
using ysmar::MainMenu;
using ysmar::Screens;
using ysmar::test::matchesGolden;
using ysmar::test::UiTest;
using ysmar::ui::Button;
using ysmar::ui::SelectAlignment;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace {

class SelectAlignmentTest : public UiTest {
protected:
    void TearDown() override {
        Screens::reset();
        UiTest::TearDown();
    }
    std::shared_ptr<SelectAlignment> open() {
        auto w = show(Window::create<SelectAlignment>([this](int a) { got.push_back(a); }));
        frames(4);
        return w;
    }
    static std::shared_ptr<ysmar::platform::Sprite> page(const SelectAlignment& w) {
        return std::static_pointer_cast<ysmar::platform::Sprite>(w.slide()->getChildAt(0));
    }
    void pressSelect(const SelectAlignment& w) { click(w.x() + 8 + 5, w.y() + 144 + 5); }
    std::vector<int> got;
};

}  // namespace

// The picker opens on page 2, so an immediate Select reports 2.
TEST_F(SelectAlignmentTest, OpensOnGoodAndReportsThePageChosen) {
    auto w = open();
    EXPECT_EQ(w->cur(), 2);
    pressSelect(*w);
    EXPECT_EQ(got, std::vector<int>{2});
    EXPECT_TRUE(w->isClosing());

    got.clear();
    frames(4);
    w = open();
    // Each prev slides one page back; 8 frames let the slide finish before the next call.
    w->prev();
    frames(8);
    w->prev();
    frames(8);
    ASSERT_EQ(w->cur(), 0);
    auto button = std::dynamic_pointer_cast<Button>(page(*w)->getChildAt(page(*w)->numChildren() - 1));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label()->length(), 11);  // "Select Evil"
    pressSelect(*w);
    EXPECT_EQ(got, std::vector<int>{0});
    EXPECT_TRUE(w->isClosing());
    EXPECT_TRUE(Main::menus.empty());

    // Dismissed: no alignment, and the dismissal reported.
    got.clear();
    frames(4);
    w = open();
    int dismissed = 0;
    w->onDismiss = [&] { ++dismissed; };
    // A click at (2, 2), outside the window, dismisses it without reporting an alignment.
    click(2, 2);
    frames(4);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(SelectAlignmentTest, PortraitsFollowTheChosenGender) {
    std::vector<int> cells;
    // Records the portrait cell each drawn page asks for.
    Screens::drawYsmarCropped = [&](ysmar::platform::Graphics&, double, double, int cell) { cells.push_back(cell); };
    for (int gender : {0, 1}) {
        cells.clear();
        MainMenu::player_gender = gender;
        auto w = open();
        w->prev();
        frames(8);
        w->prev();
        frames(8);
        // Pages 2, 1 and 0 draw cells 3g+2, 3g+1 and 3g. For example, gender 1 gives 5, 4, 3.
        EXPECT_EQ(cells, (std::vector<int>{3 * gender + 2, 3 * gender + 1, 3 * gender})) << gender;
        w->beginClose();
        frames(4);
    }
}

TEST_F(SelectAlignmentTest, DescriptionsBreakBesideAndBelowThePortrait) {
    for (int p = 0; p < 3; ++p) {
        MainMenu::player_gender = 0;
        auto w = Window::create<SelectAlignment>([](int) {});
        // The window is never shown; initCur builds the page for p directly.
        w->initCur(p);  // the last page is refilled for p
        auto pg = page(*w);
        std::vector<std::shared_ptr<Text>> lines;
        for (int i = 0; i < pg->numChildren(); ++i) {
            auto t = std::dynamic_pointer_cast<Text>(pg->getChildAt(i));
            // Keeps only texts in the description band, from y 19 up to 116.
            if (t && t->y() >= 19 && t->y() < 116) {
                lines.push_back(t);
            }
        }
        // Lines are added again on refill: take the last page-full.
        const std::string& desc = SelectAlignment::ysmar_desc[p];
        int beside = 0;
        int total = 0;
        std::size_t start = lines.size();
        // Walk back to the line at y 19 that begins the last fill.
        for (std::size_t i = lines.size(); i-- > 0;) {
            if (lines[i]->y() == 19 && lines[i]->x() == 84) {
                start = i;
                break;
            }
        }
        ASSERT_LT(start, lines.size()) << p;
        for (std::size_t i = start; i < lines.size(); ++i) {
            const auto& t = lines[i];
            ASSERT_FALSE(t->tileData().empty());
            EXPECT_EQ(t->tileData()[0], 0.5) << "a line starts with a blank";
            if (t->x() == 84) {
                ++beside;
                EXPECT_LE(t->length(), 19);
                // Lines beside the portrait start at x 84 and step down 12 from y 19.
                EXPECT_EQ(t->y(), 19 + 12 * static_cast<double>(i - start));
            } else {
                EXPECT_EQ(t->x(), 4);
                EXPECT_LE(t->length(), 27);
                // Once below the portrait, lines move to x 4, hold up to 27 characters and start
                // at y 81 or lower.
                EXPECT_GE(t->y(), 81);
            }
            total += t->length();
        }
        EXPECT_EQ(beside, 5) << p;
        // Every break dropped exactly one blank.
        EXPECT_EQ(total + static_cast<int>(lines.size() - start) - 1, static_cast<int>(desc.size())) << p;
        w->beginClose();
    }
}

TEST_F(SelectAlignmentTest, FirstPageHasTheTallFrameLikeEveryOther) {
    auto w = open();
    // Height measured in the page's own space; a later page is compared after one next.
    auto first = page(*w)->getBounds(page(*w).get());
    w->next();
    frames(8);
    auto later = page(*w)->getBounds(page(*w).get());
    EXPECT_EQ(first.height, later.height);
    // At least 146 + 31 = 177 pixels high.
    EXPECT_GE(first.height, 146 + 31);
}

TEST_F(SelectAlignmentTest, GoldenAlignmentChoice) {
    // The golden picture shows the gender-1 portraits on the opening page.
    MainMenu::player_gender = 1;
    auto w = open();
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/ui/golden/alignment.png"));
}
