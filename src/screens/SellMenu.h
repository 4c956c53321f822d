#pragma once

#include "platform/Sprite.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"

#include <functional>
#include <memory>
#include <vector>

namespace ysmar::ui {

// The player's goods of one kind that a shop buys back at half price: one row per held
// record; a click asks for the quantity (ConfirmBuySell), and a confirmed sale removes the
// goods and pays. An item without a positive price cannot be sold (the story's letters and
// sealing items have none): its row is darkened and takes no click.
class SellMenu : public ScrollList {
public:
    // counts: the held counts of the kind (null: the shop has no such kind).
    SellMenu(const std::vector<int>* counts, int kind);

    int id;
    std::shared_ptr<Text> gold;
    // For each listed record id, the index of its row among the children of `inner`; -1
    // for a record not listed.
    std::vector<int> map;

    virtual void addCost(platform::Sprite& sprite, int price);
    virtual void addItem(platform::Sprite& target, int recordId, double x, double y, bool clickable);
    virtual void addEquip(platform::Sprite& target, int recordId, double x, double y, bool clickable);
    virtual void addBook(platform::Sprite& target, int recordId, double x, double y, bool clickable);
    virtual void confirmSell(int recordId);
    virtual void doSell(int recordId, int quantity, int total);

    // The number of records held (no minimum).
    static int count(const std::vector<int>* counts);
    // What one unit of a record of a kind fetches: its cost halved, rounded down (item 6
    // at half its plain cost).
    static int salePrice(int kind, int recordId);

protected:
    void created() override;

    std::vector<int> counts_;
};

}  // namespace ysmar::ui
