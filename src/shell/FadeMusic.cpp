/*
 * Swaps background music by counting frames. start hooks enter_frame to the stage; it sets the old
 * channel to 19/20, 18/20 and so on of its volume, and on the twentieth frame starts the queued
 * track with Main::playCur. With fadeIn, enter_frame2 then raises the new channel from 1/20 to
 * full over 20 frames. Each step holds shared_from_this while it removes its own listener.
 */
#include "shell/FadeMusic.h"

#include "shell/Main.h"

namespace ysmar {

using platform::Event;

FadeMusic::FadeMusic(std::shared_ptr<platform::SoundChannel> channel, double vol, bool fadeIn)
    : channel_(std::move(channel)), vol_(vol), fadeIn_(fadeIn) {}

std::shared_ptr<FadeMusic> FadeMusic::start(std::shared_ptr<platform::SoundChannel> channel, double vol,
                                            bool fadeIn) {
    auto fade = std::make_shared<FadeMusic>(std::move(channel), vol, fadeIn);
    auto s = Main::instance ? Main::instance->stage() : nullptr;
    if (!s) {
        // No frames will come to fade by: switch at once, so the music is not left muted
        // and blocked for good.
        fade->channel_ = Main::playCur();
        return fade;
    }
    s->addEventListener(Event::ENTER_FRAME, fade, &FadeMusic::enter_frame);
    return fade;
}

void FadeMusic::enter_frame(Event&) {
    auto self = shared_from_this();
    --ct_;
    if (ct_ != 0) {
        double v = vol_ >= 0 ? vol_ : Main::bgm_vol;
        if (channel_) {
            // Example: vol 0.5, BGM_VOL 1 and ct 10 give 0.5 x 1 x 10 / 20 = 0.25.
            channel_->setVolume(v * Main::BGM_VOL * ct_ / 20.0);
        }
        return;
    }
    channel_ = Main::playCur();
    auto s = Main::instance ? Main::instance->stage() : nullptr;
    if (!s) {
        return;
    }
    s->removeEventListener(Event::ENTER_FRAME, this, &FadeMusic::enter_frame);
    if (channel_ && fadeIn_) {
        // The new track starts silent; enter_frame2 counts ct up from 0 to 20.
        channel_->setVolume(0);
        s->addEventListener(Event::ENTER_FRAME, self, &FadeMusic::enter_frame2);
    }
}

void FadeMusic::enter_frame2(Event&) {
    auto self = shared_from_this();
    ++ct_;
    channel_->setVolume(Main::bgm_vol * Main::BGM_VOL * ct_ / 20.0);
    if (ct_ == 20) {
        if (auto s = Main::instance ? Main::instance->stage() : nullptr) {
            s->removeEventListener(Event::ENTER_FRAME, this, &FadeMusic::enter_frame2);
        }
    }
}

}  // namespace ysmar
