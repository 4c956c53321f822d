#pragma once

#include <memory>

#include "platform/Sprite.h"

namespace ysmar::world {

// A wall torch, lit or unlit, standing on a cell whose second layer holds a torch tile.
// TODO(Torch): the flame pictures and the flickering glow of the lit torch; until then a
// torch is a small flame-coloured mark.
class Torch : public platform::Sprite {
public:
    Torch(double x, double y, bool lit = true);
    static std::shared_ptr<Torch> create(double x, double y, bool lit = true);

    bool lit;
};

}  // namespace ysmar::world
