#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {

// A one-shot flash of light over one half of the battlefield: it rises for five frames to
// its peak, falls for four, stays dark for three more and removes itself; it stands still
// while a window is open. Its creator adds it to the battle view, which keeps it.
class LightAnim : public platform::Sprite {
public:
    double ct = 0;
    double max_a;

    LightAnim(bool forward, int picture = 13, int colour = -1, double max_a = 0.75, bool noBlue = false);
    ~LightAnim() override;
    static std::shared_ptr<LightAnim> create(bool forward, int picture = 13, int colour = -1,
                                             double max_a = 0.75, bool noBlue = false);

    virtual void enter_frame(platform::Event& e);
};

}  // namespace ysmar::world
