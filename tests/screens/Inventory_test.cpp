// The equipment and book inventories: spare weapons given to followers of the active team
// with the stat comparison, and skill books read to replace a follower's skill through its
// skill list.
#include "screens/GameScreensFixture.h"

#include "model/Book.h"
#include "model/Equipment.h"
#include "screens/BookInfo.h"
#include "screens/BookList.h"
#include "screens/EquipmentInfo.h"
#include "screens/EquipmentList.h"
#include "screens/ShowSkills.h"
#include "screens/_BookInfo/SelectFollower.h"
#include "shell/Screens.h"

using namespace ysmar;
using ysmar::test::GameScreensTest;
using ui::EquipmentInfo;

namespace {

// Indices into both Equipment::list and Main::equipment_list.
constexpr int AXE = 23;
constexpr int FLAME_BOW = 22;

// Fixture with no spare equipment and a one-entry book catalogue: a tome at index 0 that teaches
// Fireball. Main::book_list holds one count for it.
class Inventory : public GameScreensTest {
protected:
    void SetUp() override {
        GameScreensTest::SetUp();
        Main::equipment_list.assign(Equipment::list.size(), 0);
        // Clearing first makes the tome's id 0 match its index. TearDown clears again so that
        // later tests do not see it.
        Book::list.clear();
        auto tome = std::make_shared<Book>();
        tome->name = "Tome of Fire";
        tome->id = 0;
        tome->skill = test::FIREBALL;
        // Normal followers of any power, warriors or not.
        tome->types = (1 << 0) | (1 << Book::MARTIAL_BIT) | (1 << (Book::MARTIAL_BIT + 1)) |
                      (1 << (Book::MARTIAL_BIT + 2)) | (1 << Book::NON_WARRIOR_BIT);
        Book::list.push_back(tome);
        Main::book_list.assign(1, 0);
    }
    void TearDown() override {
        Book::list.clear();
        GameScreensTest::TearDown();
    }
    // Entry 3 opens the equipment list and entry 4 the book list.
    template <class W>
    std::shared_ptr<W> fromMenu(int entry) {
        Main::instance->selectMenu(entry);
        return top<W>(24);
    }
    // A row is found through its label text and clicked on the label's parent. The assertion fails
    // when no row carries that name.
    void clickRow(const ui::ScrollList& list, const std::string& name) {
        auto label = findText(*list.inner(), name);
        ASSERT_TRUE(label) << name;
        clickOn(*label->parent(), 16, 16);
    }
};

// strd signs the difference to one decimal, so 2.75 − 1.5 = 1.25 shows "+1.3". str signs whole
// differences, yet the pairs (1, 15) and (12, 1) come out as a star. col is white when the values
// are equal, green when the second is larger and red when it is smaller.
TEST_F(Inventory, StatChangesAreSignedAndColouredByWhichIsBetter) {
    EXPECT_EQ(EquipmentInfo::strd(1.5, 1.5), "+0.0");
    EXPECT_EQ(EquipmentInfo::strd(1.5, 2.75), "+1.3");
    EXPECT_EQ(EquipmentInfo::strd(2, 1.5), "-0.5");
    EXPECT_EQ(EquipmentInfo::str(3, 3), "+0");
    EXPECT_EQ(EquipmentInfo::str(1, 15), "+*");
    EXPECT_EQ(EquipmentInfo::str(12, 1), "-*");
    EXPECT_EQ(EquipmentInfo::col(2, 2), 0xFFFFFFu);
    EXPECT_EQ(EquipmentInfo::col(2, 3), 0x60E000u);
    EXPECT_EQ(EquipmentInfo::col(3, 2), 0xFF0000u);
    // A copy, so that changing its range leaves the catalogue entry untouched.
    auto far = std::make_shared<Equipment>(*Equipment::list[FLAME_BOW]);
    far->range = 9;
    EXPECT_EQ(EquipmentInfo::statLine(*far), "DAMAGE:1.5 RANGE:* SPEED:8");
}

TEST_F(Inventory, ASpareAxeGoesToTheChosenFollowerWithTheComparisonShown) {
    auto fighter = Main::player_team[0];
    auto armed = Main::player_team[1];
    armed->addMeleeWeapon(Equipment::list[AXE]);  // already carries one
    Main::player_team[2] = follower("Imp", test::IMP);  // uses no weapons
    Main::equipment_list[AXE] = 2;
    Main::equipment_list[FLAME_BOW] = 1;

    auto list = fromMenu<ui::EquipmentList>(3);
    ASSERT_TRUE(list);
    // Two rows (axe and bow) of 34 each, plus 6.
    EXPECT_EQ(list->winHeight(), 2 * 34 + 6);
    EXPECT_TRUE(has(*list->inner(), "2")) << "two axes";
    clickRow(*list, "Axe");
    auto info = top<EquipmentInfo>(24);
    ASSERT_TRUE(info);
    // Base height 71 plus one 40-high follower row. The armed knight already has an axe and the
    // imp uses no weapons, so the fighter is the only row.
    EXPECT_EQ(info->winHeight(), 71 + 40) << "only the fighter is offered the axe";
    ASSERT_EQ(info->rows().size(), 1u);
    EXPECT_TRUE(has(*info->rows()[0], fighter->name));
    EXPECT_TRUE(has(*info->inner(), "EquipTo(Irreversible!):"));
    EXPECT_TRUE(has(*info->inner(), "DAMAGE:1.5RANGE:1SPEED:7"));
    // Fists (1.5, 1, speed 6) against the axe (1.5, 1, speed 7).
    for (const auto& [text, colour] : std::vector<std::pair<std::string, std::uint32_t>>{
             {"DAMAGE:+0.0", 0xFFFFFF}, {"RANGE:+0", 0xFFFFFF}, {"SPEED:+1", 0x60E000}}) {
        auto t = findText(*info->inner(), text);
        ASSERT_TRUE(t) << text;
        // White has a green multiplier of 1.0, and 0x60E000 has 0xE0/255.
        EXPECT_DOUBLE_EQ(t->colorTransform().greenMultiplier, ((colour >> 8) & 0xFF) / 255.0) << text;
    }
    // Giving takes one axe from the store and appends it as the second melee weapon. It then makes
    // that weapon the selected one, plays "drop" once and closes every window.
    clickOn(*info->rows()[0], 10, 10);
    EXPECT_EQ(Main::equipment_list[AXE], 1);
    ASSERT_EQ(fighter->melee.size(), 2u);
    EXPECT_EQ(fighter->melee[1], Equipment::list[AXE]);
    EXPECT_EQ(fighter->sel_melee, 1) << "the new weapon is the one in use";
    EXPECT_EQ(played("drop"), 1);
    frames(20);
    EXPECT_TRUE(Main::menus.empty());

    // The last axe given leaves no row for it.
    info = ui::Window::create<EquipmentInfo>(Equipment::list[AXE],
                                             [](int id, const std::shared_ptr<Follower>& f) { EquipmentInfo::give(id, f); });
    // Built without being shown; only its rows are read.
    EXPECT_TRUE(info->rows().empty()) << "both knights carry an axe now";
    Main::closeAll();
    // A direct give still takes the last axe from the store, even for the imp, which the window
    // would not offer.
    EquipmentInfo::give(AXE, Main::player_team[2]);
    EXPECT_EQ(Main::equipment_list[AXE], 0);
    frames(20);
    list = fromMenu<ui::EquipmentList>(3);
    EXPECT_FALSE(findText(*list->inner(), "Axe"));
}

// With no weapon in use, each difference equals the axe's own stat: 1.5, 1 and 7.
TEST_F(Inventory, AFollowerWithoutAWeaponInUseComparesAgainstNothing) {
    auto bare = Main::player_team[0];
    bare->melee.clear();
    bare->sel_melee = 0;
    Main::equipment_list[AXE] = 1;
    auto info = show(ui::Window::create<EquipmentInfo>(
        Equipment::list[AXE], [](int id, const std::shared_ptr<Follower>& f) { EquipmentInfo::give(id, f); }));
    frames(20);
    ASSERT_FALSE(info->rows().empty());
    EXPECT_TRUE(has(*info->inner(), "DAMAGE:+1.5"));
    EXPECT_TRUE(has(*info->inner(), "RANGE:+1"));
    EXPECT_TRUE(has(*info->inner(), "SPEED:+7"));
    clickOn(*info->rows()[0], 10, 10);
    ASSERT_EQ(bare->melee.size(), 1u);
    EXPECT_EQ(bare->getEquip(1), Equipment::list[AXE]);
}

TEST_F(Inventory, ANinthWeaponReplacesTheFirst) {
    auto f = Main::player_team[0];
    // Adds catalogue entries 1, 2, … until the follower carries eight melee weapons.
    for (int i = 1; f->melee.size() < 8; ++i) {
        f->addMeleeWeapon(Equipment::list[static_cast<std::size_t>(i)]);
    }
    const auto second = f->melee[1];
    Main::equipment_list[AXE] = 1;
    // At eight weapons, the ninth overwrites slot 0 and leaves the others in place, and the
    // selection moves to slot 0.
    EquipmentInfo::give(AXE, f);
    ASSERT_EQ(f->melee.size(), 8u);
    EXPECT_EQ(f->melee[0], Equipment::list[AXE]);
    EXPECT_EQ(f->melee[1], second);
    EXPECT_EQ(f->sel_melee, 0);
}

// Reading a book swaps one skill in its chosen slot. The bit that switches that slot for battle is
// left alone.
TEST_F(Inventory, ABookReadThroughTheSkillListReplacesTheChosenSkill) {
    auto reader = Main::player_team[0];
    Main::player_team[2] = follower("Imp", test::IMP);
    reader->skills_enabled &= ~(1 << 1);  // the second skill is switched off for battle
    const int enabled = reader->skills_enabled;
    Main::book_list[0] = 2;

    auto list = fromMenu<ui::BookList>(4);
    ASSERT_TRUE(list);
    // "Teaches a follower Fireball." wraps at its last blank within 24 characters.
    EXPECT_TRUE(has(*list->inner(), "Teachesafollower"));
    EXPECT_TRUE(has(*list->inner(), "Fireball."));
    clickRow(*list, "TomeofFire");
    auto info = top<ui::BookInfo>(24);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->winHeight(), 127);
    EXPECT_FALSE(has(*info, "2")) << "the header shows no count";
    // One card per team member; the imp's card is dimmed to a red multiplier of 0.25.
    ASSERT_EQ(info->targets().size(), 3u);
    EXPECT_FALSE(info->targets()[2]->canLearn());
    EXPECT_DOUBLE_EQ(info->targets()[2]->colorTransform().redMultiplier, 0.25);

