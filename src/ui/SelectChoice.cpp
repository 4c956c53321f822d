/*
 * Builds a list sized to `ITEM * number of choices`, so it scrolls once the rows exceed the
 * maximum height. For example, eight choices make 208 pixels against the default 184. In
 * created(), one row per choice is added; a click closes the list and reports the row's index. The
 * title bar is added last.
 */
#include "ui/SelectChoice.h"

#include "ui/PickList.h"
#include "ui/Text.h"

namespace ysmar::ui {

SelectChoice::SelectChoice(std::vector<std::string> choices, std::function<void(int)> onSelect, std::string title)
    : ScrollList(WIDTH, ITEM * static_cast<int>(choices.size()), true),
      choices_(std::move(choices)),
      onSelect_(std::move(onSelect)),
      title_(std::move(title)) {}

void SelectChoice::created() {
    // Resizing redraws the inner frame for the final content height.
    resize(ITEM * static_cast<int>(choices_.size()));
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        int index = static_cast<int>(i);
        auto row = PickList::addRow(*this, WIDTH, ITEM, index, [this, index] {
            markReported();
            beginClose();
            // onSelect_ is copied before the call, so the callback runs even if the member changes
            // while closing.
            if (auto report = onSelect_) {
                report(index);
            }
        });
        row->addChild(Text::label(choices_[i], 8, 8, 0xFFE981));
    }
    PickList::addTitle(*this, WIDTH, title_);
}

}  // namespace ysmar::ui
