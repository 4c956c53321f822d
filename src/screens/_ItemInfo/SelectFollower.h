#pragma once

#include <functional>
#include <memory>

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {
class Follower;
}

namespace ysmar::ui::_ItemInfo {

// One follower of a target row of the item and spell windows: its battle card, dark when
// the item or spell cannot act on it (kind 3 wants a fallen follower, kind 4 a living one
// with a mana pool, every other kind a living one). A click hands the follower to the
// select function and redraws the card when that took effect.
class SelectFollower : public platform::Sprite {
public:
    using Select = std::function<bool(const std::shared_ptr<Follower>&)>;

    std::shared_ptr<Follower> follower;
    int target;
    Select selectFunc;
    bool disabled = false;

    SelectFollower(std::shared_ptr<Follower> follower, double x, double y, int target, Select selectFunc);
    ~SelectFollower() override;
    static std::shared_ptr<SelectFollower> create(std::shared_ptr<Follower> follower, double x, double y, int target,
                                                  Select selectFunc);

    // Whether the kind may act on the follower as it is now.
    static bool isDisabled(const Follower& follower, int target);

    // Re-evaluates the dark state and draws the card again.
    virtual void update();
    virtual void mouse_up(platform::MouseEvent& e);
};

}  // namespace ysmar::ui::_ItemInfo
