// The follower sheet, its links, its weapon rows and the change of the weapon in use.
#include "screens/ScreensFixture.h"

#include "model/Equipment.h"
#include "screens/ChangeEquipment.h"
#include "screens/FollowerInfo.h"
#include "screens/FollowerTypeInfo.h"
#include "screens/HiddenFollowerTypeInfo.h"
#include "screens/ShowSkills.h"
#include "ui/RenameFollower.h"

using namespace ysmar;
using test::ScreensTest;
using ui::ChangeEquipment;
using ui::FollowerInfo;

namespace {

// Opens follower sheets on the menu stack and builds weapon lists, then checks the sheet's texts,
// links, bars and weapon-change window.
class FollowerSheet : public ScreensTest {
protected:
    // canEdit is false for an enemy's sheet. The audio events are cleared after opening, so a
    // test's sound counts start from zero.
    std::shared_ptr<FollowerInfo> open(const std::shared_ptr<Follower>& f, bool canEdit = true) {
        auto sheet = ui::Window::create<FollowerInfo>(f, canEdit);
        Main::openMenuLater(sheet);
        frames(14);
        audio->clearEvents();
        return sheet;
    }
    // The first icon of a weapon row (the clickable one).
    static std::shared_ptr<platform::Sprite> icon(const platform::Sprite& row) {
        // A Text is itself a Sprite, so texts are skipped explicitly; otherwise a row's label
        // could be returned in place of its icon.
        for (const auto& c : row.children()) {
            if (auto s = std::dynamic_pointer_cast<platform::Sprite>(c); s && !std::dynamic_pointer_cast<ui::Text>(c)) {
                return s;
            }
        }
        return nullptr;
    }
    // An angel (melee and ranged skills) with two weapons of each kind, the first ones in use.
    static std::shared_ptr<Follower> archer() {
        // Both lists hold weapons the fixture's other tests name by what they show. Melee holds
        // Fists and Axe; ranged holds Stones and Flame Bow.
        auto f = follower("Seraph", test::ANGEL);
        f->skills = {test::HEAL, test::ATTACK, test::FIREBALL, test::SHOOT};
        f->melee = {Equipment::list[0], Equipment::list[23]};
        f->ranged = {Equipment::list[21], Equipment::list[22]};
        f->sel_melee = f->sel_ranged = 0;
        return f;
    }
};

TEST_F(FollowerSheet, NumbersFollowTheirRules) {
    // padZero gives two digits: 7 becomes 07, while 10 and up stay as they are.
    for (const auto& [n, text] : std::vector<std::pair<int, std::string>>{{7, "07"}, {9, "09"}, {10, "10"}, {12, "12"}}) {
        EXPECT_EQ(FollowerInfo::padZero(n), text);
    }
    auto f = follower("Brann");
    f->skills = {test::ATTACK, test::EVADE};
    f->level = 0;
    f->exp = 0;
    f->max_mp = f->mp = 0;
    f->set_def(3);
    f->set_skl(8);
    f->max_hp = 10;
    f->hp = 7.5;
    auto sheet = open(f);
    const auto all = texts(*sheet);
    // Texts are compared as glyphs, which drop blanks. Level 0 reads LVL01, HP shows one decimal,
    // and the skills link counts the follower's two skills.
    for (const char* s : {"LVL01:", "0/0", "7.5/10.0", "SKL:8.0DEF:0.0", "TYPE:#001Knight", "ClicktoViewSkills(2)"}) {
        EXPECT_TRUE(has(all, s)) << s;
    }
}

TEST_F(FollowerSheet, BarsShadeWithTheirFraction) {
    struct Case {
        // Each case pairs a bar painter with a fill fraction and the two colours expected for the
        // bar's upper and lower shades.
        void (*paint)(platform::Sprite&, double, double, double, const std::string&, double);
        double f;
        std::uint32_t upper, lower;
    };
    for (const Case& c : {Case{&FollowerInfo::addBarHP, 0.5, 0xC07000, 0x806000},
                          Case{&FollowerInfo::addBarHP, 0.25, 0xF03800, 0xA03000},
                          Case{&FollowerInfo::addBarMP, 1.0, 0x0000FF, 0x0000B4},
                          Case{&FollowerInfo::addBarEXP, 0.5, 0xE5E539, 0xB4B42D},
                          Case{&FollowerInfo::addBarEXP, 1.0, 0xFFFF5F, 0xC8C84B}}) {
        auto target = std::make_shared<platform::Sprite>();
        // Each painter is called at the origin with width 180 and label "x". It adds the bar as
        // the target's first child, and the bar's first two drawing commands carry the two shades.
        c.paint(*target, 0, 0, 180, "x", c.f);
        auto bar = std::dynamic_pointer_cast<platform::Sprite>(target->getChildAt(0));
        ASSERT_NE(bar, nullptr);
        const auto& cmds = bar->graphics().commands();
        ASSERT_GE(cmds.size(), 3u);
        EXPECT_EQ(cmds[0].color, c.upper) << c.f;
        EXPECT_EQ(cmds[1].color, c.lower) << c.f;
    }
}

TEST_F(FollowerSheet, AChangedFollowerNamesAndOpensItsOwnSpecies) {
    Main::known_follower = {1, 1};
    auto f = follower("Brann");
    // Changing the species keeps orig_type, so type and orig_type differ from here on.
    f->setType(FollowerType::list[test::IMP]);
    ASSERT_NE(f->type, f->orig_type);
    auto sheet = open(f);
    // The sheet names the species the follower started as, Knight, not the Imp it was changed to,
    // and its link opens that species' page.
    EXPECT_EQ(glyphsOf(*sheet->type), "TYPE:#001Knight");
    clickText(*sheet->type);
    auto page = top<ui::FollowerTypeInfo>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cur(), test::KNIGHT);
    Main::closeAll();
    frames(14);
    // A follower of species 129 gets a sheet whose type text reads Beast129, and its link opens
    // the hidden species page instead.
    auto summoned = follower("Golem", 129);
    auto hidden = open(summoned);
    EXPECT_EQ(glyphsOf(*hidden->type), "TYPE:Beast129");
    clickText(*hidden->type);
    EXPECT_NE(top<ui::HiddenFollowerTypeInfo>(), nullptr);
}

