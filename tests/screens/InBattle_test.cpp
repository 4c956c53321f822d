// The item and spell windows during a fight: items dragged from the list onto a follower or
// used from their detail window, the god's cool-down they start, spells learnt and raised
// from the spell book in battle, put on the hotbar and cast from there, and spells dragged
// from the book and the detail window.
#include "battle/ScreenFixture.h"
#include "screens/FigureDrag.h"
#include "support/Flick.h"
#include "screens/Catalogues.h"
#include "screens/Finders.h"

#include "battle/DragIcon.h"
#include "battle/SpellButton.h"
#include "battle/SpellButtons.h"
#include "screens/ItemInfo.h"
#include "screens/ItemList.h"
#include "screens/SpellInfo.h"
#include "screens/SpellSelect.h"
#include "screens/_SpellSelect/SpellIcon.h"
#include "shell/Main.h"
#include "skill/SpellFunc.h"

#include <cmath>

using namespace ysmar;
using namespace ysmar::test;

namespace {

class InBattle : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        installSpells();
        installItems();
        player->spell_lvls.assign(skill::Spell::list.size(), 0);
        player->hotbar.clear();
        player->level = 5;  // two spell points
        player->mp_ysmar = player->max_ysmar = 20;
        for (const char* name : {"A", "B", "C"}) {
            add(battle->team1, KNIGHT, 100, name);
        }
        add(battle->team2, KNIGHT, 100, "Foe");
        Main::player_team = battle->team1;
        Main::item_list.assign(Item::list.size(), 0);
        show();
        // The figures walk in to their places.
        frames(60);
    }
    void TearDown() override {
        Item::list.clear();
        Item::use_func = ItemFunc::table();
        ScreenTest::TearDown();
    }

    template <class W>
    std::shared_ptr<W> top(int settle = 24) {
        frames(settle);
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<W>(Main::menus.back());
    }
    // Stage points of an object's own point.
    static platform::Point at(const platform::DisplayObject& o, double dx = 16, double dy = 16) {
        return o.localToGlobal(platform::Point(dx, dy));
    }
    void clickOn(const platform::DisplayObject& o, double dx = 16, double dy = 16) {
        const auto p = at(o, dx, dy);
        host->mouseDown(p.x, p.y);
        frames(1);
        host->mouseUp(p.x, p.y);
        frames(1);
    }
    void clickButton(const platform::DisplayObject& window, const std::string& label) {
        auto b = findButton(window, label);
        ASSERT_TRUE(b) << label;
        clickOn(*b, 20, 8);
    }
    // A press on `from`, a walk in small steps to `to`, and the release there.
    void dragTo(platform::Point from, platform::Point to) {
        test::dragAlong(*host, [this](int n) { frames(n); }, from, to);
    }
    // The centre of a battle figure (figures are drawn around their origin).
    platform::Point figureAt(bool first, int i) const { return figure(first, i)->localToGlobal(platform::Point(0, 0)); }
    std::shared_ptr<ui::ItemList> openList() {
        Main::openMenuLater(ui::Window::create<ui::ItemList>(Main::item_list));
        return top<ui::ItemList>();
    }
    std::shared_ptr<platform::DisplayObject> rowIcon(const ui::ItemList& list, const std::string& name) {
        auto label = findText(*list.inner(), name);
        return label ? label->parent() : nullptr;
    }
    std::shared_ptr<ui::SpellSelect> openBook() {
        Main::openMenuLater(ui::Window::create<ui::SpellSelect>(player, nullptr));
        return top<ui::SpellSelect>();
    }
    static std::shared_ptr<ui::_SpellSelect::SpellIcon> iconOf(const ui::SpellSelect& book, int id) {
        for (const auto& icon : book.icons()) {
            if (icon->spell->id == id) {
                return icon;
            }
        }
        return nullptr;
    }
};

