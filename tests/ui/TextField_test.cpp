#include "ui/UiFixture.h"

#include "platform/KeyboardEvent.h"
#include "ui/TextField.h"

using ysmar::Main;
using ysmar::platform::KeyboardEvent;
using ysmar::test::UiTest;
using ysmar::ui::TextArea;
using ysmar::ui::TextField;
using ysmar::ui::Window;

namespace {

class TextFieldTest : public UiTest {
protected:
    void type(const std::string& s) {
        for (char c : s) {
            host->keyDown(0, c);
        }
    }
    // A key pressed and released (a second press before the release is the key repeating).
    void key(int code) {
        host->keyDown(code, 0);
        host->keyUp(code, 0);
    }
    // The glyph codes drawn in the field, cursor included, in drawing order.
    static std::vector<int> drawn(const TextField& f) {
        std::vector<int> out;
        for (const auto& cmd : f.inner->graphics().commands()) {
            for (std::size_t i = 2; i < cmd.tiles.size(); i += 3) {
                out.push_back(static_cast<int>(cmd.tiles[i]) + 33);
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(TextFieldTest, OverwriteModeAndTheFirstEdit) {
    auto f = show(TextField::create(12, nullptr, "Tyrus"));
    ASSERT_EQ(TextField::focus(), f);  // the first field on the stage takes the focus
    EXPECT_EQ(f->getCursor(), 5);
    type("B");
    EXPECT_EQ(f->getText(), "B");
    EXPECT_EQ(f->getCursor(), 1);

    f->setText("Tyrus");
    f->first = true;
    key(KeyboardEvent::LEFT);
    type("B");
    EXPECT_EQ(f->getText(), "TyruB");

    // Delete first leaves the whole-text replacement armed.
    f->setText("Tyrus");
    f->first = true;
    key(KeyboardEvent::DELETE);
    EXPECT_TRUE(f->first);
    type("Q");
    EXPECT_EQ(f->getText(), "Q");

    // Full: further characters dropped; Right from 12 wraps, Left from 0 goes to 11.
    type("abcdefghijklmn");
    EXPECT_EQ(f->getText(), "Qabcdefghijk");
    EXPECT_EQ(f->getCursor(), 12);
    key(KeyboardEvent::RIGHT);
    EXPECT_EQ(f->getCursor(), 0);
    key(KeyboardEvent::LEFT);
    EXPECT_EQ(f->getCursor(), 11);

    // Only codes 32 to 126; backspace blanks without shifting.
    f->insert(7);
    f->insert(127);
    f->insert(200);
    EXPECT_EQ(f->getText(), "Qabcdefghijk");
    key(KeyboardEvent::BACKSPACE);  // from 11: blanks cell 10, the k stays
    EXPECT_EQ(f->getText(), "Qabcdefghi k");
    f->moveCursor(-5);
    key(KeyboardEvent::BACKSPACE);
    EXPECT_EQ(f->getText(), "Qabc efghi k");
    EXPECT_EQ(f->getCursor(), 4);
    f->setText("");
    key(KeyboardEvent::BACKSPACE);  // at 0: nothing
    EXPECT_EQ(f->getCursor(), 0);
}

TEST_F(TextFieldTest, GetTextKeepsLeadingAndInnerBlanks) {
    auto f = TextField::create(12, nullptr, "  ab  c");
    EXPECT_EQ(f->getText(), "  ab  c");
    EXPECT_EQ(f->length(), 7);
    f->setText("   ");
    EXPECT_EQ(f->getText(), "");
}

TEST_F(TextFieldTest, SetTextPutsTheCursorAfterTheWholeStringEvenPastTheField) {
    auto f = show(TextField::create(4, nullptr));
    f->first = false;
    f->setText("Tyrus");  // the field shows "Tyru"; the "s" waits in the fifth cell
    EXPECT_EQ(f->getCursor(), 5);
    EXPECT_EQ(f->getText(), "Tyru");
    type("x");  // no cell of the field at the cursor: dropped
    EXPECT_EQ(f->getCursor(), 5);
    key(KeyboardEvent::BACKSPACE);  // the hidden "s"
    key(KeyboardEvent::BACKSPACE);
    EXPECT_EQ(f->getText(), "Tyr");
    EXPECT_EQ(f->getCursor(), 3);
    type("e");
    EXPECT_EQ(f->getText(), "Tyre");
}

TEST_F(TextFieldTest, PasswordDisplay) {
    auto f = show(TextField::create(10, nullptr, "", true, true));
    ASSERT_TRUE(f->hasFocus());
    f->first = false;
    type("abc");
    EXPECT_EQ(drawn(*f), (std::vector<int>{'*', '*', 'c', '_'}));
    key(KeyboardEvent::LEFT);
    key(KeyboardEvent::LEFT);
    EXPECT_EQ(drawn(*f), (std::vector<int>{'a', '*', '*', '_'}));  // the cell before the cursor
    key(KeyboardEvent::LEFT);
    EXPECT_EQ(drawn(*f), (std::vector<int>{'*', '*', '*', '_'}));
    f->destroy(nullptr);  // unfocused: only stars, no cursor
    EXPECT_EQ(drawn(*f), (std::vector<int>{'*', '*', '*'}));
}

TEST_F(TextFieldTest, ClickPlacesTheCursorAndMovesTheFocus) {
    auto w1 = show(Window::create<Window>(200, 40, 0, true, 1));
    auto w2 = show(Window::create<Window>(200, 40, 2, true, 1));
    frames(4);
    auto a = TextField::create(12, nullptr, "abc");
    a->setX(20);
    a->setY(10);
    w1->addChild(a);
    auto b = TextField::create(12, nullptr, "xyz");
    b->setX(20);
    b->setY(10);
    w2->addChild(b);
    EXPECT_EQ(TextField::focus(), a);

    // Keys reach the focused field only while its window is on top: w2 is on top.
    type("Q");
    EXPECT_EQ(a->getText(), "abc");
    Main::removeMenu(w2.get());  // w1 on top now
    type("Q");
    EXPECT_EQ(a->getText(), "Q");
    Main::pause(w2);

    // A click beyond the end puts the cursor at the end of the text, and takes the focus.
    click(w2->x() + 20 + 95, w2->y() + 10 + 5);
    EXPECT_EQ(TextField::focus(), b);
    EXPECT_EQ(b->getCursor(), 3);
    EXPECT_EQ(played("click"), 1);
    click(w2->x() + 20 + 15, w2->y() + 10 + 5);
    EXPECT_EQ(b->getCursor(), 1);
    EXPECT_EQ(played("click"), 1);  // already focused: no sound
    b->first = false;
    type("Z");
    EXPECT_EQ(b->getText(), "xZz");
    EXPECT_EQ(a->getText(), "Q");

    // Escape still closes the top window while a field has the focus.
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    EXPECT_TRUE(w2->isClosing());
}

TEST_F(TextFieldTest, TextAreaRowsAndEnter) {
    auto area = show(TextField::create<TextArea>(7, 16, "hello"));
    ASSERT_TRUE(area->hasFocus());
    EXPECT_FALSE(area->first);
    EXPECT_EQ(area->getCursor(), 5);
    key(KeyboardEvent::ENTER);
    EXPECT_EQ(area->getCursor(), 16);
    key(KeyboardEvent::ENTER);
    EXPECT_EQ(area->getCursor(), 32);
    area->moveCursor(112 - 32 - 10);  // somewhere in the last row
    key(KeyboardEvent::ENTER);
    EXPECT_EQ(area->getCursor(), 112);
    key(KeyboardEvent::RIGHT);
    EXPECT_EQ(area->getCursor(), 0);
    type("J");
    EXPECT_EQ(area->getText(), "Jello");  // typing never replaces the whole text
    EXPECT_EQ(area->getCursorPos({25, 35}), 2 + 16 * 3);
    EXPECT_EQ(area->getCursorPos({500, 500}), 15 + 16 * 6);
}
