/*
 * Stacks fog under torch-lit darkness in one overlay sprite. The darkness is made with addUpdate
 * false, so it reads this sprite's position as the view corner, and this sprite forwards
 * "updatePos" to it.
 */
#include "world/quest/DarknessFog.h"

#include "world/AreaRenderer.h"
#include "world/Fog.h"
#include "world/quest/Darkness.h"

namespace ysmar::world::quest {

std::shared_ptr<DarknessFog> DarknessFog::create(const std::shared_ptr<AreaRenderer>& view) {
    auto overlay = std::make_shared<DarknessFog>();
    overlay->addChild(std::make_shared<Fog>(0.5, 320, 224));
    // It is added after the fog so that it draws on top.
    overlay->darkness = Darkness::create(view, false);
    overlay->addChild(overlay->darkness);
    // The weak pointer lets the listener, which the overlay stores, leave the overlay's own
    // darkness member as the only owner.
    std::weak_ptr<Darkness> weak = overlay->darkness;
    overlay->addEventListener("updatePos", [weak](platform::Event& e) {
        if (auto d = weak.lock()) {
            d->updatePos(e);
        }
    });
    return overlay;
}

}  // namespace ysmar::world::quest
