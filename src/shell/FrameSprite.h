#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar {

// A sprite that animates itself while it is on the stage: joining the stage starts its
// per-frame step `enter_frame`, leaving it stops the step.
class FrameSprite : public platform::Sprite {
public:
    FrameSprite();
    ~FrameSprite() override;

protected:
    // On joining the stage: stops any step already running, then starts the step.
    virtual void init(platform::Event& e);
    // On leaving the stage (and when the step ends itself): stops the step.
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e) = 0;
};

}  // namespace ysmar
