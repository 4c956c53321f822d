#pragma once

#include <memory>

#include "platform/Sprite.h"

namespace ysmar::world {
class AreaRenderer;
}

namespace ysmar::world::quest {

class Darkness;

// The lower catacomb's overlay: fog, and above it the torch-lit darkness, which this sprite
// redraws when the area view sends it "updatePos".
class DarknessFog : public platform::Sprite {
public:
    static std::shared_ptr<DarknessFog> create(const std::shared_ptr<AreaRenderer>& view);

    std::shared_ptr<Darkness> darkness;
};

}  // namespace ysmar::world::quest
