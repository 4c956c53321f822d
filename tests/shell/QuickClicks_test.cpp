// Clicks and keys as players make them: a double click, or a click on the heels of the one
// before, where the first input opens a window under the pointer or closes one over something
// that can be clicked. Within the double-click time and distance of the click that did it (half
// a second, 32 window pixels), and while the window slides in, the second press must choose,
// confirm, load, buy and open nothing; just outside either, it reaches the game as any click
// does. A question that cannot be undone, and a choice the game puts up by itself at the end of a
// conversation, take nothing until they have been read. Brisk play, a
// click or a key every few frames at another place, acts on every input. The same press made
// once the game takes input again works as it always has.
#include "shell/LateStory.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "map/MapRenderer.h"
#include "saves/LoadGame.h"
#include "saves/OptionsMenu.h"
#include "saves/SaveGame.h"
#include "screens/FollowerInfo.h"
#include "screens/FollowerManager.h"
#include "screens/SelectFollower.h"
#include "screens/BuyMenu.h"
#include "screens/ConfirmBuySell.h"
#include "screens/ItemInfo.h"
#include "screens/ItemList.h"
#include "screens/SelectReserves.h"
#include "screens/_SelectReserves/SelectFollower.h"
#include "map/MapLocation.h"
#include "map/MapShop.h"
#include "cutscenes/Scene1.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene11.h"
#include "cutscenes/Scene7.h"
#include "saves/LoginWindow.h"
#include "screens/SpellSelect.h"
#include "shell/CountingGate.h"
#include "shell/MainMenu.h"
#include "shell/MenuButton.h"
#include "soak/StartSaves.h"
#include "ui/Button.h"
#include "ui/ConfirmWindow.h"
#include "ui/EnterName.h"
#include "ui/LocationInfo.h"
#include "ui/SelectAlignment.h"
#include "world/quest/Cave2.h"
#include "world/quest/Sky1.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace ysmar;
using namespace ysmar::test;

namespace {

class QuickClickPlay;

// One input: a press and release at a point of the stage (pressed elsewhere first when
// `from` is given: a press, a drag and the release), or a key.
struct Input {
    Input() = default;
    Input(platform::Point point, int code = 0, std::optional<platform::Point> pressedAt = std::nullopt)
        : at(point), key(code), from(pressedAt) {}

    platform::Point at;
    int key = 0;
    std::optional<platform::Point> from;
};

// The first input of a case and the second one that follows it quickly.
struct Opening {
    Input first;
    Input second;
};

struct Row {
    const char* name;
    // A choice that waits to be read: one that cannot be undone or that replaces the player's
    // data, or one the game puts up by itself.
    bool grave;
    // Brings the game to where the first input is made.
    std::function<Opening(QuickClickPlay&)> arrange;
    // After the quick second input: what it must not have done.
    std::function<void(QuickClickPlay&)> heldBack;
    // Once the game takes input again: an input there works as it always has.
    std::function<void(QuickClickPlay&)> later;
    // The first input is a key (it makes no double click with a press), or the second one is.
    bool firstIsKey = false;
    bool secondIsKey = false;
};

// A conversation that ends in a choice the game puts up by itself.
struct ChoiceRow {
    const char* name;
    // Brings the game to the conversation before the choice.
    std::function<void(QuickClickPlay&)> arrange;
    // The entry clicked, and what choosing it shows.
    int entry;
    std::function<void(QuickClickPlay&)> chosen;

    friend std::ostream& operator<<(std::ostream& out, const ChoiceRow& row) { return out << row.name; }
};

// The double-click time in frames and the distance in stage (window) pixels the game takes
// when SDL's hints give none; the test host's window shows each logical pixel as two.
constexpr int kDoubleClickFrames = 12;
constexpr double kDoubleClickDistance = 32;
// A gap at which the window the first input opened still slides in, and one at which a window
// opened by a key has come to rest.
constexpr int kSliding = 2;
constexpr int kAtRest = 7;

struct Case {
    const Row* row;
    int gap;        // frames from the first input to the second
    double apart;   // stage pixels the second press lies to the right of the first (or below it)
    bool held;      // whether the second input must be held back
    bool below = false;

    friend std::ostream& operator<<(std::ostream& out, const Case& c) {
        return out << c.row->name << ", " << c.gap << " frames and " << c.apart << " pixels "
                   << (c.below ? "below" : "to the right") << ", "
                   << (c.held ? "held back" : "reaches the game");
    }
};

class QuickClickPlay : public LateStory {
public:
    // The tables, in the fixture so that their rows reach the fixture's helpers.
    static const std::vector<Row>& rows();
    static const std::vector<ChoiceRow>& choiceRows();

    // --- The situations --------------------------------------------------------------------

    // The title with a game in the autosave and one in the first slot.
    std::shared_ptr<MainMenu> titleWithSaves() {
        if (!toTitle() || !soak::writeStartSave("midgame", "save001") || !Main::autosave()) {
            ADD_FAILURE() << "no saves";
            return nullptr;
        }
        Main::instance->returnToTitle();
        return toTitle();
    }

    // A new game from the title, named and aligned: the opening scene shows its first box.
    bool toTheOpening() {
        auto title = titleWithoutSaves();
        if (!title) {
            return false;
        }
        choose(*title->menu(), 0);
        auto name = waitFor<ui::EnterName>();
        if (!name) {
            ADD_FAILURE() << "no name box";
            return false;
        }
        clickAt(*name, 8 + 5, 119 + 5);  // Ok
        auto select = waitFor<ui::SelectAlignment>();
        if (!select) {
            ADD_FAILURE() << "no alignment chooser";
            return false;
        }
        clickAt(*select, 8 + 5, 144 + 5);  // Select
        if (!waitForScene()) {
            ADD_FAILURE() << "no opening scene";
            return false;
        }
        frames(16);
        return true;
    }

    // The opening paged through as a player pages it: the starter chooser shows.
    bool toStarterChooser() {
        if (!toTheOpening()) {
            return false;
        }
        pageUpTo(cutscenes::Scene1::dialog[15]);
        waitForInput();
        give({Main::instance->inner->localToGlobal({160, 200})});
        if (!waitOnTop<ui::SelectFollower>()) {
            ADD_FAILURE() << "no starter chooser";
            return false;
        }
        return true;
    }

    // The midgame start save in play on the map, with no window.
    void onTheMap() {
        if (!toTitle() || !soak::writeStartSave("midgame", "save001")) {
            ADD_FAILURE() << "no game in play";
            return;
        }
        toMap();
    }

    // The title with no saved game at all.
    std::shared_ptr<MainMenu> titleWithoutSaves() { return toTitle(); }

    // Entry i of the title's menu (the title with the saves), clicked twice.
    Opening titleEntryTwice(int i) {
        auto title = titleWithSaves();
        if (!title) {
            return {};
        }
        const Input at = entry(*title->menu(), i);
        return {at, at};
    }

    // Entry i of the in-game menu on the map, opened by Escape and looked at, clicked twice.
    Opening menuEntryTwice(int i) {
        onTheMap();
        escape();
        auto menu = waitOnTop<ui::ChoiceDialog>();
        if (!menu) {
            ADD_FAILURE() << "no in-game menu";
            return {};
        }
        waitForInput();
        const Input at = entry(*menu, i);
        return {at, at};
    }

