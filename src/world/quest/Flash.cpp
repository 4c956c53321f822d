/*
 * Draws a white rectangle the size of the screen; on its sixteenth frame it calls destroy, leaves
 * its parent and runs its end callback.
 */
#include "world/quest/Flash.h"

#include "shell/Main.h"

namespace ysmar::world::quest {

Flash::Flash(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
    graphics().beginFill(0xFFFFFF);
    graphics().drawRect(0, 0, Main::WIDTH, Main::HEIGHT);
    graphics().endFill();
}

void Flash::enter_frame(platform::Event& e) {
    if (++ct_ < FRAMES) {
        return;
    }
    destroy(e);
    auto self = shared_from_this();  // kept while it leaves its parent
    if (auto p = parent()) {
        p->removeChild(self);
    }
    // The callback is moved out and cleared before it runs, so it runs at most once even if
    // another frame arrives.
    if (auto end = std::move(onEnd_)) {
        onEnd_ = nullptr;
        end();
    }
}

}  // namespace ysmar::world::quest
