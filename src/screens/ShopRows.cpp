/*
 * Builds a scroll list's rows from records and keeps them reachable afterwards. fill appends one
 * sprite per accepted record to the list's inner sprite and stores each record's child index in
 * map. showHeld then uses that map to find a row and rewrite its second child, which must be a
 * Text. listenForClick routes icon releases through BuyMenu's click action.
 */
#include "screens/ShopRows.h"

#include "platform/MouseEvent.h"
#include "ui/Text.h"

#include <memory>
#include <string>

namespace ysmar::ui {

int ShopRows::fill(ScrollList& list, std::size_t records, const std::function<bool(int)>& listed,
                   const std::function<void(platform::Sprite&, int)>& draw, std::vector<int>& map) {
    const auto& inner = list.inner();
    // Every record starts unmapped (-1), so a record that listed skips makes showHeld do nothing.
    map.assign(records, -1);
    double y = 4;
    int rows = 0;
    for (std::size_t i = 0; i < records; ++i) {
        const int recordId = static_cast<int>(i);
        if (!listed(recordId)) {
            continue;
        }
        // This is read before addChild, so it is the index the row receives; with two children
        // already present, the first row maps to 2.
        map[i] = inner->numChildren();
        auto row = std::make_shared<platform::Sprite>();
        row->setX(4);
        row->setY(y);
        inner->addChild(row);
        draw(*row, recordId);
        y += ROW_HEIGHT;
        ++rows;
    }
    // Three rows give 3*34+6 = 108; resize runs only when that differs from the current height.
    const int height = contentHeight(rows);
    if (height != list.winHeight()) {
        list.resize(height);
    }
    return height;
}

void ShopRows::listenForClick(ScrollList& list, platform::Sprite& icon, std::function<void()> act) {
    icon.addEventListener(
        platform::MouseEvent::MOUSE_UP,
        platform::EventDispatcher::typed<platform::MouseEvent>(
            [act = BuyMenu::clickAction(list, std::move(act))](platform::MouseEvent&) { act(); }));
}

void ShopRows::showHeld(const ScrollList& list, const std::vector<int>& map, int recordId, int held) {
    if (recordId < 0 || static_cast<std::size_t>(recordId) >= map.size() ||
        map[static_cast<std::size_t>(recordId)] < 0) {
        return;
    }
    auto row = std::dynamic_pointer_cast<platform::Sprite>(
        list.inner()->getChildAt(map[static_cast<std::size_t>(recordId)]));
    if (auto text =
            row && row->numChildren() > 1 ? std::dynamic_pointer_cast<Text>(row->getChildAt(1)) : nullptr) {
        text->setText(std::to_string(held));
    }
}

}  // namespace ysmar::ui
