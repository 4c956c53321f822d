// Windows the game opens while a transition hides the view: an area's intro as the mosaic into
// the area begins, the summons as an area is left, a fight's opening line, the rival's challenge
// after the starter chooser, the duel's rules, a gift's pop-up as a scene is left, a scene's next
// line as the duel gives way to it. Each stands in the view the mosaic hides, on the stack but not
// on the screen, until the view comes back; then it slides in. A player who
// presses Escape, Enter or the mouse meanwhile, to open the menu or out of habit, must not answer
// what was never drawn: nothing reaches the game until the window stands at rest on the screen
// (a dialogue box takes a press as soon as it shows, which only finishes its text). And a window
// that never reaches the screen holds nothing for long.
#include "shell/LateStory.h"

#include "cutscenes/DuelMoves.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Scene1.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Truce.h"
#include "map/JourneySteps.h"
#include "model/Item.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "shell/CountingGate.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"
#include "soak/StartSaves.h"
#include "ui/DialogBox.h"
#include "ui/ItemPopup.h"
#include "ui/Window.h"
#include "world/Area.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

using namespace ysmar;
using namespace ysmar::test;

namespace {

class UnseenWindows;

// The inputs that answer windows.
enum class Answer { Press, Enter, Escape };

// Whether a window is the one the row's place opens.
using WindowCheck = std::function<bool(const ui::Window&)>;

// A place where the game opens a window as a transition begins.
struct HiddenRow {
    const char* name;
    // Brings the game there and makes the input that starts the transition (or plays up to the
    // frame that starts it).
    std::function<void(UnseenWindows&)> begin;
    // The window the game opens behind the transition.
    WindowCheck is;
};

// A box's text on one line.
std::string oneLine(const ui::DialogBox& box) {
    std::string text = box.text();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// A dialogue box whose text, its lines joined by blanks, holds the words.
WindowCheck says(std::string words) {
    return [words = std::move(words)](const ui::Window& w) {
        const auto* box = dynamic_cast<const ui::DialogBox*>(&w);
        return box && oneLine(*box).find(words) != std::string::npos;
    };
}

// A dialogue box that says one of the lines.
WindowCheck saysOneOf(const std::vector<std::string>& lines) {
    return [&lines](const ui::Window& w) {
        const auto* box = dynamic_cast<const ui::DialogBox*>(&w);
        return box && std::find(lines.begin(), lines.end(), oneLine(*box)) != lines.end();
    };
}

// The pop-up that shows item `item` found.
WindowCheck popupOf(int item) {
    return [item](const ui::Window& w) {
        const auto* popup = dynamic_cast<const ui::ItemPopup*>(&w);
        return popup &&
               popup->text().find(Item::list.at(static_cast<std::size_t>(item))->name) != std::string::npos;
    };
}

// The window as a failure shows it: its class, and a box's text.
std::string described(const ui::Window& w) {
    const auto* box = dynamic_cast<const ui::DialogBox*>(&w);
    return std::string(typeid(w).name()) + (box ? ": " + oneLine(*box) : "");
}

struct HiddenCase {
    const HiddenRow* row;
    Answer answer;

    friend std::ostream& operator<<(std::ostream& out, const HiddenCase& c) {
        return out << c.row->name << ", "
                   << (c.answer == Answer::Press   ? "a press"
                       : c.answer == Answer::Enter ? "Enter"
                                                   : "Escape");
    }
};

class UnseenWindows : public LateStory {
public:
    static const std::vector<HiddenRow>& rows();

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
            const int code =
                a == Answer::Enter ? platform::KeyboardEvent::ENTER : platform::KeyboardEvent::ESCAPE;
            host->keyDown(code, 0);
            host->keyUp(code, 0);
        }
        return gate.reached > before;
    }

    // Pages the boxes as a player does, up to the one that says `words`, and clicks that one
    // away once it is typed out: the click that starts what follows it.
    void pageThrough(const std::string& words) {
        for (int n = 0; n < 300; ++n) {
            auto box = onTop<ui::DialogBox>();
            if (!box || !box->stage() || box->isClosing()) {
                frames(1);
                continue;
            }
            const bool last = oneLine(*box).find(words) != std::string::npos && !box->canType();
            press(160, 200);
            frames(1);
            release(160, 200);
            frames(last ? 1 : 6);
            if (last && box->isClosing()) {
                return;
            }
        }
        ADD_FAILURE() << "no box says: " << words;
    }

    // --- The places -------------------------------------------------------------------------

    // The hidden ambush of a wild place past Ashmont (whose places hold signs instead): the party
    // set beside one, as the soak sets it beside a figure, the place entered and the step onto
    // it. The ground shakes, then the fight's mosaic begins.
    void stepOntoAnAmbush() {
        constexpr int kGoldenCoast = 11;
        loadedFrom("midgame");
        platform::Random::seed(11);
        soak::BesideStep toward;
        ASSERT_TRUE(soak::startBesideMisc(kGoldenCoast, world::Area::AMBUSH, 0, &toward)) << "no ambush";
        ASSERT_TRUE(toward.dx != 0 || toward.dy != 0) << "not beside the ambush";
        travelTo(kGoldenCoast);
        settleInArea();
        ASSERT_TRUE(area() && !area()->hasSigns()) << "not a wild place";
        const auto [x, y] = leaderCell();
        step({x + toward.dx, y + toward.dy});
    }

