#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/FrameRate.h"
#include "platform/MainThread.h"

namespace ysmar::platform {

// Plays nothing, but keeps time: a channel completes after the sound's real length (read
// from the Ogg file) times its loop count, counted in game frames (kFramesPerSecond), so
// music-driven sequences advance exactly as with a device. Used when no audio device opens,
// for --headless and as the tests' sound device, which is why it records what was played.
//
// Game thread only. Frames are counted by a MainThread frame hook: a sound of n frames
// played during frame t completes during the pump of frame t + n.
class SilentAudio : public Audio, public std::enable_shared_from_this<SilentAudio> {
public:
    struct Event {
        enum class Kind { Play, Volume, Stop, Complete };
        Kind kind;
        int channel;  // 1, 2, ... in the order channels were started
        std::string path;
        int loops;      // as passed to play
        double volume;  // the channel's volume after the event
        bool music;
    };

    SilentAudio();
    ~SilentAudio() override;
    SilentAudio(const SilentAudio&) = delete;
    SilentAudio& operator=(const SilentAudio&) = delete;

    std::shared_ptr<Sound> load(const std::string& path) override;
    std::string name() const override { return "silent"; }

    // Frames one play of the Ogg file at `path` lasts: its length rounded up to whole
    // frames, at least 1; 0 when the file cannot be read.
    static std::int64_t framesOf(const std::string& path);

    // What happened so far, oldest first (the last kMaxEvents events are kept).
    static constexpr std::size_t kMaxEvents = 4096;
    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Channels still playing.
    std::size_t playingCount() const { return playing_.size(); }

private:
    class SilentSound;
    class SilentChannel;

    std::shared_ptr<SoundChannel> start(const std::shared_ptr<SilentSound>& sound, int loops, double volume,
                                        bool music);
    void record(Event::Kind kind, const SilentChannel& channel);
    void advanceFrame();

    MainThread::HookId hook_ = 0;
    int nextChannel_ = 1;
    std::vector<std::shared_ptr<SilentChannel>> playing_;
    std::weak_ptr<SilentChannel> music_;
    std::vector<Event> events_;
};

}  // namespace ysmar::platform
