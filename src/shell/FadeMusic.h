#pragma once

#include "platform/Event.h"
#include "platform/SoundChannel.h"

#include <memory>

namespace ysmar {

// Fades the playing music out over 20 frames, starts the queued track (Main::playCur),
// and optionally fades it in over 20 more. Lives as long as its frame listener.
class FadeMusic : public std::enable_shared_from_this<FadeMusic> {
public:
    // vol: the per-sound volume for the fade-out; negative means the current track's.
    static std::shared_ptr<FadeMusic> start(std::shared_ptr<platform::SoundChannel> channel, double vol,
                                            bool fadeIn);

    FadeMusic(std::shared_ptr<platform::SoundChannel> channel, double vol, bool fadeIn);

private:
    void enter_frame(platform::Event& e);
    void enter_frame2(platform::Event& e);

    std::shared_ptr<platform::SoundChannel> channel_;
    double vol_;
    int ct_ = 20;
    bool fadeIn_;
};

}  // namespace ysmar
