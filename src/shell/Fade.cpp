#include "shell/Fade.h"

#include "shell/Main.h"

#include <algorithm>

namespace ysmar::transition {

using platform::Event;

void Fade::setFade(platform::DisplayObject& object, double v) {
    platform::ColorTransform ct;
    ct.redMultiplier = v;
    ct.greenMultiplier = v;
    ct.blueMultiplier = v;
    ct.alphaMultiplier = 1;
    object.setColorTransform(ct);
}

Fade::Fade(std::function<void()> transition, int speed)
    : transition_(std::move(transition)),
      // No caller asks for a speed below 1; a fade of at least one frame a half keeps the
      // divisions below finite.
      ct_(0),
      speed_(std::max(1, speed)) {
    if (!transition_) {
        ct_ = speed_;
    }
}

std::shared_ptr<Fade> Fade::start(std::function<void()> transition, int speed) {
    auto fade = std::make_shared<Fade>(std::move(transition), speed);
    if (!Main::instance || !Main::instance->inner) {
        // Nothing to darken and no frames to count: the switch still happens, at once.
        if (fade->transition_) {
            fade->transition_();
        }
        return fade;
    }
    auto& inner = Main::instance->inner;
    if (!fade->transition_) {
        setFade(*inner, 0);
    }
    fade->target_ = inner;
    inner->addEventListener(Event::ENTER_FRAME, fade, &Fade::enter_frame);
    return fade;
}

void Fade::enter_frame(Event&) {
    auto self = shared_from_this();  // the listener may be the last owner
    auto target = target_.lock();
    if (!target) {
        return;
    }
    ++ct_;
    if (ct_ < speed_) {
        setFade(*target, 1 - static_cast<double>(ct_) / speed_);
        return;
    }
    if (ct_ == speed_ && transition_) {
        transition_();
    }
    setFade(*target, static_cast<double>(ct_ - speed_) / speed_);
    if (ct_ >= 2 * speed_) {
        target->removeEventListener(Event::ENTER_FRAME, this, &Fade::enter_frame);
    }
}

}  // namespace ysmar::transition
