#pragma once

#include "platform/Sprite.h"

namespace ysmar {

// A view that answers the Escape key itself (when no window is open) instead of opening
// the in-game menu: the credits, the game-over screen, the story scenes and the duel.
class Quittable : public platform::Sprite {
public:
    virtual void onEscape() {}
};

}  // namespace ysmar
