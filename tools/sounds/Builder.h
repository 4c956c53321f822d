#pragma once

#include "Catalogue.h"
#include "OggIO.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sounds {

// A sound that would clip (samples at or beyond full scale) is never written.
class ClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Largest sample allowed into the encoder, and out of the decoder once encoded (Vorbis
// may overshoot a little; the margin keeps that below full scale).
constexpr float kMaxPeakIn = 0.95f;
constexpr float kMaxPeakOut = 0.999f;

// Encodes `pcm`, decodes the result again and checks it, then moves it into place.
// Throws ClipError (and leaves no file) when either peak is too high. Returns the length
// in seconds.
double writeChecked(const Pcm& pcm, const std::filesystem::path& file, float quality, int serial,
                    bool loop = false);

// Checks a finished Ogg file (a copied one): readable, not clipped. Returns its length.
double checkFile(const std::filesystem::path& file);

struct Outcome {
    bool fromFlare = false;
    bool reused = false;     // up to date, not made again
    std::string missing;     // the flare file that was wanted and not there
    double seconds = 0;      // length of the sound
    double workSeconds = 0;  // time spent on it
};

// Makes sound/<name>.ogg for one entry. `flareDir` is the unpacked fantasycore folder (may
// not exist); `toolId` changes whenever the tool changes, so that old sounds are remade.
// `stateDir` keeps what each sound was made from, so that an unchanged one is not made again.
Outcome buildEntry(const Catalogue& cat, const Entry& e, const std::filesystem::path& flareDir,
                   const std::filesystem::path& outDir, const std::filesystem::path& stateDir,
                   const std::string& toolId);

uint64_t fnv1a(const std::string& text, uint64_t h = 1469598103934665603ull);

}  // namespace sounds