    // The in-game menu's entry i clicked, its window on top and at rest.
    template <class W>
    std::shared_ptr<W> openFromMenu(int i) {
        menuEntry(i);
        auto w = waitOnTop<W>();
        EXPECT_TRUE(w);
        waitForInput();
        return w;
    }

    // A figure of the party screen on the stage: the middle of active place i.
    static Input figure(const ui::FollowerManager& screen, int i) {
        return {screen.active->getChildAt(i)->localToGlobal({16, 16})};
    }

    // A fight against one strong foe on the map's party, with Reinforcements on the hotbar and
    // the mana for it; the battle shows, its opening over.
    std::shared_ptr<Battle> aFight() {
        onTheMap();
        auto foeGod = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
        auto battle = std::make_shared<Battle>(Main::player, foeGod);
        // Every place of the line but the last taken, so that a card lies over a figure.
        battle->team1.assign(Main::player_team.begin(), Main::player_team.end());
        battle->team1.resize(std::min<std::size_t>(battle->team1.size(), Battle::MAX_SIZE - 1));
        auto foe = std::make_shared<Follower>(foeGod, FollowerType::list[0], 30);
        battle->team2 = {foe};
        for (const auto& f : battle->team1) {
            f->nextTurn = f->maxNextTurn = 100000;
        }
        foe->nextTurn = foe->maxNextTurn = 100000;
        Main::player->hotbar = {kReinforcements};
        if (Main::player->spell_lvls.size() > kReinforcements) {
            Main::player->spell_lvls[kReinforcements] = 1;
        }
        Main::player->recharge = 0;
        Main::player->max_ysmar = Main::player->mp_ysmar = 100;
        Main::instance->startBattle(battle, BattleRenderer::FIELD, [] {});
        frames(60);
        return battle;
    }
    static constexpr std::size_t kReinforcements = 8;
    // The hotbar's first place on the stage.
    static Input hotbarSlot() { return {Main::instance->inner->localToGlobal({60 + 16, 204})}; }
    static std::shared_ptr<ui::SelectReserves> picker() {
        auto view = BattleRenderer::current();
        if (!view) {
            return nullptr;
        }
        for (const auto& c : view->ui->children()) {
            if (auto p = std::dynamic_pointer_cast<ui::SelectReserves>(c); p && !p->isClosing()) {
                return p;
            }
        }
        return nullptr;
    }
    // The picker's first card.
    static std::shared_ptr<platform::DisplayObject> firstCard(const ui::SelectReserves& p) {
        for (const auto& part : p.children()) {
            if (auto row = std::dynamic_pointer_cast<platform::Sprite>(part)) {
                for (const auto& r : row->children()) {
                    if (std::dynamic_pointer_cast<ui::_SelectReserves::SelectFollower>(r)) {
                        return r;
                    }
                }
            }
        }
        return nullptr;
    }
    static bool sheetOpen() {
        return std::any_of(Main::menus.begin(), Main::menus.end(), [](const auto& w) {
            return std::dynamic_pointer_cast<ui::FollowerInfo>(w) != nullptr;
        });
    }

    // The boxes of the scene on top paged, as a player pages them, up to the box that shows
    // `line`, typed out: the click that closes it is the next.
    void pageUpTo(const std::string& line) {
        for (int n = 0; n < 60; ++n) {
            auto box = topBox();
            if (!box) {
                frames(1);
                continue;
            }
            std::string text = box->text();
            std::replace(text.begin(), text.end(), '\n', ' ');
            if (text == line && !box->canType()) {
                frames(6);
                return;
            }
            waitForInput();
            give({Main::instance->inner->localToGlobal({160, 200})});
            frames(6);
        }
        ADD_FAILURE() << "no box shows: " << line;
    }

    // The start save loaded, its point travelled into and the scene's boxes paged up to the
    // one that shows `lastLine`: the click that closes it, twice where a player clicks
    // through the text.
    template <class Scene>
    Opening lastBoxTwice(const std::string& startSave, int point, const std::string& lastLine) {
        loadedFrom(startSave);
        travelTo(point);
        if (!waitForView<Scene>()) {
            ADD_FAILURE() << "no scene";
            return {};
        }
        pageUpTo(lastLine);
        const Input at{Main::instance->inner->localToGlobal({160, 200})};
        return {at, at};
    }

    // Entry i of the choice on top, clicked; then the frames for its answer to show.
    void chooseOnTop(int i) {
        auto choice = onTop<ui::ChoiceDialog>();
        ASSERT_TRUE(choice);
        give(entry(*choice, i));
        frames(30);
    }

    // A click on Yes of the question on top.
    void answerYes() {
        auto question = onTop<ui::ConfirmWindow>();
        ASSERT_TRUE(question);
        clickOn(*question->getChildAt(question->numChildren() - 2), 8, 8);
    }

    // The top box's text on one line.
    static std::string boxText() {
        auto box = topBox();
        std::string text = box ? box->text() : "";
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }

    // Where entry i of a choice stands once the choice has slid in, wherever the choice is now
    // (it may still wait to show).
    static Input restingEntry(const ui::ChoiceDialog& d, int i) {
        const int first = d.closeButton() ? 1 : 0;
        const auto label = d.getChildAt(first + 2 * i);
        return {Main::instance->inner->localToGlobal({d.x() + label->x() + 5, d.restY() + label->y() + 3})};
    }

    // Cloudhaven entered, the voice's "Continue" chosen, and the party walked from beside the
    // area's misc object m into it: its words open.
    void intoCloudhavensFigure(int m) {
        loadedFrom("cloudhaven");
        walkIntoFromBeside(20, m, [this] {
            talk();
            pick(0);  // Continue
        });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitOnTop<ui::DialogBox>()) << "no words of misc object " << m;
    }

    // Vysara's trial accepted and her words paged as a player pages them: the quiz's first
    // question shows, at rest.
    bool toTheQuiz() {
        loadedFrom("trial");
        travelTo(30);
        if (!waitForView<cutscenes::Scene7>()) {
            ADD_FAILURE() << "no scene";
            return false;
        }
        pageUpTo(cutscenes::Scene7::dialog[6]);
        waitForInput();
        give({Main::instance->inner->localToGlobal({160, 200})});
        if (!waitOnTop<ui::ChoiceDialog>()) {
            ADD_FAILURE() << "no gate choice";
            return false;
        }
        waitForInput();
        chooseOnTop(0);  // Accept Trial
        for (int n = 0; n < 40 && !onTop<ui::ChoiceDialog>(); ++n) {
            waitForInput();
            give({Main::instance->inner->localToGlobal({160, 200})});
            frames(6);
        }
        if (!waitOnTop<ui::ChoiceDialog>()) {
            ADD_FAILURE() << "no question";
            return false;
        }
        waitForInput();
        return true;
    }

    // The point of entry i of a choice dialog on the stage.
    static Input entry(const ui::ChoiceDialog& d, int i) {
        const int first = d.closeButton() ? 1 : 0;
        return {d.getChildAt(first + 2 * i)->localToGlobal({5, 3})};
    }
    static Input keyInput(int code) { return {{}, code}; }

    static std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // --- The inputs, as the game's own loop gives them ---------------------------------------

