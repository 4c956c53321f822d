#pragma once

#include <memory>

#include "platform/Sprite.h"
#include "shell/FrameSprite.h"

namespace ysmar::world::quest {

// A dancer of the disco: the picture of a species that turns from side to side every 20
// frames, in step with every other dancer (the turns count from stCt, not from the
// dancer's own start). Exactly one of its two pictures shows at a time.
class FollowerDance : public FrameSprite {
public:
    static constexpr int PERIOD = 20;
    // The frame the dance started on; the disco sets it when the party comes in.
    static inline int stCt = 0;

    std::shared_ptr<platform::Sprite> left;
    std::shared_ptr<platform::Sprite> right;

    // Build with create(): the two pictures are added once the dancer is owned.
    FollowerDance(double x, double y, int speciesId);
    static std::shared_ptr<FollowerDance> create(double x, double y, int speciesId);

protected:
    void enter_frame(platform::Event& e) override;
};

}  // namespace ysmar::world::quest
