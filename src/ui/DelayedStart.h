#pragma once

#include "platform/DisplayObject.h"

namespace ysmar::ui {

// Counts one frame of a sprite that waits before it shows (its counter starts at minus the
// delay): false while it still waits; the first counted frame, 0, makes it visible.
inline bool countDelayedFrame(int& ct, platform::DisplayObject& sprite) {
    ct += 1;
    if (ct < 0) {
        return false;
    }
    if (ct == 0) {
        sprite.setVisible(true);
    }
    return true;
}

}  // namespace ysmar::ui