TEST_F(InBattle, BreadDraggedFromTheListHealsTheFollowerItIsDroppedOn) {
    Main::item_list[0] = 2;
    auto hurt = battle->team1[1];
    hurt->hp = 10;
    auto list = openList();
    ASSERT_TRUE(list);
    auto icon = rowIcon(*list, "Bread");
    ASSERT_TRUE(icon);
    const auto from = at(*icon);
    host->mouseDown(from.x, from.y);
    frames(1);
    EXPECT_TRUE(list->isClosing()) << "a targeted item closes the list at once";
    const auto to = figureAt(true, 1);
    for (int i = 1; i <= 8; ++i) {
        host->mouseMove(from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8);
        frames(1);
    }
    host->mouseUp(to.x, to.y);
    frames(2);
    EXPECT_GT(hurt->hp, 10);
    EXPECT_EQ(Main::item_list[0], 1);
    EXPECT_EQ(player->recharge, 2 * BattleRenderer::FRAME_RATE - 2) << "the cool-down runs from the use";
    EXPECT_EQ(player->max_recharge, 2 * BattleRenderer::FRAME_RATE);
}

TEST_F(InBattle, AnInstantItemOpensItsWindowUnlessTheGodIsCoolingDown) {
    Main::item_list[8] = 2;
    player->mp_ysmar = 0;
    player->recharge = 30;
    auto list = openList();
    ASSERT_TRUE(list);
    clickOn(*rowIcon(*list, "ManaCrystal"));
    frames(24);
    EXPECT_TRUE(Main::menus.empty()) << "cooling down: the windows close and nothing opens";

    player->recharge = 0;
    list = openList();
    ASSERT_TRUE(list);
    clickOn(*rowIcon(*list, "ManaCrystal"));
    auto info = top<ui::ItemInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->winHeight(), 85);
    clickButton(*info, "Use");
    EXPECT_EQ(player->mp_ysmar, 4);
    EXPECT_EQ(Main::item_list[8], 1);
    EXPECT_TRUE(info->isClosing()) << "a battle use closes every window";
    EXPECT_GT(player->recharge, 0);
}

TEST_F(InBattle, ThePotionWindowUsesOnTheChosenFollower) {
    Main::item_list[7] = 1;
    auto hurt = battle->team1[2];
    hurt->hp = 10;
    Main::openMenuLater(ui::Window::create<ui::ItemInfo>(Item::list[7], ui::ItemInfo::Use(&ui::ItemList::useItemBattle2)));
    auto info = top<ui::ItemInfo>();
    ASSERT_TRUE(info);
    ASSERT_EQ(info->teamRow()->numChildren(), 3);
    clickOn(*info->teamRow()->getChildAt(2));
    EXPECT_GT(hurt->hp, 10);
    EXPECT_EQ(Main::item_list[7], 0);
    EXPECT_EQ(player->max_recharge, 2 * BattleRenderer::FRAME_RATE);
}

TEST_F(InBattle, ASpellLearntAndRaisedInBattleIsCastFromTheHotbar) {
    auto heal = skill::Spell::list[10];
    auto hurt = battle->team1[0];
    hurt->hp = 10;
    auto book = openBook();
    ASSERT_TRUE(book);
    // Not learnt: a click opens the detail window with the learn action.
    clickOn(*iconOf(*book, 10));
    auto info = top<ui::SpellInfo>();
    ASSERT_TRUE(info);
    clickButton(*info, "Learn");
    EXPECT_EQ(player->spell_lvls[10], 1);
    EXPECT_EQ(player->hotbar, std::vector<int>{10});
    frames(30);
    Main::closeAll();
    frames(24);
    auto button = std::dynamic_pointer_cast<SpellButton>(view->spells->getChildAt(0));
    ASSERT_TRUE(button) << "the battle's hotbar shows the new spell";
    EXPECT_EQ(button->spell, 10);

    // Learnt: a quick click on its icon still opens the detail window, with "[+]".
    book = openBook();
    ASSERT_TRUE(book);
    clickOn(*iconOf(*book, 10));
    info = top<ui::SpellInfo>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->winHeight(), 83);
    ASSERT_TRUE(info->raiseLink());
    clickOn(*info->raiseLink(), 8, 4);
    EXPECT_EQ(player->spell_lvls[10], 2);
    frames(30);
    Main::closeAll();
    frames(24);

    // Cast from the hotbar onto the hurt follower.
    const int mana = player->mp_ysmar;
    dragTo(at(*view->spells->getChildAt(0)), figureAt(true, 0));
    EXPECT_GT(hurt->hp, 10);
    EXPECT_EQ(player->mp_ysmar, mana - heal->mana);
    EXPECT_GT(player->recharge, 0);
}

