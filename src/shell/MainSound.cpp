// Sound effects and music: per-sound volumes, the sound cache and the one music channel.
#include "platform/AssetError.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Trace.h"
#include "platform/VolumeXml.h"
#include "shell/FadeMusic.h"
#include "shell/Main.h"

#include <cstdlib>

namespace ysmar {

// Reads data/volume.xml into sound_volume as fractions. An entry of "50" stores 0.5. Because
// strtod keeps a leading number, "80%" stores 0.8. A value that starts with no number is traced
// and skipped, and that sound keeps the default from getSoundVolume.
void Main::initSoundVolume() {
    std::string xml;
    try {
        xml = platform::Assets::getText("data/volume.xml");
    } catch (const platform::AssetError&) {
        return;  // reported by the asset library; every sound plays at full volume
    }
    for (const auto& entry : platform::VolumeXml::parse(xml)) {
        char* end = nullptr;
        double percent = std::strtod(entry.value.c_str(), &end);
        if (end == entry.value.c_str()) {
            platform::trace("volume.xml: '" + entry.value + "' is not a number (" + entry.name + ")");
            continue;
        }
        sound_volume[entry.name] = percent / 100;
    }
}

std::shared_ptr<platform::Sound> Main::getSound(const std::string& word) {
    std::string asset = "sound/" + word + ".ogg";
    std::filesystem::path path;
    try {
        path = platform::Assets::getSoundPath(asset);
    } catch (const platform::AssetError&) {
        path = asset;  // the backend then reports it and gives a sound that ends at once
    }
    return platform::Audio::current()->load(path.string());
}

// Keyed by word in music_cache, which playSFX, playBGM and playCur all use, so each word's file is
// loaded once. Whatever getSound returns is cached, including the sound that ends at once when the
// asset lookup failed.
std::shared_ptr<platform::Sound> Main::getCachedSound(const std::string& word) {
    auto it = music_cache.find(word);
    if (it != music_cache.end()) {
        return it->second;
    }
    auto sound = getSound(word);
    music_cache[word] = sound;
    return sound;
}

// A word with no entry in volume.xml plays at full volume, 1.0.
double Main::getSoundVolume(const std::string& word) {
    auto it = sound_volume.find(word);
    return it == sound_volume.end() ? 1.0 : it->second;
}

// The final volume is the per-sound fraction times SFX_VOL: a sound listed as 50 plays at 0.5 *
// SFX_VOL.
std::shared_ptr<platform::SoundChannel> Main::playSFX(const std::string& word, int loops) {
    return getCachedSound(word)->play(loops, getSoundVolume(word) * SFX_VOL);
}

// Ignored while a fade is running or when the word is already current. With onComplete, any
// playing channel is cut at once and the new track starts here. Without it, and with music
// playing, only the state is updated and the channel is handed to FadeMusic with the new volume;
// the new track is not started in this call.
void Main::playBGM(const std::string& word, int loops, std::function<void()> onComplete) {
    if (fade_music || cur_bgm == word) {
        return;
    }
    cur_bgm = word;
    bgm_loops = loops;
    double v = getSoundVolume(word);
    // Stopping before starting keeps two music channels from playing at once.
    if (onComplete && bgmc) {
        bgmc->stop();
        bgmc.reset();
    }
    if (!onComplete && bgmc) {
        fade_music = true;
        bgm_vol = v;
        FadeMusic::start(bgmc, v, true);
        return;
    }
    fade_music = false;
    bgm_vol = v;
    bgmc = getCachedSound(word)->playMusic(bgm_loops, v * BGM_VOL);
    if (onComplete) {
        // The callback holds only a weak pointer, so the channel's own completion handler does not
        // keep the channel alive.
        std::weak_ptr<platform::SoundChannel> weak = bgmc;
        bgmc->onComplete([weak, onComplete = std::move(onComplete)] {
            if (auto channel = weak.lock()) {
                channel->stop();
                // Clears bgmc only if it is still this channel, so a track started since then
                // keeps playing.
                if (bgmc == channel) {
                    bgmc.reset();
                }
            }
            onComplete();
        });
    }
}

// Restarts cur_bgm from the beginning with its stored loops and volume, and clears any fade. With
// no current word it drops the channel and returns null.
std::shared_ptr<platform::SoundChannel> Main::playCur() {
    if (bgmc) {
        bgmc->stop();
    }
    fade_music = false;
    if (cur_bgm) {
        bgmc = getCachedSound(*cur_bgm)->playMusic(bgm_loops, bgm_vol * BGM_VOL);
    } else {
        bgmc.reset();
    }
    return bgmc;
}

// cur_bgm is cleared so that a later playBGM of the same word is not ignored. fade_music makes
// repeated calls during the fade do nothing.
void Main::stopBGM() {
    if (fade_music || !bgmc) {
        return;
    }
    fade_music = true;
    cur_bgm.reset();
    FadeMusic::start(bgmc, bgm_vol, false);
}

// A negative v means the current track's volume: maxBGMVol(-1) gives bgm_vol * BGM_VOL.
double Main::maxBGMVol(double v) {
    return (v >= 0 ? v : bgm_vol) * BGM_VOL;
}

}  // namespace ysmar
