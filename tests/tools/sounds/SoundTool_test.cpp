/*
 * Exercises the sound tool on small inputs written into a temporary folder: writeChecked's refusal
 * of clipped sound and its kept length and level, loop seams, catalogue and recipe errors with
 * their file and line, and song and effect rendering. wave builds the test signals at 44100 Hz.
 * block writes one named recipe to one.txt and reads it back, so each renderer gets a parsed
 * Block.
 */
#include <gtest/gtest.h>

#include "Builder.h"
#include "Catalogue.h"
#include "Music.h"
#include "OggIO.h"
#include "Sfx.h"
#include "support/TempDir.h"

#include <cmath>
#include <fstream>

namespace fs = std::filesystem;
using namespace sounds;

namespace {

// Mono signal of seconds × 44100 frames, truncated: 0.5 s gives 22050. A square takes the sign of
// the sine, so it sits at plus or minus amplitude.
Pcm wave(double seconds, double amplitude, bool square, double hz = 441.0) {
    Pcm pcm;
    pcm.rate = 44100;
    pcm.channels.assign(1, std::vector<float>(size_t(seconds * pcm.rate)));
    for (size_t i = 0; i < pcm.frames(); ++i) {
        const double s = std::sin(2 * 3.14159265358979 * hz * double(i) / pcm.rate);
        pcm.channels[0][i] = float(amplitude * (square ? (s >= 0 ? 1.0 : -1.0) : s));
    }
    return pcm;
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Each call overwrites one.txt, so only the newest block is in it, and error messages name that
// file.
Block block(const std::string& name, const std::string& text, const ysmar::test::TempDir& dir) {
    writeFile(dir / "one.txt", "[" + name + "]\n" + text);
    return readBlocks(dir / "one.txt").at(name);
}

}  // namespace

TEST(SoundTool, RefusesToWriteAClippedSoundBeforeOrAfterEncodingAndLeavesNoFile) {
    ysmar::test::TempDir dir;
    struct Case {
        const char* what;
        Pcm pcm;
    } cases[] = {
        {"full-scale sine", wave(0.5, 1.0, false)},
        {"beyond full scale", wave(0.5, 1.3, false)},
        // Under the input limit, but a hard square overshoots once lossily coded.
        {"square that overshoots when coded", wave(0.5, 0.949, true)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "loud.ogg";
        // All three must throw ClipError and leave neither the output nor its partial file behind.
        EXPECT_THROW(writeChecked(c.pcm, file, 0.4f, 1), ClipError);
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(dir / ".loud.ogg.partial-sounds"));
    }
}

TEST(SoundTool, WritesAQuietSoundWithItsLengthAndLevelKept) {
    ysmar::test::TempDir dir;
    const fs::path file = dir / "tone.ogg";
    const double seconds = writeChecked(wave(1.0, 0.5, false), file, 0.4f, 1);
    EXPECT_DOUBLE_EQ(seconds, 1.0);
    Pcm back;
    ASSERT_TRUE(decodeOgg(file, back));
    // 1.0 s at 44100 Hz must decode to exactly 44100 frames; the peak may drift by 0.03 through
    // lossy coding.
    EXPECT_EQ(back.frames(), 44100u);
    EXPECT_NEAR(back.peak(), 0.5f, 0.03f);
    EXPECT_NO_THROW(checkFile(file));
}

TEST(SoundTool, ALoopKeepsItsExactLengthAndJoinsItsEndToItsStart) {
    ysmar::test::TempDir dir;
    // 0.5 s of a 441 Hz tone is a whole number of cycles: a perfect loop.
    Pcm pcm = wave(0.5, 0.6, false);
    for (auto& s : pcm.channels[0])
        s = -s;  // starts at 0 heading down, ends heading up to 0
    const fs::path file = dir / "loop.ogg";
    writeChecked(pcm, file, 0.4f, 1, true);
    Pcm back;
    ASSERT_TRUE(decodeOgg(file, back));
    ASSERT_EQ(back.frames(), pcm.frames());
    const auto& s = back.channels[0];
    // For amplitude 0.6 at 441 Hz the steepest change between samples is about 0.0377, so the seam
    // may jump by under about 0.075.
    const float step = 2.0f * 3.1416f * 441.0f / 44100.0f * 0.6f;  // largest step of the tone
    EXPECT_LT(std::fabs(s.back() - s.front()), 2.0f * step);
}

TEST(SoundTool, SoundListMistakesAreReportedWithTheirLine) {
    ysmar::test::TempDir dir;
    writeFile(dir / "effects.txt",
              "[beep]\nlayer wave=square freq=880 sustain=0.05 decay=0.05\n"
              "[hum]\nsound loop=1\nlayer wave=sine freq=110 sustain=2\n");
    writeFile(dir / "music.txt", "[tune]\ntempo 120\nsection A I V\nform A\npart lead square\n");
    struct Case {
        const char* list;
        const char* message;
    } cases[] = {
        {"beep sfx 50 once flare:soundfx/x.ogg\n", "stand-in"},
        {"beep sfx 50 loop synth:beep\n", "plays once"},
        {"hum sfx 50 once synth:hum\n", "loops"},
        {"tune music 50 once song:tune\n", "loops"},
        {"beep sfx 50 once synth:beep volume=3\n", "unknown setting"},
        {"beep sfx 50 once synth:boop\n", "no recipe"},
        {"beep sfx 150 once synth:beep\n", "percentage"},
        {"beep sfx 50 once synth:beep\nbeep sfx 60 once synth:beep\n", "listed twice"},
        {"be/ep sfx 50 once synth:beep\n", "letters, digits"},
        {"beep sfx 50 once flare:../x.ogg synth:beep\n", "bad flare path"},
    };
    // The list file is rewritten for each case. The message must hold both the expected phrase and
    // a file-and-line mark ending ".txt:". Any other exception type escapes and fails the test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        writeFile(dir / "sounds.txt", c.list);
        try {
            Catalogue::load(dir / "sounds.txt", dir / "effects.txt", dir / "music.txt");
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(".txt:"), std::string::npos) << e.what();
        }
    }
    // A valid list with a comment line gives three entries in listed order, keeping flare path,
    // trim, loop and music flags.
    writeFile(dir / "sounds.txt",
              "# fine\nbeep sfx 50 once flare:soundfx/x.ogg synth:beep trim=0.2\n"
              "hum sfx 40 loop synth:hum\ntune music 70 loop song:tune\n");
    const Catalogue cat = Catalogue::load(dir / "sounds.txt", dir / "effects.txt", dir / "music.txt");
    ASSERT_EQ(cat.entries.size(), 3u);
    EXPECT_EQ(cat.entries[0].flare, "soundfx/x.ogg");
    EXPECT_DOUBLE_EQ(cat.entries[0].trim, 0.2);
    EXPECT_TRUE(cat.entries[1].loop);
    EXPECT_TRUE(cat.entries[2].music);
}

