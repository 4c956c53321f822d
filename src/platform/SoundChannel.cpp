#include "platform/SoundChannel.h"

#include <algorithm>

namespace ysmar::platform {

static double clampVolume(double volume) {
    // NaN counts as silence rather than reaching the mixer.
    if (!(volume > 0)) {
        return 0;
    }
    return std::min(volume, 1.0);
}

SoundChannel::SoundChannel(double volume) : volume_(clampVolume(volume)) {}

void SoundChannel::stop() {
    if (state_ != State::Playing) {
        return;
    }
    state_ = State::Stopped;
    handler_ = nullptr;
    doStop();
}

void SoundChannel::setVolume(double volume) {
    volume_ = clampVolume(volume);
    if (state_ == State::Playing) {
        doSetVolume(volume_);
    }
}

void SoundChannel::complete() {
    if (state_ != State::Playing) {
        return;
    }
    state_ = State::Completed;
    // Moved out first: the handler may start new sounds or drop the last handle to us.
    auto handler = std::move(handler_);
    handler_ = nullptr;
    if (handler) {
        handler();
    }
}

}  // namespace ysmar::platform
