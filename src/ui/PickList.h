#pragma once

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "ui/ScrollList.h"

#include <functional>
#include <memory>
#include <string>

namespace ysmar::ui {

// The parts the small pick lists share: the title bar above the list, the close button
// moved aside for it, and the rows with their click handling.
struct PickList {
    // The close button 8 pixels further right, and a title bar as the window's second child.
    static void addTitle(ScrollList& list, int width, const std::string& title);
    // A row of the given size at row `index` of the list's content; `act` runs on a click
    // that does not end a drag of the list (after the "click" sound).
    static std::shared_ptr<platform::Sprite> addRow(ScrollList& list, int width, int height, int index,
                                                    std::function<void()> act);
};

}  // namespace ysmar::ui
