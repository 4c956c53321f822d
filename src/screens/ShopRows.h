#pragma once

#include "platform/Sprite.h"
#include "screens/BuyMenu.h"
#include "ui/ScrollList.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace ysmar::ui {

// The rows the buy and sell lists share: one row per listed record of the list's kind, drawn
// by the list's row function of that kind, a click on a row's ware, and the held count on a
// row kept up to date.
class ShopRows {
public:
    static constexpr int ROW_HEIGHT = 34;

    // The panel height of rows rows.
    static int contentHeight(int rows) { return rows * ROW_HEIGHT + 6; }
    // Puts into the list's inner sprite one row per record id below records that listed
    // accepts, ROW_HEIGHT apart from (4, 4), each drawn by draw(row, record id); map becomes,
    // for each record id, its row's index among inner's children (-1: not listed). The list
    // is resized to the rows; returns that content height.
    static int fill(ScrollList& list, std::size_t records, const std::function<bool(int)>& listed,
                    const std::function<void(platform::Sprite&, int)>& draw, std::vector<int>& map);
    // Draws the row of record id with the list's row function of its kind: addItem for
    // items, addEquip for weapons, addBook for anything else.
    template <class List>
    static void draw(List& list, platform::Sprite& target, int recordId, double x, double y, bool clickable) {
        switch (list.id) {
            case BuyMenu::ITEMS:
                list.addItem(target, recordId, x, y, clickable);
                break;
            case BuyMenu::EQUIPMENT:
                list.addEquip(target, recordId, x, y, clickable);
                break;
            default:
                list.addBook(target, recordId, x, y, clickable);
                break;
        }
    }
    // A release on icon that ends no drag of the list (and finds it on top and open) plays
    // "click" and runs act.
    static void listenForClick(ScrollList& list, platform::Sprite& icon, std::function<void()> act);
    // Shows held as the count on the row of record id, when the list has one.
    static void showHeld(const ScrollList& list, const std::vector<int>& map, int recordId, int held);
};

}  // namespace ysmar::ui
