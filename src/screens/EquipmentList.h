#pragma once

#include <memory>
#include <vector>

#include "platform/Sprite.h"
#include "ui/ScrollList.h"

namespace ysmar {
class Equipment;
class Follower;
}  // namespace ysmar

namespace ysmar::ui {

// The weapons held and not yet given to a follower, one row per weapon in id order; a click
// opens the weapon's detail window, from which it is given to a follower of the active team.
class EquipmentList : public ScrollList {
public:
    std::vector<int> equipment;

    explicit EquipmentList(std::vector<int> counts);
    void created() override;

    // Gives one of the weapon to the follower for good: it joins the follower's weapons of
    // its kind and becomes the one in use (a ninth replaces the first).
    virtual void equip(int id, const std::shared_ptr<Follower>& follower);

protected:
    virtual void addEquipment(const std::shared_ptr<Equipment>& weapon, int count, platform::Sprite& target,
                              double x, double y);
};

}  // namespace ysmar::ui
