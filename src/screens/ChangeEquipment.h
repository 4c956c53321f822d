#pragma once

#include "ui/ScrollList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ysmar {
class Equipment;
class Follower;
}  // namespace ysmar

namespace ysmar::ui {

// The weapon a follower uses, with its stats, and (with a select function) every other
// weapon of that kind the follower carries with the change switching would bring. A click
// on one reports its index in the follower's list of that kind and closes the window.
// With no weapon in use (null) the window compares against zero stats and lists them all.
class ChangeEquipment : public ScrollList {
public:
    using Select = std::function<void(int)>;

    // kind (1 melee, 2 ranged) is read from the weapon; it matters only when weapon is null.
    ChangeEquipment(std::shared_ptr<Follower> follower, std::shared_ptr<Equipment> weapon, Select select,
                    int kind = 1);

    static int getHeight(const Follower& follower, const Equipment* weapon, bool select, int kind = 1);
    // The signed change with one decimal: "+1.5", "-0.5", "+0.0".
    static std::string strd(double oldValue, double newValue);
    // The signed change of whole numbers, "+*" or "-*" beyond 9.
    static std::string str(int oldValue, int newValue);
    // White when equal, green when the new value is higher, red when lower.
    static std::uint32_t col(double oldValue, double newValue);

    // The rows listed, in order, with the index each reports.
    struct Row {
        std::shared_ptr<platform::Sprite> sprite;
        int index;
    };
    const std::vector<Row>& rows() const { return rows_; }

protected:
    void created() override;

private:
    void rowClicked(int index);

    std::shared_ptr<Follower> follower_;
    std::shared_ptr<Equipment> weapon_;
    Select select_;
    int kind_;
    std::vector<Row> rows_;
};

}  // namespace ysmar::ui
