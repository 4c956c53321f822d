#pragma once

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

#include <memory>

namespace ysmar {

// The quick-menu button in the top-left corner of the map, area and battle views. A press
// unfolds a column of shortcuts; releasing over one runs it, releasing over the icon opens
// the full in-game menu, releasing anywhere else folds the column.
//
// Build with create(): the entries need the shared pointer.
class MenuButton : public platform::Sprite {
public:
    MenuButton() = default;
    static std::shared_ptr<MenuButton> create();

    // Folded: unfolds. Unfolded: runs entry i's action (any other i none) and folds.
    virtual void select(int i);
    virtual void close(platform::MouseEvent& e);

    bool open = false;

private:
    std::weak_ptr<platform::Stage> listening_;
};

}  // namespace ysmar
