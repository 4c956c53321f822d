#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {

// A sprite whose alpha pulses with the global frame counter; every pulse of one speed is
// in phase. Its creator draws the glow into its graphics.
class SyncLights : public platform::Sprite {
public:
    double p;
    double speed;

    explicit SyncLights(double p, double speed = 0.125);
    ~SyncLights() override;

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
};

}  // namespace ysmar::world
