/*
 * Builds the item inventory list and routes every use of an item through one path. created walks
 * the held counts and the item table together, drawing one row per positive count with the static
 * row builders (addItem draws the icon through addIcon, which calls addCount, and then the text
 * through addDescription); other item screens reuse these builders. Outside a battle, a release on
 * a row closes the list and opens an ItemInfo that uses the item through useItem. In a battle, a
 * press starts a DragIcon whose drop calls useItemBattle; items with target 0 also get an instant
 * action that opens ItemInfo with useItemBattle2. Both uses go through consume, so stock only
 * falls when the item's own use succeeds.
 */
#include "screens/ItemList.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/DragIcon.h"
#include "battle/FollowerRenderer.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "screens/FollowerTypeInfo.h"
#include "screens/ItemInfo.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace ysmar::ui {

namespace {

// Fails without touching the stock when the id is outside Item::list or the item's use reports
// failure, so callers can return its result directly.
bool consume(int id, const std::shared_ptr<Follower>& follower) {
    if (id < 0 || id >= static_cast<int>(Item::list.size())) {
        return false;
    }
    if (!Item::list[static_cast<std::size_t>(id)]->use(follower)) {
        return false;
    }
    // Main::item_list can be shorter than Item::list; it is grown with zero counts so the
    // decrement below has a slot to index.
    if (id >= static_cast<int>(Main::item_list.size())) {
        Main::item_list.resize(static_cast<std::size_t>(id) + 1, 0);
    }
    Main::item_list[static_cast<std::size_t>(id)] -= 1;
    return true;
}

// Null outside a battle; _addItem and itemConfirm2 branch on this.
std::shared_ptr<BattleRenderer> battleView() {
    return Main::isBattle() ? Main::getBattle() : nullptr;
}

std::shared_ptr<Text> label(const std::string& s, double x, double y, std::uint32_t colour = 0xFFFFFF) {
    return Text::label(s, x, y, colour);
}

}  // namespace

// The height leaves room for at least one row: 3 held items give 3 * 34 + 6 = 108, none gives 34 +
// 6 = 40 for the notice.
ItemList::ItemList(std::vector<int> counts)
    : ScrollList(280, count(counts) * ROW + 6, true), items(std::move(counts)) {}

void ItemList::created() {
    double y = 4;
    bool any = false;
    // Stops at the shorter of the counts and the item table; y starts at 4 and grows by ROW only
    // for drawn rows, so rows stay packed in id order.
    for (std::size_t id = 0; id < items.size() && id < Item::list.size(); ++id) {
        if (items[id] > 0) {
            _addItem(Item::list[id], items[id], *inner_, 4, y);
            y += ROW;
            any = true;
        }
    }
    // Nothing was drawn, so the single row that count() reserved holds the notice instead.
    if (!any) {
        auto none = std::make_shared<Text>(0xFFFFFF, 10, 272, 1, "You have no items.");
        none->setX(4);
        none->setY(15);
        inner_->addChild(none);
    }
}

// Counts positive entries only: {0, 2, 0, 5} gives 2, while {0, 0} or an empty vector gives 1.
int ItemList::count(const std::vector<int>& counts) {
    int n = 0;
    for (int c : counts) {
        n += c > 0 ? 1 : 0;
    }
    return n == 0 ? 1 : n;
}

int ItemList::countOf(const std::vector<int>& counts, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < counts.size() ? counts[static_cast<std::size_t>(id)] : 0;
}

// The number goes 19 below the row's top and ignores the mouse, so presses meant for the row are
// not taken by it.
void ItemList::addCount(platform::Sprite& target, int count, double x, double y, bool forceCount) {
    if (forceCount || count > 1) {
        auto n = std::make_shared<Text>(0xFFFFFF, 10, 29, 2, std::to_string(count));
        n->setX(x);
        n->setY(y + 19);
        n->setMouseEnabled(false);
        target.addChild(n);
    }
}

std::shared_ptr<platform::Sprite> ItemList::addIcon(const Item& item, platform::Sprite& target, double x, double y,
                                                    int count, bool highlight, bool showName, bool forceCount) {
    // The background frame and the picture (frame ITEM_ST + id) are drawn into one sprite; the
    // name, when shown, is its child, so a listener on the returned icon covers both.
    auto icon = std::make_shared<platform::Sprite>();
    icon->setX(x);
    icon->setY(y);
    Main::drawCore(icon->graphics(),
                   {0.5, 0.5, double(Main::SKILL_BG + 15), 0.5, 0.5, double(Main::ITEM_ST + item.id)});
    if (showName) {
        icon->addChild(label(item.name, 36, 0, highlight ? Main::LINK_COLOR : 0xFFFFFF));
    }
    target.addChild(icon);
    // The count is added to target, not to the icon, so the returned icon holds only the picture
    // and the name.
    ItemList::addCount(target, count, x, y, forceCount);
    return icon;
}

void ItemList::addDescription(const std::string& desc, platform::Sprite& target, double x, double y) {
    // A text without a blank early enough is cut hard at 24 characters rather than left
    // with an empty first line.
    const auto lines = FollowerTypeInfo::splitRowText(desc);
    target.addChild(label(lines[0], x + 36, y + 11));
    // The second line is added only when the split left text for it.
    if (!lines[1].empty()) {
        target.addChild(label(lines[1], x + 36, y + 22));
    }
}