    // The imp cannot learn it: its card ignores the click.
    clickOn(*info->targets()[2]);
    // The click on the imp's card leaves the book window on top, with no skill list opened.
    EXPECT_EQ(top<ui::BookInfo>(16), info);

    clickOn(*info->targets()[0]);
    auto skills = top<ui::ShowSkills>(16);
    ASSERT_TRUE(skills);
    EXPECT_TRUE(skills->replaceMode());
    ASSERT_TRUE(skills->rowButton(1));
    clickOn(*skills->rowButton(1), 16, 16);
    // Slot 1 changes in both skills and orig_skills, slot 0 stays Attack, one book is used up and
    // "holy" plays once.
    EXPECT_EQ(reader->skills[1], test::FIREBALL);
    EXPECT_EQ(reader->orig_skills[1], test::FIREBALL);
    EXPECT_EQ(reader->skills[0], test::ATTACK);
    EXPECT_EQ(reader->skills_enabled, enabled) << "the slot keeps its switch";
    EXPECT_EQ(Main::book_list[0], 1);
    EXPECT_EQ(played("holy"), 1);
    frames(24);
    EXPECT_TRUE(Main::menus.empty()) << "every window closes";
}

// Closing the windows before a slot is picked leaves the skills and the book count as they were.
TEST_F(Inventory, ClosingTheSkillListOrTheBookChangesNothing) {
    auto reader = Main::player_team[0];
    const auto before = reader->skills;
    Main::book_list[0] = 1;
    auto info = show(ui::Window::create<ui::BookInfo>(Book::list[0]));
    frames(20);
    clickOn(*info->targets()[0]);
    auto skills = top<ui::ShowSkills>(16);
    ASSERT_TRUE(skills);
    Main::closeAll();
    frames(24);
    EXPECT_EQ(reader->skills, before);
    EXPECT_EQ(Main::book_list[0], 1);
    // A slot without a skill takes nothing.
    ui::_BookInfo::SelectFollower::replace(reader, Book::list[0], static_cast<int>(reader->skills.size()));
    EXPECT_EQ(reader->skills, before);
    EXPECT_EQ(Main::book_list[0], 1);
}

}  // namespace
