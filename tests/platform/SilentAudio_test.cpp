#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/MainThread.h"
#include "platform/SilentAudio.h"
#include "support/OggWriter.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

using ysmar::platform::MainThread;
using ysmar::platform::SilentAudio;
using ysmar::platform::Sound;
using Kind = SilentAudio::Event::Kind;

namespace {

class SilentAudioTest : public ::testing::Test {
protected:
    std::string ogg(const std::string& name, double seconds) {
        auto path = dir / (name + ".ogg");
        ysmar::test::writeOgg(path, seconds);
        return path.string();
    }

    // Pumps frames until `done` or `limit` frames; returns the number of frames pumped.
    int pumpUntil(const bool& done, int limit) {
        int frames = 0;
        while (!done && frames < limit) {
            MainThread::pump();
            ++frames;
        }
        return frames;
    }

    ysmar::test::TempDir dir;
    std::shared_ptr<SilentAudio> audio = std::make_shared<SilentAudio>();
};

TEST_F(SilentAudioTest, CompletesAfterTheSoundsLengthInFramesTimesItsLoopCount) {
    struct Case {
        double seconds;
        int loops;
        int frames;
    };
    // 24 frames a second; a part of a frame counts as a whole one; loop counts 0 and 1 both
    // play once.
    const std::vector<Case> cases = {
        {1.0, 0, 24}, {1.0, 1, 24}, {0.5, 3, 36}, {0.1, 0, 3}, {0.1, 2, 6}, {2.0, 0, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + "s x" + std::to_string(c.loops));
        auto sound = audio->load(ogg("s", c.seconds));
        bool done = false;
        auto channel = sound->play(c.loops, 1.0);
        channel->onComplete([&] { done = true; });
        EXPECT_EQ(pumpUntil(done, 1000), c.frames);
        EXPECT_TRUE(done);
        EXPECT_FALSE(channel->playing());
        EXPECT_EQ(audio->playingCount(), 0u);
    }
    EXPECT_EQ(SilentAudio::framesOf(ogg("exact", 1.0)), 24);
}

TEST_F(SilentAudioTest, StopSuppressesCompletionAndIsRecorded) {
    auto sound = audio->load(ogg("click", 0.25));
    int completions = 0;
    auto channel = sound->play(0, 0.5);
    channel->onComplete([&] { ++completions; });
    MainThread::pump();
    channel->stop();
    channel->stop();  // twice is harmless
    for (int i = 0; i < 30; ++i) {
        MainThread::pump();
    }
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(channel->stopped());
    ASSERT_EQ(audio->events().size(), 2u);
    EXPECT_EQ(audio->events()[0].kind, Kind::Play);
    EXPECT_EQ(audio->events()[0].path, sound->path());
    EXPECT_EQ(audio->events()[0].loops, 0);
    EXPECT_DOUBLE_EQ(audio->events()[0].volume, 0.5);
    EXPECT_EQ(audio->events()[1].kind, Kind::Stop);
}

TEST_F(SilentAudioTest, PlaysForGoodAtTheEndlessLoopCount) {
    auto sound = audio->load(ogg("ghost", 0.1));
    bool done = false;
    auto channel = sound->play(Sound::kLoopForever, 1.0);
    channel->onComplete([&] { done = true; });
    EXPECT_EQ(pumpUntil(done, 2000), 2000);
    EXPECT_TRUE(channel->playing());
    channel->stop();
}

TEST_F(SilentAudioTest, VolumeChangesAreClampedAndRecordedInOrder) {
    auto sound = audio->load(ogg("music", 1.0));
    auto channel = sound->playMusic(Sound::kLoopForever, 0.8);
    for (int ct = 19; ct >= 18; --ct) {
        channel->setVolume(0.8 * ct / 20);
    }
    channel->setVolume(1.5);
    channel->setVolume(-1);
    std::vector<double> volumes;
    for (const auto& e : audio->events()) {
        EXPECT_TRUE(e.music);
        volumes.push_back(e.volume);
    }
    EXPECT_EQ(volumes, (std::vector<double>{0.8, 0.8 * 19 / 20, 0.8 * 18 / 20, 1.0, 0.0}));
    EXPECT_EQ(audio->events().back().kind, Kind::Volume);
    channel->stop();
}

TEST_F(SilentAudioTest, AnUnreadableSoundStillCompletesOnTheNextFrame) {
    ::testing::internal::CaptureStderr();
    auto sound = audio->load((dir / "missing.ogg").string());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.ogg"), std::string::npos);
    bool done = false;
    sound->playMusic(0, 1.0)->onComplete([&] { done = true; });
    EXPECT_EQ(pumpUntil(done, 10), 1);
}

TEST_F(SilentAudioTest, StartingMusicStopsThePlayingTrackWithoutItsCompletion) {
    auto first = audio->load(ogg("first", 0.5));
    auto second = audio->load(ogg("second", 0.5));
    int firstDone = 0;
    auto a = first->playMusic(0, 1.0);
    a->onComplete([&] { ++firstDone; });
    auto effect = first->play(0, 1.0);  // effects are not touched by music changes
    auto b = second->playMusic(0, 1.0);
    EXPECT_TRUE(a->stopped());
    EXPECT_TRUE(effect->playing());
    EXPECT_TRUE(b->playing());
    for (int i = 0; i < 20; ++i) {
        MainThread::pump();
    }
    EXPECT_EQ(firstDone, 0);
    EXPECT_FALSE(b->playing());
}

TEST_F(SilentAudioTest, AHandlerMayChainTheNextTrackAndDroppedEffectsStillEnd) {
    auto victory = audio->load(ogg("Victory", 0.5));
    auto loop = audio->load(ogg("Victory_loop", 1.0));
    std::shared_ptr<ysmar::platform::SoundChannel> music = victory->playMusic(0, 1.0);
    music->onComplete([&] { music = loop->playMusic(Sound::kLoopForever, 1.0); });
    victory->play(0, 0.3);  // handle dropped at once
    for (int i = 0; i < 12; ++i) {
        MainThread::pump();
    }
    ASSERT_GE(audio->events().size(), 4u);
    // Play music, play effect, then both end in frame 12 and the loop starts.
    std::vector<Kind> kinds;
    for (const auto& e : audio->events()) {
        kinds.push_back(e.kind);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Play, Kind::Play, Kind::Complete, Kind::Play, Kind::Complete}));
    EXPECT_EQ(audio->events()[3].path, loop->path());
    EXPECT_TRUE(music->playing());
    music->stop();
}

TEST_F(SilentAudioTest, AHandlerMayDropTheDeviceWhileOthersEndInTheSameFrame) {
    auto sound = audio->load(ogg("end", 0.25));
    int ends = 0;
    sound->play(0, 1.0)->onComplete([&] {
        ++ends;
        audio.reset();  // e.g. the shell installing another device
    });
    sound->play(0, 1.0)->onComplete([&] { ++ends; });
    for (int i = 0; i < 10; ++i) {
        MainThread::pump();
    }
    EXPECT_EQ(ends, 2);
}

TEST(Audio, CurrentFallsBackToTheSilentBackend) {
    EXPECT_EQ(ysmar::platform::Audio::current()->name(), "silent");
    auto mine = std::make_shared<SilentAudio>();
    ysmar::platform::Audio::install(mine);
    EXPECT_EQ(ysmar::platform::Audio::current(), mine);
    ysmar::platform::Audio::install(nullptr);
}

}  // namespace
