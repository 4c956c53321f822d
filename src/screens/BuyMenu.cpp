/*
 * Runs a shop's buy list for one kind of goods. created() has ShopRows build a row for each
 * stocked record that exists in its catalogue, filling map with row indices, then adds the title
 * and the gold footer. A click on a priced row goes through confirmBuy, which bounds the quantity
 * by gold and free room and opens ConfirmBuySell; its answer reaches doBuy, which adds the goods,
 * takes the gold and refreshes the row's count and the footer. The static helpers look up records,
 * prices and held counts by kind and id.
 */
#include "screens/BuyMenu.h"

#include "battle/SpellButtons.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "screens/BookList.h"
#include "screens/ConfirmBuySell.h"
#include "screens/FollowerInfo.h"
#include "screens/ItemList.h"
#include "screens/ShopRows.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/PickList.h"

#include <algorithm>

namespace ysmar::ui {

namespace buymenu {

// The gold coin of the core sheet.
constexpr int COIN = 35;

}  // namespace buymenu

BuyMenu::BuyMenu(const std::vector<bool>* stock, int kind)
    : ScrollList(280, ShopRows::contentHeight(count(stock)), true), id(kind) {
    // A null stock leaves stock_ empty, so no flag marks any record as on sale and count gives 0.
    if (stock) {
        stock_ = *stock;
    }
}

void BuyMenu::created() {
    const int contentHeight = ShopRows::fill(
        *this, stock_.size(),
        // A flag past the end of the table has no record to sell.
        [this](int recordId) { return stock_[static_cast<std::size_t>(recordId)] && exists(id, recordId); },
        [this](platform::Sprite& row, int recordId) { ShopRows::draw(*this, row, recordId, 0, 0, true); },
        map);
    PickList::addTitle(*this, width_, "What would you like?");
    gold = addGoldFooter(*this, contentHeight);
}

int BuyMenu::count(const std::vector<bool>* stock) {
    // Counts every true flag, whether or not its record exists in the catalogue.
    return stock ? static_cast<int>(std::count(stock->begin(), stock->end(), true)) : 0;
}

bool BuyMenu::exists(int kind, int recordId) {
    switch (kind) {
        case ITEMS:
            return BuyMenu::record(Item::list, recordId) != nullptr;
        case EQUIPMENT:
            return BuyMenu::record(Equipment::list, recordId) != nullptr;
        case BOOKS:
            return BuyMenu::record(Book::list, recordId) != nullptr;
        default:
            return false;
    }
}

int BuyMenu::plainCost(int kind, int recordId) {
    switch (kind) {
        case ITEMS:
            if (const auto* item = BuyMenu::record(Item::list, recordId)) {
                return item->cost;
            }
            return 0;
        case EQUIPMENT:
            if (const auto* weapon = BuyMenu::record(Equipment::list, recordId)) {
                return weapon->cost;
            }
            return 0;
        case BOOKS:
            if (const auto* book = BuyMenu::record(Book::list, recordId)) {
                return book->cost;
            }
            return 0;
        default:
            return 0;
    }
}

int BuyMenu::getCost(const Item& item) {
    // price() applies the same doubling by kind and id, so the two must change together.
    return item.id == 6 ? 2 * item.cost : item.cost;
}

int BuyMenu::price(int kind, int recordId) {
    const int cost = plainCost(kind, recordId);
    // An item 6 costing 15 sells for 30; other kinds and ids sell at their own cost.
    return kind == ITEMS && recordId == 6 ? 2 * cost : cost;
}

void BuyMenu::addCost(platform::Sprite& sprite, int price) {
    // The coin is drawn at x 214.5 and the amount follows at x 230.
    Main::drawCore(sprite.graphics(), {214.5, -3.5, static_cast<double>(buymenu::COIN)});
    sprite.addChild(Text::label(std::to_string(price), 230, 0, Main::LINK_COLOR));
}

std::vector<int>* BuyMenu::inventory(int kind) {
    switch (kind) {
        case ITEMS:
            return &Main::item_list;
        case EQUIPMENT:
            return &Main::equipment_list;
        case BOOKS:
            return &Main::book_list;
        default:
            return nullptr;
    }
}

int BuyMenu::held(int kind, int recordId) {
    const auto* counts = inventory(kind);
    // A negative id, an unknown kind or an id past the array all read as 0 held.
    return counts && recordId >= 0 && static_cast<std::size_t>(recordId) < counts->size()
               ? (*counts)[static_cast<std::size_t>(recordId)]
               : 0;
}

std::shared_ptr<Text> BuyMenu::addGoldFooter(ScrollList& list, int contentHeight) {
    const int width = list.winWidth();
    auto footer = std::make_shared<platform::Sprite>();
    // The footer sits 3 pixels above the content's end, capped at 181: content of 100 puts it at
    // 97, content of 400 at 181.
    footer->setY(std::min(181, contentHeight - 3));
    Frame::drawFrame(footer->graphics(), 0, 0, width, 22);
    Main::drawCore(footer->graphics(), {114.5, 3.5, static_cast<double>(buymenu::COIN)});
    footer->addChild(Text::label("Your Gold:", 4, 6));
    auto amount = Text::label(Main::addCommas(Main::gold), 130, 6, Main::LINK_COLOR);
    footer->addChild(amount);
    list.addChildAt(footer, 1);
    return amount;
}

void BuyMenu::notice(const std::string& text) {
    Main::openMenuLater(Window::create<DialogBox>(text, DialogBox::Handler{}, true, 0, 30, 1, 1));
}

std::function<void()> BuyMenu::clickAction(ScrollList& list, std::function<void()> act) {
    std::weak_ptr<ScrollList> weak = std::static_pointer_cast<ScrollList>(list.shared_from_this());
    return [weak, act = std::move(act)] {
        auto owner = weak.lock();
        // A release on a list that is gone, moving, paused or closing does nothing and plays no
        // sound.
        if (!owner || owner->isMoving() || owner->isPaused() || owner->isClosing()) {
            return;
        }
        Main::playSFX("click");
        act();
    };
}

// A ware without a positive price is not for sale: its row is darkened and takes no click.
void BuyMenu::addItem(platform::Sprite& target, int recordId, double x, double y, bool clickable) {
    const auto* item = BuyMenu::record(Item::list, recordId);
    if (!item) {
        return;
    }
    auto icon = ItemList::addItem(*item, target, x, y, held(ITEMS, recordId), clickable, true);
    const int cost = getCost(*item);
    if (cost <= 0) {
        SpellButtons::darken(*icon, 0.75);
        return;
    }
    addCost(*icon, cost);
    if (clickable) {
        ShopRows::listenForClick(*this, *icon, [this, recordId] { confirmBuy(recordId); });
    }
}

void BuyMenu::addEquip(platform::Sprite& target, int recordId, double x, double y, bool clickable) {
    const auto* weapon = BuyMenu::record(Equipment::list, recordId);
    if (!weapon) {
        return;
    }
    // The weapon row names a clickable ware in the link colour when it has a click action.
    std::function<void()> onClick;
    // Without a click action the weapon row takes no click, so an unpriced or unclickable weapon
    // gets no handler.
    if (clickable && weapon->cost > 0) {
        onClick = clickAction(*this, [this, recordId] { confirmBuy(recordId); });
    }
    auto icon = FollowerInfo::addEquipment(*weapon, target, x, y, onClick, held(EQUIPMENT, recordId), true);
    if (weapon->cost <= 0) {
        SpellButtons::darken(*icon, 0.75);
        return;
    }
    addCost(*icon, weapon->cost);
}

void BuyMenu::addBook(platform::Sprite& target, int recordId, double x, double y, bool clickable) {
    const auto* book = BuyMenu::record(Book::list, recordId);
    if (!book) {
        return;
    }
    // clickable doubles as the highlight, so clickable rows name the book in the link colour.
    auto icon = BookList::addBook(*book, target, x, y, held(BOOKS, recordId), clickable, true);
    if (book->cost <= 0) {
        SpellButtons::darken(*icon, 0.75);
        return;
    }
    addCost(*icon, book->cost);
    if (clickable) {
        ShopRows::listenForClick(*this, *icon, [this, recordId] { confirmBuy(recordId); });
    }
}

void BuyMenu::confirmBuy(int recordId) {
    const int unit = price(id, recordId);
    // A missing or unpriced record opens nothing, matching its darkened row.
    if (unit <= 0) {
        return;
    }
    // With 250 gold, a unit price of 30 and 125 held, affordable is 8 and room is 2, so at most 2
    // are offered; money is checked before room.
    const int affordable = Main::gold / unit;
    const int room = MAX_HELD - held(id, recordId);
    if (affordable <= 0) {
        notice("Not enough money!");
        return;
    }
    if (room <= 0) {
        notice("You cannot carry any more!");
        return;
    }
    // The row drawer and the answer hold this menu strongly, keeping it alive for as long as the
    // confirmation window keeps them.
    auto self = std::static_pointer_cast<BuyMenu>(shared_from_this());
    ConfirmBuySell::RowFunction row = [self](platform::Sprite& target, int rid, double x, double y,
                                             bool clickable) {
        ShopRows::draw(*self, target, rid, x, y, clickable);
    };
    Main::openMenuLater(Window::create<ConfirmBuySell>(
        "How many would you like?", "Buy", recordId, unit, std::min(affordable, room), std::move(row),
        [self](int rid, int quantity, int total) { self->doBuy(rid, quantity, total); }));
}

void BuyMenu::doBuy(int recordId, int quantity, int total) {
    auto* counts = inventory(id);
    if (quantity <= 0 || !counts || recordId < 0) {
        return;
    }
    // Only what the inventory can hold is paid for.
    const int room = MAX_HELD - held(id, recordId);
    // The room is read again here: asking for 5 with room for 3 buys 3 and recomputes the total as
    // 3 * price.
    if (quantity > room) {
        quantity = std::max(0, room);
        total = quantity * price(id, recordId);
    }
    if (quantity <= 0) {
        return;
    }
    Main::addToInventory(*counts, static_cast<std::size_t>(recordId), quantity);
    Main::gold -= total;
    // map finds the record's row so its held count can be redrawn; gold stays null until created()
    // has run.
    ShopRows::showHeld(*this, map, recordId, held(id, recordId));
    if (gold) {
        gold->setText(Main::addCommas(Main::gold));
    }
}

}  // namespace ysmar::ui
