#pragma once

#include <memory>

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {
class Follower;
}

namespace ysmar::ui::_SelectReserves {

// One follower of the reserve picker: its battle card, picked by a click.
class SelectFollower : public platform::Sprite {
public:
    std::shared_ptr<Follower> follower;

    SelectFollower(std::shared_ptr<Follower> follower, double x, double y);
    ~SelectFollower() override;
    static std::shared_ptr<SelectFollower> create(std::shared_ptr<Follower> follower, double x, double y);

    virtual void mouse_up(platform::MouseEvent& e);
};

}  // namespace ysmar::ui::_SelectReserves