TEST_F(InBattle, ALearntSpellIsDraggedFromTheBookOntoTheHotbar) {
    player->spell_lvls[10] = 1;
    player->hotbar = {0};
    player->spell_lvls[0] = 1;
    frames(2);
    auto book = openBook();
    ASSERT_TRUE(book);
    // In a battle the book shows no hotbar of its own: the panel's lies below it.
    EXPECT_FALSE(book->hotbar);
    EXPECT_EQ(book->winHeight(), player->alignment == 1 ? 172 : 152);
    auto icon = iconOf(*book, 10);
    ASSERT_TRUE(icon->isEnabled());
    // Onto the hotbar's third place: it joins the bar there.
    dragTo(at(*icon), at(*view->spells, 2 * 32 + 16, 16));
    EXPECT_TRUE(book->isClosing()) << "a drag in a battle closes the windows over it";
    EXPECT_EQ(player->hotbar, (std::vector<int>{0, 10}));
    frames(4);
    auto button = std::dynamic_pointer_cast<SpellButton>(view->spells->getChildAt(1));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->spell, 10);
}

TEST_F(InBattle, DraggingFromTheDetailWindowClosesItOnlyForATargetedSpell) {
    player->spell_lvls[10] = 1;
    player->spell_lvls[3] = 1;  // an instant spell
    Main::openMenuLater(ui::Window::create<ui::SpellInfo>(skill::Spell::list[10], nullptr, nullptr));
    auto info = top<ui::SpellInfo>();
    ASSERT_TRUE(info);
    const auto from = at(*info->icon(), 20, 20);
    host->mouseDown(from.x, from.y);
    frames(1);
    EXPECT_TRUE(info->isClosing());
    host->mouseUp(from.x, from.y);
    frames(24);
    EXPECT_TRUE(Main::menus.empty());

    Main::openMenuLater(ui::Window::create<ui::SpellInfo>(skill::Spell::list[3], nullptr, nullptr));
    info = top<ui::SpellInfo>();
    ASSERT_TRUE(info);
    const auto from2 = at(*info->icon(), 20, 20);
    host->mouseDown(from2.x, from2.y);
    frames(1);
    EXPECT_FALSE(info->isClosing()) << "an instant spell keeps the windows until the release";
    host->mouseUp(from2.x, from2.y);
    frames(2);
    EXPECT_TRUE(info->isClosing());
}

// A learnt spell flicked from the book onto a follower heals the follower under the release;
// the book closes as for a slow drag. The release lies on the figure's edge towards the book,
// so that a last move short of it lies off the figure.
TEST_F(InBattle, ASpellFlickedFromTheBookHealsTheFollowerUnderTheRelease) {
    player->spell_lvls[10] = 1;
    const auto hurt = battle->team1[0];
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        hurt->hp = 10;
        player->recharge = 0;
        player->mp_ysmar = 20;
        auto book = openBook();
        ASSERT_TRUE(book);
        const auto icon = iconOf(*book, 10);
        const auto inner = Main::instance->inner;
        const auto from = inner->globalToLocal(icon->localToGlobal(platform::Point(16, 16)));
        const auto centre = inner->globalToLocal(figure(true, 0)->localToGlobal(platform::Point(0, 0)));
        const double dx = from.x - centre.x;
        const double dy = from.y - centre.y;
        const double length = std::hypot(dx, dy);
        const platform::Point edge{centre.x + 12 * dx / length, centre.y + 12 * dy / length};
        test::flick(*host, f, from, edge, 14);
        frames(2);
        EXPECT_GT(hurt->hp, 10) << "healed";
        EXPECT_EQ(player->mp_ysmar, 20 - skill::Spell::list[10]->mana);
        EXPECT_TRUE(book->isClosing());
        frames(24);
        ASSERT_TRUE(Main::menus.empty());
    }
}

}  // namespace
