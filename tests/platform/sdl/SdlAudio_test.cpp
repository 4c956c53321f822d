#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/MainThread.h"
#include "platform/SilentAudio.h"
#include "platform/sdl/SdlAudio.h"
#include "support/OggWriter.h"
#include "support/Patience.h"
#include "support/TempDir.h"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

using ysmar::platform::Audio;
using ysmar::platform::MainThread;
using ysmar::platform::Sound;
using ysmar::platform::SoundChannel;
using ysmar::platform::sdl::SdlAudio;
using ysmar::platform::sdl::startAudio;
using Clock = std::chrono::steady_clock;

namespace {

// Pumps the game thread every 5 ms until `done` or the time runs out; returns the time taken.
double pumpFor(const bool& done, std::chrono::duration<double> limit = ysmar::test::kPatience) {
    auto start = Clock::now();
    while (!done && Clock::now() - start < limit) {
        MainThread::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(SdlAudioFallback, NoDeviceFallsBackToSilentWithOneTraceLine) {
    ::setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    ::testing::internal::CaptureStderr();
    auto audio = startAudio(false);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(audio->name(), "silent");
    EXPECT_EQ(Audio::current(), audio);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("silently"), std::string::npos);
    Audio::install(nullptr);

    // Asking for silence opens nothing and says nothing.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(startAudio(true)->name(), "silent");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    Audio::install(nullptr);
}

// SDL's "dummy" driver consumes audio in real time without a sound card, so the mixer's
// own end reports can be tested on any machine.
class SdlAudioDummy : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        audio = SdlAudio::open(why);
        ASSERT_TRUE(audio) << why;
    }
    void TearDown() override {
        audio.reset();
        MainThread::pump();  // drop ends posted by the closing device
    }
    std::shared_ptr<Sound> ogg(const std::string& name, double seconds) {
        auto path = dir / (name + ".ogg");
        ysmar::test::writeOgg(path, seconds);
        return audio->load(path.string());
    }

    ysmar::test::TempDir dir;
    std::shared_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioDummy, EffectsCompleteOnTheGameThreadAndStopSuppressesCompletion) {
    auto blip = ogg("blip", 0.05);
    auto longer = ogg("long", 20.0);  // still playing when stopped, however slow the rounds
    auto gameThread = std::this_thread::get_id();

    bool stoppedDone = false;
    auto stopped = longer->play(0, 1.0);
    stopped->onComplete([&] { stoppedDone = true; });

    // More effects at once than there are mixer channels, each played and ended twice over:
    // every one ends, each exactly once.
    int ended = 0;
    bool allDone = false;
    const int count = SdlAudio::kEffectChannels + 8;
    ::testing::internal::CaptureStderr();  // the channels over the limit are reported
    for (int round = 0; round < 2; ++round) {
        ended = 0;
        allDone = false;
        std::vector<std::shared_ptr<SoundChannel>> channels;
        for (int i = 0; i < count; ++i) {
            channels.push_back(blip->play(0, 0.5));
            channels.back()->onComplete([&] {
                EXPECT_EQ(std::this_thread::get_id(), gameThread);
                allDone = ++ended == count;
            });
        }
        pumpFor(allDone);
        EXPECT_EQ(ended, count);
    }
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("busy"), std::string::npos);
    EXPECT_TRUE(stopped->playing());
    stopped->setVolume(0.2);
    stopped->stop();
    bool never = false;
    pumpFor(never, std::chrono::milliseconds(100));
    EXPECT_FALSE(stoppedDone);
}

TEST_F(SdlAudioDummy, MusicLoopsItsCountAndAReplacedTrackNeverCompletes) {
    auto shortTrack = ogg("short", 0.1);
    auto longTrack = ogg("long", 20.0);

    bool done = false;
    auto start = Clock::now();
    shortTrack->playMusic(3, 1.0)->onComplete([&] { done = true; });
    pumpFor(done);
    ASSERT_TRUE(done);
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 0.28);

    int longDone = 0;
    auto first = longTrack->playMusic(Sound::kLoopForever, 1.0);
    first->onComplete([&] { ++longDone; });
    bool secondDone = false;
    auto second = shortTrack->playMusic(0, 0.7);
    second->onComplete([&] { secondDone = true; });
    EXPECT_TRUE(first->stopped());
    pumpFor(secondDone);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(longDone, 0);

    // A track stopped at once, then another: the late end of the first is not taken for
    // the end of the second.
    auto third = longTrack->playMusic(0, 1.0);
    third->stop();
    auto fourth = longTrack->playMusic(0, 1.0);
    bool fourthDone = false;
    fourth->onComplete([&] { fourthDone = true; });
    pumpFor(fourthDone, std::chrono::milliseconds(300));
    EXPECT_FALSE(fourthDone);
    EXPECT_TRUE(fourth->playing());
    fourth->stop();
}

TEST_F(SdlAudioDummy, AnUnreadableSoundCompletesOnTheNextFrame) {
    ::testing::internal::CaptureStderr();
    auto missing = audio->load((dir / "missing.ogg").string());
    bool effectDone = false, musicDone = false;
    missing->play(0, 1.0)->onComplete([&] { effectDone = true; });
    missing->playMusic(0, 1.0)->onComplete([&] { musicDone = true; });
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.ogg"), std::string::npos);
    MainThread::pump();
    EXPECT_TRUE(effectDone);
    EXPECT_TRUE(musicDone);
}

// Every sound the content build made has a length the silent device can count, and opens
// the way the game uses it: tracks (capitalised words) streamed as music, effects decoded.
TEST_F(SdlAudioDummy, EveryBuiltSoundOpensAsTheGameUsesIt) {
    auto folder = ysmar::test::contentDir() / "sound";
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "content not built";
    }
    int tracks = 0, effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".ogg") {
            continue;
        }
        std::string path = entry.path().string();
        SCOPED_TRACE(path);
        EXPECT_GT(ysmar::platform::SilentAudio::framesOf(path), 0);
        bool music = std::isupper(static_cast<unsigned char>(entry.path().filename().string()[0])) != 0;
        ::testing::internal::CaptureStderr();
        auto sound = audio->load(path);
        auto channel = music ? sound->playMusic(0, 0.0) : sound->play(0, 0.0);
        channel->stop();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ++(music ? tracks : effects);
    }
    EXPECT_GT(tracks, 0);
    EXPECT_GT(effects, 0);
}

}  // namespace