TEST_F(FollowerSheet, OwnAndEnemySheetsDifferInWhatTheyLetChange) {
    auto enemyGod = std::make_shared<Ysmar>(FollowerType::EVIL, 5);
    struct Case {
        bool own;
    };
    // The same follower is shown once as the player's own and once as the enemy god's, with
    // editing allowed only for the own one.
    for (const Case c : {Case{true}, Case{false}}) {
        auto f = follower("Brann", test::KNIGHT, c.own ? nullptr : enemyGod);
        auto sheet = open(f, c.own);
        // Only an editable sheet has a name field.
        EXPECT_EQ(sheet->fname != nullptr, c.own);
        // A click on the name renames only the player's own follower.
        const auto name = sheet->localToGlobal({4 + 102 + 15, 4 + 5});
        host->mouseDown(name.x, name.y);
        host->mouseUp(name.x, name.y);
        frames(1);
        EXPECT_EQ(top<ui::RenameFollower>() != nullptr, c.own) << c.own;
        if (c.own) {
            // The rename window must be closed first, or it would take the click meant for the
            // skills link.
            Main::closeLast();
            frames(14);
        }
        clickText(*sheet->skills);
        auto skills = top<ui::ShowSkills>();
        ASSERT_NE(skills, nullptr);
        // The skills list reacts to clicks only on the player's own sheet.
        EXPECT_EQ(skills->clickable(), c.own);
        Main::closeAll();
        frames(14);
    }
}

TEST_F(FollowerSheet, AWeaponRowShowsForEveryKindASkillUses) {
    auto knight = follower("Brann");  // Attack (melee), no ranged skill
    auto sheet = open(knight);
    ASSERT_NE(sheet->meleeRow(), nullptr);
    EXPECT_TRUE(has(texts(*sheet->meleeRow()), "Fists"));
    EXPECT_EQ(sheet->rangedRow(), nullptr);
    // The ranged notice is drawn on two text lines without blanks, so it is matched line by line.
    EXPECT_TRUE(has(texts(*sheet), "Thisfollowercannot"));
    EXPECT_TRUE(has(texts(*sheet), "equiprangedweapons."));
    Main::closeAll();
    frames(14);
    auto angel = open(archer());
    ASSERT_TRUE(angel->meleeRow() && angel->rangedRow());
    EXPECT_TRUE(has(texts(*angel->meleeRow()), "Fists"));
    EXPECT_TRUE(has(texts(*angel->rangedRow()), "Stones"));
}

