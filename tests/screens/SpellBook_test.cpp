// The spell book and the spell detail window outside battle: the wings each alignment sees,
// learning and raising with spell points, the hotbar shown in the book and rearranged there,
// the prerequisites, and the spells cast on followers outside battle.
#include "screens/GameScreensFixture.h"
#include "screens/FigureDrag.h"
#include "support/Flick.h"

#include "battle/ManaSlider.h"
#include "battle/SpellButton.h"
#include "battle/SpellButtons.h"
#include "map/MapRenderer.h"
#include "screens/ItemInfo.h"
#include "screens/SpellInfo.h"
#include "screens/SpellSelect.h"
#include "screens/_ItemInfo/SelectFollower.h"
#include "screens/_SpellSelect/SpellIcon.h"
#include "shell/Screens.h"
#include "support/Golden.h"

using namespace ysmar;
using ysmar::test::GameScreensTest;
using ui::SpellInfo;
using ui::SpellSelect;
using ui::_SpellSelect::SpellIcon;

namespace {

class SpellBook : public GameScreensTest {
protected:
    std::shared_ptr<SpellSelect> openBook() {
        Main::openMenuLater(Screens::spellSelect(god));
        return top<SpellSelect>(24);
    }
    static std::shared_ptr<SpellIcon> iconOf(const SpellSelect& book, int id) {
        for (const auto& icon : book.icons()) {
            if (icon->spell->id == id) {
                return icon;
            }
        }
        return nullptr;
    }
    // A click on the icon of the spell, and the detail window it opens.
    std::shared_ptr<SpellInfo> select(const SpellSelect& book, int id) {
        auto icon = iconOf(book, id);
        EXPECT_TRUE(icon) << id;
        if (!icon) {
            return nullptr;
        }
        clickOn(*icon);
        return top<SpellInfo>(24);
    }
    // A press on the stage point `from`, a walk in eight steps to `to`, and the release there.
    void dragTo(platform::Point from, platform::Point to) {
        test::dragAlong(*host, [this](int n) { frames(n); }, from, to);
    }
    // The stage point at the middle of a hotbar place.
    static platform::Point slot(const SpellButtons& bar, int i) { return bar.localToGlobal({32.0 * i + 16, 16}); }
    // The codes the bar's buttons show, in place order.
    static std::vector<int> buttonCodes(const SpellButtons& bar) {
        std::vector<int> codes;
        for (int i = 0; i < bar.numChildren(); ++i) {
            if (auto button = std::dynamic_pointer_cast<SpellButton>(bar.getChildAt(i))) {
                EXPECT_EQ(button->x(), 32.0 * i);
                codes.push_back(button->spell);
            }
        }
        return codes;
    }
    // Closes the detail window (and a "Learned" box) back to the book.
    void backToBook() {
        for (int i = 0; i < 6 && !Main::menus.empty() && !std::dynamic_pointer_cast<SpellSelect>(Main::menus.back());
             ++i) {
            if (auto info = std::dynamic_pointer_cast<SpellInfo>(Main::menus.back())) {
                clickButton(*info, "Close");
            } else {
                advance();
            }
            frames(20);
        }
    }
};

TEST_F(SpellBook, EachAlignmentSeesItsWings) {
    struct Case {
        int alignment;
        int height;
        std::vector<int> shown;
        std::vector<int> hidden;
        int id;
        double x, y;
    };
    const Case cases[] = {
        // Neutral: the neutral wing extended in the wide layout, the others without extensions.
        {1, 172, {0, 1, 2, 7, 8, 9, 10, 15, 18, 23}, {16, 17, 24, 25}, 8, 4 + 50 + 50, 4},
        // Good: its own wing extended in the narrow layout and the neutral wing beside it.
        {2, 152, {0, 1, 2, 7, 10, 16, 17}, {8, 9, 18, 25}, 16, 4 + 0 + 0, 4 + 50 + 50},
        {0, 152, {0, 1, 2, 7, 18, 24, 25}, {8, 9, 10, 17}, 25, 4 + 102 + 0, 4 + 50 + 50},
    };
    for (const auto& c : cases) {
        god->alignment = c.alignment;
        auto book = ui::Window::create<SpellSelect>(god, nullptr);
        // Outside a battle the hotbar takes the room below the wings.
        EXPECT_EQ(book->winHeight(), c.height + SpellSelect::HOTBAR_ROOM);
        for (int id : c.shown) {
            EXPECT_TRUE(iconOf(*book, id)) << c.alignment << " shows " << id;
        }
        for (int id : c.hidden) {
            EXPECT_FALSE(iconOf(*book, id)) << c.alignment << " hides " << id;
        }
        auto icon = iconOf(*book, c.id);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->x(), c.x) << c.id;
        EXPECT_EQ(icon->y(), c.y) << c.id;
        EXPECT_EQ(book->getChildAt(book->numChildren() - 2), book->closeButton()) << "the close button on top";
        Main::closeAll();
    }
}

