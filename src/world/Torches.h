#pragma once

#include "platform/Sprite.h"

namespace ysmar::world {

// The two lit torches of the dungeon battle background. Build with create().
class Torches : public platform::Sprite {
public:
    static std::shared_ptr<Torches> create();
};

}  // namespace ysmar::world
