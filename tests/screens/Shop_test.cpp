/*
 * Runs the shop's buy and sell lists and the quantity confirmation over seven test items and two
 * books. SetUp fills the item and book tables and sizes the player's counts to match them, and
 * TearDown empties the tables again. A list is opened through MapShop::buy or sell, a row is
 * clicked through its icon, and confirmQuantity raises the spinner and presses the confirm button.
 * Texts are compared as the glyphs they draw with blanks left out, so a heading reads as
 * "Whathaveyougottosell?".
 */
#include "screens/ScreenHelpers.h"

#include "map/MapShop.h"
#include "model/Book.h"
#include "model/Item.h"
#include "screens/BuyMenu.h"
#include "screens/ConfirmBuySell.h"
#include "screens/SellMenu.h"
#include "ui/Button.h"

using ysmar::Book;
using ysmar::Item;
using ysmar::Main;
using ysmar::map::MapShop;
using ysmar::platform::Sprite;
using ysmar::test::SceneTest;
using ysmar::ui::BuyMenu;
using ysmar::ui::ConfirmBuySell;
using ysmar::ui::SellMenu;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace sh = ysmar::test::screens;

namespace shoptest {

// Marks the ids that are on sale. Each id must be below count.
std::vector<bool> flags(std::size_t count, std::vector<int> onSale) {
    std::vector<bool> f(count, false);
    for (int id : onSale) {
        f[static_cast<std::size_t>(id)] = true;
    }
    return f;
}

// Items: 0 bread (5), 1 pebble (1: sells for nothing), 2 letter (no price: the story needs
// it), 3 lamp (1,200), 4-5 fillers, 6 rope (25: sold at twice that).
std::shared_ptr<Item> makeItem(int id, std::string name, int cost) {
    auto item = std::make_shared<Item>();
    item->id = id;
    item->name = std::move(name);
    item->desc = "About the " + item->name + ".";
    item->cost = cost;
    return item;
}

}  // namespace shoptest

class ShopTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Bread at 5 and rope at 25 give the worked prices below. The letter at 0 and the pebble
        // at 1 cover the unpriced and the worthless cases.
        Item::list = {shoptest::makeItem(0, "Bread", 5),  shoptest::makeItem(1, "Pebble", 1), shoptest::makeItem(2, "Letter", 0),
                      shoptest::makeItem(3, "Lamp", 1200), shoptest::makeItem(4, "Gum", 3),   shoptest::makeItem(5, "Nut", 2),
                      shoptest::makeItem(6, "Rope", 25)};
        for (int i = 0; i < 2; ++i) {
            auto book = std::make_shared<Book>();
            book->id = i;
            book->name = i == 0 ? "Fire Tome" : "Ice Tome";
            book->skill = i == 0 ? ysmar::test::FIREBALL : ysmar::test::ICE_SHARD;
            book->cost = i == 0 ? 100 : 41;
            Book::list.push_back(book);
        }
        Main::player = std::make_shared<ysmar::Ysmar>(1, 5);
        // Every count starts at 0, with one slot per record of each table.
        Main::item_list.assign(Item::list.size(), 0);
        Main::equipment_list.assign(ysmar::Equipment::list.size(), 0);
        Main::book_list.assign(Book::list.size(), 0);
    }
    void TearDown() override {
        // Item::list and Book::list are shared by every test, so they are emptied here.
        Item::list.clear();
        Book::list.clear();
        SceneTest::TearDown();
    }

    template <class W>
    std::shared_ptr<W> top() {
        // Returns null when no menu is open or the top one is of another type.
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<W>(Main::menus.back());
    }

    // A press and release at a point of an object's own coordinates, then frames for the
    // next window to open and slide in.
    void clickOn(const ysmar::platform::DisplayObject& object, double x = 8, double y = 8, int settle = 8) {
        // The press and release fall in one frame, and settle then gives the next window time to
        // open and slide in.
        auto at = object.localToGlobal({x, y});
        waitForInput();
        host->mouseDown(at.x, at.y);
        host->mouseUp(at.x, at.y);
        frames(settle);
    }

    // The picture (and click target) of a listed record's row.
    template <class List>
    static std::shared_ptr<Sprite> icon(const List& list, int recordId) {
        // list.map gives the index, in the list's inner sprite, of the row for a record id. Child
        // 0 of that row is the icon and child 1 is the count.
        auto row = std::dynamic_pointer_cast<Sprite>(list.inner()->getChildAt(list.map.at(recordId)));
        return std::dynamic_pointer_cast<Sprite>(row->getChildAt(0));
    }
    template <class List>
    static std::string rowCount(const List& list, int recordId) {
        auto row = std::dynamic_pointer_cast<Sprite>(list.inner()->getChildAt(list.map.at(recordId)));
        return glyphsOf(*std::dynamic_pointer_cast<Text>(row->getChildAt(1)));
    }

    // Opens the shop's list of a category as its Buy (or Sell) button does.
    template <class List>
    std::shared_ptr<List> open(MapShop& shop, int category, bool buying) {
        buying ? shop.buy(category) : shop.sell(category);
        frames(10);
        auto list = top<List>();
        EXPECT_TRUE(list);
        return list;
    }

    // Raises the confirmation's spinner to n and presses its confirm button.
    void confirmQuantity(int n, const std::string& label) {
        auto confirm = top<ConfirmBuySell>();
        ASSERT_TRUE(confirm);
        // The spinner starts at 1, so n - 1 presses of its up button reach n.
        for (int i = 1; i < n; ++i) {
            clickOn(*confirm->spinner->upButton(), 4, 4, 1);
        }
        ASSERT_EQ(confirm->spinner->getValue(), n);
        clickOn(*sh::findButton(*confirm, label), 8, 8, 8);
    }

    // Items 0, 2, 3 and 6 and both books are on sale, and the equipment list is empty.
    MapShop stand{"Food Stand", "", 0, 35, 183, {shoptest::flags(7, {0, 2, 3, 6}), {}, shoptest::flags(2, {0, 1})}};
};

