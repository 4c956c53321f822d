// The item list and the item detail window outside battle: rows and counts, the use on a
// chosen follower, the detail window's layouts, the rope's autosave and the story letter.
#include "screens/GameScreensFixture.h"

#include "battle/ManaSlider.h"
#include "map/MapPoint.h"
#include "platform/Files.h"
#include "screens/ItemInfo.h"
#include "screens/ItemList.h"
#include "screens/_ItemInfo/SelectFollower.h"
#include "shell/SaveRecord.h"
#include "shell/Screens.h"
#include "support/Golden.h"

using namespace ysmar;
using ysmar::test::GameScreensTest;
using ui::ItemInfo;
using ui::ItemList;

namespace {

// Adds helpers that open the item list the way the menu does, click one of its rows by item name,
// and reach the follower cards in the detail window's rows.
class ItemScreens : public GameScreensTest {
protected:
    // The list as the in-game menu opens it.
    std::shared_ptr<ItemList> openList() {
        Main::instance->selectMenu(2);
        // Callers assert the result before they use it, because no item list may be on top.
        return top<ItemList>(24);
    }
    // A click on the row whose item is named so.
    void clickRow(const ItemList& list, const std::string& name) {
        // The text label is looked up by its glyphs inside the list's inner sprite; the click then
        // goes to the label's parent, the whole row, at (16, 16) within it.
        auto label = findText(*list.inner(), name);
        // Because ASSERT_TRUE sits in a helper that returns void, a missing label only leaves this
        // helper. Callers go on with the test, and the failure is still reported.
        ASSERT_TRUE(label) << name;
        clickOn(*label->parent(), 16, 16);
    }
    static std::shared_ptr<ui::_ItemInfo::SelectFollower> target(const platform::Sprite& row, int i) {
        // Yields null when child i is not a follower card, so callers use it only on rows that
        // hold cards.
        return std::dynamic_pointer_cast<ui::_ItemInfo::SelectFollower>(row.getChildAt(i));
    }
};

TEST_F(ItemScreens, RowsFollowTheCountsInIdOrder) {
    // count counts the entries above zero but never gives less than 1. An empty list still makes
    // one row, the no-items line.
    EXPECT_EQ(ItemList::count({}), 1);
    EXPECT_EQ(ItemList::count({0, 0}), 1);
    // Traced: 0 and -1 are skipped, and 3 and 1 count, so the result is 2.
    EXPECT_EQ(ItemList::count({0, 3, -1, 1}), 2);

    auto empty = openList();
    ASSERT_TRUE(empty);
    // With no items, the window is the 40-unit window for its single row.
    EXPECT_EQ(empty->winHeight(), 40);
    // The expected strings have no blanks in them, since texts gives each field's glyphs that way.
    EXPECT_EQ(texts(*empty->inner()), std::vector<std::string>{"Youhavenoitems."});
    // closeAll followed by twenty frames lets the close finish before the list opens again from
    // the same menu.
    Main::closeAll();
    frames(20);

    Main::item_list = {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    Main::item_list[0] = 1;
    auto list = openList();
    ASSERT_TRUE(list);
    // Three rows of 34 units each plus 6 gives a window 108 units high.
    EXPECT_EQ(list->winHeight(), 3 * 34 + 6);
    // Names, then the count only above 1, then the description lines.
    EXPECT_EQ(texts(*list->inner()),
              (std::vector<std::string>{"Bread", "Restoresalittle", "health.", "Potion", "2", "Restoreshalfofa",
                                        "follower'shealth.", "SealedLetter", "AletterfromtheO.O.A."}));
    auto potion = findText(*list->inner(), "Potion");
    // Rows start at y 4 and step by 34, so the second row, Potion, sits at 38.
    EXPECT_EQ(potion->parent()->y(), 4 + 34);
}

// Each line holds at most 24 characters, and a description keeps only two lines.
TEST_F(ItemScreens, DescriptionsSplitAtTheLastBlankAndCutTheRest) {
    struct Case {
        std::string desc;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Exactly twenty-four ch.", {"Exactlytwenty-fourch."}},
        {"abcdefghijklmnopqrstuvw x", {"abcdefghijklmnopqrstuvw", "x"}},
        {"one two three four five six seven eight nine ten eleven",
         {"onetwothreefourfive", "sixseveneightnineten"}},
        // No blank early enough: cut at 24 rather than leaving the first line empty.
        {"abcdefghijklmnopqrstuvwxyzABCDEF", {"abcdefghijklmnopqrstuvwx", "yzABCDEF"}},
    };
    for (const auto& c : cases) {
        auto row = std::make_shared<platform::Sprite>();
        ItemList::addDescription(c.desc, *row, 4, 0);
        EXPECT_EQ(texts(*row), c.lines) << c.desc;
    }
    auto row = std::make_shared<platform::Sprite>();
    ItemList::addDescription("one two three four five six seven eight nine ten eleven", *row, 4, 0);
    // The second description line is placed at (40, 22) inside the row.
    EXPECT_EQ(row->getChildAt(1)->y(), 22);
    EXPECT_EQ(row->getChildAt(1)->x(), 40);
}

TEST_F(ItemScreens, BreadHealsTheChosenFollowerUntilTheStockRunsOut) {
    Main::item_list[0] = 2;
    // Every follower starts at full health, so only the one hurt below can take the bread.
    for (auto& f : Main::player_team) {
        f->hp = f->max_hp;
    }
    auto hurt = Main::player_team[1];
    hurt->hp = 1;
    auto fallen = Main::player_reserves[0];
    fallen->hp = 0;
    auto list = openList();
    ASSERT_TRUE(list);
    clickRow(*list, "Bread");
    auto info = top<ItemInfo>(24);
    ASSERT_TRUE(info);
    // A height of 185 is the layout with two rows of cards: the team and the reserves.
    EXPECT_EQ(info->winHeight(), 185);
    EXPECT_TRUE(has(*info, "SelectTarget"));
    EXPECT_FALSE(findButton(*info, "Use")) << "targets are chosen, not used blindly";
    EXPECT_EQ(glyphsOf(*info->countText()), "2");
    // There is one card for each of the fixture's three team members and one for its single
    // reserve.
    ASSERT_EQ(info->teamRow()->numChildren(), 3);
    ASSERT_EQ(info->reserveRow()->numChildren(), 1);
    EXPECT_TRUE(target(*info->reserveRow(), 0)->disabled) << "a fallen follower cannot eat";

    // A follower at full health refuses the bread: nothing is used.
    clickOn(*target(*info->teamRow(), 0));
    // A refused target leaves both the stock and the shown count at 2.
    EXPECT_EQ(Main::item_list[0], 2);
    EXPECT_EQ(glyphsOf(*info->countText()), "2");

    clickOn(*target(*info->teamRow(), 1));
    EXPECT_GT(hurt->hp, 1);
    EXPECT_EQ(Main::item_list[0], 1);
    EXPECT_EQ(glyphsOf(*info->countText()), "1");
    // Exactly one eating sound plays for the one use that took effect.
    EXPECT_EQ(played("eat"), 1);

    // The follower is hurt again so that a refusal can come only from the empty stock.
    hurt->hp = 1;
    clickOn(*target(*info->teamRow(), 1));
    EXPECT_EQ(Main::item_list[0], 0);
    EXPECT_EQ(glyphsOf(*info->countText()), "0");
    hurt->hp = 1;
    clickOn(*target(*info->teamRow(), 1));
    // At a count of 0 the click heals nothing, even though the follower is hurt.
    EXPECT_EQ(hurt->hp, 1) << "none left";
    EXPECT_EQ(Main::item_list[0], 0);

    clickButton(*info, "Close");
    frames(20);
    EXPECT_TRUE(Main::menus.empty());
    auto again = openList();
    ASSERT_TRUE(again);
    // Once the stock runs out, the reopened list has no Bread row.
    EXPECT_FALSE(findText(*again->inner(), "Bread"));
}

TEST_F(ItemScreens, TheDetailWindowLaysOutByTheItemsTarget) {
    struct Case {
        int id;
        int height;
        bool useButton;
        bool battleOnly;
        bool twoRows;
        bool slider;
    };
    // Heights by layout: 185 for two rows of cards, 127 for the team shown without choice, 85 with
    // the mana slider, and 68 for the plain window.
    const Case cases[] = {
        {0, 185, false, false, true, false},   // one follower, chosen from both teams
        {2, 68, false, true, false, false},    // the tea: only in battle
        {4, 68, false, true, false, false},    // aimed at a foe
        {5, 127, true, false, false, false},   // the whole team, shown
        {6, 68, true, false, false, false},    // the rope: used at once
        {8, 85, true, false, false, true},     // the mana crystal: the god's mana
        {11, 185, false, false, true, false},  // a fallen follower
    };
    for (const auto& c : cases) {
        // The count is set to 1 before each window is made, so its count text can be checked to
        // read "1".
        Main::item_list[static_cast<std::size_t>(c.id)] = 1;
        auto info = ui::Window::create<ItemInfo>(Item::list[static_cast<std::size_t>(c.id)],
                                                 ItemInfo::Use(&ItemList::useItem));
        EXPECT_EQ(info->winHeight(), c.height) << c.id;
        EXPECT_EQ(findButton(*info, "Use") != nullptr, c.useButton) << c.id;
        EXPECT_EQ(has(*info, "UsableinBattle"), c.battleOnly) << c.id;
        EXPECT_EQ(info->reserveRow() != nullptr, c.twoRows) << c.id;
        EXPECT_EQ(info->slider() != nullptr, c.slider) << c.id;
        EXPECT_EQ(glyphsOf(*info->countText()), "1") << "the count shows even at 1";
        // Each window is closed before the next case, so no case sees another's window.
        Main::closeAll();
    }
    // Without a use function the item is only shown.
    auto shown = ui::Window::create<ItemInfo>(Item::list[6], nullptr);
    EXPECT_FALSE(findButton(*shown, "Use"));
    EXPECT_FALSE(has(*shown, "UsableinBattle"));
    Main::closeAll();
}

TEST_F(ItemScreens, TargetKindsDarkenTheFollowersTheyCannotReach) {
    // Three one-off followers are made, each differing in just one thing: health, death or mana
    // pool.
    auto living = follower("L");
    auto fallen = follower("F");
    fallen->hp = 0;
    auto noPool = follower("N");
    noPool->max_mp = 0;
    using ui::_ItemInfo::SelectFollower;
    // Kind 1 darkens only the fallen follower. Kind 3 is the reverse: the living one is dark and
    // the fallen one is open. Kind 4 darkens both the follower without a mana pool and the fallen
    // one.
    EXPECT_FALSE(SelectFollower::isDisabled(*living, 1));
    EXPECT_TRUE(SelectFollower::isDisabled(*fallen, 1));
    EXPECT_TRUE(SelectFollower::isDisabled(*living, 3));
    EXPECT_FALSE(SelectFollower::isDisabled(*fallen, 3));
    EXPECT_TRUE(SelectFollower::isDisabled(*noPool, 4));
    EXPECT_TRUE(SelectFollower::isDisabled(*fallen, 4));

    // Phoenix ash revives the fallen one, whose card then turns dark.
    Main::player_team = {living, fallen};
    // The stock starts at 3, so any use shows as a drop to 2.
    Main::item_list[11] = 3;
    auto info = show(ui::Window::create<ItemInfo>(Item::list[11], ItemInfo::Use(&ItemList::useItem)));
    // Twenty frames pass so the window finishes opening before its cards are clicked.
    frames(20);
    auto card = target(*info->teamRow(), 1);
    EXPECT_FALSE(card->disabled);
    // The living follower's card is dark for the ash, matching kind 3 above.
    EXPECT_TRUE(target(*info->teamRow(), 0)->disabled);
    clickOn(*target(*info->teamRow(), 0));
    EXPECT_EQ(Main::item_list[11], 3) << "a dark card ignores the click";
    clickOn(*card);
    EXPECT_GT(fallen->hp, 0);
    EXPECT_EQ(Main::item_list[11], 2);
    // After the revive, the card is rechecked against its follower. It darkens with a red
    // multiplier of 0.25.
    EXPECT_TRUE(card->disabled);
    EXPECT_DOUBLE_EQ(card->colorTransform().redMultiplier, 0.25);
}

TEST_F(ItemScreens, TheManaCrystalFillsTheGodsPoolAndTheSliderFollows) {
    // The god's pool is emptied so that the crystal's gain can be read straight from mp_ysmar.
    god->mp_ysmar = 0;
    Main::item_list[8] = 1;
    auto info = show(ui::Window::create<ItemInfo>(Item::list[8], ItemInfo::Use(&ItemList::useItem)));
    frames(20);
    // Before the use, the slider does not yet show 4 in the god's pool.
    EXPECT_NE(glyphsOf(*info->slider()->text).substr(0, 2), "4/");
    clickButton(*info, "Use");
    // The crystal adds up to 4 but stops at the god's maximum, hence the min.
    EXPECT_EQ(god->mp_ysmar, std::min(4, god->max_ysmar));
    EXPECT_EQ(Main::item_list[8], 0);
    EXPECT_EQ(glyphsOf(*info->countText()), "0");
    // The slider text is the god's and the follower's mana added together, over both maxima added
    // together.
    const std::string total = std::to_string(god->mp_ysmar + god->mp_follower) + "/" +
                              std::to_string(god->max_ysmar + god->max_follower);
    EXPECT_EQ(glyphsOf(*info->slider()->text), total) << "the slider shows the new mana";
    const int mana = god->mp_ysmar;
    clickButton(*info, "Use");
    EXPECT_EQ(god->mp_ysmar, mana) << "none left";
}

TEST_F(ItemScreens, TheRopeSavesTheGameOnlyOutsideBattle) {
    // The rope's own effect needs an area; here it simply succeeds.
    Item::use_func[6] = [](const std::shared_ptr<Follower>&, int) { return true; };
    Main::item_list[6] = 2;
    // The use outside battle writes an autosave.
    EXPECT_TRUE(ItemList::useItem(6, nullptr));
    auto saved = Main::loadFile("autosave");
    ASSERT_TRUE(saved);
    // The stored file is uncompressed in place before SaveRecord can parse it.
    Main::uncompress(*saved);
    auto record = SaveRecord::parse(*saved);
    // A stock of 2 saved as 1 shows the save happens after the decrement.
    EXPECT_EQ(ItemList::countOf(record.items, 6), 1) << "saved after the count went down";

    std::filesystem::remove(Main::getDataDir() / "autosave");
    EXPECT_TRUE(ItemList::useItemBattle2(6, nullptr));
    EXPECT_EQ(Main::item_list[6], 0);
    EXPECT_FALSE(Main::loadFile("autosave"));
    // The use in battle sets the god's recharge to two seconds' worth of battle frames.
    EXPECT_EQ(god->recharge, 2 * BattleRenderer::FRAME_RATE);
}

TEST_F(ItemScreens, TheStoryLetterReadFromTheListMovesTheStoryOn) {
    // Story progress 1 makes the letter move the story on to part 2.
    map::MapPoint::progress = 1;
    Main::item_list[19] = 2;
    auto list = openList();
    ASSERT_TRUE(list);
    clickRow(*list, "SealedLetter");
    auto info = top<ItemInfo>(24);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->winHeight(), 68);
    clickButton(*info, "Use");
    EXPECT_EQ(map::MapPoint::getPart(), 2);
    EXPECT_EQ(Main::item_list[19], 1);
    auto letter = topBox();
    // The letter box can appear a few frames after the use, so the test polls for up to 30 frames.
    for (int i = 0; i < 30 && !letter; ++i) {
        frames(1);
        letter = topBox();
    }
    ASSERT_TRUE(letter);
    EXPECT_TRUE(info->isClosing()) << "the window leaves for the letter";
    frames(40);
    // Forty frames let the box show its text before its first ten characters are compared.
    EXPECT_EQ(shown(*letter).substr(0, 10), "DearKael,|");
    // The letter is read page by page and then closes.
    for (int i = 0; i < 20 && !Main::menus.empty(); ++i) {
        finishBox();
        frames(10);
    }
    EXPECT_TRUE(Main::menus.empty());

    // The second letter, and the god's remark with its portrait under it.
    auto second = openList();
    clickRow(*second, "SealedLetter");
    info = top<ItemInfo>(24);
    ASSERT_TRUE(info);
    clickButton(*info, "Use");
    // The second letter moves the story from part 2 to part 3, which brings a new title.
    EXPECT_EQ(map::MapPoint::getPart(), 3);
    EXPECT_EQ(map::MapPoint::getTitle(), "Distinguished Ysmar");
    std::string remark;
    // The remark comes after the letter's pages, so boxes are finished until one starts with "One
    // day", for at most 40 steps.
    for (int i = 0; i < 40 && remark.empty(); ++i) {
        finishBox();
        frames(10);
        if (auto box = topBox(); box && box->text().rfind("One day", 0) == 0) {
            remark = box->text();
            // The speaker's portrait and name plate: drawn into the box and named.
            EXPECT_TRUE(has(*box, "Kael"));
        }
    }
    EXPECT_EQ(remark.substr(0, 7), "One day");
}

}  // namespace

namespace {

// The counts include a 12 and a 3, so the golden image shows count text beside the single items.
TEST_F(ItemScreens, GoldenItemList) {
    Main::item_list[0] = 3;
    Main::item_list[5] = 1;
    Main::item_list[8] = 12;
    Main::item_list[19] = 1;
    auto list = openList();
    ASSERT_TRUE(list);
    // The snapshot must match the stored image tests/screens/golden/item_list.png.
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/item_list.png"));
}

}  // namespace
