/*
 * Tests the gold, item, equipment and book popups and the place-item prompt, using a fixture that
 * shows windows, advances frames and feeds pointer and key input. SetUp fills the static Item,
 * Equipment, Skill and Book lists with one entry each, so index 0 is valid for every creator and
 * other indices give null. TearDown empties the item, equipment and book lists and the static
 * Followers::onBump hook, so a later test starts without them. The helpers read back what was
 * drawn: shown joins the glyph codes of each text line, and cells returns the tile values of an
 * icon's first graphics command.
 */
#include "ui/UiFixture.h"

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "platform/KeyboardEvent.h"
#include "skill/Skill.h"
#include "ui/ItemPopup.h"
#include "ui/PlaceItem.h"
#include "world/Followers.h"

namespace platform = ysmar::platform;
namespace skill = ysmar::skill;
using ysmar::Book;
using ysmar::Equipment;
using ysmar::Item;
using ysmar::Main;
using ysmar::test::UiTest;
using ysmar::ui::DialogBox;
using ysmar::ui::ItemPopup;
using ysmar::ui::PlaceItem;
using ysmar::ui::Text;
using ysmar::world::Followers;

namespace {

// One-character strings that getText puts around the name; the tests compare them only as raw
// characters.
const std::string GREEN(1, '\x04');
const std::string WHITE(1, '\x01');
// Character that PlaceItem::getText puts at both ends of its text, as the prompt expectation below
// shows.
const std::string INSTANT(1, static_cast<char>(192));

// The glyphs typed so far, line by line, without colours and blanks.
std::string shown(const DialogBox& box) {
    std::string out;
    for (int line = 0; line < box.numLines(); ++line) {
        auto sprite = box.lineSprite(line);
        for (int r = 0; r < sprite->numChildren(); ++r) {
            auto run = std::static_pointer_cast<Text>(sprite->getChildAt(r));
            // Each glyph takes three values in tileData, so the glyph count is the size divided by
            // three.
            for (std::size_t i = 0; i < run->tileData().size() / 3; ++i) {
                out.push_back(static_cast<char>(run->charAt(i)));
            }
        }
        // Every line ends with '|', so an empty line leaves a doubled bar, as in
        // "Laythemoverwater.||".
        out.push_back('|');
    }
    return out;
}

// The core-sheet cells drawn by the icon sprite.
std::vector<double> cells(const platform::Sprite& icon) {
    const auto& commands = icon.graphics().commands();
    // An icon that drew nothing gives an empty vector, so the comparison fails instead of reading
    // past the end. In the expectations below, each cell number follows two 0.5 values: background
    // first, then the icon.
    return commands.empty() ? std::vector<double>{} : commands.front().tiles;
}

}  // namespace

class ItemPopupTest : public UiTest {
protected:
    // Book 0 teaches skill 0, the Heal entry, which the book test expects as "Teaches a follower
    // Heal.". Weapon type 9 selects the background that the equipment test checks.
    void SetUp() override {
        UiTest::SetUp();
        auto item = std::make_shared<Item>();
        item->name = "Planks";
        item->desc = "Lay them over water.";
        // Assigning replaces whatever an earlier test left in the list, so index 0 is always this
        // entry.
        Item::list = {item};
        auto weapon = std::make_shared<Equipment>();
        weapon->name = "Flame Bow";
        weapon->desc = "A bow that burns.";
        weapon->type = 9;
        Equipment::list = {weapon};
        skill::Skill heal;
        heal.name = "Heal";
        heal.type = 5;
        skill::Skill::list = {std::make_shared<skill::Skill>(heal)};
        auto book = std::make_shared<Book>();
        book->name = "Tome";
        book->skill = 0;
        Book::list = {book};
    }
    void TearDown() override {
        Item::list.clear();
        Equipment::list.clear();
        Book::list.clear();
        // The prompt installs a one-shot handler here; clearing it keeps it from running in the
        // next test.
        Followers::onBump = nullptr;
        UiTest::TearDown();
    }
};

