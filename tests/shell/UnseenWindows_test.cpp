// Windows the game opens while a transition hides the view: an area's intro as the mosaic into
// the area begins, the summons as an area is left. Each stands in the view the mosaic hides, on
// the stack but not on the screen, until the view comes back; then it slides in. A player who
// presses Escape, Enter or the mouse meanwhile, to open the menu or out of habit, must not answer
// what was never drawn: nothing reaches the game until the window stands at rest on the screen
// (a dialogue box takes a press as soon as it shows, which only finishes its text). And a window
// that never reaches the screen holds nothing for long.
#include "shell/LateStory.h"

#include "platform/KeyboardEvent.h"
#include "shell/CountingGate.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"
#include "ui/DialogBox.h"
#include "ui/Window.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace ysmar;
using namespace ysmar::test;

namespace {

class UnseenWindows;

// The inputs that answer windows.
enum class Answer { Press, Enter, Escape };

// A place where the game opens a window as a transition begins.
struct HiddenRow {
    const char* name;
    // Brings the game there and makes the input that starts the transition.
    std::function<void(UnseenWindows&)> begin;
    // Words of the dialogue box the game opens behind the transition.
    const char* words;
};

struct HiddenCase {
    const HiddenRow* row;
    Answer answer;

    friend std::ostream& operator<<(std::ostream& out, const HiddenCase& c) {
        return out << c.row->name << ", "
                   << (c.answer == Answer::Press ? "a press" : c.answer == Answer::Enter ? "Enter" : "Escape");
    }
};

class UnseenWindows : public LateStory {
public:
    static const std::vector<HiddenRow>& rows();

    std::shared_ptr<CountingGate> counting() {
        auto gate = std::make_shared<CountingGate>(host->stage()->inputGate());
        host->stage()->setInputGate(gate);
        return gate;
    }

    // The input given once, as a player gives it (a press in the middle of the screen); whether it
    // reached the game.
    bool give(CountingGate& gate, Answer a) {
        const int before = gate.reached;
        if (a == Answer::Press) {
            const auto at = Main::instance->inner->localToGlobal({160, 112});
            host->mouseMove(at.x, at.y);
            host->mouseDown(at.x, at.y);
            host->mouseUp(at.x, at.y);
        } else {
            const int code = a == Answer::Enter ? platform::KeyboardEvent::ENTER : platform::KeyboardEvent::ESCAPE;
            host->keyDown(code, 0);
            host->keyUp(code, 0);
        }
        return gate.reached > before;
    }
};

class HiddenWindows : public UnseenWindows, public ::testing::WithParamInterface<HiddenCase> {};

// From the moment the window is on the stack behind the transition, the input is given every
// frame: none reaches the game before the window stands at rest on the screen, but a press on a
// dialogue box that has shown (it finishes the text, and the box stays); the first after does.
TEST_P(HiddenWindows, NothingAnswersTheWindowBeforeItStandsAtRestOnTheScreen) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    const HiddenCase& c = GetParam();
    c.row->begin(*this);
    ASSERT_FALSE(HasFatalFailure());
    std::shared_ptr<ui::Window> window;
    for (int n = 0; n < 60 && !window; ++n) {
        if (!Main::instance->inner->stage() && topWindow()) {
            window = topWindow();
        } else {
            frames(1);
        }
    }
    ASSERT_TRUE(window) << "no window opened behind the transition";
    ASSERT_FALSE(window->stage()) << "on the screen at once";
    auto gate = counting();
    int hidden = 0;    // frames the input was given while the view was hidden
    int onScreen = 0;  // frames the window had been on the screen when the input reached the game
    bool atRest = false;
    bool taken = false;
    for (int n = 0; n < 2 * ui::Window::kLongestUnseenFrames && !taken; ++n) {
        hidden += Main::instance->inner->stage() ? 0 : 1;
        onScreen += window->stage() ? 1 : 0;
        atRest = window->stage() && window->atRest();
        taken = give(*gate, c.answer);
        frames(1);
    }
    ASSERT_TRUE(taken) << "the window holds the player";
    EXPECT_GE(hidden, transition::Mosaic::kFrames - 10) << "the input began while the mosaic hid the view";
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(window);
    ASSERT_TRUE(box);
    std::string text = box->text();
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_NE(text.find(c.row->words), std::string::npos) << text;
    if (c.answer == Answer::Press && box->takesClicksAtOnce()) {
        EXPECT_GE(onScreen, 1) << "a press reached the box before it was on the screen";
        EXPECT_TRUE(atRest || !box->isClosing()) << "a press closed the box before it stood at rest";
    } else {
        EXPECT_GT(onScreen, 1) << "an input reached the window as it came on the screen";
        EXPECT_TRUE(atRest) << "an input reached the window before it stood at rest";
    }
    // Once it has been seen, Escape closes it as it closes any box.
    for (int n = 0; n < 30 && topWindow() == window; ++n) {
        if (!inputHeld()) {
            give(*gate, Answer::Escape);
        }
        frames(1);
    }
    EXPECT_NE(topWindow(), window) << "Escape does not close the box once it has been seen";
}

const std::vector<HiddenRow>& UnseenWindows::rows() {
    static const std::vector<HiddenRow> table = {
        {"TheSacredFieldsIntro",
         [](UnseenWindows& t) {
             t.loadedFrom("fields");
             t.travelTo(42, 0);
         },
         "I sense forbidden magic here"},
        {"TheSummonsAsKeirwoodIsLeft",
         [](UnseenWindows& t) {
             t.loadedFrom("summons");
             t.travelTo(26);
             t.settleInArea();
             t.menuEntry(9);  // Leave Area
         },
         "Come to the astral plane at once."},
    };
    return table;
}

std::vector<HiddenCase> hiddenCases() {
    std::vector<HiddenCase> cases;
    for (const auto& row : UnseenWindows::rows()) {
        for (Answer a : {Answer::Press, Answer::Enter, Answer::Escape}) {
            cases.push_back({&row, a});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, HiddenWindows, ::testing::ValuesIn(hiddenCases()),
                         [](const ::testing::TestParamInfo<HiddenCase>& info) {
                             const auto& c = info.param;
                             return std::string(c.row->name) +
                                    (c.answer == Answer::Press   ? "_Press"
                                     : c.answer == Answer::Enter ? "_Enter"
                                                                 : "_Escape");
                         });

// A box queued as the game returns to the title leaves with the game's view: nothing waits for it,
// and the input reaches the game at once (the title's menu holds presses only once it slides in).
TEST_F(UnseenWindows, ABoxQueuedAsTheGameReturnsToTheTitleHoldsNothing) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    for (Answer a : {Answer::Press, Answer::Enter, Answer::Escape}) {
        SCOPED_TRACE(a == Answer::Press ? "a press" : a == Answer::Enter ? "Enter" : "Escape");
        loadedFrom("fields");
        ASSERT_FALSE(HasFatalFailure());
        waitForInput();
        auto box = ui::Window::create<ui::DialogBox>("A box never shown.", ui::DialogBox::Handler{});
        Main::openMenuLater(box);
        Main::instance->returnToTitle();
        auto gate = counting();
        EXPECT_TRUE(give(*gate, a)) << "held by a box that will never show";
        frames(1);
        EXPECT_FALSE(box->stage());
        host->stage()->setInputGate(Main::clickGuard());
    }
}

}  // namespace
