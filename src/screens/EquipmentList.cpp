/*
 * Lists the weapons whose count in `equipment` is positive, in id order. Each is drawn with
 * FollowerInfo::addEquipment and has a click handler. A click closes the list and opens
 * EquipmentInfo for that weapon. The equip callback passed there goes back to this list's equip()
 * while the list still exists, and straight to EquipmentInfo::give otherwise, so a chosen weapon
 * is given either way.
 */
#include "screens/EquipmentList.h"

#include "model/Equipment.h"
#include "model/Follower.h"
#include "screens/EquipmentInfo.h"
#include "screens/FollowerInfo.h"
#include "screens/ItemList.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace ysmar::ui {

EquipmentList::EquipmentList(std::vector<int> counts)
    : ScrollList(280, ItemList::count(counts) * ItemList::ROW + 6, true), equipment(std::move(counts)) {}

void EquipmentList::created() {
    double y = 4;
    bool any = false;
    // The loop stops at the shorter of the counts and the known weapons, so counts past the last
    // known weapon are ignored.
    for (std::size_t id = 0; id < equipment.size() && id < Equipment::list.size(); ++id) {
        if (equipment[id] > 0) {
            addEquipment(Equipment::list[id], equipment[id], *inner_, 4, y);
            y += ItemList::ROW;
            any = true;
        }
    }
    // When no weapon has a positive count, a centred notice is shown instead.
    if (!any) {
        auto none = std::make_shared<Text>(0xFFFFFF, 10, 272, 1, "You have no equipment.");
        none->setX(4);
        none->setY(15);
        inner_->addChild(none);
    }
}

void EquipmentList::addEquipment(const std::shared_ptr<Equipment>& weapon, int count, platform::Sprite& target,
                                 double x, double y) {
    // The click handler holds only a weak reference to the list.
    std::weak_ptr<EquipmentList> weak = std::static_pointer_cast<EquipmentList>(shared_from_this());
    FollowerInfo::addEquipment(*weapon, target, x, y, [weak, weapon] {
        auto list = weak.lock();
        if (!list || list->isMoving() || list->isPaused() || list->isClosing()) {
            return;
        }
        list->beginClose();
        Main::playSFX("click");
        Main::openMenuLater(Window::create<EquipmentInfo>(
            weapon, [weak](int id, const std::shared_ptr<Follower>& follower) {
                // The list has already begun closing by now, so once it is gone the weapon is
                // still given directly.
                if (auto l = weak.lock()) {
                    l->equip(id, follower);
                } else {
                    EquipmentInfo::give(id, follower);
                }
            }));
    }, count);
}

void EquipmentList::equip(int id, const std::shared_ptr<Follower>& follower) {
    EquipmentInfo::give(id, follower);
}

}  // namespace ysmar::ui