    // A press, then the release a frame later (the window holds a release until the frame
    // after its press), or a key pressed and released.
    void give(const Input& input) {
        if (input.key != 0) {
            host->keyDown(input.key, 0);
            host->keyUp(input.key, 0);
            frames(1);
            return;
        }
        const platform::Point press = input.from.value_or(input.at);
        host->mouseMove(press.x, press.y);
        host->mouseDown(press.x, press.y);
        frames(1);
        host->mouseMove(input.at.x, input.at.y);
        host->mouseUp(input.at.x, input.at.y);
    }

    // The alphas of a window's answers (its buttons, a choice's entries), at every depth.
    static std::vector<double> answerAlphas(const ui::Window& window) {
        std::vector<double> out;
        std::function<void(const platform::DisplayObject&)> visit = [&](const platform::DisplayObject& node) {
            if (window.isAnswer(node)) {
                out.push_back(node.alpha());
            }
            if (auto* sprite = dynamic_cast<const platform::Sprite*>(&node)) {
                for (const auto& child : sprite->children()) {
                    visit(*child);
                }
            }
        };
        visit(window);
        return out;
    }

    // A gate on the stage that counts what reaches the game; the game's guard decides.
    // An input that must reach the game, and the frames until the next one is pressed.
    void brisk(CountingGate& gate, const Input& input, int gap, const std::string& what) {
        const int before = gate.reached;
        give(input);
        EXPECT_EQ(gate.reached, before + 1) << what << " does not reach the game";
        frames(gap - 1);
    }
    static Input escapeKey() { return keyInput(platform::KeyboardEvent::ESCAPE); }
    static Input at(const platform::DisplayObject& object, double x, double y) {
        return {object.localToGlobal({x, y})};
    }

    // The quick second input given again, once the game takes input (the test has waited).
    void again() {
        give(second);
        frames(30);
    }

    Input second;
    std::vector<std::uint8_t> autosaveBefore;
    std::vector<std::uint8_t> slotBefore;
    int goldBefore = 0;
    int manaBefore = 0;
    std::size_t teamBefore = 0;
    std::shared_ptr<Battle> battle;
    std::shared_ptr<map::MapShop> shop;
};

class QuickClicks : public QuickClickPlay, public ::testing::WithParamInterface<Case> {};

TEST_P(QuickClicks, TheSecondInputReachesNothingUnseenAndLaterWorksAsEver) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    const Case& c = GetParam();
    const Row& row = *c.row;
    auto guard = Main::clickGuard();
    ASSERT_TRUE(guard);
    ASSERT_EQ(guard->doubleClickFrames(), kDoubleClickFrames);
    ASSERT_EQ(host->stage()->doubleClickDistance(), kDoubleClickDistance);
    const Opening opening = row.arrange(*this);
    ASSERT_FALSE(HasFatalFailure());
    auto gate = std::make_shared<CountingGate>(host->stage()->inputGate());
    host->stage()->setInputGate(gate);
    // The player's look: the game takes input as the case begins.
    waitForInput();
    give(opening.first);
    frames(c.gap - 1);
    Input next = opening.second;
    (c.below ? next.at.y : next.at.x) += c.apart;
    const int before = gate->reached;
    give(next);
    frames(1);
    EXPECT_EQ(gate->reached, before + (c.held ? 0 : 1)) << (c.held ? "held back" : "reaches the game");
    if (!c.held) {
        return;  // what a click there does is the game's as ever
    }
    // A question that waits to be read shows its answers inactive until then.
    if (auto top = topWindow(); top && top->stage() && row.grave) {
        EXPECT_FALSE(top->answersReady());
        const auto alphas = answerAlphas(*top);
        EXPECT_FALSE(alphas.empty());
        EXPECT_EQ(alphas, std::vector<double>(alphas.size(), 0.5));
    }
    frames(29);
    row.heldBack(*this);
    waitForInput();
    if (auto top = topWindow(); top && row.grave) {
        EXPECT_EQ(answerAlphas(*top), std::vector<double>(answerAlphas(*top).size(), 1.0));
    }
    second = opening.second;
    row.later(*this);
}

// Each row inside and just outside the double-click time and distance. A press made after a key
// knows no double click; a key that answers knows none after a press; Enter after Enter would,
// but no window of the game takes a second one. Escape acts once the window has come to rest.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Row& row : QuickClicks::rows()) {
        if (row.secondIsKey) {
            out.push_back({&row, kSliding, 0, true});
            out.push_back({&row, kAtRest, 0, row.grave});
            if (row.grave) {
                out.push_back({&row, 14, 0, true});
            }
            continue;
        }
        const bool doubleClick = !row.firstIsKey;
        out.push_back({&row, kSliding, 0, true});
        out.push_back({&row, kDoubleClickFrames - 1, 0, row.grave || doubleClick});
        out.push_back({&row, kDoubleClickFrames, 0, row.grave});
        out.push_back({&row, kDoubleClickFrames - 1, kDoubleClickDistance, row.grave || doubleClick});
        out.push_back({&row, kDoubleClickFrames - 1, kDoubleClickDistance + 1, row.grave});
        if (doubleClick && !row.grave) {
            out.push_back({&row, kDoubleClickFrames - 1, kDoubleClickDistance, true, true});
            out.push_back({&row, kDoubleClickFrames - 1, kDoubleClickDistance + 1, false, true});
        }
        if (row.grave) {
            out.push_back({&row, 14, 0, true});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Table, QuickClicks, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* c = info.param.row->name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += *c;
                                 }
                             }
                             return name + "_" + std::to_string(info.param.gap) + "frames_" +
                                    std::to_string(static_cast<int>(info.param.apart)) +
                                    (info.param.below ? "pxBelow" : "px");
                         });

