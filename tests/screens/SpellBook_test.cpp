// The spell book and the spell detail window outside battle: the wings each alignment sees,
// learning and raising with spell points, the hotbar, the prerequisites, and the spells cast
// on followers outside battle.
#include "screens/GameScreensFixture.h"

#include "battle/ManaSlider.h"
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
        EXPECT_EQ(book->winHeight(), c.height);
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

TEST_F(SpellBook, GoldenSpellBook) {
    god->level = 9;
    god->spell_lvls[2] = 2;
    god->spell_lvls[3] = 1;
    god->spell_lvls[4] = 1;
    god->spell_lvls[0] = 1;
    auto book = openBook();
    ASSERT_TRUE(book);
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/spell_book.png"));
}

}  // namespace
