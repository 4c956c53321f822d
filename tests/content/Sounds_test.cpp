/*
 * Checks the game's sound content on disk: the volume list in data/volume.xml and one Ogg Vorbis
 * file under sound/ for every effect and music word in the tables below. allWords joins the two
 * tables, so the volume check and the file check cover the same set of words. Opened holds one
 * libvorbisfile handle for a scope, and readFrames seeks it and collects float samples per
 * channel. The tests check format and length for every file, the length of one-shot tracks against
 * their limits, and that looping tracks join end to start without a jump.
 */
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <pugixml.hpp>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every effect word the game plays: the skill-animation sound table, the spells, the shell,
// the areas, the quests, the scenes and the menus.
const std::vector<std::string> kEffects = {
    "arrow", "earth",  "sword", "summon",    "physical", "fire", "water", "air",   "holy",
    "dark",  "eye",    "elec",  "charge",    "poison",   "ice",  "ghost", "magic", "earthquake",
    "song",  "travel", "drop",  "battle_st", "click",    "buy",  "eat",   "push",  "chest"};

// Every music word: the shell's, one per terrain name of the map, and the scenes'.
const std::vector<std::string> kMusic = {"Title",      "Map",          "Battle",     "Boss",
                                         "Victory",    "Victory_loop", "Defeat",     "GameOver",
                                         "Field",      "Caves",        "Ruins",      "Beach",
                                         "Woods",      "Bog",          "Tomb",       "Tundra",
                                         "Volcano",    "Sky",          "Crystal",    "Cutscene1",
                                         "Cutscene2",  "Cutscene3",    "Cutscene4",  "Cutscene5",
                                         "Cutscene6",  "Cutscene7",    "Cutscene8",  "Cutscene9",
                                         "Cutscene10", "Cutscene11",   "Cutscene12", "Cutscene12_loop"};

// Tracks played once whose end drives the game on (a scene, the game-over screen, the
// celebration's loop), with the longest a player should wait for them, in seconds.
const std::map<std::string, double> kFinite = {
    {"Victory", 10.0}, {"Defeat", 15.0}, {"GameOver", 25.0}, {"Cutscene12", 30.0}};

// Effects that are also played looping (the ghostly sound of the darkness scene).
const std::set<std::string> kLoopedEffects = {"ghost"};

// A word maps straight to a file name, so "fire" resolves to contentDir()/sound/fire.ogg.
std::filesystem::path soundFile(const std::string& word) {
    return ysmar::test::contentDir() / "sound" / (word + ".ogg");
}

// The handle is cleared at most once: only after a successful open, and copying is deleted so no
// second owner can clear it again.
struct Opened {
    OggVorbis_File vf{};
    bool ok = false;
    // ov_fopen returns 0 on success; any failure leaves ok false, and callers assert on it before
    // touching vf.
    explicit Opened(const std::filesystem::path& file) { ok = ov_fopen(file.string().c_str(), &vf) == 0; }
    ~Opened() {
        if (ok)
            ov_clear(&vf);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
};

// Reads `count` frames from frame `at` (channel-major).
std::vector<std::vector<float>> readFrames(OggVorbis_File& vf, ogg_int64_t at, int count, int channels) {
    // There is one vector per channel; if the seek fails they stay empty, so callers' size checks
    // fail instead of reading stale data.
    std::vector<std::vector<float>> out(static_cast<size_t>(channels));
    if (ov_pcm_seek(&vf, at) != 0)
        return out;
    // ov_read_float may hand back fewer frames than asked, so this loops; asking only for the
    // remainder keeps the total from going past count.
    while (int(out[0].size()) < count) {
        float** pcm = nullptr;
        int section = 0;
        // n is frames per channel, and pcm[c] points at n floats for channel c; the section number
        // is not used.
        const long n = ov_read_float(&vf, &pcm, count - int(out[0].size()), &section);
        // Zero means end of stream and a negative value means an error; either ends reading, so
        // the result can be shorter than count.
        if (n <= 0)
            break;
        for (int c = 0; c < channels; ++c)
            out[size_t(c)].insert(out[size_t(c)].end(), pcm[c], pcm[c] + n);
    }
    return out;
}

std::vector<std::string> allWords() {
    std::vector<std::string> words = kEffects;
    words.insert(words.end(), kMusic.begin(), kMusic.end());
    return words;
}

}  // namespace

// Extra entries in the file are allowed; only a missing word, a malformed or out-of-range value,
// or a repeated name fails.
TEST(Sounds, VolumeListHasAWellFormedEntryForEverySoundTheGamePlays) {
    pugi::xml_document doc;
    const auto file = ysmar::test::contentDir() / "data" / "volume.xml";
    ASSERT_TRUE(doc.load_file(file.string().c_str())) << file;
    std::map<std::string, double> volumes;
    for (pugi::xml_node v : doc.document_element().children("volume")) {
        const pugi::xml_attribute name = v.attribute("name"), value = v.attribute("value");
        ASSERT_TRUE(name && value) << "every entry has both attributes";
        char* end = nullptr;
        // strtod stops at the first character it cannot parse, so "50%" yields 50 with end on '%';
        // the next check catches that trailing text.
        const double percent = std::strtod(value.value(), &end);
        EXPECT_EQ(*end, '\0') << name.value() << ": \"" << value.value() << "\" is not a number";
        EXPECT_GT(percent, 0.0) << name.value();
        EXPECT_LE(percent, 100.0) << name.value();
        // The name is checked before it is stored, so the second occurrence of a name is the one
        // reported.
        EXPECT_FALSE(volumes.count(name.value())) << name.value() << " is listed twice";
        volumes[name.value()] = percent;
    }
    for (const auto& word : allWords())
        EXPECT_TRUE(volumes.count(word)) << word << " has no volume";
}

