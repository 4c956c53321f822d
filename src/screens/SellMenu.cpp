/*
 * Lists the held goods of one kind that a shop buys back. The constructor copies the counts, and
 * created fills rows through ShopRows, recording each row's place in map. A click runs
 * confirmSell, which opens ConfirmBuySell; its answer comes back to doSell, which removes the
 * goods, adds the gold and refreshes the row's count and the gold footer. Prices are always
 * salePrice, half the plain cost.
 */
#include "screens/SellMenu.h"

#include "battle/SpellButtons.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "screens/BookList.h"
#include "screens/BuyMenu.h"
#include "screens/FollowerInfo.h"
#include "screens/ItemList.h"
#include "screens/ConfirmBuySell.h"
#include "screens/ShopRows.h"
#include "shell/Main.h"
#include "ui/PickList.h"

#include <algorithm>

namespace ysmar::ui {

SellMenu::SellMenu(const std::vector<int>* counts, int kind)
    : ScrollList(280, ShopRows::contentHeight(count(counts)), true), id(kind) {
    // A null pointer leaves counts_ empty, so no rows are drawn and the height comes from a count
    // of 0.
    if (counts) {
        counts_ = *counts;
    }
}

void SellMenu::created() {
    const int contentHeight = ShopRows::fill(
        *this, counts_.size(),
        [this](int recordId) {
            // A record is listed only when held and when BuyMenu knows it for this kind.
            return counts_[static_cast<std::size_t>(recordId)] > 0 && BuyMenu::exists(id, recordId);
        },
        [this](platform::Sprite& row, int recordId) { ShopRows::draw(*this, row, recordId, 0, 0, true); },
        map);
    PickList::addTitle(*this, width_, "What have you got to sell?");
    gold = BuyMenu::addGoldFooter(*this, contentHeight);
}

int SellMenu::count(const std::vector<int>* counts) {
    return counts ? static_cast<int>(std::count_if(counts->begin(), counts->end(), [](int n) { return n > 0; })) : 0;
}

int SellMenu::salePrice(int kind, int recordId) {
    // Halves with a shift: a plain cost of 15 fetches 7.
    return BuyMenu::plainCost(kind, recordId) >> 1;
}

void SellMenu::addCost(platform::Sprite& sprite, int price) {
    BuyMenu::addCost(sprite, price);
}

void SellMenu::addItem(platform::Sprite& target, int recordId, double x, double y, bool clickable) {
    const auto* item = BuyMenu::record(Item::list, recordId);
    if (!item) {
        return;
    }
    // The held count is always shown, even when it is 1.
    auto icon = ItemList::addItem(*item, target, x, y, BuyMenu::held(BuyMenu::ITEMS, recordId), clickable, true);
    // An item without a positive cost is darkened and gets no price and no click listener.
    if (item->cost <= 0) {
        SpellButtons::darken(*icon, 0.75);
        return;
    }
    addCost(*icon, salePrice(BuyMenu::ITEMS, recordId));
    if (clickable) {
        ShopRows::listenForClick(*this, *icon, [this, recordId] { confirmSell(recordId); });
    }
}

void SellMenu::addEquip(platform::Sprite& target, int recordId, double x, double y, bool clickable) {
    const auto* weapon = BuyMenu::record(Equipment::list, recordId);
    if (!weapon) {
        return;
    }
    std::function<void()> onClick;
    if (clickable) {
        // The click is wrapped by BuyMenu::clickAction, because addEquipment takes the action
        // itself rather than having a listener added afterwards.
        onClick = BuyMenu::clickAction(*this, [this, recordId] { confirmSell(recordId); });
    }
    auto icon =
        FollowerInfo::addEquipment(*weapon, target, x, y, onClick, BuyMenu::held(BuyMenu::EQUIPMENT, recordId), true);
    addCost(*icon, salePrice(BuyMenu::EQUIPMENT, recordId));
}

void SellMenu::addBook(platform::Sprite& target, int recordId, double x, double y, bool clickable) {
    const auto* book = BuyMenu::record(Book::list, recordId);
    if (!book) {
        return;
    }
    auto icon = BookList::addBook(*book, target, x, y, BuyMenu::held(BuyMenu::BOOKS, recordId), clickable, true);
    addCost(*icon, salePrice(BuyMenu::BOOKS, recordId));
    if (clickable) {
        ShopRows::listenForClick(*this, *icon, [this, recordId] { confirmSell(recordId); });
    }
}

void SellMenu::confirmSell(int recordId) {
    // The story's items have no price and are never sold, whoever asks.
    if (id == BuyMenu::ITEMS && BuyMenu::plainCost(id, recordId) <= 0) {
        return;
    }
    // The held count at click time caps what the quantity window offers.
    const int have = BuyMenu::held(id, recordId);
    if (have <= 0) {
        BuyMenu::notice("None left to sell!");
        return;
    }
    // The row drawer and the answer both hold the menu strongly, so doSell can still run after the
    // menu starts closing.
    auto self = std::static_pointer_cast<SellMenu>(shared_from_this());
    ConfirmBuySell::RowFunction row = [self](platform::Sprite& target, int rid, double x, double y,
                                             bool clickable) {
        ShopRows::draw(*self, target, rid, x, y, clickable);
    };
    Main::openMenuLater(Window::create<ConfirmBuySell>(
        "How many are you selling?", "Sell", recordId, salePrice(id, recordId), have, std::move(row),
        [self](int rid, int quantity, int total) { self->doSell(rid, quantity, total); }));
}

void SellMenu::doSell(int recordId, int quantity, int total) {
    auto* counts = BuyMenu::inventory(id);
    // A zero or negative quantity, no inventory for this kind, or a negative record does nothing.
    if (quantity <= 0 || !counts || recordId < 0) {
        return;
    }
    // Never more than is held, whoever reports.
    const int have = BuyMenu::held(id, recordId);
    // Stock can fall between the offer and the answer: asking for 5 while holding 3 at price 7
    // sells 3 for 21.
    if (quantity > have) {
        quantity = have;
        total = quantity * salePrice(id, recordId);
    }
    if (quantity <= 0) {
        return;
    }
    Main::addToInventory(*counts, static_cast<std::size_t>(recordId), -quantity);
    Main::gold += total;
    // Only the sold record's count and the gold text are redrawn; other rows stay as they are.
    ShopRows::showHeld(*this, map, recordId, BuyMenu::held(id, recordId));
    if (gold) {
        gold->setText(Main::addCommas(Main::gold));
    }
}

}  // namespace ysmar::ui
