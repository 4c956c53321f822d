#include "screens/_SelectReserves/SelectFollower.h"

#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "screens/SelectReserves.h"
#include "shell/Main.h"

namespace ysmar::ui::_SelectReserves {

SelectFollower::SelectFollower(std::shared_ptr<Follower> follower, double x, double y)
    : follower(std::move(follower)) {
    setX(x);
    setY(y);
    FollowerRenderer::drawFollower(graphics(), *this->follower, 0, 0);
}

SelectFollower::~SelectFollower() {
    removeAllEventListeners();
}

std::shared_ptr<SelectFollower> SelectFollower::create(std::shared_ptr<Follower> follower, double x, double y) {
    auto s = std::make_shared<SelectFollower>(std::move(follower), x, y);
    s->addEventListener(platform::MouseEvent::MOUSE_UP, s.get(), &SelectFollower::mouse_up);
    return s;
}

void SelectFollower::mouse_up(platform::MouseEvent&) {
    if (follower->hp <= 0) {
        return;
    }
    auto row = parent();
    auto picker = std::dynamic_pointer_cast<SelectReserves>(row != nullptr ? row->parent() : nullptr);
    // Once picked the picker is on its way out (and no longer modal): a second release in the
    // same frame, a double click's, must not pick again.
    if (picker == nullptr || picker->isClosing() || (picker->isModal() && picker->isPaused())) {
        return;
    }
    auto keep = picker;
    picker->beginClose();
    Main::playSFX("click");
    if (picker->onSelect) {
        picker->onSelect(follower);
    }
}

}  // namespace ysmar::ui::_SelectReserves
