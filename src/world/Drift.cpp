/*
 * Moves a display object back and forth along a diagonal from the position it had when the drift
 * was made, one step per frame while the target is on the stage. create hooks init and destroy to
 * the target's stage events; init adds the per-frame listener and destroy removes it.
 */
#include "world/Drift.h"

#include <cmath>

#include "shell/Main.h"

namespace ysmar::world {

Drift::Drift(const std::shared_ptr<platform::DisplayObject>& target)
    : target(target), sx(target->x()), sy(target->y()) {}

std::shared_ptr<Drift> Drift::create(const std::shared_ptr<platform::DisplayObject>& target) {
    auto drift = std::make_shared<Drift>(target);
    target->addEventListener(platform::Event::ADDED_TO_STAGE, drift, &Drift::init);
    target->addEventListener(platform::Event::REMOVED_FROM_STAGE, drift, &Drift::destroy);
    return drift;
}

void Drift::init(platform::Event& e) {
    destroy(e);
    if (auto t = target.lock()) {
        t->addEventListener(platform::Event::ENTER_FRAME, shared_from_this(), &Drift::enter_frame);
    }
}

void Drift::destroy(platform::Event&) {
    if (auto t = target.lock()) {
        t->removeEventListener(platform::Event::ENTER_FRAME, this, &Drift::enter_frame);
    }
}

void Drift::end() {
    // keep holds the drift alive while end removes the listeners that may own its last reference.
    auto keep = shared_from_this();
    platform::Event none(platform::Event::REMOVED_FROM_STAGE);
    destroy(none);
    if (auto t = target.lock()) {
        t->removeEventListener(platform::Event::ADDED_TO_STAGE, this, &Drift::init);
        t->removeEventListener(platform::Event::REMOVED_FROM_STAGE, this, &Drift::destroy);
    }
}

void Drift::enter_frame(platform::Event&) {
    auto t = target.lock();
    if (t == nullptr) {
        return;
    }
    ct += 1;
    // ct starts at 64, where o is 0; o grows to 2.5 at 128 and is back to 0 at 192. Positions snap
    // to the grid of Main::scale: with scale 2, sx 10 and o 0.3, x becomes floor(21.1) / 2 = 10.5.
    const double o = std::abs(std::fmod(ct, 128) / 128 - 0.5) * 5;
    const double s = Main::scale;
    t->setX(std::floor(s * (sx + o) + 0.5) / s);
    t->setY(std::floor(s * (sy + o) + 0.5) / s);
}

}  // namespace ysmar::world
