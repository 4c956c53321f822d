/*
 * Renders UI windows with the small test sheets and compares each snapshot with a stored PNG. It
 * covers a framed window holding text in three alignments next to a second, plain window. It also
 * covers a dialogue box caught partway through typing and a two-column choice dialog with one
 * entry turned off.
 */
#include "ui/UiFixture.h"

#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"

using ysmar::Main;
using ysmar::test::matchesGolden;
using ysmar::test::UiTest;
using ysmar::ui::ChoiceDialog;
using ysmar::ui::DialogBox;
using ysmar::ui::Text;
using ysmar::ui::Window;

// Pictures drawn with the small test sheets (the font's glyphs are numbered boxes).

TEST_F(UiTest, GoldenFramedWindowWithText) {
    auto w = show(Window::create<Window>(200, 90, 1, true, 2, true));
    auto title = std::make_shared<Text>(0xFFE981, 20, 200, 1, std::string("Title"));
    w->addChild(title);
    auto line = std::make_shared<Text>(0xFFFFFF, 10, 200, 0, std::string("Plain text, left"));
    line->setY(30);
    w->addChild(line);
    auto right = std::make_shared<Text>(0x66BBFF, 10, 200, 2, std::string("right"));
    right->setY(50);
    w->addChild(right);
    auto solid = show(Window::create<Window>(37, 20, 0, false, 1, false, 0.5));
    frames(4);
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/ui/golden/window.png"));
}

TEST_F(UiTest, GoldenDialogueBoxMidPage) {
    // The codes before and after "red" set that word apart as its own coloured run, and the
    // newline starts a second line.
    std::string text = "The " + std::string(1, '\x02') + "red" + std::string(1, '\x01') +
                       " word, then\na second line typed on";
    auto box = show(Window::create<DialogBox>(text, DialogBox::Handler{}));
    // After four frames of sliding in and twenty of typing, the page is not finished, so canType
    // still holds and the picture shows a partly typed page.
    frames(4 + 20);
    ASSERT_TRUE(box->canType());
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/ui/golden/dialogue.png"));
}

TEST_F(UiTest, GoldenTwoColumnChoiceDialog) {
    std::vector<std::string> labels = {"Items", "Equipment", "Books", "Species", "Save", "Options", "Quit"};
    std::vector<int> icons = {8, 12, 36, 37, -1, 38, 39};
    auto d = show(Window::create<ChoiceDialog>(labels, icons, nullptr,
                                               std::vector<bool>{true, true, false, true, true, true, true}));
    frames(4);
    EXPECT_TRUE(matchesGolden(snapshot(), "tests/ui/golden/choice.png"));
}
