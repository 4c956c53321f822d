// The guard's rules in small: a second Enter on the heels of the Enter that opened a window (in
// the game a name box keeps the keys while it slides out, so no window shows it), a press that
// closes a window, a window not yet on the screen (queued, or hidden with the view by a
// transition) and the bounds that keep one that never shows from holding the player, a choice
// read only while nothing covers it, and the guard's place with the game it belongs to.
#include "ui/UiFixture.h"

#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "shell/Mosaic.h"
#include "ui/ChoiceDialog.h"
#include "ui/ClickGuard.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/EnterName.h"
#include "ui/Text.h"

#include <functional>
#include <memory>
#include <optional>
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

// The inputs that answer windows, each given as a player gives it: a press and its release
// beside the window, Enter, Escape.
enum class Answer { Press, Enter, Escape };

const char* name(Answer a) {
    return a == Answer::Press ? "a press" : a == Answer::Enter ? "Enter" : "Escape";
}

// Counts the inputs that reach the game.
class AnswerTest : public ClickGuardTest {
protected:
    void SetUp() override {
        ClickGuardTest::SetUp();
        host->stage()->addEventListener(ysmar::platform::MouseEvent::MOUSE_DOWN,
                                        [this](ysmar::platform::Event&) { ++reached; });
        host->stage()->addEventListener(KeyboardEvent::KEY_DOWN, [this](ysmar::platform::Event& e) {
            auto* key = dynamic_cast<KeyboardEvent*>(&e);
            reached += key && key->keyCode == KeyboardEvent::ESCAPE ? 1 : 0;
        });
    }

    // Gives the input once; whether it reached the game.
    bool give(Answer a) {
        const int before = reached + enters;
        if (a == Answer::Press) {
            host->mouseDown(320, 440);
            host->mouseUp(320, 440);
        } else {
            const int code = a == Answer::Enter ? KeyboardEvent::ENTER : KeyboardEvent::ESCAPE;
            host->keyDown(code, 0);
            host->keyUp(code, 0);
        }
        return reached + enters > before;
    }

    // The input given every frame until one reaches the game: the frames that passed first
    // (none when it never does within the limit). `eachFrame` runs before each input.
    std::optional<int> framesUntilTaken(Answer a, int limit, const std::function<void()>& eachFrame = {}) {
        for (int n = 0; n <= limit; ++n) {
            if (eachFrame) {
                eachFrame();
            }
            if (give(a)) {
                return n;
            }
            frames(1);
        }
        return std::nullopt;
    }

    int reached = 0;
};

constexpr Answer kAnswers[] = {Answer::Press, Answer::Enter, Answer::Escape};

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

// A window queued as a transition begins stands in the view the transition hides: it is on the
// stack but not on the screen until the view comes back, then slides in. No press, Enter or
// Escape reaches it (or anything beneath it) before it stands at rest on the screen, however
// long the transition lasts within its bound; the first one after reaches the game.
TEST_F(AnswerTest, AWindowHiddenByATransitionTakesNothingUntilItStandsAtRestOnTheScreen) {
    using ysmar::transition::Mosaic;
    for (Answer a : kAnswers) {
        SCOPED_TRACE(name(a));
        waitForInput();
        ASSERT_TRUE(Mosaic::start());
        auto window = Window::create<ysmar::ui::ConfirmWindow>("Really?", nullptr);
        Main::openMenuLater(window);
        // Frames the window has been on the screen, and whether it stands at rest, as each
        // input is given.
        int onScreen = 0;
        bool atRest = false;
        const auto taken = framesUntilTaken(a, 2 * Window::kLongestUnseenFrames, [&] {
            onScreen += window->stage() ? 1 : 0;
            atRest = window->stage() && window->atRest();
        });
        ASSERT_TRUE(taken) << "the window holds the player";
        EXPECT_GE(*taken, Mosaic::kFrames) << "taken while the transition hid the window";
        EXPECT_GT(onScreen, 1) << "taken as the window came on the screen";
        EXPECT_TRUE(atRest) << "taken before the window stood at rest";
        Main::closeAll();
        frames(30);
    }
}

