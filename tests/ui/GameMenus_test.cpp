#include "ui/UiFixture.h"
#include "support/StubWindow.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "model/Ysmar.h"
#include "platform/KeyboardEvent.h"
#include "shell/Credits.h"
#include "shell/MenuButton.h"
#include "shell/MenuSelector.h"
#include "shell/Screens.h"
#include "shell/help/BounceHelp.h"
#include "ui/ChoiceDialog.h"
#include "ui/TypeTable.h"

using ysmar::Battle;
using ysmar::BattleRenderer;
using ysmar::Main;
using ysmar::MenuButton;
using ysmar::MenuSelector;
using ysmar::Screens;
using ysmar::platform::KeyboardEvent;
using ysmar::test::UiTest;
using ysmar::ui::ChoiceDialog;
using ysmar::ui::TypeTable;
using ysmar::ui::Window;

namespace {

// The game in a battle view (or another view), with every later screen recorded by name.
class GameMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ysmar::test::installTables();
        Main::player = std::make_shared<ysmar::Ysmar>(1, 5);
        auto record = [this](const std::string& name) {
            opened.push_back(name);
            return ysmar::test::stubWindow(name);
        };
        Screens::followerManager = [=](bool) { return record("Followers"); };
        Screens::ysmarInfo = [=](std::shared_ptr<ysmar::Ysmar>) { return record("Profile"); };
        Screens::itemList = [=] { return record("Items"); };
        Screens::equipmentList = [=] { return record("Equipment"); };
        Screens::bookList = [=] { return record("Library"); };
        Screens::followerTypeList = [=](bool lab) {
            EXPECT_FALSE(lab);
            return record("Bestiary");
        };
        Screens::saveGame = [=](std::vector<std::string>) { return record("Save"); };
        Screens::tldbMenu = [=] { Main::openMenuLater(record("TLDB")); };
        Screens::optionsMenu = [=](bool inGame) {
            EXPECT_TRUE(inGame);
            return record("Options");
        };
        Screens::spellSelect = [=](std::shared_ptr<ysmar::Ysmar> god) {
            EXPECT_EQ(god, Main::player);
            return record("Spells");
        };
    }
    void TearDown() override {
        Screens::reset();
        UiTest::TearDown();
    }
    void showBattle() {
        Main::SHOW_HELP = 13;  // past the battle tutorial, whose bubbles would join the view's layer
        auto battle = std::make_shared<Battle>(Main::player, std::make_shared<ysmar::Ysmar>(1, 5));
        Main::instance->setView(BattleRenderer::create(battle, 0, nullptr), true);
        frames(1);
    }
    std::shared_ptr<MenuButton> button() const {
        for (int i = 0; i < Main::instance->inner->numChildren(); ++i) {
            if (auto b = std::dynamic_pointer_cast<MenuButton>(Main::instance->inner->getChildAt(i))) {
                return b;
            }
        }
        return nullptr;
    }
    // Closes whatever is queued or open.
    void closeAll() {
        frames(1);
        Main::closeAll();
        frames(6);
        Main::open_menu.reset();
    }
    std::vector<std::string> opened;
};

}  // namespace

// The battle tutorial's first hint, "Your Followers" at the screen's left edge, is laid over
// the view as the view is added; the quick-menu button in that corner must not cover it.
TEST_F(GameMenuTest, TheBattleTutorialsFirstHintLiesAboveTheQuickMenuButton) {
    Main::SHOW_HELP = 0;
    auto battle = std::make_shared<Battle>(Main::player, std::make_shared<ysmar::Ysmar>(1, 5));
    Main::instance->setView(BattleRenderer::create(battle, 0, nullptr), true);
    frames(1);
    auto inner = Main::instance->inner;
    int hint = -1;
    for (int i = 0; i < inner->numChildren(); ++i) {
        if (std::dynamic_pointer_cast<ysmar::help::BounceHelp>(inner->getChildAt(i))) {
            hint = i;
        }
    }
    ASSERT_GE(hint, 0) << "the tutorial shows its first hint";
    ASSERT_TRUE(button());
    EXPECT_EQ(inner->getChildIndex(button()), 1) << "right above the view";
    EXPECT_GT(hint, inner->getChildIndex(button()));
    EXPECT_EQ(Main::instance->getView(), inner->getChildAt(0));
}