const std::vector<Row>& QuickClickPlay::rows() {
    using Q = QuickClickPlay;
    static const std::vector<Row> table = {
        {"New Game over an autosave", true,
         [](Q& t) -> Opening {
             auto title = t.titleWithSaves();
             if (!title) {
                 return {};
             }
             t.autosaveBefore = Q::fileBytes(Main::getDataDir() / "autosave");
             const Input at = Q::entry(*title->menu(), 0);
             return {at, at};
         },
         [](Q& t) {
             EXPECT_TRUE(Q::onTop<ui::ConfirmWindow>()) << "the question stays unanswered";
             EXPECT_FALSE(Q::onTop<ui::EnterName>());
             EXPECT_EQ(Q::fileBytes(Main::getDataDir() / "autosave"), t.autosaveBefore);
         },
         [](Q& t) {
             t.again();
             EXPECT_TRUE(Q::onTop<ui::EnterName>()) << "Yes, under New Game, answers once read";
         }},

        {"Load Game", false, [](Q& t) { return t.titleEntryTwice(1); },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::LoadGame>()) << "the list shows";
             EXPECT_FALSE(Main::player) << "nothing loaded";
         },
         [](Q& t) {
             auto load = Q::onTop<ui::LoadGame>();
             ASSERT_TRUE(load);
             t.clickOn(*load->inner()->getChildAt(0), 40, 20);
             t.frames(60);
             EXPECT_TRUE(Main::player) << "a click on its first row loads";
         }},

        {"The opening's last page, then the starter chooser", true,
         [](Q& t) -> Opening {
             if (!t.toTheOpening()) {
                 return {};
             }
             t.pageUpTo(cutscenes::Scene1::dialog[15]);
             const Input at{Main::instance->inner->localToGlobal({160, 200})};
             return {at, at};
         },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::SelectFollower>()) << "the chooser waits";
             EXPECT_FALSE(Main::player) << "no starter chosen unseen";
         },
         [](Q& t) {
             auto starter = Q::onTop<ui::SelectFollower>();
             ASSERT_TRUE(starter);
             t.clickAt(*starter, 8 + 10, 180 + 10);  // "Choose ..."
             t.frames(45);
             EXPECT_TRUE(Main::player) << "Choose chooses once the chooser has been read";
         }},

        {"Options on the title", false, [](Q& t) { return t.titleEntryTwice(2); },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::OptionsMenu>()) << "the options show, with nothing opened over them";
         },
         [](Q& t) {
             auto options = Q::onTop<ui::OptionsMenu>();
             ASSERT_TRUE(options);
             const int help = Main::SHOW_HELP;
             t.clickOn(*options->tutorial, 60, 5);
             EXPECT_NE(Main::SHOW_HELP, help) << "the tutorial entry toggles";
         }},

        {"Enter in the name box that New Game opened", false,
         [](Q& t) -> Opening {
             auto title = t.titleWithoutSaves();
             if (!title) {
                 return {};
             }
             return {Q::entry(*title->menu(), 0), Q::keyInput(platform::KeyboardEvent::ENTER)};
         },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::EnterName>()) << "the name box waits for its name";
             EXPECT_FALSE(Q::onTop<ui::SelectAlignment>());
         },
         [](Q& t) {
             t.again();
             EXPECT_TRUE(Q::onTop<ui::SelectAlignment>()) << "Enter takes the name once it has been seen";
         },
         false, true},

        {"Escape twice on the map", false,
         [](Q& t) -> Opening {
             t.onTheMap();
             const Input escape = Q::keyInput(platform::KeyboardEvent::ESCAPE);
             return {escape, escape};
         },
         [](Q&) { EXPECT_TRUE(Q::onTop<ui::ChoiceDialog>()) << "the in-game menu stays open"; },
         [](Q& t) {
             t.again();
             EXPECT_FALSE(Q::topWindow()) << "Escape closes it once it has been seen";
         },
         true, true},

        {"The in-game menu's Followers", false, [](Q& t) { return t.menuEntryTwice(0); },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::FollowerManager>()) << "the party screen shows";
             EXPECT_FALSE(Q::sheetOpen()) << "no follower's sheet opened beneath the click";
         },
         [](Q& t) {
             auto screen = Q::onTop<ui::FollowerManager>();
             ASSERT_TRUE(screen);
             t.give(Q::figure(*screen, 0));
             t.frames(30);
             EXPECT_TRUE(Q::sheetOpen()) << "a click on a figure opens its sheet";
         }},

        {"The in-game menu's Items", false, [](Q& t) { return t.menuEntryTwice(2); },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::ItemList>()) << "the item list shows";
             EXPECT_FALSE(Q::onTop<ui::ItemInfo>());
         },
         [](Q& t) {
             auto list = Q::onTop<ui::ItemList>();
             ASSERT_TRUE(list);
             t.clickOn(*list->inner()->getChildAt(0), 16, 16);
             t.frames(20);
             EXPECT_TRUE(Q::onTop<ui::ItemInfo>()) << "a row opens its item";
         }},

        {"Saving over a slot", true,
         [](Q& t) -> Opening {
             t.onTheMap();
             auto save = t.openFromMenu<ui::SaveGame>(6);
             if (!save) {
                 return {};
             }
             t.slotBefore = Q::fileBytes(Main::getDataDir() / "save001");
             const Input at{save->inner()->getChildAt(0)->localToGlobal({40, 20})};
             return {at, at};
         },
         [](Q& t) {
             EXPECT_TRUE(Q::onTop<ui::ConfirmWindow>()) << "the question stays unanswered";
             EXPECT_EQ(Q::fileBytes(Main::getDataDir() / "save001"), t.slotBefore) << "the slot is as it was";
         },
         [](Q& t) {
             Main::gold += 1;  // the game saved now differs from the slot
             t.answerYes();
             t.frames(20);
             EXPECT_NE(Q::fileBytes(Main::getDataDir() / "save001"), t.slotBefore) << "Yes saves once read";
         }},

        {"Escape on the question before overwriting a slot", true,
         [](Q& t) -> Opening {
             t.onTheMap();
             auto save = t.openFromMenu<ui::SaveGame>(6);
             if (!save) {
                 return {};
             }
             return {{save->inner()->getChildAt(0)->localToGlobal({40, 20})},
                     Q::keyInput(platform::KeyboardEvent::ESCAPE)};
         },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::ConfirmWindow>()) << "the question takes no key before it is read";
         },
         [](Q& t) {
             t.again();
             EXPECT_TRUE(Q::onTop<ui::SaveGame>()) << "Escape answers No once it has been read";
         },
         false, true},

        {"A map point and its Travel", false,
         [](Q& t) -> Opening {
             t.onTheMap();
             auto view = Main::getMap();
             std::shared_ptr<map::PointRenderer> icon;
             for (const auto& p : map::MapPoint::list) {
                 if (p->isVisible() && std::dynamic_pointer_cast<map::MapLocation>(p)) {
                     icon = iconOf(*view, p);
                     if (icon) {
                         break;
                     }
                 }
             }
             if (!icon) {
                 ADD_FAILURE() << "no location on the map";
                 return {};
             }
             t.bringIntoView(*view, *icon);
             t.waitForInput();
             const Input at{icon->localToGlobal({2, 0})};
             return {at, at};
         },
         [](Q&) {
             EXPECT_TRUE(infoOnTop()) << "the point's card shows";
             EXPECT_TRUE(Main::isMap()) << "nobody travelled";
         },
         [](Q& t) {
             auto info = infoOnTop();
             ASSERT_TRUE(info);
             t.clickOn(*travelButton(*info), 10, 8);
             t.frames(60);
             EXPECT_FALSE(Main::isMap()) << "Travel travels";
         }},

        {"Buying at a shop", false,
         [](Q& t) -> Opening {
             t.onTheMap();
             Main::gold = 5000;
             t.goldBefore = Main::gold;
             t.shop = std::make_shared<map::MapShop>(
                 "Stand", "", 0, 35, 183, std::vector<std::vector<bool>>{std::vector<bool>(1, true), {}, {}});
             t.shop->buy(map::MapShop::ITEMS);
             auto buy = t.waitOnTop<ui::BuyMenu>();
             if (!buy) {
                 ADD_FAILURE() << "no buy list";
                 return {};
             }
             t.waitForInput();
             auto row = std::dynamic_pointer_cast<platform::Sprite>(buy->inner()->getChildAt(buy->map.at(0)));
             const Input at{row->getChildAt(0)->localToGlobal({8, 8})};
             return {at, at};
         },
         [](Q& t) {
             EXPECT_TRUE(Q::onTop<ui::ConfirmBuySell>()) << "the quantity waits";
             EXPECT_EQ(Main::gold, t.goldBefore) << "nothing bought";
         },
         [](Q& t) {
             auto confirm = Q::onTop<ui::ConfirmBuySell>();
             ASSERT_TRUE(confirm);
             t.clickOn(*findButton(*confirm, "Buy"), 8, 8);
             t.frames(20);
             EXPECT_LT(Main::gold, t.goldBefore) << "Buy buys";
         }},

        {"The battle's hotbar opens the reserve picker", false,
         [](Q& t) -> Opening {
             t.battle = t.aFight();
             t.teamBefore = t.battle->team1.size();
             t.manaBefore = static_cast<int>(Main::player->mp_ysmar);
             const Input at = Q::hotbarSlot();
             return {at, at};
         },
         [](Q& t) {
             EXPECT_TRUE(Q::picker()) << "the picker shows";
             EXPECT_EQ(t.battle->team1.size(), t.teamBefore) << "nobody brought in unseen";
         },
         [](Q& t) {
             auto p = Q::picker();
             ASSERT_TRUE(p);
             auto card = Q::firstCard(*p);
             ASSERT_TRUE(card);
             t.give({card->localToGlobal({16, 16})});
             t.frames(10);
             EXPECT_EQ(t.battle->team1.size(), t.teamBefore + 1) << "a card brings its follower in";
         }},

        {"A card of the reserve picker", false,
         [](Q& t) -> Opening {
             t.battle = t.aFight();
             t.give(Q::hotbarSlot());
             t.frames(20);
             auto p = Q::picker();
             if (!p || !Q::firstCard(*p)) {
                 ADD_FAILURE() << "no picker";
                 return {};
             }
             t.waitForInput();
             t.teamBefore = t.battle->team1.size();
             const Input at{Q::firstCard(*p)->localToGlobal({16, 16})};
             return {at, at};
         },
         [](Q& t) {
             EXPECT_EQ(t.battle->team1.size(), t.teamBefore + 1) << "one follower comes";
             EXPECT_FALSE(Q::sheetOpen()) << "no sheet of the figure beneath the card";
         },
         [](Q& t) {
             t.again();
             EXPECT_TRUE(Q::sheetOpen()) << "a click on the figure opens its sheet";
         }},

        {"Vysara's Accept Trial", true,
         [](Q& t) { return t.lastBoxTwice<cutscenes::Scene7>("trial", 30, cutscenes::Scene7::dialog[6]); },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::ChoiceDialog>()) << "the choice waits";
             EXPECT_EQ(cutscenes::Scene7::state, 0) << "nothing chosen";
         },
         [](Q& t) {
             t.chooseOnTop(0);
             EXPECT_EQ(Q::boxText(), cutscenes::Scene7::dialog[7]) << "Accept Trial chooses";
         }},

        {"Lindi's truce", true,
         [](Q& t) { return t.lastBoxTwice<cutscenes::Scene3>("islands", 13, cutscenes::Scene3::dialog[4]); },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::ChoiceDialog>()) << "the truce waits for an answer";
             EXPECT_EQ(cutscenes::Scene3::state, 0) << "nothing chosen";
         },
         [](Q& t) {
             t.chooseOnTop(1);
             EXPECT_EQ(Q::boxText(), cutscenes::Scene3::dialog[6]) << "Reject & Fight chooses";
         }},

        {"Download Save on the load list", false,
         [](Q& t) -> Opening {
             // No request may leave the machine: the service's address is one nobody serves.
             t.store->set("tldb_url", std::string("http://127.0.0.1:9/Thaloric/tldb/"));
             auto title = t.titleWithSaves();
             if (!title) {
                 return {};
             }
             t.choose(*title->menu(), 1);
             auto load = t.waitFor<ui::LoadGame>();
             if (!load) {
                 ADD_FAILURE() << "no load list";
                 return {};
             }
             t.waitForInput();
             auto row = load->inner()->getChildAt(load->inner()->numChildren() - 1);
             const Input at{row->localToGlobal({40, 10})};
             return {at, at};
         },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<tldb::LoginWindow>()) << "the login waits, with nothing opened over it";
         },
         [](Q& t) {
             ASSERT_TRUE(Q::onTop<tldb::LoginWindow>());
             t.escape();
             t.frames(20);
             EXPECT_TRUE(Q::onTop<ui::LoadGame>()) << "Escape takes the login away once it has been seen";
         }},

        {"The spell book from the battle's quick menu", false,
         [](Q& t) -> Opening {
             t.battle = t.aFight();
             // The quick menu's icon pressed, and the release over its last entry, "Manage
             // Spells"; then a click where that entry was.
             const auto icon = Main::instance->inner->localToGlobal({16, 16});
             const auto entry = Main::instance->inner->localToGlobal({16, 3 * 34 + 16});
             return {{entry, 0, icon}, {entry}};
         },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::SpellSelect>()) << "the spell book shows, with nothing opened over it";
         },
         [](Q& t) {
             t.again();
             EXPECT_FALSE(Q::onTop<ui::SpellSelect>()) << "a click in it acts";
         }},

        {"Items on the in-game menu that Escape opened", false,
         [](Q& t) -> Opening {
             t.onTheMap();
             // Where the entry shows once the menu is open.
             t.escape();
             auto menu = t.waitOnTop<ui::ChoiceDialog>();
             if (!menu) {
                 ADD_FAILURE() << "no in-game menu";
                 return {};
             }
             const Input items = Q::entry(*menu, 2);
             t.escape();
             t.frames(20);
             return {Q::keyInput(platform::KeyboardEvent::ESCAPE), items};
         },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::ChoiceDialog>()) << "the menu waits";
             EXPECT_FALSE(Q::onTop<ui::ItemList>());
         },
         [](Q& t) {
             t.again();
             EXPECT_TRUE(Q::onTop<ui::ItemList>()) << "Items opens once the menu has come to rest";
         },
         true, false},

        {"End Game on the in-game menu", true, [](Q& t) { return t.menuEntryTwice(9); },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::ConfirmWindow>()) << "the question stays unanswered";
             EXPECT_TRUE(Main::isMap()) << "the game goes on";
         },
         [](Q& t) {
             t.answerYes();
             t.frames(60);
             EXPECT_FALSE(Main::isMap()) << "Yes ends the game once read";
         }},

        {"Escape on the starter chooser, then on its question", true,
         [](Q& t) -> Opening {
             if (!t.toStarterChooser()) {
                 return {};
             }
             t.waitForInput();
             const Input escape = Q::keyInput(platform::KeyboardEvent::ESCAPE);
             return {escape, escape};
         },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::ConfirmWindow>()) << "the question takes no key before it is read";
         },
         [](Q& t) {
             t.again();
             EXPECT_TRUE(Q::onTop<ui::SelectFollower>()) << "Escape answers No once it has been read";
         },
         true, true},
    };
    return table;
}

