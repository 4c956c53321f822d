/*
 * Lists the element types for one type slot as rows of a pick list. Slot 1 gets an extra "None"
 * row with type -1 first, and its height grows by one ITEM to fit it.
 */
#include "screens/SelectType.h"

#include "model/EType.h"
#include "shell/Main.h"
#include "ui/PickList.h"
#include "ui/Text.h"

namespace ysmar::ui {

SelectType::SelectType(int slot, std::function<void(int, int)> onSelect)
    : ScrollList(WIDTH, ITEM * (EType::N_TYPE + (slot == 1 ? 1 : 0)), true),
      slot_(slot),
      onSelect_(std::move(onSelect)) {}

void SelectType::created() {
    const int first = slot_ == 1 ? -1 : 0;
    for (int t = first; t < EType::N_TYPE; ++t) {
        // The row index is t - first, so for slot 1 "None" (-1) is row 0 and type 0 is row 1.
        auto row = PickList::addRow(*this, WIDTH, ITEM, t - first, [this, t] {
            markReported();
            beginClose();
            if (auto report = onSelect_) {
                report(slot_, t);
            }
        });
        // "None" has no icon; real types use core sprite 15 + t.
        if (t >= 0) {
            auto icon = Main::createCoreSprite(15 + t);
            icon->setX(8);
            icon->setY(3);
            row->addChild(icon);
        }
        row->addChild(Text::label(t < 0 ? "None" : EType::type_names[static_cast<std::size_t>(t)], 28, 8,
                                  Main::LINK_COLOR));
    }
    PickList::addTitle(*this, WIDTH, "Select Type:");
}

}  // namespace ysmar::ui
