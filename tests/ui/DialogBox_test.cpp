#include "ui/UiFixture.h"

#include "platform/WebPage.h"
#include "ui/DialogBox.h"

using ysmar::Main;
using ysmar::test::UiTest;
using ysmar::ui::DialogBox;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace {

std::string codes(std::initializer_list<int> list) {
    std::string s;
    for (int c : list) {
        s.push_back(static_cast<char>(c));
    }
    return s;
}

std::shared_ptr<Text> run(const DialogBox& box, int line, int index) {
    return std::static_pointer_cast<Text>(box.lineSprite(line)->getChildAt(index));
}

}  // namespace

class DialogTest : public UiTest {
protected:
    std::shared_ptr<DialogBox> open(const std::string& text, DialogBox::Handler h = {}, bool modal = true,
                                    int cols = 30, int lines = 4) {
        auto box = show(Window::create<DialogBox>(text, std::move(h), modal, 0, cols, lines));
        frames(4);  // slid in; typing starts with the next frame
        return box;
    }
    // A click as a player makes it: held over one frame, released, one more frame.
    void advance() {
        press(5, 200);
        frames(1);
        release(5, 200);
        frames(1);
    }
};

TEST_F(DialogTest, TypesOneStepPerFrameAndAColourCodeStartsANewRun) {
    auto box = open("Found a " + codes({4}) + "Sword");
    EXPECT_EQ(box->cur(), 1);  // the first character is typed when the text is set
    frames(7);
    EXPECT_EQ(box->cur(), 8);
    ASSERT_EQ(box->lineSprite(0)->numChildren(), 1);
    EXPECT_EQ(run(*box, 0, 0)->length(), 8);
    frames(1);  // the colour code goes with the character after it
    EXPECT_EQ(box->cur(), 10);
    ASSERT_EQ(box->lineSprite(0)->numChildren(), 2);
    auto green = run(*box, 0, 1);
    EXPECT_EQ(green->x(), 80);
    EXPECT_DOUBLE_EQ(green->colorTransform().greenMultiplier, 0xE0 / 255.0);
    EXPECT_DOUBLE_EQ(green->colorTransform().redMultiplier, 0x60 / 255.0);
    frames(4);
    EXPECT_EQ(box->cur(), 14);
    EXPECT_EQ(green->length(), 5);
    EXPECT_FALSE(box->canType());
    // The arrow first shows eight frames after the page is done, then blinks every eight.
    frames(7);
    EXPECT_FALSE(box->arrow()->visible());
    frames(1);
    EXPECT_TRUE(box->arrow()->visible());
    EXPECT_EQ(box->arrow()->x(), -box->x());
    frames(8);
    EXPECT_FALSE(box->arrow()->visible());
}

TEST_F(DialogTest, PausesAndInstantRuns) {
    int p = 197;  // five frames
    auto box = open(codes({'.', p, '.', p, '.'}));
    const std::vector<std::pair<int, int>> timeline = {{1, 2}, {5, 2}, {1, 3}, {1, 4}, {5, 4}, {1, 5}};
    for (auto [n, cur] : timeline) {
        frames(n);
        EXPECT_EQ(box->cur(), cur);
    }

    // 192, two blanks, code 5, 192: all in the step that sets the text.
    auto instant = open(codes({192, ' ', ' ', 5, 192, 'x'}));
    EXPECT_EQ(instant->cur(), 5);
    EXPECT_EQ(instant->col(), 0xFFE981u);
}

TEST_F(DialogTest, ALinkOpensTheWebPage) {
    std::vector<std::string> opened;
    ysmar::platform::WebPage::setLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto box = open("Site\n" + codes({253}) + "x");
    frames(6);
    EXPECT_FALSE(box->canType());
    click(15, 12);  // on "Site" (the box sits at (10, 8))
    ysmar::platform::WebPage::setLauncher({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], DialogBox::WEB_PAGE);
    EXPECT_EQ(played("click"), 1);
    EXPECT_FALSE(box->isClosing());
}

TEST_F(DialogTest, PagesThroughAListAndClosesAfterTheLastPage) {
    int ended = 0;
    auto box = open("one", DialogBox::list({"two", "three"}, [&](DialogBox&) {
                        ++ended;
                        return true;
                    }));
    frames(2);
    EXPECT_FALSE(box->canType());
    advance();
    EXPECT_EQ(box->text(), "two");
    EXPECT_FALSE(box->isClosing());
    EXPECT_EQ(Main::menus.size(), 1u);
    frames(3);
    advance();
    EXPECT_EQ(box->text(), "three");
    frames(5);
    EXPECT_EQ(ended, 0);
    advance();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(box->isClosing());
    EXPECT_TRUE(Main::menus.empty());
    frames(4);
    EXPECT_FALSE(box->parent());
    EXPECT_EQ(ended, 1);  // one-shot: the slide-out does not ask again

    // No pages and no end handler: the first advance closes.
    auto single = open("ok", DialogBox::list({}, {}));
    frames(2);
    advance();
    EXPECT_TRUE(single->isClosing());
}

