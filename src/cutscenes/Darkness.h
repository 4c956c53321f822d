#pragma once

#include "platform/Event.h"
#include "platform/SoundChannel.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <memory>

namespace ysmar::cutscenes {

// A tinted cloud that turns slowly and pulses in alpha between 1 - 2p and 1; given a
// negative ct it first fades in over -ct frames, bringing a sound channel up with it.
class Darkness : public platform::Sprite {
public:
    static std::shared_ptr<Darkness> create(double p, std::uint32_t colour, int ct = 0,
                                            std::shared_ptr<platform::SoundChannel> sfx = nullptr,
                                            double speed = 0.125);

    Darkness(double p, int ct, std::shared_ptr<platform::SoundChannel> sfx, double speed);
    ~Darkness() override;

    double ct() const { return ct_; }
    int max() const { return max_; }

protected:
    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);

    double ct_;
    double p_;
    double speed_;
    int max_;
    std::shared_ptr<platform::SoundChannel> sfx_;
};

}  // namespace ysmar::cutscenes