TEST_F(ShopTest, BuyAWareInAQuantityAndSellOneBack) {
    Main::gold = 120;
    Main::item_list[0] = 2;
    auto buy = open<BuyMenu>(stand, MapShop::ITEMS, true);
    ASSERT_TRUE(buy);
    EXPECT_EQ(rowCount(*buy, 0), "2");
    clickOn(*icon(*buy, 0));
    auto confirm = top<ConfirmBuySell>();
    ASSERT_TRUE(confirm);
    // 120 / 5 = 24.
    EXPECT_EQ(confirm->spinner->max, 24) << "120 gold buys 24 loaves at 5";
    audio->clearEvents();
    confirmQuantity(3, "Buy");
    EXPECT_EQ(played("buy"), 1);
    // Three loaves at 5 cost 15, so 120 - 15 = 105, and the count goes from 2 to 5.
    EXPECT_EQ(Main::gold, 105);
    EXPECT_EQ(Main::item_list[0], 5);
    EXPECT_EQ(rowCount(*buy, 0), "5") << "the row shows the new count at once";
    EXPECT_EQ(glyphsOf(*buy->gold), "105");
    Main::closeAll();
    frames(10);

    auto sell = open<SellMenu>(stand, MapShop::ITEMS, false);
    ASSERT_TRUE(sell);
    EXPECT_TRUE(sh::has(sh::texts(*sell), "Whathaveyougottosell?"));
    clickOn(*icon(*sell, 0));
    confirm = top<ConfirmBuySell>();
    ASSERT_TRUE(confirm);
    // Five loaves are held, so at most 5 can be sold.
    EXPECT_EQ(confirm->spinner->max, 5) << "no more than is held";
    confirmQuantity(1, "Sell");
    EXPECT_EQ(Main::gold, 107) << "a loaf of 5 fetches 2";
    EXPECT_EQ(Main::item_list[0], 4);
    EXPECT_EQ(rowCount(*sell, 0), "4");
    EXPECT_EQ(glyphsOf(*sell->gold), "107");
}

