/*
 * Checks the choice, confirmation and button windows through the UiTest fixture. Each test creates
 * a window, shows it, waits four frames for it to slide in, then clicks at window-relative points
 * and checks the callback, the closing state and the click sound. ChoiceDialog is checked for its
 * one- and two-column layout and for reporting its result. ConfirmWindow is checked so that only
 * Yes calls back. Button is checked so that it acts only when its window is on top of Main::menus.
 */
#include "platform/KeyboardEvent.h"
#include "ui/UiFixture.h"

#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"

using ysmar::Main;
using ysmar::platform::KeyboardEvent;
using ysmar::test::UiTest;
using ysmar::ui::Button;
using ysmar::ui::ChoiceDialog;
using ysmar::ui::ConfirmWindow;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace {

// Builds n labels of eight characters each, "Choice 0" to "Choice n-1", for any count up to 10.
std::vector<std::string> labels(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        out.push_back("Choice " + std::to_string(i));
    }
    return out;
}

}  // namespace

TEST_F(UiTest, ChoiceDialogLayoutInOneAndTwoColumns) {
    // Five choices take one column of five rows; six take two columns of three rows each.
    EXPECT_EQ(ChoiceDialog::getHeight(labels(5)), 5);
    EXPECT_EQ(ChoiceDialog::getHeight(labels(6)), 3);
    EXPECT_EQ(ChoiceDialog::getWidth(labels(6)), 16);
    // Seven choices with icon 8 each: three go down the left column and three down the right. The
    // seventh sits alone, centred at x 56, in a fourth row, so the height is 4 × 32 = 128.
    auto seven = Window::create<ChoiceDialog>(labels(7), std::vector<int>(7, 8), nullptr, std::nullopt);
    EXPECT_EQ(seven->winHeight(), 128);
    EXPECT_EQ(seven->winWidth(), 16 * 10 + 64);
    // Children: the close button, then label and icon per choice.
    ASSERT_EQ(seven->numChildren(), 1 + 14);
    auto icon = [&](int i) { return seven->getChildAt(2 + 2 * i); };
    auto label = [&](int i) { return seven->getChildAt(1 + 2 * i); };
    EXPECT_EQ(icon(2)->x(), 8);  // 16 by 16 icons sit centred in their cell
    EXPECT_EQ(icon(2)->y(), 64 + 8);
    EXPECT_EQ(icon(3)->x(), 112 + 8);
    EXPECT_EQ(icon(5)->y(), 64 + 8);
    EXPECT_EQ(icon(6)->x(), 56 + 8);
    EXPECT_EQ(icon(6)->y(), 96 + 8);
    EXPECT_EQ(label(6)->x(), 56 + 32);
    EXPECT_EQ(label(0)->y(), 11);

    // A 30-character label with its blank at 20: two lines, the width counts 20.
    std::string longLabel = std::string(20, 'a') + " " + std::string(9, 'b');
    // The label breaks at its blank, so only the longer, 20-character part counts toward the
    // width.
    EXPECT_EQ(ChoiceDialog::getWidth({longLabel}), 20);
    auto two = Window::create<ChoiceDialog>(std::vector<std::string>{longLabel}, std::vector<int>{-1},
                                            nullptr, std::nullopt);
    // The second line is a child of the first Text, so its y of 12 is relative to the first line.
    auto first = std::static_pointer_cast<Text>(two->getChildAt(1));
    EXPECT_EQ(first->length(), 20);
    EXPECT_EQ(first->y(), 5);
    ASSERT_EQ(first->numChildren(), 1);
    auto second = std::static_pointer_cast<Text>(first->getChildAt(0));
    EXPECT_EQ(second->length(), 9);
    EXPECT_EQ(second->y(), 12);
}

TEST_F(UiTest, ChoiceDialogReportsOnceTheChoiceOrMinusOne) {
    std::vector<int> got;
    auto dialog = show(Window::create<ChoiceDialog>(
        labels(3), std::vector<int>{36, 37, 38}, [&](int i) { got.push_back(i); },
        std::vector<bool>{true, false, true}));
    frames(4);  // 3 rows of 32: the panel is at x 38, y 64
    double x0 = dialog->x(), y0 = dialog->y();
    // Rows are 32 high, so y0 + 48 falls on choice 1, which the enabled list turns off.
    click(x0 + 40, y0 + 32 + 16);  // the disabled choice: ignored
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(dialog->isClosing());
    click(x0 + 10, y0 + 64 + 10);  // the icon of choice 2
    EXPECT_EQ(got, std::vector<int>{2});
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(played("click"), 1);
    frames(4);
    // A choice reports at the click, and the slide-out must not report it a second time.
    EXPECT_EQ(got, std::vector<int>{2});  // not again at the end of the slide

    // Dismissed by a click outside or by Escape: -1 once the slide-out has finished.
    for (int how = 0; how < 2; ++how) {
        got.clear();
        auto d = show(Window::create<ChoiceDialog>(
            labels(2), std::vector<int>{36, 37}, [&](int i) { got.push_back(i); }, std::nullopt));
        frames(4);
        if (how == 0) {
            click(5, 5);
        } else {
            host->keyUp(KeyboardEvent::ESCAPE, 0);
        }
        EXPECT_TRUE(d->isClosing());
        EXPECT_TRUE(got.empty());
        frames(4);
        // A dismissal reports only after the four-frame slide-out, never at the moment it starts.
        EXPECT_EQ(got, std::vector<int>{-1}) << how;
    }
}

TEST_F(UiTest, ConfirmWindowCallsBackOnlyOnYes) {
    std::string question = "Overwrite the save in this slot?";
    EXPECT_EQ(ConfirmWindow::lineCount(question), 2);
    int yes = 0;
    auto confirm = show(Window::create<ConfirmWindow>(question, [&] { ++yes; }));
    EXPECT_EQ(confirm->winHeight(), 66);
    frames(4);
    // The Yes and No buttons are the last two children, in that order.
    auto yesButton = confirm->getChildAt(confirm->numChildren() - 2);
    auto noButton = confirm->getChildAt(confirm->numChildren() - 1);
    EXPECT_EQ(yesButton->y(), 40);
    EXPECT_EQ(noButton->x(), 224);
    click(confirm->x() + 230, confirm->y() + 45);  // No
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(confirm->isClosing());

    auto again = show(Window::create<ConfirmWindow>("Sure?", [&] { ++yes; }));
    frames(4);
    click(again->x() + 15, again->y() + 14 + 12 + 5);  // Yes
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(again->isClosing());
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(UiTest, AButtonActsOnlyForTheTopWindow) {
    int pressed = 0;
    auto button = Button::create("Yes", [&] { ++pressed; });
    auto lower = Window::create<Window>(200, 100, 1);
    lower->addChild(button);
    auto upper = Window::create<Window>(200, 100, 1);
    show(upper);
    // Drawn order and the menu stack differ here: lower is drawn above, but upper stays top of
    // Main::menus, so the button ignores the click.
    show(lower);  // drawn above, but covered on the stack
    frames(4);
    click(lower->x() + 10, lower->y() + 10);
    EXPECT_EQ(pressed, 0);
    Main::removeMenu(upper.get());
    click(lower->x() + 10, lower->y() + 10);
    EXPECT_EQ(pressed, 1);
    // "Yes" on a wide button: the label from 14 to 44 of a panel 66 wide from -4.
    EXPECT_EQ(button->label()->x(), 14);
    // Three characters of 10 pixels starting at 14 end at 44.
    EXPECT_EQ(button->label()->length() * 10 + 14, 44);
}
