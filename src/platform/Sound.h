#pragma once

#include <memory>
#include <string>

#include "platform/SoundChannel.h"

namespace ysmar::platform {

// A loaded Ogg sound. The same sound can be played as an effect (decoded once and mixed on
// one of many effect channels) or as music (streamed from its file on the one music
// channel, so a long track is never held in memory whole).
//
// Game thread only. A sound whose file is missing or unreadable still plays: its channel
// completes on the next frame, so a caller waiting for the end is never stuck.
class Sound {
public:
    // A loop count that plays the sound for good.
    static constexpr int kLoopForever = 0x3fffffff;

    virtual ~Sound() = default;

    const std::string& path() const { return path_; }

    // Plays the sound from its start as an effect. loops: 0 and 1 both play it once, n
    // plays it n times, kLoopForever (or more) for good. volume: 0..1.
    virtual std::shared_ptr<SoundChannel> play(int loops, double volume) = 0;
    // The same on the music channel. Only one music channel plays at a time: starting music
    // stops the music that plays (without its completion).
    virtual std::shared_ptr<SoundChannel> playMusic(int loops, double volume) = 0;

protected:
    explicit Sound(std::string path) : path_(std::move(path)) {}

private:
    std::string path_;
};

}  // namespace ysmar::platform