TEST_F(ShopTest, AWareDearerThanTheGoldIsRefused) {
    Main::gold = 49;
    auto buy = open<BuyMenu>(stand, MapShop::ITEMS, true);
    ASSERT_TRUE(buy);
    // The rope costs 2 x 25 = 50, one more than the 49 held, so a notice opens instead of the
    // confirmation.
    clickOn(*icon(*buy, 6));
    auto box = topBox();
    ASSERT_TRUE(box) << "the rope costs twice its 25";
    EXPECT_EQ(box->text(), "Not enough money!");
    EXPECT_FALSE(top<ConfirmBuySell>());
    EXPECT_EQ(Main::gold, 49);
    EXPECT_EQ(Main::item_list[6], 0);
}

// The quantity offered is what both the gold and the inventory allow.
TEST_F(ShopTest, TheQuantityOfferedFollowsTheGoldAndTheRoomLeft) {
    struct Case {
        int kind;
        int id;
        int gold;
        int held;
        int expectedMax;  // 0: refused with a notice
        const char* notice;
    };
    // Worked limits: 50 / 50 = 1 rope, 149 / 50 = 2, 127 - 120 = 7 loaves of room, none at 127,
    // and 100 / 41 = 2 Ice Tomes.
    for (const Case& c : {Case{0, 6, 50, 0, 1, ""},        // exactly one rope at 2 x 25
                          Case{0, 6, 149, 0, 2, ""},       // the limit uses the doubled price
                          Case{0, 0, 10000, 120, 7, ""},   // no more than a count can hold
                          Case{0, 0, 10000, 127, 0, "You cannot carry any more!"},
                          Case{2, 1, 100, 0, 2, ""}}) {     // books at their cost
        Main::gold = c.gold;
        auto& counts = c.kind == 0 ? Main::item_list : Main::book_list;
        counts[static_cast<std::size_t>(c.id)] = c.held;
        // The menu is built directly on the stand's item or book flags, and confirmBuy is called
        // as a row click would call it.
        auto buy = Window::create<BuyMenu>(c.kind == 0 ? &stand.items[0] : &stand.items[2], c.kind);
        Main::openMenuLater(buy);
        frames(10);
        buy->confirmBuy(c.id);
        frames(2);
        auto confirm = top<ConfirmBuySell>();
        if (c.expectedMax == 0) {
            EXPECT_FALSE(confirm);
            ASSERT_TRUE(topBox());
            EXPECT_EQ(topBox()->text(), c.notice);
        } else {
            ASSERT_TRUE(confirm) << c.id << " with " << c.gold;
            EXPECT_EQ(confirm->spinner->max, c.expectedMax) << c.id << " with " << c.gold;
        }
        Main::closeAll();
        frames(10);
        // Resetting the count keeps it from carrying into a later case with the same id.
        counts[static_cast<std::size_t>(c.id)] = 0;
    }
    // With gold for exactly one rope, buying it leaves nothing.
    Main::gold = 50;
    auto buy = open<BuyMenu>(stand, MapShop::ITEMS, true);
    clickOn(*icon(*buy, 6));
    confirmQuantity(1, "Buy");
    EXPECT_EQ(Main::gold, 0);
    EXPECT_EQ(Main::item_list[6], 1);
}

