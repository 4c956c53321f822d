/*
 * Moves a display object back and forth horizontally from its frame event until a counter runs
 * out. The counter shrinks by twice Main::uniform() each frame. When it runs out, the shake
 * restores the object's x and runs the callback. start() builds the shake and registers it as its
 * target's frame listener, which keeps it alive.
 */
#include "shell/Shake.h"

#include "shell/Main.h"

#include <cmath>

namespace ysmar {

using platform::Event;

Shake::Shake(const std::shared_ptr<platform::DisplayObject>& target, double ct, double power,
             std::function<void()> onEnd)
    : ct_(ct), power_(power), target_(target), onEnd_(std::move(onEnd)), sx_(target->x()) {}

std::shared_ptr<Shake> Shake::start(const std::shared_ptr<platform::DisplayObject>& target, double ct,
                                    double power, std::function<void()> onEnd) {
    auto shake = std::make_shared<Shake>(target, ct, power, std::move(onEnd));
    attach(shake, *target);
    return shake;
}

void Shake::attach(const std::shared_ptr<Shake>& shake, platform::DisplayObject& target) {
    target.addEventListener(Event::ENTER_FRAME, shake, &Shake::enter_frame);
}

void Shake::enter_frame(Event&) {
    // Holds the shake alive while removeEventListener drops the listener's reference below.
    auto self = shared_from_this();
    auto target = target_.lock();
    if (!target) {
        return;
    }
    if (!onEnd_ && !Main::menus.empty()) {
        return;
    }
    ct_ -= 2 * Main::uniform();
    if (ct_ > 0) {
        target->setX(sx_ + power_ * std::cos(2 * ct_));
        return;
    }
    target->setX(sx_);
    target->removeEventListener(Event::ENTER_FRAME, this, &Shake::enter_frame);
    if (onEnd_) {
        onEnd_();
    }
}

}  // namespace ysmar