// Count 1 gives "Found a", any other count gives "Found N". The description wraps to at most two
// lines of 24 characters. For example, "A sturdy wooden plank for" would be 25 characters, so the
// first line breaks before "for". The second line, "for crossing water where", is exactly 24, and
// "the river run" is dropped.
TEST_F(ItemPopupTest, TextsNameTheCountAndKeepTheDescriptionToTwoLines) {
    struct Case {
        std::string desc;
        int count;
        std::string text;
    };
    const std::string forty = "A sturdy wooden plank for crossing water";  // 40 characters
    const std::string sixty = "A sturdy wooden plank for crossing water where the river run";
    const std::string unbroken = "Supercalifragilisticexpialidocious";
    const Case cases[] = {
        {"It's a pile of gold!", 1, "Found a " + GREEN + "Gold" + WHITE + "!\nIt's a pile of gold!"},
        {"It's a pile of gold!", 250, "Found 250 " + GREEN + "Gold" + WHITE + "!\nIt's a pile of gold!"},
        {forty, 1, "Found a " + GREEN + "Gold" + WHITE + "!\nA sturdy wooden plank\nfor crossing water"},
        // The second line keeps 24 characters; the rest is dropped.
        {sixty, 3, "Found 3 " + GREEN + "Gold" + WHITE + "!\nA sturdy wooden plank\nfor crossing water where"},
        // No blank to break at: cut hard at 24.
        {unbroken, 1, "Found a " + GREEN + "Gold" + WHITE + "!\nSupercalifragilisticexpi\nalidocious"},
    };
    // Makes sure the sample strings have the lengths the wrap cases depend on.
    ASSERT_EQ(forty.size(), 40u);
    ASSERT_EQ(sixty.size(), 60u);
    for (const auto& c : cases) {
        EXPECT_EQ(ItemPopup::getText("Gold", c.desc, c.count), c.text) << c.desc;
    }
    // "Found a " is 8 characters, so the first 9 include the marker before the name.
    EXPECT_EQ(ItemPopup::getText("Gold", "x", 1).substr(0, 9), "Found a " + GREEN);
    EXPECT_EQ(PlaceItem::getText("Planks", forty),
              INSTANT + "Click to place a " + GREEN + "Planks" + WHITE + ".\nA sturdy wooden plank\nfor crossing water" +
                  INSTANT);
}

// With 250 the popup gains one child, a "250" text, drawn over the icon at (-37, 22). Its mouse is
// disabled, so clicks reach the popup beneath it.
TEST_F(ItemPopupTest, GoldShowsItsNumberOverTheIconOnlyForMoreThanOne) {
    Main::gold = 40;
    auto one = show(ItemPopup::createGold(1, false));
    auto many = show(ItemPopup::createGold(250, false));
    frames(6);
    EXPECT_EQ(one->numChildren(), one->numLines() + 2);  // lines, arrow, icon
    ASSERT_EQ(many->numChildren(), many->numLines() + 3);
    auto number = std::static_pointer_cast<Text>(many->getChildAt(many->numChildren() - 1));
    EXPECT_EQ(number->length(), 3);
    EXPECT_EQ(number->charAt(0), '2');
    EXPECT_EQ(number->x(), -37);
    EXPECT_EQ(number->y(), 22);
    EXPECT_FALSE(number->mouseEnabled());
    EXPECT_EQ(cells(*many->icon()), (std::vector<double>{0.5, 0.5, double(Main::SKILL_BG + 5), 0.5, 0.5,
                                                        double(Main::ITEM_ST + 1 + 1 + 8)}));
    // Creating and showing a gold popup leaves Main::gold untouched.
    EXPECT_EQ(Main::gold, 40);  // showing gives nothing
}

// The window is 38 high plus 56 more below the text. After 8 frames it rests at y 122, and 40 more
// frames finish typing. A click at 38 + 50 is still inside the box; one at 38 + 60 is past its
// 94-pixel height.
TEST_F(ItemPopupTest, RestsFiftySixPixelsAboveABottomBoxAndTakesClicksThatFarDown) {
    auto popup = show(ItemPopup::createItem(0, 1, false));
    EXPECT_EQ(popup->x(), 50);
    EXPECT_EQ(popup->winWidth(), 260);
    EXPECT_EQ(popup->winHeight(), 38 + 56);
    frames(8);
    EXPECT_EQ(popup->y(), 122);
    EXPECT_EQ(popup->y(), 122);
    frames(40);
    EXPECT_EQ(shown(*popup), "FoundaPlanks!|Laythemoverwater.||");
    // The raised part below the text counts as inside for clicks.
    EXPECT_TRUE(popup->containsPt({100, 38 + 50}));
    EXPECT_FALSE(popup->containsPt({100, 38 + 60}));
    EXPECT_EQ(cells(*popup->icon()),
              (std::vector<double>{0.5, 0.5, double(Main::SKILL_BG + 15), 0.5, 0.5, double(Main::ITEM_ST)}));
}

// The sound plays each time the popup is added to the stage. Removing and re-adding it plays "buy"
// again without a frame in between.
TEST_F(ItemPopupTest, PlaysBuyOnlyWhenAskedAndEachTimeItReachesTheStage) {
    auto quiet = show(ItemPopup::createItem(0, 1, false));
    frames(1);
    EXPECT_EQ(played("buy"), 0);
    auto loud = show(ItemPopup::createItem(0, 1, true));
    frames(1);
    EXPECT_EQ(played("buy"), 1);
    Main::instance->inner->removeChild(loud);
    Main::instance->inner->addChild(loud);
    EXPECT_EQ(played("buy"), 2);
}

