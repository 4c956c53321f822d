// Clicks as players make them: a double click, or a click on the heels of the one before,
// where the first click opens a window under the pointer or closes one over something that
// can be clicked. The second press comes 2 frames (80 ms) or 7 frames (0.3 s) after the
// first, and for the choices that cannot be undone also 14 frames (0.6 s) after it; it must
// choose, confirm, load, buy and open nothing. The same press made once the game takes input
// again (a player who has looked) works as it always has. Keys follow the same rule.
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
#include "cutscenes/Scene7.h"
#include "saves/LoginWindow.h"
#include "screens/SpellSelect.h"
#include "shell/MenuButton.h"
#include "soak/StartSaves.h"
#include "ui/Button.h"
#include "ui/ConfirmWindow.h"
#include "ui/EnterName.h"
#include "ui/LocationInfo.h"
#include "ui/SelectAlignment.h"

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

class QuickClicks;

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
    // A choice that cannot be undone or that replaces the player's data.
    bool grave;
    // Brings the game to where the first input is made.
    std::function<Opening(QuickClicks&)> arrange;
    // After the quick second input: what it must not have done.
    std::function<void(QuickClicks&)> heldBack;
    // Once the game takes input again: an input there works as it always has.
    std::function<void(QuickClicks&)> later;
};

struct Case {
    const Row* row;
    int gap;  // frames from the first press to the second

    friend std::ostream& operator<<(std::ostream& out, const Case& c) {
        return out << c.row->name << ", " << c.gap << " frames apart";
    }
};

class QuickClicks : public LateStory, public ::testing::WithParamInterface<Case> {
public:
    // The table, in the fixture so that its rows reach the fixture's helpers.
    static const std::vector<Row>& rows();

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

    // A start save in play, saved into the first slot and loaded from the title, as a player
    // starts it: the map shows its points.
    void loadedFrom(const std::string& startSave) {
        if (!toTitle() || !soak::writeStartSave(startSave, "save001")) {
            ADD_FAILURE() << "no game in play";
            return;
        }
        toMap();
        endAndLoad("save001");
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

    // The top box's text on one line.
    static std::string boxText() {
        auto box = topBox();
        std::string text = box ? box->text() : "";
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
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

    // The alphas of a window's buttons, at every depth.
    static std::vector<double> buttonAlphas(const platform::DisplayObject& node) {
        std::vector<double> out;
        if (dynamic_cast<const ui::Button*>(&node)) {
            out.push_back(node.alpha());
        }
        if (auto* sprite = dynamic_cast<const platform::Sprite*>(&node)) {
            for (const auto& child : sprite->children()) {
                const auto inner = buttonAlphas(*child);
                out.insert(out.end(), inner.begin(), inner.end());
            }
        }
        return out;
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

TEST_P(QuickClicks, TheSecondPressReachesNothingUnseenAndLaterWorksAsEver) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    const Row& row = *GetParam().row;
    const int gap = GetParam().gap;
    const Opening opening = row.arrange(*this);
    ASSERT_FALSE(HasFatalFailure());
    // The player's look: the game takes input as the case begins.
    waitForInput();
    give(opening.first);
    frames(gap - 1);
    give(opening.second);
    frames(1);
    // A question that waits to be read shows its answers inactive until then.
    if (auto top = topWindow(); top && row.grave) {
        EXPECT_FALSE(top->answersReady());
        const auto alphas = buttonAlphas(*top);
        EXPECT_FALSE(alphas.empty());
        EXPECT_EQ(alphas, std::vector<double>(alphas.size(), 0.5));
    }
    frames(29);
    row.heldBack(*this);
    waitForInput();
    if (auto top = topWindow(); top && row.grave) {
        EXPECT_EQ(buttonAlphas(*top), std::vector<double>(buttonAlphas(*top).size(), 1.0));
    }
    second = opening.second;
    row.later(*this);
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Row& row : QuickClicks::rows()) {
        for (int gap : {2, 7, 14}) {
            if (gap < 14 || row.grave) {
                out.push_back({&row, gap});
            }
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
                             return name + "_" + std::to_string(info.param.gap) + "frames";
                         });

const std::vector<Row>& QuickClicks::rows() {
    using Q = QuickClicks;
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
             auto title = t.titleWithoutSaves();
             if (!title) {
                 return {};
             }
             t.choose(*title->menu(), 0);
             auto name = t.waitFor<ui::EnterName>();
             if (!name) {
                 ADD_FAILURE() << "no name box";
                 return {};
             }
             t.clickAt(*name, 8 + 5, 119 + 5);  // Ok
             auto select = t.waitFor<ui::SelectAlignment>();
             if (!select) {
                 ADD_FAILURE() << "no alignment chooser";
                 return {};
             }
             t.clickAt(*select, 8 + 5, 144 + 5);  // Select
             if (!t.waitForScene()) {
                 ADD_FAILURE() << "no opening scene";
                 return {};
             }
             t.frames(16);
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
         }},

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
         }},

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
             auto question = Q::onTop<ui::ConfirmWindow>();
             ASSERT_TRUE(question);
             Main::gold += 1;  // the game saved now differs from the slot
             t.clickOn(*question->getChildAt(question->numChildren() - 2), 8, 8);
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
         }},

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

        {"Vysara's Accept Trial", false,
         [](Q& t) { return t.lastBoxTwice<cutscenes::Scene7>("trial", 30, cutscenes::Scene7::dialog[6]); },
         [](Q&) {
             EXPECT_TRUE(Q::onTop<ui::ChoiceDialog>()) << "the choice waits";
             EXPECT_EQ(cutscenes::Scene7::state, 0) << "nothing chosen";
         },
         [](Q& t) {
             t.chooseOnTop(0);
             EXPECT_EQ(Q::boxText(), cutscenes::Scene7::dialog[7]) << "Accept Trial chooses";
         }},

        {"Lindi's truce", false,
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
    };
    return table;
}

}  // namespace