TEST_F(SpellBook, LearningRaisingAndTheHotbar) {
    god->level = 5;  // two points
    ASSERT_EQ(god->spellsAvailable(), 2);
    auto link = ui::Text::label("Manage Spells (2)", 0, 0);
    Main::openMenuLater(ui::Window::create<SpellSelect>(god, link));
    auto book = top<SpellSelect>(24);
    ASSERT_TRUE(book);
    EXPECT_EQ(glyphsOf(*book->text), "SpellsAvailable:2");
    auto icon = iconOf(*book, 2);
    EXPECT_FALSE(icon->isEnabled());
    EXPECT_DOUBLE_EQ(icon->colorTransform().redMultiplier, 0.85);

    auto info = select(*book, 2);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->winHeight(), 70);
    EXPECT_FALSE(info->raiseLink());
    clickButton(*info, "Learn");
    EXPECT_EQ(god->spell_lvls[2], 1);
    EXPECT_EQ(god->hotbar, std::vector<int>{2}) << "a new spell joins the hotbar";
    EXPECT_EQ(glyphsOf(*book->text), "SpellsAvailable:1");
    EXPECT_EQ(glyphsOf(*link), "ManageSpells(1)");
    EXPECT_TRUE(icon->isEnabled());
    EXPECT_DOUBLE_EQ(icon->colorTransform().redMultiplier, 1);
    EXPECT_TRUE(has(*icon, "L1"));
    auto learned = topBox();
    for (int i = 0; i < 10 && !learned; ++i) {
        frames(1);
        learned = topBox();
    }
    ASSERT_TRUE(learned);
    frames(30);
    EXPECT_EQ(learned->text(), "Learned S2 L1");
    EXPECT_EQ(played("holy"), 1);
    backToBook();

    // Raised by the "[+]" link: the hotbar is not touched again.
    info = select(*book, 2);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->raiseLink());
    EXPECT_FALSE(findButton(*info, "Learn"));
    EXPECT_TRUE(has(*info, "LVL:1/3"));
    clickOn(*info->raiseLink(), 8, 4);
    EXPECT_EQ(god->spell_lvls[2], 2);
    EXPECT_EQ(god->hotbar, std::vector<int>{2});
    EXPECT_EQ(glyphsOf(*book->text), "SpellsAvailable:0");
    backToBook();

    // No points left: shown, not learnt; an unlearnt spell says when the next point comes.
    info = select(*book, 2);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->raiseLink());
    EXPECT_TRUE(has(*info, "LVL:2/3"));
    backToBook();
    info = select(*book, 3);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->winHeight(), 70);
    EXPECT_FALSE(findButton(*info, "Learn"));
    EXPECT_TRUE(has(*info, "0SpellsAvailable"));
    EXPECT_TRUE(has(*info, "UntilLVL" + std::to_string(god->nextAvailable())));
}

TEST_F(SpellBook, PrerequisitesMaximumAndAFullHotbar) {
    god->level = 21;  // ten points
    god->spell_lvls[7] = 3;  // at its highest level
    god->hotbar = {0, 1, 2, 3, 4, 5, 6, 7};
    auto book = openBook();
    ASSERT_TRUE(book);

    // A child of an unlearnt root names what it needs.
    auto info = select(*book, 4);
    ASSERT_TRUE(info);
    EXPECT_TRUE(has(*info, "Requires:"));
    EXPECT_TRUE(has(*info, "S2L1"));
    EXPECT_FALSE(findButton(*info, "Learn"));
    backToBook();

    info = select(*book, 7);
    ASSERT_TRUE(info);
    EXPECT_TRUE(has(*info, "LVL:3/3"));
    EXPECT_FALSE(info->raiseLink()) << "at its highest level";
    backToBook();

    // A first learning while the hotbar holds eight leaves the hotbar as it was.
    info = select(*book, 9);
    ASSERT_TRUE(info);
    clickButton(*info, "Learn");
    EXPECT_EQ(god->spell_lvls[9], 1);
    EXPECT_EQ(god->hotbar.size(), 8u);
}

