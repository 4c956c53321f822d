#pragma once

#include <functional>
#include <memory>

#include "ui/Window.h"

namespace ysmar {
class Follower;
class Item;
}  // namespace ysmar

namespace ysmar::ui {

// The detail window of one item, whose use action calls its use function.
// TODO(ItemInfo): the icon, name, description, count and the use action with its target
// chooser.
class ItemInfo : public Window {
public:
    using Use = std::function<bool(int, const std::shared_ptr<Follower>&)>;

    std::shared_ptr<Item> item;
    Use use;

    ItemInfo(std::shared_ptr<Item> item, Use use);
};

}  // namespace ysmar::ui
