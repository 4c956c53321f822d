#pragma once

#include "platform/Sprite.h"

namespace ysmar {

// A view that answers the Escape key itself instead of opening the in-game menu (the
// credits, the game-over screen, the story scenes, the magic duel).
class Quittable : public platform::Sprite {
public:
    virtual void onEscape() {}
};

}  // namespace ysmar
