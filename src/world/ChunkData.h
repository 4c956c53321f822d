#pragma once

#include <memory>

#include "platform/Sprite.h"
#include "world/Tile.h"

namespace ysmar::world {

// The drawing of one chunk while it is built: draw-list sets for the ground (lower tiles and
// first-layer tiles), the second layer, the events, the three frames of the animated tiles and
// the glow, and the sprite above the party that receives the torches.
struct ChunkData {
    DrawListSet lower{1};
    DrawListSet upper{1};
    DrawListSet events{1};
    DrawListSet anim{3};
    DrawListSet glow{1};
    std::shared_ptr<platform::Sprite> above;

    explicit ChunkData(std::shared_ptr<platform::Sprite> aboveSprite) : above(std::move(aboveSprite)) {}
};

}  // namespace ysmar::world