TEST_F(SpellBook, HealOutsideBattleTakesTheShortfallFromTheFollowerPool) {
    god->spell_lvls[10] = 1;
    auto heal = skill::Spell::list[10];
    heal->mana = 6;
    god->mp_ysmar = 3;
    god->mp_follower = 5;
    auto hurt = Main::player_team[2];
    hurt->hp = 1;
    Main::player_team[0]->hp = Main::player_team[0]->max_hp;
    auto book = openBook();
    auto info = select(*book, 10);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->winHeight(), 215);
    EXPECT_TRUE(has(*info, "SelectTarget"));
    ASSERT_TRUE(info->slider);
    // A follower at full health is not healed and nothing is paid.
    clickOn(*info->teamRow()->getChildAt(0));
    EXPECT_EQ(god->mp_ysmar, 3);
    clickOn(*info->teamRow()->getChildAt(2));
    EXPECT_GT(hurt->hp, 1);
    EXPECT_EQ(god->mp_ysmar, 0);
    EXPECT_EQ(god->mp_follower, 2);
    EXPECT_EQ(glyphsOf(*info->slider->text).substr(0, 2), "2/") << "the slider shows what is left";
    // Now the pools together hold too little.
    hurt->hp = 1;
    clickOn(*info->teamRow()->getChildAt(2));
    EXPECT_EQ(hurt->hp, 1);
    EXPECT_EQ(god->mp_follower, 2);
}

TEST_F(SpellBook, TheBlessingIsCastOnTheWholeTeamByItsButton) {
    god->spell_lvls[13] = 1;
    skill::Spell::list[13]->mana = 2;
    for (auto& f : Main::player_team) {
        f->hp = 1;
    }
    const int mana = god->mp_ysmar;
    auto info = show(ui::Window::create<SpellInfo>(skill::Spell::list[13], nullptr, nullptr));
    frames(20);
    EXPECT_EQ(info->winHeight(), 157);
    EXPECT_FALSE(info->reserveRow());
    clickButton(*info, "Cast");
    for (auto& f : Main::player_team) {
        EXPECT_GT(f->hp, 1);
    }
    EXPECT_EQ(god->mp_ysmar, mana - 2);
}

TEST_F(SpellBook, ALearntSpellThatWorksOnlyInBattleSaysSo) {
    god->spell_lvls[2] = 1;
    auto info = show(ui::Window::create<SpellInfo>(skill::Spell::list[2], nullptr, nullptr));
    frames(20);
    EXPECT_EQ(info->winHeight(), 83);
    EXPECT_TRUE(has(*info, "UsableinBattle"));
    EXPECT_FALSE(info->slider);
    // Descriptions wrap as the row texts do.
    EXPECT_TRUE(has(*info, "ThespellS2ofthetest"));
    EXPECT_TRUE(has(*info, "book."));
}

TEST_F(SpellBook, TheHotbarShowsBelowTheWingsInsideTheWindow) {
    for (int alignment : {1, 2}) {
        god->alignment = alignment;
        god->hotbar = {0, -1};
        auto book = openBook();
        ASSERT_TRUE(book);
        ASSERT_TRUE(book->hotbar);
        const int wings = alignment == 1 ? 172 : 152;
        EXPECT_EQ(book->winHeight(), wings + SpellSelect::HOTBAR_ROOM);
        EXPECT_EQ(book->hotbar->y(), wings);
        EXPECT_LE(book->hotbar->x() + 8 * 32, book->winWidth());
        // The whole window, its frame included, stays on the screen.
        const auto top = Main::instance->inner->globalToLocal(book->localToGlobal({-4, -4}));
        const auto bottom = Main::instance->inner->globalToLocal(
            book->localToGlobal({0, static_cast<double>(book->winHeight() + 4)}));
        EXPECT_GE(top.y, 0) << alignment;
        EXPECT_LE(bottom.y, Main::HEIGHT) << alignment;
        EXPECT_EQ(buttonCodes(*book->hotbar), (std::vector<int>{0, -1}));
        EXPECT_EQ(book->hotbar->numChildren(), 8) << "two buttons and six empty places";
        EXPECT_EQ(book->getChildAt(book->numChildren() - 2), book->closeButton()) << "the close button on top";
        Main::closeAll();
        frames(24);
    }
}

