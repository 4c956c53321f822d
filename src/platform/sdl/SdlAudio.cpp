/*
 * Plays the game's sounds through SDL_mixer. open starts SDL's audio part and the mixer, hooks the
 * mixer's end callbacks and records the one live device in gLive. load hands out SdlSound objects,
 * which decode an effect or open a music stream only when first played. Each play returns an
 * SdlChannel that waits in slots_ (effects) or music_ (music) until the mixer's end, posted to the
 * game thread with the serial current at that moment, finishes it. Destroying the device bumps the
 * serial, unhooks the callbacks, halts all playback, frees sound data and shuts the mixer and
 * audio part down.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/MainThread.h"
#include "platform/SilentAudio.h"
#include "platform/Trace.h"

namespace ysmar::platform::sdl {

namespace {

// Changes each time a device opens or closes: ends posted by the audio thread of an
// earlier device are dropped.
std::atomic<int> gSerial{0};
// The open device; read and written on the game thread only.
SdlAudio* gLive = nullptr;

// Maps a volume on the 0..1 scale to the mixer's 0..MIX_MAX_VOLUME scale, rounding to nearest:
// with MIX_MAX_VOLUME at 128, 0.5 gives 64 and 0.3 gives lround(38.4) = 38.
int mixVolume(double volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

// One sound file, usable as an effect and as music; each form is loaded separately on first need
// and remembered, a failure included, so a bad file is tried and traced at most once per form. The
// owner is held weakly, so a sound may outlive its device.
class SdlAudio::SdlSound : public Sound, public std::enable_shared_from_this<SdlSound> {
public:
    SdlSound(std::string path, std::weak_ptr<SdlAudio> owner)
        : Sound(std::move(path)), owner_(std::move(owner)) {}
    ~SdlSound() override { release(); }

    std::shared_ptr<SoundChannel> play(int loops, double volume) override;
    std::shared_ptr<SoundChannel> playMusic(int loops, double volume) override;

    // Loaded on first use as an effect: decoded whole.
    Mix_Chunk* chunk() {
        // The failed flag stops a retry, and a repeated trace, on every later play of a file that
        // did not load.
        if (!chunk_ && !chunkFailed_) {
            chunk_ = Mix_LoadWAV(path().c_str());
            chunkFailed_ = chunk_ == nullptr;
            if (chunkFailed_) {
                trace("sound: cannot load " + path() + ": " + Mix_GetError());
            }
        }
        return chunk_;
    }
    // Opened on first use as music: streamed from the file while it plays.
    Mix_Music* music() {
        if (!music_ && !musicFailed_) {
            music_ = Mix_LoadMUS(path().c_str());
            musicFailed_ = music_ == nullptr;
            if (musicFailed_) {
                trace("sound: cannot open " + path() + ": " + Mix_GetError());
            }
        }
        return music_;
    }
    // Frees the mixer's data; the device closes after this.
    void release() {
        if (chunk_) {
            Mix_FreeChunk(chunk_);
            chunk_ = nullptr;
        }
        if (music_) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        // Marking both forms failed after freeing keeps chunk() and music() from loading again, so
        // they return null once the device has released this sound.
        chunkFailed_ = musicFailed_ = true;
    }

private:
    std::weak_ptr<SdlAudio> owner_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool chunkFailed_ = false;
    bool musicFailed_ = false;
};

// A play handed to the game. Stop and volume changes reach the mixer only while the device still
// exists; the device calls finish once the play's end has reached the game thread.
class SdlAudio::SdlChannel : public SoundChannel {
public:
    SdlChannel(std::weak_ptr<SdlAudio> owner, std::shared_ptr<SdlSound> sound, double volume, bool music)
        : SoundChannel(volume), owner_(std::move(owner)), sound_(std::move(sound)), music_(music) {}

    bool music() const { return music_; }
    // The mixer effect channel while the play sounds, -1 otherwise: set by playEffect, reset by
    // channelDone.
    int mixChannel = -1;
    void finish() { complete(); }

protected:
    // Halting makes the mixer report the end, which finishes this channel later through the posted
    // end, not here.
    void doStop() override {
        if (auto owner = owner_.lock()) {
            owner->stopChannel(*this);
        }
    }
    void doSetVolume(double) override {
        if (auto owner = owner_.lock()) {
            owner->applyVolume(*this);
        }
    }

private:
    std::weak_ptr<SdlAudio> owner_;
    std::shared_ptr<SdlSound> sound_;  // kept while playing: the mixer reads its data
    bool music_;
};

// With the device gone, the caller still gets a channel; it plays nothing and ends on the next
// posted task.
std::shared_ptr<SoundChannel> SdlAudio::SdlSound::play(int loops, double volume) {
    if (auto owner = owner_.lock()) {
        return owner->playEffect(shared_from_this(), loops, volume);
    }
    return endNextFrame(std::make_shared<SdlChannel>(owner_, shared_from_this(), volume, false));
}

std::shared_ptr<SoundChannel> SdlAudio::SdlSound::playMusic(int loops, double volume) {
    if (auto owner = owner_.lock()) {
        return owner->playMusic(shared_from_this(), loops, volume);
    }
    return endNextFrame(std::make_shared<SdlChannel>(owner_, shared_from_this(), volume, true));
}

std::shared_ptr<Audio> startAudio(bool silent) {
    std::shared_ptr<Audio> audio;
    if (!silent) {
        std::string why;
        audio = SdlAudio::open(why);
        if (!audio) {
            trace("sound: no audio device (" + why + "); the game plays silently");
        }
    }
    if (!audio) {
        audio = std::make_shared<SilentAudio>();
    }
    // The chosen device, silent or not, becomes the one the game plays through.
    Audio::install(audio);
    return audio;
}

// Each failing step undoes the steps before it in reverse order, so a failed open leaves SDL's
// audio part stopped and gLive unset.
std::shared_ptr<SdlAudio> SdlAudio::open(std::string& why) {
    if (gLive) {
        why = "the audio device is open already";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        why = std::string("no Ogg support in the mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Exactly kEffectChannels mixer channels, so each mixer channel number indexes slots_
    // directly.
    Mix_AllocateChannels(kEffectChannels);
    // A fresh serial: ends still queued from an earlier device carry an older one and are dropped.
    auto audio = std::shared_ptr<SdlAudio>(new SdlAudio(++gSerial));
    gLive = audio.get();
    Mix_ChannelFinished(&SdlAudio::onChannelDone);
    Mix_HookMusicFinished(&SdlAudio::onMusicDone);
    return audio;
}

// free_ is filled from the top down so back() hands out channel 0 first: with 32 channels free_
// holds 31 down to 0.
SdlAudio::SdlAudio(int serial) : serial_(serial), slots_(kEffectChannels) {
    for (int i = kEffectChannels - 1; i >= 0; --i) {
        free_.push_back(i);
    }
}

// The serial bump and the cleared gLive come before the halts, and the callbacks are unhooked
// first, so no end from this device is matched any more. Sound data is freed while the mixer is
// still open, before Mix_CloseAudio.
SdlAudio::~SdlAudio() {
    ++gSerial;
    gLive = nullptr;
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (const auto& weak : sounds_) {
        if (auto sound = weak.lock()) {
            sound->release();
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL_WasInit(0) gives the mask of SDL parts still started; SDL as a whole is shut down only
    // when none is left.
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

std::shared_ptr<Sound> SdlAudio::load(const std::string& path) {
    // Dropping expired entries on each load keeps the list from growing with sounds the game has
    // let go.
    std::erase_if(sounds_, [](const auto& weak) { return weak.expired(); });
    auto sound = std::make_shared<SdlSound>(path, weak_from_this());
    // Held weakly, so the device can free a live sound's data at shutdown without keeping the
    // sound alive.
    sounds_.push_back(sound);
    return sound;
}

std::shared_ptr<SoundChannel> SdlAudio::endNextFrame(std::shared_ptr<SdlChannel> channel) {
    // The end is posted rather than signalled at once, so the caller holds the channel before it
    // ends, as with a real play.
    MainThread::post([channel] { channel->finish(); });
    return channel;
}

std::shared_ptr<SoundChannel> SdlAudio::playEffect(const std::shared_ptr<SdlSound>& sound, int loops,
                                                   double volume) {
    auto channel = std::make_shared<SdlChannel>(weak_from_this(), sound, volume, false);
    Mix_Chunk* chunk = sound->chunk();
    if (!chunk) {
        return endNextFrame(channel);
    }
    if (free_.empty()) {
        trace("sound: every effect channel is busy; not played: " + sound->path());
        return endNextFrame(channel);
    }
    // Taken from the back without popping; the channel leaves free_ only once the play has
    // started, so a failed play leaves it free.
    int mixChannel = free_.back();
    // The mixer counts repeats after the first play; -1 repeats for good.
    int repeats = loops >= Sound::kLoopForever ? -1 : std::max(loops, 1) - 1;
    Mix_Volume(mixChannel, mixVolume(channel->volume()));
    if (Mix_PlayChannel(mixChannel, chunk, repeats) < 0) {
        trace("sound: cannot play " + sound->path() + ": " + Mix_GetError());
        return endNextFrame(channel);
    }
    free_.pop_back();
    channel->mixChannel = mixChannel;
    // The slot holds the channel, and with it the sound's data, until the mixer's end for this
    // channel reaches channelDone.
    slots_[static_cast<std::size_t>(mixChannel)] = channel;
    return channel;
}

std::shared_ptr<SoundChannel> SdlAudio::playMusic(const std::shared_ptr<SdlSound>& sound, int loops,
                                                  double volume) {
    // Only one music stream exists, so a sounding play is stopped first; it stays in music_ until
    // its own end arrives.
    if (!music_.empty() && music_.back()->playing()) {
        music_.back()->stop();
    }
    auto channel = std::make_shared<SdlChannel>(weak_from_this(), sound, volume, true);
    Mix_Music* music = sound->music();
    if (!music) {
        return endNextFrame(channel);
    }
    // The mixer's music counts plays (0 and 1 both once); -1 plays for good.
    int plays = loops >= Sound::kLoopForever ? -1 : std::max(loops, 1);
    Mix_VolumeMusic(mixVolume(channel->volume()));
    if (Mix_PlayMusic(music, plays) != 0) {
        trace("sound: cannot play " + sound->path() + ": " + Mix_GetError());
        return endNextFrame(channel);
    }
    Mix_VolumeMusic(mixVolume(channel->volume()));
    // Newest at the back, matching the order in which the mixer reports ends.
    music_.push_back(channel);
    return channel;
}

void SdlAudio::stopChannel(SdlChannel& channel) {
    if (channel.music()) {
        // Only the newest play can still be sounding; an older one has ended already and
        // its end, still on its way, will find the channel stopped.
        if (!music_.empty() && music_.back().get() == &channel) {
            Mix_HaltMusic();
        }
    } else if (channel.mixChannel >= 0 &&
               slots_[static_cast<std::size_t>(channel.mixChannel)].get() == &channel) {
        Mix_HaltChannel(channel.mixChannel);
    }
}

// Volume reaches the mixer only when this channel owns the music stream or its effect channel;
// otherwise the mixer is left untouched.
void SdlAudio::applyVolume(SdlChannel& channel) {
    if (channel.music()) {
        if (!music_.empty() && music_.back().get() == &channel) {
            Mix_VolumeMusic(mixVolume(channel.volume()));
        }
    } else if (channel.mixChannel >= 0 &&
               slots_[static_cast<std::size_t>(channel.mixChannel)].get() == &channel) {
        Mix_Volume(channel.mixChannel, mixVolume(channel.volume()));
    }
}

// Audio thread (or inside a Mix_Halt* call): hand the end to the game thread, nothing more.
void SdlAudio::onChannelDone(int mixChannel) {
    // The serial is read now, on the reporting thread; the posted task acts only if the same
    // device is still live when it runs on the game thread.
    int serial = gSerial.load();
    MainThread::post([serial, mixChannel] {
        if (gLive && gLive->serial_ == serial) {
            gLive->channelDone(mixChannel);
        }
    });
}

void SdlAudio::onMusicDone() {
    int serial = gSerial.load();
    MainThread::post([serial] {
        if (gLive && gLive->serial_ == serial) {
            gLive->musicDone();
        }
    });
}

void SdlAudio::channelDone(int mixChannel) {
    // An index outside the effect channels matches no slot and is ignored.
    if (mixChannel < 0 || mixChannel >= kEffectChannels) {
        return;
    }
    // Moving out of the slot empties it, so a second end for the same mixer channel finds nothing
    // and returns.
    auto channel = std::move(slots_[static_cast<std::size_t>(mixChannel)]);
    if (!channel) {
        return;
    }
    // The mixer channel becomes free again only here, on the game thread, as slots_ requires.
    free_.push_back(mixChannel);
    channel->mixChannel = -1;
    channel->finish();
}

void SdlAudio::musicDone() {
    if (music_.empty()) {
        return;
    }
    // A single play still sounding cannot be the one that ended.
    if (music_.size() == 1 && music_.front()->playing() && Mix_PlayingMusic()) {
        return;
    }
    // Ends arrive in start order, so the oldest play still waiting is the one that ended.
    auto channel = std::move(music_.front());
    music_.pop_front();
    channel->finish();
}

}  // namespace ysmar::platform::sdl