TEST_F(DialogTest, CloseAllPagesThroughEveryRemainingPage) {
    std::vector<std::string> seen;
    auto box = open("p1", DialogBox::list({"p2", "p3"}, [&](DialogBox& b) {
                        seen.push_back(b.text());
                        return true;
                    }));
    Main::closeAll();
    EXPECT_EQ(box->text(), "p3");
    EXPECT_EQ(seen, std::vector<std::string>{"p3"});
    EXPECT_TRUE(box->isClosing());
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(DialogTest, HeldInputTypesThreeTimesFasterAndAdvancesAFullPageAfterFourFrames) {
    auto box = open("abcdefghij");
    press(5, 200);
    frames(1);
    EXPECT_EQ(box->esc(), 5);
    EXPECT_EQ(box->cur(), 4);
    frames(2);
    EXPECT_EQ(box->cur(), 10);
    frames(4);
    EXPECT_EQ(box->esc(), 1);
    EXPECT_FALSE(box->isClosing());
    frames(1);
    EXPECT_TRUE(box->isClosing());
    release(5, 200);
}

TEST_F(DialogTest, AClickShowsTheRestOfThePagePassingOverTheEndCode) {
    auto ends = open("ab" + codes({254}));
    frames(1);
    EXPECT_FALSE(ends->isClosing());
    frames(1);  // typing reaches the end code
    EXPECT_TRUE(ends->isClosing());

    auto box = open("hello world" + codes({254}));
    click(5, 200);
    EXPECT_EQ(box->cur(), static_cast<int>(box->text().size()));
    EXPECT_EQ(box->esc(), 0);
    frames(3);
    EXPECT_FALSE(box->isClosing());  // waits for one more click
    advance();
    EXPECT_TRUE(box->isClosing());
}

TEST_F(DialogTest, ABoxThatIsNotModalIgnoresInput) {
    auto box = open("abcdef", {}, false);
    EXPECT_TRUE(Main::menus.empty());
    press(5, 200);
    frames(2);
    EXPECT_EQ(box->esc(), 0);
    EXPECT_EQ(box->cur(), 3);
    release(5, 200);
    EXPECT_EQ(box->cur(), 3);
    frames(10);
    EXPECT_FALSE(box->isClosing());
    box->close();
    EXPECT_TRUE(box->isClosing());
}

TEST_F(DialogTest, TypingStopsAtTheEndOfTheTextAndAtTheLastLine) {
    // An unpaired 192 runs to the end of the text and stops there.
    auto unpaired = open(codes({'a', 192, 'b', 'c'}));
    frames(1);
    EXPECT_EQ(unpaired->cur(), 4);
    EXPECT_FALSE(unpaired->canType());
    // Codes at the very end of an instant run.
    auto trailing = open(codes({192, 'a', 2, 7, 1}));
    EXPECT_EQ(trailing->cur(), 5);

    // An instant run longer than the box fills its two lines and types no further.
    std::string many(1, static_cast<char>(192));
    many += std::string(23, 'x');
    many.push_back(static_cast<char>(192));
    auto small = open(many, {}, true, 5, 2);
    int children = small->numChildren();
    EXPECT_EQ(small->line(), 2);
    EXPECT_EQ(small->cur(), 11);
    EXPECT_EQ(run(*small, 0, 0)->length(), 5);
    EXPECT_EQ(run(*small, 1, 0)->length(), 5);
    frames(3);
    EXPECT_EQ(small->numChildren(), children);
    EXPECT_EQ(small->cur(), 11);
}

TEST(DialogBoxLines, BreakLines) {
    struct Case {
        std::string text;
        int width, maxLines;
        std::string out;
        int count;
    };
    const Case cases[] = {
        {std::string(31, 'w'), 30, 10000, std::string(30, 'w') + "\nw", 2},  // a long word is cut
        {"a b c", 3, 10000, "a b\nc", 2},
        {"hello world foo", 11, 10000, "hello world\nfoo", 2},
        {"ab\ncd efgh", 5, 10000, "ab\ncd\nefgh", 3},
        {"aaa bbb ccc", 3, 2, "aaa\nbbb\n", 2},
        {"abc ", 3, 10000, "abc\n", 1},
        {"short", 30, 10000, "short", 1},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(DialogBox::breakLines(out, c.text, c.width, 0, c.maxLines), c.count) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
}