TEST(Sounds, EverySoundTheGamePlaysIsAReadableOggVorbisFileOfSensibleLength) {
    for (const auto& word : allWords()) {
        SCOPED_TRACE(word);
        Opened f(soundFile(word));
        ASSERT_TRUE(f.ok) << soundFile(word) << " is missing or not Ogg Vorbis";
        const vorbis_info* vi = ov_info(&f.vf, -1);
        ASSERT_NE(vi, nullptr);
        // Only mono or stereo files and rates of at least 8000 Hz pass.
        EXPECT_TRUE(vi->channels == 1 || vi->channels == 2);
        EXPECT_GE(vi->rate, 8000);
        const double seconds = ov_time_total(&f.vf, -1);
        ASSERT_TRUE(std::isfinite(seconds));
        EXPECT_GT(seconds, 0.02);
        // Effects are every word not in kMusic; only effects get the three-second cap.
        const bool music = std::find(kMusic.begin(), kMusic.end(), word) != kMusic.end();
        if (!music) {
            EXPECT_LT(seconds, 3.0) << "an effect is short";
        }
        // The file decodes where the game will start it.
        const auto head = readFrames(f.vf, 0, 256, vi->channels);
        // A file that decodes fewer than 256 frames from its start yields a shorter vector here.
        EXPECT_EQ(head[0].size(), 256u);
    }
}

// Each track in kFinite must run longer than 1 s and no longer than its own limit, e.g. GameOver
// up to 25 s.
TEST(Sounds, TracksWhoseEndMovesTheGameOnAreFiniteAndShort) {
    for (const auto& [word, longest] : kFinite) {
        SCOPED_TRACE(word);
        Opened f(soundFile(word));
        ASSERT_TRUE(f.ok);
        const double seconds = ov_time_total(&f.vf, -1);
        EXPECT_TRUE(std::isfinite(seconds));
        EXPECT_GT(seconds, 1.0);
        EXPECT_LE(seconds, longest);
        // A single stream: no chained second piece hides after the first.
        EXPECT_EQ(ov_streams(&f.vf), 1);
    }
}

TEST(Sounds, LoopingSoundsRunFromTheirEndIntoTheirStartWithoutAJump) {
    // The list holds the looped effects plus every music word without a kFinite entry:
    // Victory_loop and Cutscene12_loop are included, while Victory and Cutscene12 are not.
    std::vector<std::string> loops(kLoopedEffects.begin(), kLoopedEffects.end());
    for (const auto& word : kMusic)
        if (!kFinite.count(word))
            loops.push_back(word);
    for (const auto& word : loops) {
        SCOPED_TRACE(word);
        Opened f(soundFile(word));
        ASSERT_TRUE(f.ok);
        const int channels = ov_info(&f.vf, -1)->channels;
        // total counts PCM frames per channel, so it is also the index one past the last frame.
        const ogg_int64_t total = ov_pcm_total(&f.vf, -1);
        const int window = 4096;
        // More than two windows, i.e. over 8192 frames, keeps the head and tail reads from
        // overlapping.
        ASSERT_GT(total, 2 * window);
        const auto head = readFrames(f.vf, 0, window, channels);
        // The tail starts at total - 4096, so its last sample is the file's last frame.
        const auto tail = readFrames(f.vf, total - window, window, channels);
        for (int c = 0; c < channels; ++c) {
            const auto& h = head[size_t(c)];
            const auto& t = tail[size_t(c)];
            ASSERT_EQ(int(h.size()), window);
            ASSERT_EQ(int(t.size()), window);
            // How far the wave moves from one sample to the next around the seam (nearly the
            // largest step), against the step across the seam itself.
            std::vector<float> steps;
            // Each window gives 4095 steps, 8190 in all.
            for (int i = 0; i + 1 < window; ++i) {
                steps.push_back(std::fabs(h[size_t(i + 1)] - h[size_t(i)]));
                steps.push_back(std::fabs(t[size_t(i + 1)] - t[size_t(i)]));
            }
            // nth_element places the 99th-percentile step at index 8190 * 99 / 100 = 8108 without
            // sorting the whole vector.
            std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100), steps.end());
            const float usual = steps[steps.size() * 99 / 100];
            const float seam = std::fabs(h.front() - t.back());
            // The seam may be up to three usual steps, with a floor of 0.05 for quiet ends; for
            // example, usual 0.01 allows 0.05 and usual 0.04 allows 0.12.
            EXPECT_LE(seam, std::max(0.05f, 3.0f * usual))
                << "channel " << c << ": end " << t.back() << ", start " << h.front();
        }
    }
}
