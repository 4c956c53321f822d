/*
 * Tests the shell's music and sound-effect calls against a silent audio backend that records
 * events. The fixture writes three one-second Ogg files and a volume list, then starts Main. Each
 * test then calls playBGM, stopBGM or the volume setters and steps frames. It checks the recorded
 * starts, the channel volumes and Main's static fade_music, bgmc and cur_bgm. musicStarts turns
 * the recorded events into an ordered list of started track names, so whole start sequences
 * compare in one expectation.
 */
#include "shell/Fade.h"
#include "shell/ShellFixture.h"
#include "support/OggWriter.h"

using ysmar::Main;
using ysmar::platform::SilentAudio;
using ysmar::test::ShellTest;

class SoundTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The three names match the volume list's entries: A and B with values, C without one.
        for (const char* name : {"A", "B", "C"}) {
            std::string file = std::string("sound/") + name + ".ogg";
            std::filesystem::create_directories(assets.path() / "sound");
            ysmar::test::writeOgg(assets.path() / file, 1.0);  // 24 frames
            listed.push_back(file);
        }
        addAsset("data/volume.xml",
                 "<v><volume name=\"A\" value=\"80\"/><volume name=\"B\" value=\"50\"/>"
                 "<volume name=\"C\"/></v>");
        // Main is started only once the sounds and the volume list exist on disk.
        startMain();
    }
    // The music channels' start events, by sound name.
    std::vector<std::string> musicStarts() const {
        std::vector<std::string> out;
        for (const auto& e : musicEvents()) {
            // Only Play events count, and stem() strips folder and extension, so "sound/A.ogg"
            // becomes "A".
            if (e.kind == SilentAudio::Event::Kind::Play) {
                out.push_back(std::filesystem::path(e.path).stem().string());
            }
        }
        return out;
    }
};

TEST_F(SoundTest, PerSoundVolumesComeFromTheVolumeList) {
    EXPECT_DOUBLE_EQ(Main::getSoundVolume("A"), 0.8);
    EXPECT_DOUBLE_EQ(Main::getSoundVolume("B"), 0.5);
    EXPECT_DOUBLE_EQ(Main::getSoundVolume("C"), 1.0);  // no value: skipped
    EXPECT_DOUBLE_EQ(Main::getSoundVolume("missing"), 1.0);
}

TEST_F(SoundTest, ChangingTrackFadesOutAndInAndRequestsDuringTheFadeAreLost) {
    Main::playBGM("A");
    EXPECT_EQ(musicStarts(), std::vector<std::string>{"A"});
    Main::playBGM("A", 3);  // the playing track: nothing changes
    EXPECT_EQ(musicStarts().size(), 1u);

    // With Main on the stage, a change of track starts a fade rather than playing B at once.
    Main::playBGM("B");
    EXPECT_TRUE(Main::fade_music);
    Main::playBGM("C");  // lost
    frames(19);
    // After 19 of the fade's 20 frames one step remains: 0.5 × 1/20 = 0.025.
    EXPECT_NEAR(Main::bgmc->volume(), 0.5 * 1 / 20.0, 1e-9);  // faded from B's volume
    EXPECT_EQ(musicStarts().size(), 1u);
    // On the twentieth frame B starts at volume 0 and the fade flag clears; C, asked for mid-fade,
    // never appears.
    frames(1);
    EXPECT_EQ(musicStarts(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(Main::fade_music);
    EXPECT_EQ(Main::bgmc->volume(), 0);
    frames(20);
    EXPECT_DOUBLE_EQ(Main::bgmc->volume(), 0.5);
    EXPECT_EQ(*Main::cur_bgm, "B");
}

TEST_F(SoundTest, StopFadesToSilence) {
    Main::playBGM("A");
    Main::stopBGM();
    frames(20);
    EXPECT_FALSE(Main::bgmc);
    EXPECT_FALSE(Main::cur_bgm);
    frames(30);
    EXPECT_EQ(musicStarts().size(), 1u);
}

TEST_F(SoundTest, CompletionHandlerCutsTheOldTrackAndRunsOnceAtTheEnd) {
    Main::playBGM("A");
    int done = 0;
    // A completion handler skips the fade: B starts in the same call.
    Main::playBGM("B", 0, [&] { ++done; });
    EXPECT_FALSE(Main::fade_music);
    EXPECT_EQ(musicStarts(), (std::vector<std::string>{"A", "B"}));
    // The file is 24 frames long, so after 23 frames it has not ended; by frame 26 the handler has
    // run and the channel is gone; 48 more frames bring no second run.
    frames(23);
    EXPECT_EQ(done, 0);
    frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Main::bgmc);
    frames(48);
    EXPECT_EQ(done, 1);
}

TEST_F(SoundTest, MusicVolumeAppliesToThePlayingTrackAndIsStored) {
    Main::playBGM("A");
    // The music volume scales the playing track's own volume: 0.5 × A's 0.8 = 0.4.
    Main::setBGMVol(0.5);
    EXPECT_DOUBLE_EQ(Main::bgmc->volume(), 0.4);
    EXPECT_EQ(store->getFloat("bgm_vol"), 0.5);
    Main::setSFXVol(0.25);
    // Effects scale the same way: 0.25 × B's 0.5 = 0.125.
    auto channel = Main::playSFX("B");
    EXPECT_DOUBLE_EQ(channel->volume(), 0.125);
    EXPECT_EQ(store->getFloat("sfx_vol"), 0.25);
}

TEST_F(SoundTest, WithoutAStageTheMusicSwitchesAtOnceAndAFadeStillSwitches) {
    Main::playBGM("A");
    // Taking Main off its parent leaves no stage, so changes and stops happen at once with no
    // fade.
    Main::instance->parent()->removeChild(Main::instance);
    Main::playBGM("B");
    EXPECT_FALSE(Main::fade_music);
    EXPECT_EQ(musicStarts(), (std::vector<std::string>{"A", "B"}));
    EXPECT_DOUBLE_EQ(Main::bgmc->volume(), 0.5);
    Main::stopBGM();
    EXPECT_FALSE(Main::fade_music);
    EXPECT_EQ(Main::bgmc, nullptr);
    Main::playBGM("C");
    EXPECT_EQ(musicStarts().back(), "C");

    auto root = Main::instance;
    // With no Main at all, Fade::start still calls its function, before any frame passes.
    Main::instance.reset();
    int switched = 0;
    ysmar::transition::Fade::start([&] { ++switched; });
    Main::instance = root;
    EXPECT_EQ(switched, 1);
}
