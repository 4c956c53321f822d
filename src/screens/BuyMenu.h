#pragma once

#include "platform/Sprite.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {
class Item;
}  // namespace ysmar

namespace ysmar::ui {

// A shop's wares of one kind (0 items, 1 weapons, 2 books): one row per stocked record with
// the held count and the price; a click asks for the quantity (ConfirmBuySell), and a
// confirmed purchase adds the goods and takes the gold. The quantity is bounded by the gold
// and by what the inventory can hold.
class BuyMenu : public ScrollList {
public:
    static constexpr int ITEMS = 0;
    static constexpr int EQUIPMENT = 1;
    static constexpr int BOOKS = 2;
    // The most of one record the inventory holds (a count is one signed byte in a save).
    static constexpr int MAX_HELD = 127;

    // stock: a flag per record id (true: on sale); null for a shop without the kind.
    BuyMenu(const std::vector<bool>* stock, int kind);

    // The kind of goods.
    int id;
    // The footer's gold amount.
    std::shared_ptr<Text> gold;
    // For each listed record id, the index of its row among the children of `inner`; -1
    // for a record not listed.
    std::vector<int> map;

    // The row functions (target, record id, x, y, clickable): the list's rows, and the
    // ware shown by the confirmation window.
    virtual void addItem(platform::Sprite& target, int recordId, double x, double y, bool clickable);
    virtual void addEquip(platform::Sprite& target, int recordId, double x, double y, bool clickable);
    virtual void addBook(platform::Sprite& target, int recordId, double x, double y, bool clickable);
    virtual void confirmBuy(int recordId);
    virtual void doBuy(int recordId, int quantity, int total);

    // The number of wares on sale.
    static int count(const std::vector<bool>* stock);
    // An item's price: its cost, twice it for item 6.
    static int getCost(const Item& item);
    // Whether the table of a kind has the record.
    static bool exists(int kind, int recordId);
    // The record of a catalogue by id; null outside it.
    template <class Record>
    static const Record* record(const std::vector<std::shared_ptr<Record>>& list, int id) {
        return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[static_cast<std::size_t>(id)].get()
                                                                      : nullptr;
    }
    // The record's own cost; 0 when there is no such record.
    static int plainCost(int kind, int recordId);
    // The price of a record of a kind; 0 when there is no such record.
    static int price(int kind, int recordId);
    // The price tag on a row's first line: the gold coin and the amount.
    static void addCost(platform::Sprite& sprite, int price);

    // The held counts of a kind (Main::item_list, equipment_list or book_list); null for
    // another kind.
    static std::vector<int>* inventory(int kind);
    // A held count, 0 past the end of the array.
    static int held(int kind, int recordId);
    // The footer shared with the sell list: the gold panel 3 pixels above the bottom of the
    // visible part, inserted as the window's child 1; returns the gold amount's text.
    static std::shared_ptr<Text> addGoldFooter(ScrollList& list, int contentHeight);
    // A short notice at the top of the screen.
    static void notice(const std::string& text);

    // A row's click action: a release that ends no drag of the list (and finds it on top
    // and open) plays "click" and runs act.
    static std::function<void()> clickAction(ScrollList& list, std::function<void()> act);

protected:
    void created() override;

    std::vector<bool> stock_;
};

}  // namespace ysmar::ui
