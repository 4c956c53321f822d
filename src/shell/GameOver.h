#pragma once

#include "platform/Sprite.h"

namespace ysmar {

// The game-over view.
// TODO(GameOver): the picture, the music and the way back to the title; until then a black
// screen.
class GameOver : public platform::Sprite {
public:
    explicit GameOver(bool flag = false) : flag(flag) {
        graphics().beginFill(0x000000);
        graphics().drawRect(0, 0, 320, 224);
        graphics().endFill();
    }
    bool flag;
};

}  // namespace ysmar
