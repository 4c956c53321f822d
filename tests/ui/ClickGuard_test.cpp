// The guard's rules that no window of the game shows on its own (in the game a name box keeps the
// keys while it slides out): a second Enter on the heels of the Enter that opened a window, and
// the guard's place with the game it belongs to.
#include "ui/UiFixture.h"

#include "platform/KeyboardEvent.h"
#include "ui/ClickGuard.h"
#include "ui/ConfirmWindow.h"
#include "ui/EnterName.h"

#include <memory>
#include <string>
#include <vector>

using ysmar::Main;
using ysmar::platform::KeyboardEvent;
using ysmar::test::UiTest;
using ysmar::ui::ClickGuard;
using ysmar::ui::EnterName;
using ysmar::ui::Window;

namespace {

class ClickGuardTest : public UiTest {
protected:
    void enter() {
        host->keyDown(KeyboardEvent::ENTER, 0);
        host->keyUp(KeyboardEvent::ENTER, 0);
    }

    // Enters that reach the game are counted.
    void SetUp() override {
        UiTest::SetUp();
        host->stage()->addEventListener(KeyboardEvent::KEY_DOWN, [this](ysmar::platform::Event& e) {
            auto* key = dynamic_cast<KeyboardEvent*>(&e);
            enters += key && key->keyCode == KeyboardEvent::ENTER ? 1 : 0;
        });
    }

    // A name box whose Enter opens a question.
    void nameBoxThenQuestion() {
        show(Window::create<EnterName>([this](const std::string&, int) {
            question = show(Window::create<ysmar::ui::ConfirmWindow>("Really?", nullptr));
        }));
    }

    std::shared_ptr<ysmar::ui::ConfirmWindow> question;
    int enters = 0;
};

// Enter can confirm: a second Enter within the double-click time of the Enter that opened a
// window is held back however long that window has rested; just outside it, it reaches the game.
TEST_F(ClickGuardTest, ASecondEnterWaitsOutTheDoubleClickTime) {
    const int doubleClick = Main::clickGuard()->doubleClickFrames();
    ASSERT_EQ(doubleClick, 12);
    for (int gap : {doubleClick - 1, doubleClick}) {
        SCOPED_TRACE(gap);
        enters = 0;
        nameBoxThenQuestion();
        frames(10);
        waitForInput();
        enter();
        ASSERT_TRUE(question);
        ASSERT_EQ(enters, 1);
        frames(gap);
        EXPECT_TRUE(question->settled()) << "the question has come to rest";
        enter();
        EXPECT_EQ(enters, gap < doubleClick ? 1 : 2);
        question->beginClose();
        frames(20);
        question.reset();
    }
}

// Windows tell the guard of the game they belong to: another guard made and gone changes
// nothing.
TEST_F(ClickGuardTest, WindowsReportToTheirGamesGuard) {
    {
        ClickGuard other(0.5, 32);
    }
    nameBoxThenQuestion();
    frames(10);
    waitForInput();
    enter();
    ASSERT_TRUE(question);
    frames(10);
    enter();
    EXPECT_EQ(enters, 1) << "the game's guard heard the question open";
}

}  // namespace
