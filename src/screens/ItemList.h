#pragma once

#include <memory>
#include <vector>

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "ui/ScrollList.h"

namespace ysmar {
class Follower;
class FollowerRenderer;
class Item;
}  // namespace ysmar

namespace ysmar::ui {

// The item inventory window of the in-game menu: one row per item held, in id order. A click
// on a row opens the item's detail window; in a battle a press on a row starts a drag icon
// that is dropped on a follower. Its statics draw the item rows of every item screen and
// consume items.
class ItemList : public ScrollList {
public:
    static constexpr int ROW = 34;

    std::vector<int> items;

    explicit ItemList(std::vector<int> counts);
    void created() override;

    // The number of counts above 0, but at least 1 (the height of an empty list's notice).
    static int count(const std::vector<int>& counts);
    // The count of an id; 0 past the end of the counts.
    static int countOf(const std::vector<int>& counts, int id);
    // The icon part of a row: the item's picture on the plain background, its name at (36, 0)
    // when shown (0xFFE981 when highlighted) and, when forced or above 1, the count
    // right-aligned under the picture in `target`. Returns the icon.
    // The held count right-aligned under a row's picture at (x, y), when forced or above 1.
    static void addCount(platform::Sprite& target, int count, double x, double y, bool forceCount);
    static std::shared_ptr<platform::Sprite> addIcon(const Item& item, platform::Sprite& target, double x,
                                                     double y, int count, bool highlight, bool showName = true,
                                                     bool forceCount = false);
    // A whole row: the icon with the name, and the description over at most two lines.
    static std::shared_ptr<platform::Sprite> addItem(const Item& item, platform::Sprite& target, double x, double y,
                                                     int count = 0, bool highlight = false,
                                                     bool forceCount = false);
    // The description lines of a row under the name at (x + 36, y + 11), split as the row
    // texts are.
    static void addDescription(const std::string& desc, platform::Sprite& target, double x, double y);

    // Uses the item outside a battle; true when it was used (one is taken from the stock).
    // The rope saves the game right after.
    static bool useItem(int id, const std::shared_ptr<Follower>& follower);
    // Uses the item in a battle; the first 19 items also close every window and start the
    // god's cool-down of two ticks.
    static bool useItemBattle2(int id, const std::shared_ptr<Follower>& follower);
    // The drop function of an item's drag icon (code -1 - id).
    static void useItemBattle(int code, const std::shared_ptr<FollowerRenderer>& figure);

protected:
    // One clickable row.
    virtual void _addItem(const std::shared_ptr<Item>& item, int count, platform::Sprite& target, double x,
                          double y);
    // The release on a row outside a battle: the detail window with the field use.
    virtual void itemConfirm(const std::shared_ptr<Item>& item);
    // A click on the row of an instant item in a battle: the detail window with the battle use.
    virtual void itemConfirm2(const std::shared_ptr<Item>& item);
};

}  // namespace ysmar::ui