TEST_F(SpellBook, DraggingAHotbarButtonRearrangesTheHotbarAndTheBookStaysOpen) {
    for (int id : {2, 3, 4}) {
        god->spell_lvls[static_cast<std::size_t>(id)] = 1;
    }
    god->hotbar = {2, 3, 4};
    auto book = openBook();
    ASSERT_TRUE(book);
    auto bar = book->hotbar;
    ASSERT_TRUE(bar);

    // Onto the sixth place of a three-entry bar: the spell moves to the end.
    dragTo(slot(*bar, 0), slot(*bar, 5));
    EXPECT_EQ(god->hotbar, (std::vector<int>{3, 4, 2}));
    EXPECT_EQ(buttonCodes(*bar), (std::vector<int>{3, 4, 2}));
    frames(24);
    ASSERT_EQ(Main::menus.size(), 1u) << "the drag closes no window and opens none";
    EXPECT_EQ(Main::menus.back(), book);
    EXPECT_FALSE(book->isClosing());

    // Back onto the first place.
    dragTo(slot(*bar, 2), slot(*bar, 0));
    EXPECT_EQ(god->hotbar, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(buttonCodes(*bar), (std::vector<int>{2, 3, 4}));

    // Dropped off the bar (over the wings): nothing moves.
    dragTo(slot(*bar, 1), book->localToGlobal({140, 60}));
    EXPECT_EQ(god->hotbar, (std::vector<int>{2, 3, 4}));
    frames(24);
    ASSERT_EQ(Main::menus.size(), 1u);
    EXPECT_EQ(Main::menus.back(), book);
    EXPECT_FALSE(book->isClosing());

    // The save keeps the new order: the god's record read back holds it.
    dragTo(slot(*bar, 0), slot(*bar, 1));
    ASSERT_EQ(god->hotbar, (std::vector<int>{3, 2, 4}));
    platform::ByteArray bytes;
    god->write(bytes);
    bytes.setPosition(0);
    EXPECT_EQ(Ysmar::read(bytes)->hotbar, (std::vector<int>{3, 2, 4}));
}

// Flicked along the bar, released a few places on from the last move (even one that has not
// gone the 16 pixels a drag takes): the spell lands where released, as after a slow drag.
TEST_F(SpellBook, AFlickedHotbarButtonLandsWhereReleased) {
    for (int id : {2, 3, 4}) {
        god->spell_lvls[static_cast<std::size_t>(id)] = 1;
    }
    const auto inner = Main::instance->inner;
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        god->hotbar = {2, 3, 4};
        auto book = openBook();
        ASSERT_TRUE(book);
        auto bar = book->hotbar;
        ASSERT_TRUE(bar);
        const auto from = inner->globalToLocal(slot(*bar, 0));
        const auto to = inner->globalToLocal(slot(*bar, 1));
        test::flick(*host, f, from, to, 24);
        EXPECT_EQ(god->hotbar, (std::vector<int>{3, 2, 4}));
        frames(24);
        ASSERT_EQ(Main::menus.size(), 1u) << "no detail window";
        Main::closeAll();
        frames(24);
    }
}

TEST_F(SpellBook, AClickOnAHotbarButtonOpensItsDetailWindow) {
    god->spell_lvls[4] = 1;
    god->hotbar = {4, -3};
    Main::item_list[2] = 1;
    auto book = openBook();
    ASSERT_TRUE(book && book->hotbar);
    auto bar = book->hotbar;

    // A press that travels 15 pixels is still a click.
    const auto from = slot(*bar, 0);
    host->mouseDown(from.x, from.y);
    frames(1);
    host->mouseMove(from.x + 8, from.y);
    frames(1);
    host->mouseMove(from.x + 8, from.y + 7);
    frames(1);
    host->mouseUp(from.x + 8, from.y + 7);
    auto info = top<SpellInfo>(24);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->spell->id, 4);
    EXPECT_TRUE(has(*info, "LVL:1/3"));
    EXPECT_EQ(god->hotbar, (std::vector<int>{4, -3}));
    backToBook();
    ASSERT_EQ(Main::menus.back(), book);

    // An item's button opens the item's window, to use it outside battle.
    clickOn(*bar->getChildAt(1));
    auto item = top<ui::ItemInfo>(24);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->item, Item::list[2]);
    EXPECT_EQ(god->hotbar, (std::vector<int>{4, -3}));
}