// --- Brisk play: a click or a key every few frames at another place acts each time ------------

// Escape, an entry of the in-game menu, Escape and Escape, 8 frames (a third of a second) apart:
// the menu, the entry's window, the map and the menu again; then a click at another place 6
// frames after a window opens.
TEST_F(QuickClickPlay, BriskClicksAndKeysThroughTheMenusAllAct) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    onTheMap();
    auto gate = countInputs(*host->stage());
    for (int i : {2, 8}) {
        SCOPED_TRACE(i == 2 ? "Items" : "Options");
        waitForInput();
        brisk(*gate, escapeKey(), 8, "Escape on the map");
        auto menu = onTop<ui::ChoiceDialog>();
        ASSERT_TRUE(menu);
        brisk(*gate, entry(*menu, i), 8, "the entry");
        EXPECT_TRUE(i == 2 ? static_cast<bool>(onTop<ui::ItemList>())
                           : static_cast<bool>(onTop<ui::OptionsMenu>()));
        brisk(*gate, escapeKey(), 8, "Escape on its window");
        EXPECT_FALSE(topWindow()) << "back on the map";
        brisk(*gate, escapeKey(), 8, "Escape on the map");
        EXPECT_TRUE(onTop<ui::ChoiceDialog>()) << "the menu again";
        waitForInput();
        escape();
        frames(20);
    }

    waitForInput();
    brisk(*gate, escapeKey(), 6, "Escape on the map");
    auto menu = onTop<ui::ChoiceDialog>();
    ASSERT_TRUE(menu);
    brisk(*gate, entry(*menu, 2), 6, "Items");
    auto list = onTop<ui::ItemList>();
    ASSERT_TRUE(list);
    brisk(*gate, at(*list->inner()->getChildAt(0), 16, 16), 6, "an item of the list");
    EXPECT_TRUE(onTop<ui::ItemInfo>());
    brisk(*gate, escapeKey(), 6, "Escape on the item");
    frames(20);

    waitForInput();
    brisk(*gate, escapeKey(), 6, "Escape on the map");
    menu = onTop<ui::ChoiceDialog>();
    ASSERT_TRUE(menu);
    brisk(*gate, entry(*menu, 8), 6, "Options");
    auto options = onTop<ui::OptionsMenu>();
    ASSERT_TRUE(options);
    const int help = Main::SHOW_HELP;
    brisk(*gate, at(*options->tutorial, 60, 5), 6, "the tutorial switch");
    EXPECT_NE(Main::SHOW_HELP, help);
}

