#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {

// A light picture whose alpha flickers irregularly: its phase advances by a random step
// every frame. A negative picture -n shows screen n of the screen sheet instead.
class Lights : public platform::Sprite {
public:
    double ct;
    double p;
    double speed;

    Lights(int picture, double p, double speed = 0.125, int count = 1, double ct = 0);
    ~Lights() override;

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
};

}  // namespace ysmar::world