TEST_F(ItemPopupTest, EquipmentAndBooksTakeTheirIconsAndBackgrounds) {
    // createEquipment draws from the equipment sheet start and uses the type to choose its
    // background.
    auto weapon = ItemPopup::createEquipment(0, 1, false);
    // Element 9 and above: two below the type.
    EXPECT_EQ(cells(*weapon->icon()), (std::vector<double>{0.5, 0.5, double(Main::SKILL_BG + 7), 0.5, 0.5,
                                                          double(Main::EQUIPMENT_ST)}));
    auto book = ItemPopup::createBook(0, 2, false);
    EXPECT_EQ(cells(*book->icon()), (std::vector<double>{0.5, 0.5, double(Main::SKILL_BG + 5), 0.5, 0.5,
                                                        double(Main::ITEM_ST + 1)}));
    // A book's icon holds one child, the taught skill's icon, faded to alpha 0.25.
    ASSERT_EQ(book->icon()->numChildren(), 1);
    auto skillIcon = std::static_pointer_cast<platform::Sprite>(book->icon()->getChildAt(0));
    EXPECT_DOUBLE_EQ(skillIcon->alpha(), 0.25);
    EXPECT_EQ(cells(*skillIcon), (std::vector<double>{0.5, 0.5, double(Main::SKILL_ST)}));
    EXPECT_EQ(book->text(), ItemPopup::getText("Tome", "Teaches a follower Heal.", 2));
    // Only one item and one book exist, so index 1 and index -1 both give null.
    EXPECT_EQ(ItemPopup::createItem(1, 1, false), nullptr);
    EXPECT_EQ(ItemPopup::createBook(-1, 1, false), nullptr);
}

// The prompt is fully typed before any frame runs. It is not modal, not on the menu stack, and
// ignores the mouse, so the click at (160, 20) passes through without closing it.
TEST_F(ItemPopupTest, PromptShowsAtOnceAndLetsClicksThrough) {
    auto prompt = show(PlaceItem::createItem(0, {}));
    EXPECT_EQ(shown(*prompt), "ClicktoplaceaPlanks.|Laythemoverwater.||");
    EXPECT_FALSE(prompt->isModal());
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_FALSE(prompt->mouseEnabled());
    EXPECT_FALSE(prompt->mouseChildren());
    EXPECT_EQ(prompt->x(), 50);
    frames(4);
    EXPECT_EQ(prompt->y(), 8);
    click(160, 20);
    frames(6);
    EXPECT_FALSE(prompt->isClosing());
    EXPECT_TRUE(Followers::onBump);
}

// Only the first bump places: it records the walker, position and value, then starts closing. The
// second bump finds the hook empty.
TEST_F(ItemPopupTest, TheFirstBumpClosesThePromptAndPlacesOnce) {
    std::vector<std::tuple<Followers*, int, int, int>> placed;
    // createItem must replace this handler; if this one ever runs, the test fails.
    Followers::onBump = [](const std::shared_ptr<Followers>&, int, int, int) { FAIL() << "replaced handler ran"; };
    auto prompt = show(PlaceItem::createItem(0, [&](const std::shared_ptr<Followers>& w, int x, int y, int c) {
        placed.emplace_back(w.get(), x, y, c);
    }));
    frames(4);
    auto walker = std::make_shared<Followers>();
    // As the walker bumps: take the one-shot handler, clear it, run it.
    auto bump = [&](int x, int y, int c) {
        // A moved-from std::function is left valid but unspecified, so the hook is cleared
        // explicitly. That keeps the second bump from calling it again.
        if (auto h = std::move(Followers::onBump)) {
            Followers::onBump = nullptr;
            h(walker, x, y, c);
        }
    };
    bump(3, 4, 0x05000007);
    bump(5, 6, 0);
    ASSERT_EQ(placed.size(), 1u);
    // The fourth value reaches the callback unchanged.
    EXPECT_EQ(placed[0], std::make_tuple(walker.get(), 3, 4, 0x05000007));
    EXPECT_TRUE(prompt->isClosing());
    frames(4);
    // Four frames finish the close and take the prompt off the stage.
    EXPECT_FALSE(Main::instance->inner->contains(prompt.get()));
}

TEST_F(ItemPopupTest, EscapeCancelsThePromptWithoutPlacing) {
    int placed = 0;
    auto prompt = show(PlaceItem::createItem(0, [&](const std::shared_ptr<Followers>&, int, int, int) { ++placed; }));
    frames(4);
    // Releasing Escape cancels the prompt: it closes, clears the hook and never calls the
    // callback.
    host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    frames(4);
    EXPECT_EQ(placed, 0);
    EXPECT_FALSE(Followers::onBump);
    EXPECT_FALSE(Main::instance->inner->contains(prompt.get()));
    // Index 3 is past the single item, so no prompt is made.
    EXPECT_EQ(PlaceItem::createItem(3, {}), nullptr);
}

// Pictures drawn with the small test sheets: the panel reaching left for the icon, the
// icon over its background cell, the count over the icon's lower part.
TEST_F(ItemPopupTest, GoldenPopupAndPrompt) {
    // Both windows appear together; 60 frames let typing and movement settle before the snapshot.
    show(ItemPopup::createItem(0, 3, false));
    show(PlaceItem::createItem(0, {}));
    frames(60);
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/ui/golden/item-popup.png"));
}