TEST_F(SpellBook, ASpellLearntInTheBookAppearsOnItsHotbarAtOnce) {
    god->level = 5;  // two points
    auto book = openBook();
    ASSERT_TRUE(book && book->hotbar);
    EXPECT_TRUE(buttonCodes(*book->hotbar).empty());
    auto info = select(*book, 2);
    ASSERT_TRUE(info);
    clickButton(*info, "Learn");
    EXPECT_EQ(god->hotbar, std::vector<int>{2});
    EXPECT_EQ(buttonCodes(*book->hotbar), std::vector<int>{2});
    EXPECT_EQ(book->hotbar->numChildren(), 8);
}

TEST_F(SpellBook, ALevelRaisedFromTheHotbarShowsInTheBookAndSpendsItsPoint) {
    god->level = 5;  // two points, one spent on spell 2
    god->spell_lvls[2] = 1;
    god->hotbar = {2};
    auto link = ui::Text::label("Manage Spells (1)", 0, 0);
    Main::openMenuLater(ui::Window::create<SpellSelect>(god, link));
    auto book = top<SpellSelect>(24);
    ASSERT_TRUE(book && book->hotbar);
    clickOn(*book->hotbar->getChildAt(0));
    auto info = top<SpellInfo>(24);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->raiseLink());
    clickOn(*info->raiseLink(), 8, 4);
    EXPECT_EQ(god->spell_lvls[2], 2);
    EXPECT_EQ(god->spellsAvailable(), 0);
    EXPECT_EQ(glyphsOf(*book->text), "SpellsAvailable:0");
    EXPECT_EQ(glyphsOf(*link), "ManageSpells(0)");
    EXPECT_TRUE(has(*iconOf(*book, 2), "L2"));
    backToBook();
    // The point is spent: the book offers no more learning.
    info = select(*book, 3);
    ASSERT_TRUE(info);
    EXPECT_FALSE(findButton(*info, "Learn"));
    EXPECT_EQ(god->spellsAvailable(), 0);
}

TEST_F(SpellBook, HealOnTheOverworldMapCostsNothingButNeedsTheMana) {
    Main::instance->setView(map::MapRenderer::create(), true);
    frames(2);
    ASSERT_TRUE(Main::isMap());
    god->spell_lvls[10] = 1;
    skill::Spell::list[10]->mana = 6;
    god->mp_ysmar = 3;
    god->mp_follower = 5;
    auto hurt = Main::player_team[1];
    hurt->hp = 1;
    auto info = show(ui::Window::create<SpellInfo>(skill::Spell::list[10], nullptr, nullptr));
    frames(20);
    ASSERT_TRUE(info->teamRow());
    clickOn(*info->teamRow()->getChildAt(1));
    EXPECT_GT(hurt->hp, 1) << "healed";
    EXPECT_EQ(god->mp_ysmar, 3) << "no mana is spent on the map";
    EXPECT_EQ(god->mp_follower, 5);
    // Together the pools must still hold the cost.
    god->mp_follower = 2;
    hurt->hp = 1;
    clickOn(*info->teamRow()->getChildAt(1));
    EXPECT_EQ(hurt->hp, 1);
    EXPECT_EQ(god->mp_ysmar, 3);
    EXPECT_EQ(god->mp_follower, 2);
}

TEST_F(SpellBook, GoldenSpellBook) {
    god->level = 9;
    god->spell_lvls[2] = 2;
    god->spell_lvls[3] = 1;
    god->spell_lvls[4] = 1;
    god->spell_lvls[0] = 1;
    god->hotbar = {3, 0, 2, -1};
    Main::item_list[0] = 4;
    auto book = openBook();
    ASSERT_TRUE(book);
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/spell_book.png"));
}

}  // namespace
