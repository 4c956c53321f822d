#include "ui/UiFixture.h"

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "platform/KeyboardEvent.h"
#include "ui/EditDesc.h"
#include "ui/EnterName.h"
#include "ui/RenameFollower.h"

using ysmar::Follower;
using ysmar::FollowerType;
using ysmar::Main;
using ysmar::platform::KeyboardEvent;
using ysmar::test::UiTest;
using ysmar::ui::EditDesc;
using ysmar::ui::EnterName;
using ysmar::ui::RenameFollower;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace {

class EntryDialogTest : public UiTest {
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
    // A click on a child of the window, in the child's own coordinates.
    void clickIn(const Window& w, const ysmar::platform::DisplayObject& child, double dx = 5, double dy = 5) {
        click(w.x() + child.x() + dx, w.y() + child.y() + dy);
    }

    struct Report {
        std::string name;
        int gender;
    };
    std::vector<Report> reports;
    std::shared_ptr<EnterName> openEnterName() {
        frames(4);  // a window closed before has slid out and given up the keyboard
        auto w = show(Window::create<EnterName>(
            [this](const std::string& name, int gender) { reports.push_back({name, gender}); }));
        frames(4);
        return w;
    }
    // The Ok and Cancel buttons are the last two parts.
    static const ysmar::platform::DisplayObject& ok(const Window& w) { return *w.getChildAt(w.numChildren() - 1); }
    static const ysmar::platform::DisplayObject& cancel(const Window& w) {
        return *w.getChildAt(w.numChildren() - 2);
    }
};

}  // namespace

TEST_F(EntryDialogTest, EnterNameDefaultsAndTheGenderToggle) {
    auto w = openEnterName();
    EXPECT_EQ(w->field()->getText(), "Tyrus");
    EXPECT_EQ(w->field()->max_len, 12);
    clickIn(*w, ok(*w));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "Tyrus");
    EXPECT_EQ(reports[0].gender, 0);
    EXPECT_TRUE(w->isClosing());
    EXPECT_TRUE(w->hasReported());  // so its closing is no dismissal

    // To female and back: the untouched default name follows.
    reports.clear();
    w = openEnterName();
    clickIn(*w, *w->genderButton());
    EXPECT_EQ(w->field()->getText(), "Tyga");
    EXPECT_EQ(w->genderButton()->label()->length(), 6);  // "Female"
    clickIn(*w, *w->genderButton());
    EXPECT_EQ(w->field()->getText(), "Tyrus");
    clickIn(*w, *w->genderButton());
    key(KeyboardEvent::ENTER);  // Enter in the name field confirms
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "Tyga");
    EXPECT_EQ(reports[0].gender, 1);
}

TEST_F(EntryDialogTest, EnterNameOwnNamesEmptyNamesAndDismissal) {
    auto w = openEnterName();
    type("Aurel");  // the first key replaces the default
    clickIn(*w, *w->genderButton());
    EXPECT_EQ(w->field()->getText(), "Aurel");  // a name of one's own stays
    clickIn(*w, ok(*w));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "Aurel");
    EXPECT_EQ(reports[0].gender, 1);

    // The whole name deleted, as female: the female default.
    reports.clear();
    w = openEnterName();
    clickIn(*w, *w->genderButton());
    for (int i = 0; i < 5; ++i) {
        key(KeyboardEvent::BACKSPACE);
    }
    EXPECT_EQ(w->field()->getText(), "");
    clickIn(*w, ok(*w));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].name, "Tyga");

    // Cancel, Escape and a click outside report nothing through onSelect, and report the
    // dismissal once the window has slid out.
    for (int how = 0; how < 3; ++how) {
        reports.clear();
        w = openEnterName();
        int dismissed = 0;
        w->onDismiss = [&] { ++dismissed; };
        if (how == 0) {
            clickIn(*w, cancel(*w));
        } else if (how == 1) {
            host->keyUp(KeyboardEvent::ESCAPE, 0);
        } else {
            click(2, 2);
        }
        EXPECT_TRUE(w->isClosing()) << how;
        frames(4);
        EXPECT_TRUE(reports.empty()) << how;
        EXPECT_EQ(dismissed, 1) << how;
        EXPECT_TRUE(Main::menus.empty()) << how;
    }
}

TEST_F(EntryDialogTest, EditDescTypesAfterTheTextAndEnterIsANewRow) {
    auto other = show(ysmar::ui::TextField::create(10, nullptr, "x"));
    ASSERT_EQ(ysmar::ui::TextField::focus(), other);
    std::vector<std::string> got;
    auto w = show(Window::create<EditDesc>([&](const std::string& s) { got.push_back(s); }, "Old"));
    frames(4);
    EXPECT_EQ(ysmar::ui::TextField::focus(), w->editor());  // taken at once
    EXPECT_EQ(played("click"), 0);                         // without a sound
    type("er");
    key(KeyboardEvent::ENTER);
    type("b");
    EXPECT_TRUE(got.empty());  // Enter is a new row, not a confirmation
    clickIn(*w, ok(*w));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "Older" + std::string(11, ' ') + "b");
}

TEST_F(EntryDialogTest, RenameFollowerChangesTheNameAndTheLabelOrKeepsThem) {
    ysmar::test::installTables();
    auto f = std::make_shared<Follower>(nullptr, FollowerType::list[0], 1);
    f->name = "Pip";
    auto label = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, std::string("Pip"));
    auto w = show(Window::create<RenameFollower>(f, label));
    frames(4);
    type("Rook");
    clickIn(*w, *w->getChildAt(w->numChildren() - 1));  // Rename
    EXPECT_EQ(f->name, "Rook");
    EXPECT_EQ(label->length(), 4);
    EXPECT_TRUE(w->isClosing());

    frames(4);
    w = show(Window::create<RenameFollower>(f, label));
    frames(4);
    for (int i = 0; i < 4; ++i) {
        key(KeyboardEvent::BACKSPACE);
    }
    clickIn(*w, *w->getChildAt(w->numChildren() - 1));
    EXPECT_EQ(f->name, "Rook");
    EXPECT_TRUE(w->isClosing());
}