TEST_F(QuickClickPlay, BriskBuyingBuysEveryWare) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    onTheMap();
    Main::gold = 5000;
    shop = std::make_shared<map::MapShop>("Stand", "", 0, 35, 183,
                                          std::vector<std::vector<bool>>{std::vector<bool>(3, true), {}, {}});
    shop->buy(map::MapShop::ITEMS);
    auto buy = waitOnTop<ui::BuyMenu>();
    ASSERT_TRUE(buy);
    auto gate = countInputs(*host->stage());
    waitForInput();
    for (int ware = 0; ware < 3; ++ware) {
        auto row = std::dynamic_pointer_cast<platform::Sprite>(buy->inner()->getChildAt(buy->map.at(ware)));
        ASSERT_TRUE(row);
        brisk(*gate, at(*row->getChildAt(0), 8, 8), 6, "ware " + std::to_string(ware));
        auto confirm = onTop<ui::ConfirmBuySell>();
        ASSERT_TRUE(confirm) << "ware " << ware;
        const int gold = Main::gold;
        brisk(*gate, at(*findButton(*confirm, "Buy"), 8, 8), 6, "Buy");
        EXPECT_LT(Main::gold, gold) << "ware " << ware << " bought";
    }
}

TEST_F(QuickClickPlay, EscapeTwiceClosesTheSheetAndThePartyScreen) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    onTheMap();
    auto screen = openFromMenu<ui::FollowerManager>(0);
    ASSERT_TRUE(screen);
    give(figure(*screen, 0));
    frames(30);
    ASSERT_TRUE(sheetOpen());
    auto gate = countInputs(*host->stage());
    waitForInput();
    brisk(*gate, escapeKey(), 5, "the first Escape");
    brisk(*gate, escapeKey(), 5, "the second Escape");
    frames(20);
    EXPECT_FALSE(topWindow()) << "back on the map";
    EXPECT_TRUE(Main::isMap());
}

// Lindi's words on Amber Isle, clicked through every 6 frames: each click on a box finishes its
// text or turns its page, and the truce that follows takes no click at the same place at once.
TEST_F(QuickClickPlay, AConversationClickedThroughBrisklyTakesEveryClick) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    loadedFrom("islands");
    travelTo(13);
    ASSERT_TRUE(waitForView<cutscenes::Scene3>());
    auto gate = countInputs(*host->stage());
    const Input onBox{Main::instance->inner->localToGlobal({160, 200})};
    int clicked = 0;
    for (int n = 0; n < 120 && !onTop<ui::ChoiceDialog>(); ++n) {
        auto box = topBox();
        const bool shown = box && box->stage() && !Main::open_menu;
        const std::string text = box ? box->text() : "";
        const bool typing = box && box->canType();
        const int before = gate->reached;
        give(onBox);
        frames(5);
        if (!shown) {
            continue;
        }
        ++clicked;
        EXPECT_EQ(gate->reached, before + 1) << "a click on: " << text;
        const bool acted =
            topBox() != box || box->text() != text || box->isClosing() || (typing && !box->canType());
        EXPECT_TRUE(acted) << "the click did nothing on: " << text;
    }
    EXPECT_TRUE(onTop<ui::ChoiceDialog>()) << "the truce comes";
    EXPECT_GE(clicked, 5);
    EXPECT_EQ(cutscenes::Scene3::state, 0) << "nothing chosen";
}

// A click whose press comes in the frame in which a scene's first box opens by itself is that
// box's click: it finishes the text.
TEST_F(QuickClickPlay, AClickAsTheFirstBoxOpensFinishesItsText) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    loadedFrom("islands");
    travelTo(13);
    ASSERT_FALSE(topBox()) << "the scene's first box is yet to come";
    const auto p = Main::instance->inner->localToGlobal({160, 200});
    host->mouseMove(p.x, p.y);
    // The button is down at every frame until the box comes: it opens while a press is made.
    std::shared_ptr<ui::DialogBox> box;
    for (int n = 0; n < 400 && !box; ++n) {
        host->mouseDown(p.x, p.y);
        frames(1);
        box = topBox();
        if (box) {
            frames(1);  // a click is held for a frame or two: the box shows meanwhile
            ASSERT_TRUE(box->stage());
            ASSERT_LT(box->cur(), static_cast<int>(box->text().size())) << "the box has just begun its text";
        }
        host->mouseUp(p.x, p.y);
    }
    ASSERT_TRUE(box) << "no box";
    frames(1);
    EXPECT_FALSE(box->canType()) << "the text is finished: " << box->text();
    EXPECT_EQ(box, topBox()) << "and the box stays";
}

// --- Choices the game puts up by itself ---------------------------------------------------------

// A conversation that ends in a choice, clicked through as players click through text: a click
// every 6 frames (a quarter of a second) at one place, where the answer will stand. Nobody reads
// a new question that quickly: no press reaches the choice before it has stood the read time at
// rest, and the first press after that chooses.
class QuickChoices : public QuickClickPlay, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(QuickChoices, StepsClicksIntoAChoiceWaitUntilItHasBeenRead) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    const ChoiceRow& row = GetParam();
    row.arrange(*this);
    ASSERT_FALSE(HasFatalFailure());
    auto gate = countInputs(*host->stage());
    Input spot{Main::instance->inner->localToGlobal({160, 200})};
    std::shared_ptr<ui::ChoiceDialog> choice;
    int rest = 0;  // frames the choice has stood at rest
    bool chose = false;
    for (int n = 0; n < 120 && !chose; ++n) {
        const bool choiceUp = choice != nullptr;
        const int restAtPress = rest;
        const int before = gate->reached;
        host->mouseMove(spot.at.x, spot.at.y);
        host->mouseDown(spot.at.x, spot.at.y);
        const bool reached = gate->reached > before;
        for (int f = 0; f < 6; ++f) {
            if (f == 1) {
                host->mouseUp(spot.at.x, spot.at.y);
            }
            frames(1);
            if (!choice) {
                choice = onTop<ui::ChoiceDialog>();  // on the stack, shown or about to be
                if (choice) {
                    spot = restingEntry(*choice, row.entry);
                }
            } else if (choice->atRest()) {
                ++rest;
            }
        }
        if (!choiceUp) {
            continue;
        }
        if (reached) {
            EXPECT_GE(restAtPress, ui::Window::kReadFrames)
                << "a press reached the choice before it was read";
            chose = true;
        } else {
            EXPECT_LE(restAtPress, ui::Window::kReadFrames) << "a press after the choice was read is held";
        }
    }
    ASSERT_TRUE(chose) << "nothing chosen";
    EXPECT_TRUE(choice->isClosing());
    frames(30);
    row.chosen(*this);
}