TEST_F(FollowerSheet, ChoosingAnotherWeaponChangesOnlyItsKindAndItsStats) {
    auto f = archer();
    auto sheet = open(f);
    ASSERT_NE(sheet->rangedRow(), nullptr);
    clickOn(*icon(*sheet->rangedRow()));
    auto change = top<ChangeEquipment>();
    ASSERT_NE(change, nullptr);
    frames(14);
    // A window that lists no rows is 71 high (34 + 37), so the one listed row adds a second
    // 34-pixel step here.
    EXPECT_EQ(change->winHeight(), 34 * 2 + 37);
    auto all = texts(*change->inner());
    // The bow in use heads the window with its own stats. The one listed row is the other bow, at
    // array position 1. Its deltas are measured against the bow in use: speed 8 against 6 gives
    // +2.
    EXPECT_TRUE(has(all, "DAMAGE:1.5RANGE:4SPEED:6"));
    EXPECT_TRUE(has(all, "ChangeEquipment:"));
    ASSERT_EQ(change->rows().size(), 1u);
    EXPECT_EQ(change->rows()[0].index, 1);
    EXPECT_TRUE(has(all, "SPEED:+2"));
    EXPECT_TRUE(has(all, "DAMAGE:+0.0"));

    clickOn(*change->rows()[0].sprite);
    frames(14);
    EXPECT_EQ(f->sel_ranged, 1);
    EXPECT_EQ(f->sel_melee, 0);
    // A single drop sound confirms one pick; open() cleared earlier sounds.
    EXPECT_EQ(played("drop"), 1);
    EXPECT_TRUE(has(texts(*sheet->rangedRow()), "FlameBow"));
    EXPECT_TRUE(has(texts(*sheet->meleeRow()), "Fists"));
    // Picking closes the change window and leaves the sheet on top, with its ranged row redrawn.
    EXPECT_EQ(top<FollowerInfo>(), sheet);

    // The weapon now in use heads the window, with its own stats.
    clickOn(*icon(*sheet->rangedRow()));
    frames(14);
    change = top<ChangeEquipment>();
    ASSERT_NE(change, nullptr);
    all = texts(*change->inner());
    // With the roles swapped, the heading shows speed 8 and the other bow's delta reads -2.
    EXPECT_TRUE(has(all, "DAMAGE:1.5RANGE:4SPEED:8"));
    EXPECT_TRUE(has(all, "SPEED:-2"));
    ASSERT_EQ(change->rows().size(), 1u);
    EXPECT_EQ(change->rows()[0].index, 0);
}

TEST_F(FollowerSheet, CopiesOfTheWeaponInUseAreNotListedAndIndicesAreArrayPositions) {
    auto f = follower("Brann");
    // The weapon in use is at position 0, so its copy at position 2 is left out. The rows keep
    // array positions 1 and 3, not list order 0 and 1.
    f->melee = {Equipment::list[23], Equipment::list[0], Equipment::list[23], Equipment::list[5]};
    f->sel_melee = 0;
    auto change = ui::Window::create<ChangeEquipment>(f, f->melee[0], [](int) {});
    ASSERT_EQ(change->rows().size(), 2u);
    EXPECT_EQ(change->rows()[0].index, 1);
    EXPECT_EQ(change->rows()[1].index, 3);
    EXPECT_EQ(ChangeEquipment::getHeight(*f, f->melee[0].get(), false), 52);
    // Only the weapon in use: the heading and room for one row.
    f->melee = {Equipment::list[0]};
    auto alone = ui::Window::create<ChangeEquipment>(f, f->melee[0], [](int) {});
    EXPECT_TRUE(alone->rows().empty());
    EXPECT_EQ(alone->winHeight(), 71);
    struct Case {
        int a, b;
        const char* s;
    };
    // str shows b minus a with its sign, so 3 then 5 gives +2. In these cases a gap of 10 either
    // way shows as the sign and a star.
    for (const Case c : {Case{3, 3, "+0"}, Case{3, 5, "+2"}, Case{5, 3, "-2"}, Case{0, 10, "+*"}, Case{10, 0, "-*"}}) {
        EXPECT_EQ(ChangeEquipment::str(c.a, c.b), c.s);
    }
    EXPECT_EQ(ChangeEquipment::strd(1.5, 1.0), "-0.5");
    // col is white for equal values, green when the second is larger and red when it is smaller.
    EXPECT_EQ(ChangeEquipment::col(1, 1), 0xFFFFFFu);
    EXPECT_EQ(ChangeEquipment::col(1, 2), 0x60E000u);
    EXPECT_EQ(ChangeEquipment::col(2, 1), 0xFF0000u);
}

