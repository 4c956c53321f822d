#pragma once

#include "platform/Event.h"
#include "platform/SoundChannel.h"
#include "platform/Sprite.h"
#include "shell/FrameSprite.h"

#include <cstdint>
#include <memory>

namespace ysmar::cutscenes {

// A tinted cloud that turns slowly and pulses in alpha between 1 - 2p and 1; given a
// negative ct it first fades in over -ct frames, bringing a sound channel up with it.
class Darkness : public FrameSprite {
public:
    static std::shared_ptr<Darkness> create(double p, std::uint32_t colour, int ct = 0,
                                            std::shared_ptr<platform::SoundChannel> sfx = nullptr,
                                            double speed = 0.125);

    Darkness(double p, int ct, std::shared_ptr<platform::SoundChannel> sfx, double speed);

    double ct() const { return ct_; }
    int max() const { return max_; }

protected:
    void enter_frame(platform::Event& e) override;

    double ct_;
    double p_;
    double speed_;
    int max_;
    std::shared_ptr<platform::SoundChannel> sfx_;
    double fullVolume_ = 0;
};

}  // namespace ysmar::cutscenes
