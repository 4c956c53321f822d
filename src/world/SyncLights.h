#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {

// A sprite whose alpha pulses with the global frame counter, so that every pulse of one speed
// is in phase: alpha = p cos(Main.ct speed / 2) + 1 - p. Its creator draws into its graphics.
// It animates only while on the stage.
class SyncLights : public platform::Sprite {
public:
    explicit SyncLights(double p, double speed = 0.125);
    ~SyncLights() override;

    double p;
    double speed;

    void init(platform::Event& e);
    void destroy(platform::Event& e);
    void enter_frame(platform::Event& e);
    // The alpha for the current frame counter.
    void update();
};

}  // namespace ysmar::world
