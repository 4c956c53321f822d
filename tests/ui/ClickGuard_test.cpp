// The guard's rules in small: a second Enter on the heels of the Enter that opened a window (in
// the game a name box keeps the keys while it slides out, so no window shows it), a press that
// closes a window, a window not yet on the screen, and the guard's place with the game it
// belongs to.
#include "ui/UiFixture.h"

#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "ui/ClickGuard.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/EnterName.h"

#include <functional>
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

// A press that closes a window goes no further than what it was meant for. In a fight, a press
// on an item of the list closes the list and starts the item's drag; the fighters beneath, which
// hear presses at the stage whenever no window is open, must not take it for the start of a
// press of their own.
TEST_F(ClickGuardTest, APressThatClosesAWindowReachesNothingBeneath) {
    auto question = show(Window::create<ysmar::ui::ConfirmWindow>("Really?", nullptr));
    auto handle = std::make_shared<ysmar::platform::Sprite>();
    handle->graphics().beginFill(0xFFFFFF, 1);
    handle->graphics().drawRect(0, 0, 40, 10);
    handle->graphics().endFill();
    question->addChild(handle);
    handle->addEventListener(ysmar::platform::MouseEvent::MOUSE_DOWN,
                             [](ysmar::platform::Event&) { Main::closeAll(); });
    int heardBeneath = 0;
    host->stage()->addEventListener(ysmar::platform::MouseEvent::MOUSE_DOWN,
                                    [&heardBeneath](ysmar::platform::Event&) {
                                        heardBeneath += Main::menus.empty() ? 1 : 0;
                                    });
    frames(10);
    waitForInput();
    const auto p = handle->localToGlobal({20, 5});
    host->mouseDown(p.x, p.y);
    host->mouseUp(p.x, p.y);
    EXPECT_TRUE(question->isClosing());
    EXPECT_EQ(heardBeneath, 0);
}

// A window queued for the next frame is on the stack but not on the screen: no press, Enter or
// Escape reaches it or anything beneath it, not even when it is a dialogue box, which takes
// clicks as soon as it shows. Once it shows, the box takes a press at once.
TEST_F(ClickGuardTest, NothingAnswersAWindowBeforeItIsOnTheScreen) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Window>()> make;
        bool takesClicksAtOnce;
    };
    const std::vector<Case> cases = {
        {"a dialogue box",
         [] { return Window::create<ysmar::ui::DialogBox>("A notice.", ysmar::ui::DialogBox::Handler{}); },
         true},
        {"a question", [] { return Window::create<ysmar::ui::ConfirmWindow>("Really?", nullptr); }, false},
    };
    int presses = 0;
    host->stage()->addEventListener(ysmar::platform::MouseEvent::MOUSE_DOWN,
                                    [&presses](ysmar::platform::Event&) { ++presses; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        waitForInput();
        presses = 0;
        enters = 0;
        auto window = c.make();
        Main::openMenuLater(window);
        ASSERT_EQ(Main::menus.back(), window) << "on the stack";
        ASSERT_EQ(window->stage(), nullptr) << "not on the screen yet";
        host->mouseDown(320, 400);
        host->mouseUp(320, 400);
        enter();
        host->keyDown(KeyboardEvent::ESCAPE, 0);
        host->keyUp(KeyboardEvent::ESCAPE, 0);
        EXPECT_EQ(presses, 0);
        EXPECT_EQ(enters, 0);
        frames(1);
        ASSERT_NE(window->stage(), nullptr) << "shown";
        EXPECT_FALSE(window->isClosing()) << "no Escape closed it";
        if (c.takesClicksAtOnce) {
            host->mouseDown(320, 400);
            host->mouseUp(320, 400);
            EXPECT_EQ(presses, 1) << "a box on the screen takes a press at once";
        }
        Main::closeAll();
        frames(30);
    }
}

}  // namespace