std::shared_ptr<platform::Sprite> ItemList::addItem(const Item& item, platform::Sprite& target, double x, double y,
                                                    int count, bool highlight, bool forceCount) {
    auto icon = addIcon(item, target, x, y, count, highlight, true, forceCount);
    addDescription(item.desc, target, x, y);
    return icon;
}

void ItemList::_addItem(const std::shared_ptr<Item>& item, int count, platform::Sprite& target, double x, double y) {
    auto icon = addItem(*item, target, x, y, count, true);
    // Listeners hold only weak references, so a closed list is not kept alive by its rows and
    // every callback checks that it still exists.
    std::weak_ptr<ItemList> weak = std::static_pointer_cast<ItemList>(shared_from_this());
    // Whether the row drags or clicks is fixed when the row is drawn, not when it is pressed.
    if (battleView() != nullptr) {
        icon->addEventListener(platform::MouseEvent::MOUSE_DOWN, {icon.get(), "drag"},
                               [weak, item](platform::Event& e) {
                                   auto list = weak.lock();
                                   auto screen = battleView();
                                   // Presses are ignored while the list is paused or closing, or
                                   // when the battle or the main stage is gone.
                                   if (!list || !screen || list->isPaused() || list->isClosing() ||
                                       Main::instance == nullptr) {
                                       return;
                                   }
                                   Main::playSFX("click");
                                   DragIcon::Instant instant;
                                   // An item with a target closes every window and can only be
                                   // dropped on a figure; an item with target 0 also gets an
                                   // instant action that opens its detail window through
                                   // itemConfirm2.
                                   if (item->target != 0) {
                                       Main::closeAll();
                                   } else {
                                       instant = [weak, item](platform::MouseEvent&) {
                                           if (auto l = weak.lock()) {
                                               l->itemConfirm2(item);
                                           }
                                       };
                                   }
                                   // The drag code is -1 - id, so id 3 becomes -4 and
                                   // useItemBattle maps -4 back to -1 - (-4) = 3.
                                   auto drag = DragIcon::create(screen, -1 - item->id, &ItemList::useItemBattle, 1.0,
                                                                std::move(instant));
                                   Main::instance->addChild(drag);
                                   drag->init(static_cast<platform::MouseEvent&>(e));
                               });
    } else {
        icon->addEventListener(platform::MouseEvent::MOUSE_UP, {icon.get(), "open"}, [weak, item](platform::Event&) {
            if (auto list = weak.lock()) {
                list->itemConfirm(item);
            }
        });
    }
}

void ItemList::itemConfirm(const std::shared_ptr<Item>& item) {
    // A release while the list slides, is paused or closes does nothing.
    if (isMoving() || isPaused() || isClosing()) {
        return;
    }
    // Holds the list alive until the method returns, whatever beginClose does with it.
    auto keep = shared_from_this();
    beginClose();
    Main::playSFX("click");
    Main::openMenuLater(Window::create<ItemInfo>(item, ItemInfo::Use(&ItemList::useItem)));
}

void ItemList::itemConfirm2(const std::shared_ptr<Item>& item) {
    auto keep = shared_from_this();
    // Every window is closed before the checks, so a refused instant item still ends the drag's
    // menus.
    Main::closeAll();
    auto screen = battleView();
    // Checks the list's own snapshot of counts, not the live stock, and refuses when the battle is
    // over or the god is still recharging.
    if (countOf(items, item->id) <= 0 || screen == nullptr || screen->battle->result != Battle::IN_PROGRESS ||
        (Main::player != nullptr && Main::player->recharge > 0)) {
        return;
    }
    beginClose();
    Main::openMenuLater(Window::create<ItemInfo>(item, ItemInfo::Use(&ItemList::useItemBattle2)));
}

bool ItemList::useItem(int id, const std::shared_ptr<Follower>& follower) {
    if (!consume(id, follower)) {
        return false;
    }
    // Item 6 saves the game only after a successful use.
    if (id == 6) {
        Main::autosave();
    }
    return true;
}

bool ItemList::useItemBattle2(int id, const std::shared_ptr<Follower>& follower) {
    if (!consume(id, follower)) {
        return false;
    }
    // A successful use counts as an action in the running battle.
    if (auto screen = BattleRenderer::current()) {
        screen->battle->noteAction();
    }
    // Items with ids below 19 close every window and set both recharge and max_recharge to 2 *
    // FRAME_RATE, so the cool-down starts full.
    if (id < 19) {
        Main::closeAll();
        if (Main::player != nullptr) {
            Main::player->recharge = Main::player->max_recharge = 2 * BattleRenderer::FRAME_RATE;
        }
    }
    return true;
}

void ItemList::useItemBattle(int code, const std::shared_ptr<FollowerRenderer>& figure) {
    // A drop on no figure passes a null follower, and the item's own use decides what that means.
    useItemBattle2(-1 - code, figure != nullptr ? figure->follower : nullptr);
}

}  // namespace ysmar::ui
