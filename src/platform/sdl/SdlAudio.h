#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace ysmar::platform::sdl {

// Chooses the game's sound device at start-up and installs it as Audio::current(): the SDL
// mixer, or the silent backend when `silent` is set (--headless, tests) or when no audio
// device opens, in which case one trace line says why. Returns the installed device.
//
// Before shutting SDL down, the shell drops the device with Audio::install(nullptr).
std::shared_ptr<Audio> startAudio(bool silent);

// Sound through SDL2_mixer. Effects are decoded once into memory and mixed on a fixed set of
// effect channels; music is streamed from its file on the mixer's one music stream. The
// mixer reports ends on its audio thread; they are handed to the game thread through
// MainThread::post and only there matched to channels.
//
// Only one can be open at a time (the mixer is a process-wide device). Game thread only.
class SdlAudio : public Audio, public std::enable_shared_from_this<SdlAudio> {
public:
    static constexpr int kEffectChannels = 32;

    // Opens the default audio device; null, with the reason in `why`, when none opens.
    static std::shared_ptr<SdlAudio> open(std::string& why);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::shared_ptr<Sound> load(const std::string& path) override;
    std::string name() const override { return "sdl"; }

private:
    class SdlSound;
    class SdlChannel;
    friend class SdlSound;
    friend class SdlChannel;

    explicit SdlAudio(int serial);

    std::shared_ptr<SoundChannel> playEffect(const std::shared_ptr<SdlSound>& sound, int loops,
                                             double volume);
    std::shared_ptr<SoundChannel> playMusic(const std::shared_ptr<SdlSound>& sound, int loops, double volume);
    void stopChannel(SdlChannel& channel);
    void applyVolume(SdlChannel& channel);
    // A channel that could not start still ends, on the next frame.
    static std::shared_ptr<SoundChannel> endNextFrame(std::shared_ptr<SdlChannel> channel);

    static void onChannelDone(int mixChannel);
    static void onMusicDone();
    void channelDone(int mixChannel);
    void musicDone();

    int serial_;
    // The channel playing on each mixer effect channel. A mixer channel is handed out again
    // only once its end has reached the game thread, so a late end can never be taken for
    // the end of a newer sound.
    std::vector<std::shared_ptr<SdlChannel>> slots_;
    std::vector<int> free_;
    // Music plays started whose end has not reached the game thread yet, oldest first; the
    // mixer reports exactly one end per play, in order.
    std::deque<std::shared_ptr<SdlChannel>> music_;
    std::vector<std::weak_ptr<SdlSound>> sounds_;
};

}  // namespace ysmar::platform::sdl