// The bounds: a window that never reaches the screen, or never reaches its place on it, holds
// the player no longer than a window that shows; one that leaves the stack holds nothing.
TEST_F(AnswerTest, AWindowThatNeverShowsHoldsTheInputOnlyForABoundedTime) {
    // On the screen, and never moving to its place.
    class Stuck : public Window {
    public:
        Stuck() : Window(100, 50, 1) {}
        bool handle_frame() override { return false; }
    };
    struct Case {
        const char* name;
        // Opens the window as the case has it; what it returns is kept until the case ends.
        std::function<std::shared_ptr<Window>()> open;
        int bound;  // the frame at which input passes again
    };
    const std::vector<Case> cases = {
        {"a window never added to the screen",
         [] { return Window::create<ysmar::ui::ConfirmWindow>("Really?", nullptr); },
         Window::kLongestUnseenFrames},
        {"a window queued, and the view replaced in the same frame",
         [] {
             Main::openMenuLater(Window::create<ysmar::ui::ConfirmWindow>("Really?", nullptr));
             Main::instance->setView(std::make_shared<ysmar::platform::Sprite>(), false);
             return nullptr;
         },
         0},
        {"a window on the screen that never reaches its place",
         [this] { return show(Window::create<Stuck>()); }, Window::kLongestSlideFrames},
    };
    for (const auto& c : cases) {
        for (Answer a : kAnswers) {
            SCOPED_TRACE(std::string(c.name) + ", " + name(a));
            waitForInput();
            auto window = c.open();
            EXPECT_EQ(framesUntilTaken(a, 2 * Window::kLongestUnseenFrames), c.bound);
            Main::closeAll();
            frames(30);
        }
    }
}

// A choice that waits to be read counts its read time only while it is the top window: a notice
// over it does not let it be answered the moment the notice closes.
TEST_F(AnswerTest, AChoiceIsReadOnlyWhileNothingCoversIt) {
    auto choice = show(Window::createReadFirst<ysmar::ui::ConfirmWindow>("Really?", nullptr));
    while (!choice->atRest()) {
        frames(1);
    }
    const int before = 10;
    frames(before);
    auto notice = show(Window::create<ysmar::ui::DialogBox>("A notice.", ysmar::ui::DialogBox::Handler{}));
    frames(2 * Window::kReadFrames);
    EXPECT_FALSE(choice->answersReady()) << "read under the notice";
    notice->beginClose();  // the choice is the top window again
    int more = 0;
    while (!choice->answersReady() && more < Window::kReadFrames) {
        frames(1);
        ++more;
    }
    EXPECT_EQ(before + more, Window::kReadFrames) << "frames at rest on top before it was read";
}

// While a choice waits to be read, its answers and its close box show inactive; a choice that
// cannot be chosen, and a part that is no choice, keep their look. Once read, all show in full.
TEST_F(AnswerTest, AHeldChoiceShowsItsAnswersAndItsCloseBoxInactive) {
    auto choice = Window::createReadFirst<ysmar::ui::ChoiceDialog>(
        std::vector<std::string>{"Question?", "Yes", "No"}, std::vector<int>{-1, -1, -1}, [](int) {},
        std::vector<bool>{false, true, true});
    auto extra = std::make_shared<ysmar::ui::Text>(0xFFFFFF, 10, 100, 0, std::string("a line"));
    choice->addChild(extra);
    show(choice);
    while (!choice->atRest()) {
        frames(1);
    }
    frames(2);
    ASSERT_FALSE(choice->answersReady());
    ASSERT_TRUE(choice->closeButton());
    // The close box, then label and icon of each choice.
    auto alphaOf = [&](int child) { return choice->getChildAt(child)->alpha(); };
    const int last = choice->numChildren() - 1;
    ASSERT_EQ(choice->getChildAt(last), extra);
    EXPECT_EQ(alphaOf(0), 0.5) << "the close box";
    EXPECT_EQ(alphaOf(1), 1) << "the question, which cannot be chosen";
    EXPECT_EQ(alphaOf(3), 0.5) << "Yes";
    EXPECT_EQ(alphaOf(6), 0.5) << "No's icon";
    EXPECT_EQ(extra->alpha(), 1) << "a part that is no choice";
    while (!choice->answersReady()) {
        frames(1);
    }
    for (int child = 0; child <= last; ++child) {
        EXPECT_EQ(alphaOf(child), 1) << child;
    }
}

}  // namespace