    // Ell's trial: the start save at Keirwood Dell, the meeting paged, "Accept Trial", and the
    // click on the terms that starts the duel.
    void acceptEllsTrial() {
        loadedFrom("trial");
        travelTo(25);
        ASSERT_TRUE(waitForView<cutscenes::Scene6>()) << "Ell's scene";
        talk();
        pick(0);  // "Accept Trial"
        pageThrough(cutscenes::Scene6::dialog[7]);
    }

    // The duel played with the best element every turn, its rules paged, up to the frame the
    // last turn ends it: Ell's scene comes back behind a mosaic.
    void winEllsDuel() {
        auto duel = waitForView<cutscenes::MagicBattle>();
        ASSERT_TRUE(duel) << "the duel";
        auto inDuel = [&duel] { return Main::instance->getView() == duel; };
        for (int i = 0; i < 3000 && inDuel(); ++i) {
            if (topWindow()) {
                talk();  // the rules
            } else if (duel->spells->offered().empty()) {
                frames(1);
            } else {
                frames(12);  // the buttons settle
                dragElement(
                    *host, [this](int n) { frames(n); }, *duel, bestOffered(*duel),
                    duel->enemy->getChildAt(0)->localToGlobal({0, 0}));
                for (int k = 0; k < 800 && inDuel() && duel->spells->numChildren() > 0; ++k) {
                    frames(1);
                }
            }
        }
        ASSERT_FALSE(inDuel()) << "the duel does not end";
    }

    // Lindi's gift after Tak's fall: her line clicked away; the stand is left for the map and
    // the gift's pop-up added to the view the mosaic hides.
    void takeLindisGift() {
        loadedFrom("truce");
        travelTo(13);
        ASSERT_TRUE(waitForView<cutscenes::Scene3>()) << "Lindi's scene";
        const auto line = cutscenes::Truce::lindi().line(cutscenes::Truce::OTHER_GONE);
        pageThrough(cutscenes::Scene3::dialog.at(static_cast<std::size_t>(line)));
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
    auto gate = countInputs(*host->stage());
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
    EXPECT_TRUE(c.row->is(*window)) << described(*window);
    if (c.answer == Answer::Press && window->takesClicksAtOnce()) {
        EXPECT_GE(onScreen, 1) << "a press reached the box before it was on the screen";
        EXPECT_TRUE(atRest || !window->isClosing()) << "a press closed the box before it stood at rest";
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
    EXPECT_NE(topWindow(), window) << "Escape does not close the window once it has been seen";
}

const std::vector<HiddenRow>& UnseenWindows::rows() {
    static const std::vector<HiddenRow> table = {
        // An area's intro, queued as the mosaic into the area begins (and so every quest area's:
        // the caves, the woods, the volcano, the catacombs, Cloudhaven, the disco).
        {"TheSacredFieldsIntro",
         [](UnseenWindows& t) {
             t.loadedFrom("fields");
             t.travelTo(42, 0);
         },
         says("I sense forbidden magic here")},
        // A line queued as the mosaic to the map begins, as an area or a scene is left (and so the
        // player's last word as the Mainland Road is left).
        {"TheSummonsAsKeirwoodIsLeft",
         [](UnseenWindows& t) {
             t.loadedFrom("summons");
             t.travelTo(26);
             t.settleInArea();
             t.menuEntry(9);  // Leave Area
         },
         says("Come to the astral plane at once.")},
        // A fight's opening line, queued as the fight's mosaic begins: the hidden ambush (and so
        // the reinforcements after a fight, and Cloudhaven's ambush clouds).
        {"AFightsOpeningLine", [](UnseenWindows& t) { t.stepOntoAnAmbush(); },
         saysOneOf(world::Area::ambush)},
        // A new game: the starter chosen, the mosaic to the map begins with the rival's challenge.
        {"TheRivalsChallengeAfterTheStarterChooser",
         [](UnseenWindows& t) { t.chooseFirstStarter("Tyrus", 0); },
         says("Are you ready to watch me become Overgod?")},
        // The duel's rules, opened as the mosaic into Ell's trial begins.
        {"TheDuelsRules", [](UnseenWindows& t) { t.acceptEllsTrial(); }, says(cutscenes::Scene6::dialog[8])},
        // A found item's pop-up, added to the view as the mosaic to the map begins (and so the
        // first letter after an island god's fall, and the letter of the catacombs or Cloudhaven).
        {"AGiftsPopUpAsAStandIsLeft", [](UnseenWindows& t) { t.takeLindisGift(); },
         popupOf(cutscenes::Truce::lindi().gift)},
        // A line queued as the mosaic into a scene's view begins: Ell's verdict as the duel gives
        // way to her wood (and so the catacombs' dark passage before their guardian).
        {"EllsVerdictAsTheDuelEnds",
         [](UnseenWindows& t) {
             t.acceptEllsTrial();
             if (!HasFatalFailure()) {
                 t.winEllsDuel();
             }
         },
         says(cutscenes::Scene6::dialog[9])},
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
                             return std::string(c.row->name) + (c.answer == Answer::Press   ? "_Press"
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
        auto gate = countInputs(*host->stage());
        EXPECT_TRUE(give(*gate, a)) << "held by a box that will never show";
        frames(1);
        EXPECT_FALSE(box->stage());
        host->stage()->setInputGate(Main::clickGuard());
    }
}

}  // namespace