const std::vector<ChoiceRow>& QuickClickPlay::choiceRows() {
    static const std::vector<ChoiceRow> table = {
        ChoiceRow{"LindisTruce",
                  [](QuickClickPlay& t) {
                      t.loadedFrom("islands");
                      t.travelTo(13);
                      ASSERT_TRUE(t.waitForView<cutscenes::Scene3>());
                  },
                  1,
                  [](QuickClickPlay&) {
                      EXPECT_EQ(QuickClickPlay::boxText(), cutscenes::Scene3::dialog[6]) << "Reject & Fight";
                  }},
        ChoiceRow{"VysarasGate",
                  [](QuickClickPlay& t) {
                      t.loadedFrom("trial");
                      t.travelTo(30);
                      ASSERT_TRUE(t.waitForView<cutscenes::Scene7>());
                  },
                  0,
                  [](QuickClickPlay&) {
                      EXPECT_EQ(QuickClickPlay::boxText(), cutscenes::Scene7::dialog[7]) << "Accept Trial";
                  }},
        ChoiceRow{"AQuizQuestion",
                  [](QuickClickPlay& t) {
                      ASSERT_TRUE(t.toTheQuiz());
                      // The first question answered: Vysara's reply, then the next question.
                      t.chooseOnTop(1);
                  },
                  1,
                  [](QuickClickPlay&) {
                      const std::string reply = QuickClickPlay::boxText();
                      EXPECT_TRUE(reply == "Hmph, I guess that was too easy." ||
                                  reply.starts_with("Wrong, little god!"))
                          << "an answer, not: " << reply;
                  }},
        ChoiceRow{"EllsTrial",
                  [](QuickClickPlay& t) {
                      t.loadedFrom("trial");
                      t.travelTo(25);
                      ASSERT_TRUE(t.waitForView<cutscenes::Scene6>());
                  },
                  0,
                  [](QuickClickPlay&) {
                      EXPECT_EQ(QuickClickPlay::boxText(), cutscenes::Scene6::dialog[5]) << "Accept Trial";
                  }},
        ChoiceRow{"TheWaterMaster",
                  [](QuickClickPlay& t) {
                      t.loadedFrom("midgame");
                      t.walkIntoFromBeside(36, 0);  // Waterpower's beach, its water master
                      ASSERT_TRUE(t.waitForView<cutscenes::Scene11>());
                  },
                  0,
                  [](QuickClickPlay& t) {
                      EXPECT_TRUE(t.waitForView<BattleRenderer>()) << "Stay & Fight";
                  }},
        ChoiceRow{"TheGnollsTorches",
                  [](QuickClickPlay& t) {
                      t.loadedFrom("godmount");
                      t.walkIntoFromBeside(54, world::quest::Cave2::GNOLL);
                      ASSERT_TRUE(t.waitOnTop<ui::DialogBox>()) << "the gnoll's greeting";
                  },
                  1,
                  [](QuickClickPlay& t) {
                      EXPECT_TRUE(t.waitOnTop<ui::ConfirmBuySell>()) << "Buy Torches";
                  }},
        ChoiceRow{"CloudhavensArrival",
                  [](QuickClickPlay& t) {
                      t.loadedFrom("cloudhaven");
                      t.travelTo(20);
                      ASSERT_TRUE(t.waitOnTop<ui::DialogBox>()) << "the voice of the clouds";
                  },
                  1,
                  [](QuickClickPlay& t) {
                      EXPECT_TRUE(t.waitForView<map::MapRenderer>()) << "Depart";
                  }},
        ChoiceRow{"ALostFairy",
                  [](QuickClickPlay& t) {
                      t.intoCloudhavensFigure(world::quest::Sky1::PIA);
                  },
                  0,
                  [](QuickClickPlay&) {
                      auto sky = std::dynamic_pointer_cast<world::quest::Sky1>(QuickClickPlay::area());
                      ASSERT_TRUE(sky);
                      EXPECT_NE(sky->state & 0x04, 0) << "Help: Pia follows";
                      EXPECT_TRUE(sky->fairy);
                  }},
        ChoiceRow{"TheSandMan",
                  [](QuickClickPlay& t) {
                      t.intoCloudhavensFigure(world::quest::Sky1::SANDMAN);
                  },
                  1,
                  [](QuickClickPlay&) {
                      EXPECT_EQ(QuickClickPlay::boxText(), world::quest::Sky1::dialog[2]) << "Question";
                  }},
        ChoiceRow{"TheSandMansAnswer",
                  [](QuickClickPlay& t) {
                      t.intoCloudhavensFigure(world::quest::Sky1::SANDMAN);
                      t.talk();  // his greeting
                      t.pick(1);  // Question: the player's question, his answer, the choice
                  },
                  0,
                  [](QuickClickPlay& t) {
                      EXPECT_TRUE(t.waitForView<BattleRenderer>()) << "Fight";
                  }}};
    return table;
}

INSTANTIATE_TEST_SUITE_P(Table, QuickChoices, ::testing::ValuesIn(QuickClickPlay::choiceRows()),
                         [](const ::testing::TestParamInfo<ChoiceRow>& info) {
                             return std::string(info.param.name);
                         });

// Escape every 4 frames (a sixth of a second) through Vysara's replies: each reply closes, and the
// question that follows is neither shown and closed by one press nor given up before it has been
// on the screen and stood the read time at rest.
TEST_F(QuickClickPlay, EscapeBrisklyThroughTheQuizGivesNoQuestionUpUnread) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    ASSERT_TRUE(toTheQuiz());
    chooseOnTop(1);  // an answer: Vysara's reply shows
    ASSERT_TRUE(topBox()) << "no reply";
    std::shared_ptr<ui::ChoiceDialog> question;
    int rest = 0;
    bool shown = false;
    int replies = 0;
    bool gaveUp = false;
    for (int n = 0; n < 120 && !gaveUp; ++n) {
        auto reply = topBox();
        host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
        host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
        replies += reply && reply->isClosing() ? 1 : 0;
        if (question && question->isClosing()) {
            EXPECT_TRUE(shown) << "a question closed before it showed";
            EXPECT_GE(rest, ui::Window::kReadFrames) << "a question given up before it was read";
            gaveUp = true;
        }
        for (int f = 0; f < 4; ++f) {
            frames(1);
            if (auto top = onTop<ui::ChoiceDialog>(); top && top != question) {
                question = top;
                rest = 0;
                shown = false;
            }
            if (question) {
                shown = shown || question->stage() != nullptr;
                rest += question->atRest() ? 1 : 0;
            }
        }
    }
    EXPECT_TRUE(gaveUp) << "Escape gives a question up once it has been read";
    EXPECT_GE(replies, 1) << "Escape closes a reply";
    frames(30);
    EXPECT_EQ(boxText(), "Giving up so soon?");
}

