#pragma once

#include <memory>

namespace ysmar {
class Follower;
class FollowerRenderer;
}  // namespace ysmar

namespace ysmar::ui {

// The item inventory window of the in-game menu, and the functions that consume an item.
// TODO(ItemList): the scroll list of owned items with its rows and drag icons.
class ItemList {
public:
    // Uses the item outside a battle; true when it was used (one is taken from the stock).
    static bool useItem(int id, const std::shared_ptr<Follower>& follower);
    // Uses the item in a battle; the first 19 items also close every window and start the
    // god's cool-down of two ticks.
    static bool useItemBattle2(int id, const std::shared_ptr<Follower>& follower);
    // The drop function of an item's drag icon (code -1 - id).
    static void useItemBattle(int code, const std::shared_ptr<FollowerRenderer>& figure);
};

}  // namespace ysmar::ui