TEST(SoundTool, SongsLastTheirBeatsAndLoopsRingOnAcrossTheSeam) {
    ysmar::test::TempDir dir;
    // Two bars at 120 beats a minute: 4 s. The pad still rings at the end of the loop.
    const Block loop = block("l",
                             "tempo 120\nkey C major\nsection A I IV\nform A\npart pad pad\npart bass fbass\n"
                             "part drums kit pattern=rock\nreverb 0.3\n",
                             dir);
    const Pcm a = renderSong(loop);
    // Two channels; at 120 beats a minute the two bars last 4 s, which is 176400 frames.
    ASSERT_EQ(a.channels.size(), 2u);
    EXPECT_EQ(a.frames(), size_t(4 * 44100));
    EXPECT_LE(a.peak(), 0.85f + 1e-6f);
    // Each channel's jump from its last sample back to its first may be no larger than its largest
    // step between neighbouring samples.
    for (const auto& ch : a.channels) {
        float largest = 0;
        for (size_t i = 1; i < ch.size(); ++i)
            largest = std::max(largest, std::fabs(ch[i] - ch[i - 1]));
        EXPECT_LE(std::fabs(ch.back() - ch.front()), largest);
    }
    // The same recipe gives the same music.
    EXPECT_EQ(renderSong(loop).channels, a.channels);

    const Block once = block("o", "tempo 120\nplay once\ntail 1.5\ntune flute | C5:1 E5:1 G5:2\n", dir);
    const Pcm b = renderSong(once);
    // Notes of 1, 1 and 2 beats at 120 a minute last 2 s. With the 1.5 s tail that makes 3.5 s, or
    // 154350 frames, ending near silence.
    EXPECT_EQ(b.frames(), size_t(2 * 44100 + 1.5 * 44100));
    EXPECT_NEAR(b.channels[0].back(), 0.0f, 1e-4f);
}

TEST(SoundTool, RecipeMistakesNameTheirLine) {
    ysmar::test::TempDir dir;
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"tempo 120\nsection A I\nform A\npart lead kazoo\n", "unknown instrument"},
        {"tempo 120\nsection A I Q\nform A\npart lead flute\n", "not a chord"},
        {"tempo 120\nsection A I\nform A B\npart lead flute\n", "unknown section"},
        {"tempo 120\nmeter 4\nsection A I\nform A\npart drums kit pattern=waltz\n", "no drum pattern"},
        {"tempo 120\ntune flute | H5:1\n", "bad note"},
        {"tempo 120\nsection A I\nform A\npart lead flute tone=3\n", "unknown setting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            renderSong(block("s", c.text, dir));
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Messages must name one.txt, the file block wrote.
            EXPECT_NE(std::string(e.what()).find("one.txt:"), std::string::npos) << e.what();
        }
    }
}

TEST(SoundTool, EffectsReachTheirPeakAndLoopingEffectsHaveTheirLoopLength) {
    ysmar::test::TempDir dir;
    const Pcm hit =
        renderEffect(block("hit", "sound peak=0.6\nlayer wave=noise freq=400 sustain=0 decay=0.2\n", dir));
    EXPECT_NEAR(hit.peak(), 0.6f, 1e-4f);
    EXPECT_NEAR(hit.seconds(), 0.2, 0.01);
    const Pcm hum = renderEffect(block(
        "hum", "sound loop=1.5 overlap=0.3\nlayer wave=sine freq=100 vib=1 vibrate=2 sustain=3\n", dir));
    // loop=1.5 fixes the length at 66150 frames despite the 3 s sustain, and the seam gap must
    // stay under 0.05.
    EXPECT_EQ(hum.frames(), size_t(1.5 * 44100));
    const auto& s = hum.channels[0];
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
    // An unknown wave is a RecipeError.
    EXPECT_THROW(renderEffect(block("bad", "layer wave=buzz\n", dir)), RecipeError);
}
