#include "cutscenes/Darkness.h"

#include "battle/BattleRenderer.h"
#include "shell/Main.h"
#include "ui/Text.h"

#include <cmath>

namespace ysmar::cutscenes {

using platform::Event;

Darkness::Darkness(double p, int ct, std::shared_ptr<platform::SoundChannel> sfx, double speed)
    : ct_(ct), p_(p), speed_(speed), max_(-ct), sfx_(std::move(sfx)) {
    setX(66);
    setY(-10);
    setAlpha(0);
    if (sfx_) {
        // The fade-in brings the sound up to the volume it was started at (its own volume
        // times the effects volume), not louder.
        fullVolume_ = sfx_->volume();
        sfx_->setVolume(0);
    }
}

std::shared_ptr<Darkness> Darkness::create(double p, std::uint32_t colour, int ct,
                                           std::shared_ptr<platform::SoundChannel> sfx, double speed) {
    auto darkness = std::make_shared<Darkness>(p, ct, std::move(sfx), speed);
    // The cloud turns about the point 79.5 pixels right of and below its corner.
    auto cloud = std::make_shared<platform::Sprite>();
    cloud->setX(-80);
    cloud->setY(-80);
    BattleRenderer::drawBackground(cloud->graphics(), 15);
    ui::Text::_setColor(*cloud, colour);
    darkness->addChild(cloud);
    return darkness;
}

void Darkness::enter_frame(Event&) {
    setRotation(rotation() + 1);
    if (ct_ < 0) {
        ct_ += 1;
        setAlpha((ct_ + max_) / max_);
        if (sfx_) {
            sfx_->setVolume((max_ + ct_) * fullVolume_ / max_);
        }
        return;
    }
    ct_ += Main::uniform();
    setAlpha(std::cos(speed_ * ct_) * p_ + (1 - p_));
}

}  // namespace ysmar::cutscenes