TEST_F(GameMenuTest, QuickMenuEntriesOnABattleAndElsewhere) {
    showBattle();
    auto b = button();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->numChildren(), 4);
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        auto e = std::static_pointer_cast<MenuSelector>(b->getChildAt(i));
        ids.push_back(e->id);
        EXPECT_EQ(e->y(), 34 * i);
        EXPECT_EQ(e->visible(), i == 0);  // folded: only the icon
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 3, 4}));

    Main::instance->setView(std::make_shared<ysmar::platform::Sprite>(), true);
    ASSERT_TRUE(button());
    EXPECT_EQ(button()->numChildren(), 5);
    EXPECT_EQ(button()->getChildAt(4)->y(), 136);
    // Title, credits and game over go without it.
    Main::instance->setView(std::make_shared<ysmar::platform::Sprite>(), false);
    EXPECT_EQ(Main::instance->inner->numChildren(), 1);
}

TEST_F(GameMenuTest, QuickMenuPressDragAndRelease) {
    showBattle();
    auto b = button();
    // Press on the icon: unfolds, with the sound on the press.
    press(16, 16);
    EXPECT_TRUE(b->open);
    EXPECT_EQ(played("click"), 1);
    EXPECT_TRUE(b->getChildAt(3)->visible());
    // Released over "View Items" (the second entry on a battle): the items window.
    move(16, 34 + 16);
    release(16, 34 + 16);
    EXPECT_FALSE(b->open);
    EXPECT_EQ(opened, std::vector<std::string>{"Items"});
    EXPECT_EQ(played("click"), 1);
    EXPECT_FALSE(b->getChildAt(3)->visible());
    closeAll();

    // Released anywhere else: folds, nothing runs.
    opened.clear();
    press(16, 16);
    release(200, 150);
    EXPECT_FALSE(b->open);
    EXPECT_TRUE(opened.empty());

    // Released over the icon: the full menu, as a battle shows it.
    press(16, 16);
    release(16, 16);
    auto menu = std::dynamic_pointer_cast<ChoiceDialog>(Main::open_menu);
    ASSERT_TRUE(menu);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(menu->isEnabled(i), i == 1 || i == 2 || i == 5 || i == 8) << i;
    }
    frames(5);

    // With a window open a press does nothing.
    int clicks = played("click");
    press(16, 16);
    release(16, 16);
    EXPECT_FALSE(b->open);
    EXPECT_EQ(played("click"), clicks);
    closeAll();

    // "Manage Spells": the god's spells.
    press(16, 16);
    release(16, 3 * 34 + 16);
    EXPECT_EQ(opened, std::vector<std::string>{"Spells"});
}

TEST_F(GameMenuTest, EscapeOpensAndClosesTheMenuAndEachEntryOpensItsScreen) {
    showBattle();
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    auto menu = std::dynamic_pointer_cast<ChoiceDialog>(Main::open_menu);
    ASSERT_TRUE(menu);
    frames(5);
    EXPECT_EQ(Main::menus.back(), menu);
    host->keyUp(KeyboardEvent::ESCAPE, 0);  // Escape closes the open menu; no second menu
    EXPECT_TRUE(menu->isClosing());
    EXPECT_FALSE(Main::open_menu);
    frames(5);
    EXPECT_TRUE(Main::menus.empty());

    // Each entry opens its screen.
    const std::vector<std::string> names = {"Followers", "Profile", "Items", "Equipment", "Library",
                                            "Bestiary",  "Save",    "TLDB",  "Options"};
    for (int i = 0; i < 9; ++i) {
        Main::instance->selectMenu(i);
        closeAll();
    }
    EXPECT_EQ(opened, names);
    Main::instance->selectMenu(10);  // nothing
    EXPECT_EQ(opened.size(), names.size());

    // The type chart over the battle, closed by Escape.
    Main::openMenuLater(Window::create<TypeTable>());
    frames(5);
    ASSERT_TRUE(std::dynamic_pointer_cast<TypeTable>(Main::menus.back()));
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(5);
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(GameMenuTest, EscapeReachesAnEscapableView) {
    int ended = 0;
    Main::instance->setView(ysmar::Credits::create([&] { ++ended; }), false);
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Main::open_menu);
    // Any other view without a menu: nothing.
    Main::instance->setView(std::make_shared<ysmar::platform::Sprite>(), false);
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    EXPECT_FALSE(Main::open_menu);
}