// --- The rules one by one ----------------------------------------------------------------------

// End Game's Yes takes the player to the title, whose menu slides in from below: a press on its
// entries while it moves reaches nothing; once it rests, Load Game opens the list.
TEST_F(QuickClickPlay, APressOnTheTitlesMenuWhileItSlidesInIsHeld) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    onTheMap();
    menuEntry(9);  // End Game
    ASSERT_TRUE(waitOnTop<ui::ConfirmWindow>());
    waitForInput();
    answerYes();
    std::shared_ptr<ui::ChoiceDialog> menu;
    for (int i = 0; i < 200 && !menu; ++i) {
        frames(1);
        auto title = std::dynamic_pointer_cast<MainMenu>(Main::instance->getView());
        if (title && title->menu() && title->menu()->stage()) {
            menu = title->menu();
        }
    }
    ASSERT_TRUE(menu) << "no title";
    ASSERT_FALSE(menu->atRest()) << "the menu has only just come";
    auto gate = countInputs(*host->stage());
    const Input loadGame = restingEntry(*menu, 1);
    int presses = 0;
    while (!menu->atRest() && presses < 20) {
        const int before = gate->reached;
        give(loadGame);
        EXPECT_EQ(gate->reached, before) << "a press on the moving menu";
        ++presses;
    }
    frames(20);
    EXPECT_FALSE(onTop<ui::LoadGame>()) << "nothing opened";
    give(loadGame);
    frames(20);
    EXPECT_TRUE(onTop<ui::LoadGame>()) << "Load Game opens the list once the menu rests";
}

// A press that reaches the game begins a new click: after the click that opened a window and a
// press elsewhere in it, a press back at the first place within the double-click time is a click
// of its own, not the second half of a double click.
TEST_F(QuickClickPlay, APressThatReachesTheGameEndsTheDoubleClick) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    onTheMap();
    escape();
    auto menu = waitOnTop<ui::ChoiceDialog>();
    ASSERT_TRUE(menu);
    waitForInput();
    auto gate = countInputs(*host->stage());
    const Input options = entry(*menu, 8);
    brisk(*gate, options, 6, "Options");
    auto window = onTop<ui::OptionsMenu>();
    ASSERT_TRUE(window);
    const Input tutorial = at(*window->tutorial, 60, 5);
    ASSERT_GT(std::max(std::abs(tutorial.at.x - options.at.x), std::abs(tutorial.at.y - options.at.y)),
              kDoubleClickDistance)
        << "the second press lies beyond the double-click distance";
    brisk(*gate, tutorial, 4, "the tutorial switch");
    ASSERT_LT(6 + 4, kDoubleClickFrames);
    const int before = gate->reached;
    give(options);
    EXPECT_EQ(gate->reached, before + 1) << "the press back at the entry's place is a click of its own";
}

// The release of a press made before a window opened reaches nothing in it: the in-game menu
// that Escape opens while the button is down stays when the button comes up outside it.
TEST_F(QuickClickPlay, AReleaseAfterAWindowOpenedDoesNotCloseIt) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    onTheMap();
    waitForInput();
    const auto p = Main::instance->inner->localToGlobal({314, 218});
    host->mouseMove(p.x, p.y);
    host->mouseDown(p.x, p.y);
    frames(2);
    host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
    host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    ASSERT_TRUE(waitOnTop<ui::ChoiceDialog>());
    frames(10);
    host->mouseUp(p.x, p.y);
    frames(20);
    EXPECT_TRUE(onTop<ui::ChoiceDialog>()) << "the menu stays";
}

// Escape acts on its release: a notice that opens while the key is down is not closed by it,
// nor does the menu open.
TEST_F(QuickClickPlay, EscapesReleaseDoesNotActOnAWindowThatOpenedWhileItWasDown) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    onTheMap();
    waitForInput();
    host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
    frames(2);
    Main::openMenuLater(
        ui::Window::create<ui::DialogBox>("A notice.", ui::DialogBox::Handler{}, true, 0, 30, 1));
    frames(24);
    auto notice = onTop<ui::DialogBox>();
    ASSERT_TRUE(notice);
    host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    frames(20);
    EXPECT_EQ(onTop<ui::DialogBox>(), notice) << "the notice stays";
    EXPECT_FALSE(notice->isClosing());
    // Escape pressed again, now that it has been seen, closes it.
    waitForInput();
    escape();
    frames(20);
    EXPECT_FALSE(topWindow());
}

// Enter held down in the login window's name field moves to the password once; the system's
// repeats of the key do not go on to log in with an empty password.
TEST_F(QuickClickPlay, RepeatsOfAHeldEnterDoNotAct) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    // No request may leave the machine: the service's address is one nobody serves.
    store->set("tldb_url", std::string("http://127.0.0.1:9/Thaloric/tldb/"));
    auto title = titleWithSaves();
    ASSERT_TRUE(title);
    choose(*title->menu(), 1);
    auto load = waitFor<ui::LoadGame>();
    ASSERT_TRUE(load);
    waitForInput();
    give(at(*load->inner()->getChildAt(load->inner()->numChildren() - 1), 40, 10));
    auto login = waitOnTop<tldb::LoginWindow>();
    ASSERT_TRUE(login);
    waitForInput();
    for (char c : std::string("kel")) {
        host->keyDown(0, c);
    }
    host->keyDown(platform::KeyboardEvent::ENTER, 0);
    frames(12);
    EXPECT_TRUE(login->pass->hasFocus()) << "Enter moves to the password";
    for (int i = 0; i < 4; ++i) {
        host->keyDown(platform::KeyboardEvent::ENTER, 0);
        frames(2);
    }
    host->keyUp(platform::KeyboardEvent::ENTER, 0);
    frames(30);
    EXPECT_EQ(onTop<tldb::LoginWindow>(), login) << "nothing opened over the login";
}

// A drag of the starter chooser's pages that a question interrupts ends with the button's
// release, wherever that release is delivered: the pages no longer follow the pointer.
TEST_F(QuickClickPlay, ADragInterruptedByAQuestionEndsWithItsRelease) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    ASSERT_TRUE(toStarterChooser());
    auto chooser = onTop<ui::SelectFollower>();
    ASSERT_TRUE(chooser);
    waitForInput();
    const int page = chooser->cur();
    const auto p = chooser->localToGlobal({chooser->winWidth() * 0.5, 40});
    host->mouseMove(p.x, p.y);
    host->mouseDown(p.x, p.y);
    frames(1);
    host->mouseMove(p.x + 10, p.y);  // five logical pixels: not yet a turn of the page
    frames(1);
    escape();
    ASSERT_TRUE(waitOnTop<ui::ConfirmWindow>());
    waitForInput();
    host->mouseUp(p.x + 10, p.y);
    frames(5);
    escape();  // No
    frames(20);
    ASSERT_EQ(onTop<ui::SelectFollower>(), chooser);
    for (int dx = 0; dx <= 200; dx += 20) {
        host->mouseMove(p.x + dx, p.y);
        frames(1);
    }
    frames(20);
    EXPECT_EQ(chooser->slide()->x(), 0) << "the pages stay";
    EXPECT_EQ(chooser->cur(), page);
}

}  // namespace
