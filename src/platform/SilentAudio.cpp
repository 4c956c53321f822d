#include "platform/SilentAudio.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#include "platform/Trace.h"

namespace ysmar::platform {

class SilentAudio::SilentSound : public Sound, public std::enable_shared_from_this<SilentSound> {
public:
    SilentSound(std::string path, std::int64_t frames, std::weak_ptr<SilentAudio> owner)
        : Sound(std::move(path)), frames_(frames), owner_(std::move(owner)) {}

    std::shared_ptr<SoundChannel> play(int loops, double volume) override {
        return start(loops, volume, false);
    }
    std::shared_ptr<SoundChannel> playMusic(int loops, double volume) override {
        return start(loops, volume, true);
    }

    std::int64_t frames() const { return frames_; }

private:
    std::shared_ptr<SoundChannel> start(int loops, double volume, bool music);

    std::int64_t frames_;
    std::weak_ptr<SilentAudio> owner_;
};

class SilentAudio::SilentChannel : public SoundChannel {
public:
    SilentChannel(std::weak_ptr<SilentAudio> owner, int id, std::string path, int loops, double volume,
                  bool music, std::int64_t frames)
        : SoundChannel(volume),
          owner_(std::move(owner)),
          id_(id),
          path_(std::move(path)),
          loops_(loops),
          music_(music),
          remaining_(frames) {}

    int id() const { return id_; }
    const std::string& path() const { return path_; }
    int loops() const { return loops_; }
    bool music() const { return music_; }

    // One frame went by; true when the last loop has ended.
    bool tick() { return remaining_ >= 0 && --remaining_ <= 0; }
    void finish() { complete(); }

protected:
    void doStop() override;
    void doSetVolume(double) override {
        if (auto owner = owner_.lock()) {
            owner->record(Event::Kind::Volume, *this);
        }
    }

private:
    std::weak_ptr<SilentAudio> owner_;
    int id_;
    std::string path_;
    int loops_;
    bool music_;
    std::int64_t remaining_;  // frames left; -1 plays for good
};

std::shared_ptr<SoundChannel> SilentAudio::SilentSound::start(int loops, double volume, bool music) {
    if (auto owner = owner_.lock()) {
        return owner->start(shared_from_this(), loops, volume, music);
    }
    // The device is gone (shut down before this sound): a channel that never ends, as
    // nothing counts frames any more.
    trace("sound: played after the sound device closed: " + path());
    return std::make_shared<SilentChannel>(std::weak_ptr<SilentAudio>(), 0, path(), loops, volume, music, -1);
}

void SilentAudio::SilentChannel::doStop() {
    if (auto owner = owner_.lock()) {
        owner->record(Event::Kind::Stop, *this);
        std::erase_if(owner->playing_, [this](const auto& c) { return c.get() == this; });
    }
}

SilentAudio::SilentAudio() {
    hook_ = MainThread::addFrameHook([this] { advanceFrame(); });
}

SilentAudio::~SilentAudio() {
    MainThread::removeFrameHook(hook_);
}

std::int64_t SilentAudio::framesOf(const std::string& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        trace("sound: cannot read Ogg file " + path);
        return 0;
    }
    double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    if (!(seconds >= 0)) {
        trace("sound: cannot tell the length of " + path);
        return 0;
    }
    // A tiny epsilon keeps an exact whole number of frames from rounding up to one more.
    auto frames = static_cast<std::int64_t>(std::ceil(seconds * kFramesPerSecond - 1e-6));
    return std::max<std::int64_t>(frames, 1);
}

std::shared_ptr<Sound> SilentAudio::load(const std::string& path) {
    return std::make_shared<SilentSound>(path, framesOf(path), weak_from_this());
}

std::shared_ptr<SoundChannel> SilentAudio::start(const std::shared_ptr<SilentSound>& sound, int loops,
                                                 double volume, bool music) {
    if (music) {
        if (auto previous = music_.lock()) {
            previous->stop();
        }
    }
    std::int64_t frames = -1;
    if (loops < Sound::kLoopForever) {
        // An unreadable sound (0 frames) still ends, on the next frame.
        frames = std::max<std::int64_t>(1, sound->frames() * std::max(loops, 1));
    }
    auto channel = std::make_shared<SilentChannel>(weak_from_this(), nextChannel_++, sound->path(), loops,
                                                   volume, music, frames);
    playing_.push_back(channel);
    if (music) {
        music_ = channel;
    }
    record(Event::Kind::Play, *channel);
    return channel;
}

void SilentAudio::record(Event::Kind kind, const SilentChannel& channel) {
    if (events_.size() >= kMaxEvents) {
        events_.erase(events_.begin(), events_.begin() + kMaxEvents / 2);
    }
    events_.push_back(
        {kind, channel.id(), channel.path(), channel.loops(), channel.volume(), channel.music()});
}

void SilentAudio::advanceFrame() {
    // A completion handler may drop this device (installing another); finish the frame first.
    auto self = weak_from_this().lock();
    std::vector<std::shared_ptr<SilentChannel>> ended;
    for (const auto& channel : playing_) {
        if (channel->tick()) {
            ended.push_back(channel);
        }
    }
    if (ended.empty()) {
        return;
    }
    std::erase_if(playing_,
                  [&](const auto& c) { return std::find(ended.begin(), ended.end(), c) != ended.end(); });
    // Handlers run after the list is settled: they may play or stop other sounds. A handler
    // that stops a channel ending in the same frame suppresses that channel's completion.
    for (const auto& channel : ended) {
        if (channel->playing()) {
            record(Event::Kind::Complete, *channel);
            channel->finish();
        }
    }
}

}  // namespace ysmar::platform
