#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ScrollList.h"

namespace ysmar {
class Equipment;
class Follower;
}  // namespace ysmar

namespace ysmar::ui {

// The detail window of a weapon: its row and stats and, with an equip function, every
// follower of the active team that can wield it, with the change each stat would bring
// against the weapon that follower now uses (a follower with none in use compares against
// nothing: zero damage, range and speed). A click on a follower gives the weapon away.
class EquipmentInfo : public ScrollList {
public:
    using Equip = std::function<void(int, const std::shared_ptr<Follower>&)>;

    std::shared_ptr<Equipment> weapon;

    EquipmentInfo(std::shared_ptr<Equipment> weapon, Equip equip);
    void created() override;

    static int getHeight(const std::shared_ptr<Equipment>& weapon, const Equip& equip);
    // The weapon's kind: 2 ranged, 1 melee.
    static int kindOf(const Equipment& weapon);
    // The stat changes: signed with one decimal; signed whole numbers ("+*" or "-*" beyond 9);
    // white when equal, green when better, red when worse.
    static std::string strd(double oldValue, double newValue);
    static std::string str(int oldValue, int newValue);
    static std::uint32_t col(double oldValue, double newValue);
    // "DAMAGE:... RANGE:... SPEED:..." of the weapon.
    static std::string statLine(const Equipment& weapon);
    // Takes one of the weapon from the inventory and gives it to the follower.
    static void give(int id, const std::shared_ptr<Follower>& follower);

    // The follower rows, in order (their sprites take the click).
    const std::vector<std::shared_ptr<platform::Sprite>>& rows() const { return rows_; }

private:
    Equip equip_;
    std::vector<std::shared_ptr<platform::Sprite>> rows_;
};

}  // namespace ysmar::ui
