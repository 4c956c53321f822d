#pragma once

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "shell/FrameSprite.h"

#include <memory>

namespace ysmar::world::quest {

// The disco's light overlay: "data/disco.png" at twice its size in a 512-pixel square
// centred on the sprite's origin, turning one degree a frame and pulsing in alpha between
// 1 - 2p and 1 at an irregular pace. It animates only while on the stage.
class DiscoLights : public FrameSprite {
public:
    static inline std::shared_ptr<platform::BitmapData> disco;
    static const std::shared_ptr<platform::BitmapData>& getImage();

    explicit DiscoLights(double p, double speed = 0.125, double ct = 0);

    double ct() const { return ct_; }

protected:
    void enter_frame(platform::Event& e) override;

    double ct_;
    double p_;
    double speed_;
};

}  // namespace ysmar::world::quest