// A ware without a positive price is not for sale (and the quantity is never found by
// dividing by it); on the sell side the story's items, which have no price, cannot be sold.
TEST_F(ShopTest, GoodsWithoutAPriceAreNeitherBoughtNorSold) {
    Main::gold = 500;
    auto buy = open<BuyMenu>(stand, MapShop::ITEMS, true);
    ASSERT_TRUE(buy);
    auto letter = icon(*buy, 2);
    EXPECT_DOUBLE_EQ(letter->colorTransform().redMultiplier, 0.75);
    EXPECT_FALSE(sh::has(sh::texts(*letter), "0")) << "no price tag";
    clickOn(*letter);
    // Calling confirmBuy directly shows the refusal does not rest on the click alone.
    buy->confirmBuy(2);
    frames(2);
    EXPECT_EQ(Main::menus.back(), buy) << "nothing opens";
    Main::closeAll();
    frames(10);

    // Held: no bread, three pebbles, one letter and two ropes.
    Main::item_list = {0, 3, 1, 0, 0, 0, 2};
    auto sell = open<SellMenu>(stand, MapShop::ITEMS, false);
    ASSERT_TRUE(sell);
    EXPECT_EQ(sell->map[0], -1) << "nothing held, no row";
    auto storyItem = icon(*sell, 2);
    EXPECT_DOUBLE_EQ(storyItem->colorTransform().redMultiplier, 0.75);
    clickOn(*storyItem);
    sell->confirmSell(2);
    frames(2);
    EXPECT_EQ(Main::menus.back(), sell);
    EXPECT_EQ(Main::item_list[2], 1);
    // A pebble of 1 sells for nothing; the rope for half its plain cost.
    EXPECT_TRUE(sh::has(sh::texts(*icon(*sell, 1)), "0"));
    EXPECT_TRUE(sh::has(sh::texts(*icon(*sell, 6)), "12"));
    clickOn(*icon(*sell, 6));
    confirmQuantity(2, "Sell");
    // Two ropes at 12 each: 500 + 24 = 524, which leaves the count at 0.
    EXPECT_EQ(Main::gold, 524);
    EXPECT_EQ(rowCount(*sell, 6), "0") << "a sold-out row stays";
    clickOn(*icon(*sell, 6));
    ASSERT_TRUE(topBox());
    EXPECT_EQ(topBox()->text(), "None left to sell!");
}

TEST_F(ShopTest, TheConfirmationReportsExactlyOnce) {
    struct Report {
        int id, quantity, total;
    };
    std::vector<Report> reports;
    auto record = [&](int id, int quantity, int total) { reports.push_back({id, quantity, total}); };
    // Dismissed by a click outside: (id, 0, 0), once.
    auto w = Window::create<ConfirmBuySell>("How many?", "Buy", 3, 1200, 5, nullptr, record);
    Main::openMenuLater(w);
    frames(10);
    // The arguments are read here as id 3, unit price 1,200 and a maximum of 5. Two up presses
    // take the spinner from 1 to 3.
    clickOn(*w->spinner->upButton(), 4, 4, 1);
    clickOn(*w->spinner->upButton(), 4, 4, 1);
    EXPECT_EQ(glyphsOf(*w->tcost), "x1,200=3,600");
    // The point (2, 2) lies outside the window, which dismisses it.
    click(2, 2);
    frames(12);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].quantity, 0);
    EXPECT_EQ(reports[0].total, 0);
    // Confirmed: the quantity and the total, once, and nothing when it has slid out.
    reports.clear();
    // With a maximum of 1 and a price of 7, the confirmed report is (4, 1, 7).
    w = Window::create<ConfirmBuySell>("How many?", "Sell", 4, 7, 1, nullptr, record);
    Main::openMenuLater(w);
    frames(10);
    clickOn(*w->spinner->upButton(), 4, 4, 1);
    EXPECT_EQ(w->spinner->getValue(), 1) << "a maximum of 1 holds the spinner at 1";
    clickOn(*sh::findButton(*w, "Sell"), 8, 8, 12);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].id, 4);
    EXPECT_EQ(reports[0].quantity, 1);
    EXPECT_EQ(reports[0].total, 7);
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(ShopTest, EmptyListsKeepHeaderAndFooter) {
    Main::gold = 1234567;
    // With no flags the list has no rows, only its header and footer.
    auto buy = Window::create<BuyMenu>(nullptr, MapShop::EQUIPMENT);
    EXPECT_EQ(buy->winHeight(), 6);
    EXPECT_TRUE(sh::has(sh::texts(*buy), "Whatwouldyoulike?"));
    // 1,234,567 gold is shown in thousands, rounded, as 1,235K.
    EXPECT_TRUE(sh::has(sh::texts(*buy), "1,235K"));
    auto sell = Window::create<SellMenu>(&Main::book_list, MapShop::BOOKS);
    EXPECT_EQ(sell->winHeight(), 6);
    EXPECT_TRUE(sh::has(sh::texts(*sell), "YourGold:"));
}

TEST_F(ShopTest, GoldenBuyList) {
    Main::gold = 1500;
    // Two lamps are held, so the lamp's row shows a count.
    Main::item_list[3] = 2;
    auto buy = open<BuyMenu>(stand, MapShop::ITEMS, true);
    ASSERT_TRUE(buy);
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/buy_list.png"));
}