TEST_F(FollowerSheet, NoWeaponAtTheSelectedPlaceShowsNoneAndComparesWithNothing) {
    auto f = follower("Brann");
    f->melee = {Equipment::list[0], Equipment::list[23]};
    // With only two weapons, position 5 selects nothing.
    f->sel_melee = 5;  // off the list
    auto sheet = open(f);
    const auto row = texts(*sheet->meleeRow());
    EXPECT_TRUE(has(row, "None"));
    EXPECT_TRUE(has(row, "Nomeleeweaponinuse."));
    clickOn(*icon(*sheet->meleeRow()));
    frames(14);
    auto change = top<ChangeEquipment>();
    ASSERT_NE(change, nullptr);
    // With nothing in use, no weapon is excluded, and every delta is measured from zero: the Axe's
    // 1.5 damage reads +1.5.
    EXPECT_EQ(change->rows().size(), 2u) << "every weapon of the list";
    EXPECT_TRUE(has(texts(*change->inner()), "DAMAGE:0.0RANGE:0SPEED:0"));
    EXPECT_TRUE(has(texts(*change->inner()), "DAMAGE:+1.5"));
    // Row 1 is array position 1, the Axe, since nothing was left out.
    clickOn(*change->rows()[1].sprite);
    frames(14);
    EXPECT_EQ(f->sel_melee, 1);
    EXPECT_TRUE(has(texts(*sheet->meleeRow()), "Axe"));
    // An empty list shows "None" and offers nothing to choose.
    Main::closeAll();
    frames(14);
    f->melee.clear();
    f->sel_melee = 0;
    auto empty = open(f);
    EXPECT_TRUE(has(texts(*empty->meleeRow()), "None"));
    clickOn(*icon(*empty->meleeRow()));
    // With an empty list the icon opens no window, so the sheet stays on top.
    EXPECT_EQ(top<FollowerInfo>(), empty);
}

TEST_F(FollowerSheet, ALongNameIsCutOffAtTheSheetsEdge) {
    auto imageWith = [&](const std::string& name) {
        auto f = follower(name);
        auto sheet = open(f);
        auto image = snapshot();
        Main::closeAll();
        frames(14);
        return image;
    };
    const auto shortName = imageWith("Brann");
    // Both images are taken with the sheet alone on the stage. Any pixel that differs therefore
    // comes from the name.
    const auto longName = imageWith("Brannigan the Unyielding of the North");
    // The sheet is centred on the 320 by 224 stage, which puts its corner at x 20, y 26.
    const int windowX = (320 - 280) / 2, windowY = (224 - 172) / 2;
    const int nameY = windowY + 4 + 1;
    int inside = 0, beyond = 0;
    for (int y = nameY; y < nameY + 10; ++y) {
        // Only the ten pixel rows of the name line are scanned, from 60 pixels into the name
        // column to the stage's right edge.
        for (int x = windowX + 4 + 102 + 60; x < 320; ++x) {
            if (shortName.getPixel32(x, y) != longName.getPixel32(x, y)) {
                (x < windowX + 4 + 102 + FollowerInfo::NAME_WIDTH ? inside : beyond) += 1;
            }
        }
    }
    // A difference inside NAME_WIDTH shows the longer name is drawn, and none beyond it shows the
    // name is cut off at the edge.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(beyond, 0);
}

TEST_F(FollowerSheet, GoldenFollowerSheet) {
    auto f = archer();
    f->level = 3;
    f->exp = 40;
    f->max_hp = 12;
    f->hp = 5;
    f->max_mp = 6;
    f->mp = 4;
    // The archer's two weapon rows and partly filled bars are compared against a stored image.
    open(f);
    EXPECT_TRUE(test::matchesGolden(snapshot(), "tests/screens/golden/follower_sheet.png"));
}

}  // namespace
