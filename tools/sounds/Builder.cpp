/*
 * Makes one Ogg sound per catalogue entry. It copies a released music file unchanged, decodes and
 * edits a source file, or renders the entry's recipe as a song or effect. buildEntry hashes the
 * tool id, the entry's text, and either the source file's size or the recipe text into a key. When
 * the key stored in the state folder matches and the output exists, the work is skipped. Each file
 * is written under a hidden partial name and renamed into place only after a decode check of
 * length and peaks passes. The key is written last, so an interrupted build redoes the entry.
 */
#include "Builder.h"

#include "Music.h"
#include "Sfx.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace sounds {

// 64-bit FNV-1a: xor each byte into h, then multiply by the FNV prime. Passing an earlier result
// as h continues the hash.
uint64_t fnv1a(const std::string& text, uint64_t h) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A half-written file carries the name the asset list skips: ".NAME.partial-...".
fs::path tempFor(const fs::path& file) {
    std::string name = ".";
    name += file.filename().string();
    name += ".partial-sounds";
    return file.parent_path() / name;
}

// Cuts, fades and scales a decoded flare file as the entry asks.
void edit(Pcm& pcm, const Entry& e) {
    // Start and trim are seconds. At rate 44100 with start 0.5 and trim 1, frames 22050 to 66150
    // are kept. Both bounds are clamped to the length, so to never falls below from.
    const size_t from = std::min(pcm.frames(), size_t(e.start * pcm.rate));
    size_t to = pcm.frames();
    if (e.trim > 0)
        to = std::min(to, from + size_t(e.trim * pcm.rate));
    for (auto& ch : pcm.channels)
        ch = std::vector<float>(ch.begin() + long(from), ch.begin() + long(to));
    // Linear fade-out over the last fade frames: the final sample is scaled by 0, and the sample
    // fade frames from the end by almost 1.
    const size_t fade = std::min(pcm.frames(), size_t(e.fade * pcm.rate));
    const size_t frames = pcm.frames();
    for (auto& ch : pcm.channels)
        for (size_t i = 0; i < fade; ++i)
            ch[frames - 1 - i] *= float(i) / float(fade);
    // Effects come from many sessions at many levels: bring them to the peak of the made
    // ones first, so that the volume list compares like with like.
    float scale = float(e.gain);
    // Non-music is normalised to a peak of 0.7 before the gain is applied. A silent sound is left
    // alone rather than divided by zero.
    if (!e.music && pcm.peak() > 0)
        scale *= 0.7f / pcm.peak();
    for (auto& ch : pcm.channels)
        for (float& s : ch)
            s *= scale;
}

// A loop may start anywhere in its cycle. Starting it where the wave is near zero (within
// the first 50 ms, too little to hear as a shift) spares the encoder a jump from silence
// into a loud first sample, which it would smear into a small click at the seam.
void startQuietly(Pcm& pcm) {
    const size_t frames = pcm.frames();
    // The search covers at most 50 ms (rate / 20) and never more than a quarter of the sound. The
    // score is the sample's level plus four times both steps around it, with indices wrapping
    // because the sound loops.
    const size_t span = std::min<size_t>(frames / 4, size_t(pcm.rate / 20));
    size_t best = 0;
    double bestLevel = 1e9;
    for (size_t i = 0; i < span; ++i) {
        double level = 0;
        for (const auto& ch : pcm.channels) {
            // The sample before the new start becomes the last one: both steps count.
            const double before = ch[i] - ch[(i + frames - 1) % frames];
            const double after = ch[(i + 1) % frames] - ch[i];
            level += std::fabs(ch[i]) + 4.0 * (std::fabs(before) + std::fabs(after));
        }
        if (level < bestLevel) {
            bestLevel = level;
            best = i;
        }
    }
    // The rotation keeps every sample and only moves where the loop begins.
    for (auto& ch : pcm.channels)
        std::rotate(ch.begin(), ch.begin() + long(best), ch.end());
}

}  // namespace

// Refuses an input peak above kMaxPeakIn, written as !(<=) so a NaN peak is refused too. It then
// encodes, decodes the temporary file back, and requires the same frame count and an encoded peak
// below kMaxPeakOut. Only then does it rename into place. Returns the decoded length in seconds.
double writeChecked(const Pcm& pcm, const fs::path& file, float quality, int serial, bool loop) {
    if (pcm.frames() == 0)
        throw std::runtime_error(file.filename().string() + ": no sound to write");
    const float in = pcm.peak();
    if (!(in <= kMaxPeakIn))
        throw ClipError(file.filename().string() + ": refused, its peak " + std::to_string(in) +
                        " would clip");
    const fs::path tmp = tempFor(file);
    writeBytes(tmp, encodeOgg(pcm, quality, serial, loop));
    Pcm back;
    std::string error;
    if (!decodeOgg(tmp, back, &error)) {
        fs::remove(tmp);
        throw std::runtime_error(error);
    }
    if (back.frames() != pcm.frames()) {
        fs::remove(tmp);
        throw std::runtime_error(file.filename().string() + ": the encoded length differs from the made one");
    }
    const float out = back.peak();
    if (!(out < kMaxPeakOut)) {
        fs::remove(tmp);
        throw ClipError(file.filename().string() + ": refused, its encoded peak " + std::to_string(out) +
                        " clips");
    }
    fs::rename(tmp, file);
    return back.seconds();
}

// The same encoded-peak check for a file copied as is, without re-encoding.
double checkFile(const fs::path& file) {
    Pcm pcm;
    std::string error;
    if (!decodeOgg(file, pcm, &error))
        throw std::runtime_error(error);
    const float peak = pcm.peak();
    if (!(peak < kMaxPeakOut))
        throw ClipError(file.filename().string() + ": refused, its peak " + std::to_string(peak) + " clips");
    return pcm.seconds();
}

Outcome buildEntry(const Catalogue& cat, const Entry& e, const fs::path& flareDir, const fs::path& outDir,
                   const fs::path& stateDir, const std::string& toolId) {
    const auto begin = std::chrono::steady_clock::now();
    Outcome result;
    fs::path flareFile;
    // A named source that is not a regular file is reported as missing, and the entry falls back
    // to its recipe.
    if (!e.flare.empty()) {
        flareFile = flareDir / e.flare;
        std::error_code ec;
        if (fs::is_regular_file(flareFile, ec)) {
            result.fromFlare = true;
        } else {
            result.missing = e.flare;
        }
    }
    const Block& recipe = cat.recipeOf(e);
    // A source enters the key by name and byte size only, so a same-sized replacement is not
    // noticed.
    std::string identity = toolId + "\n" + e.text + "\n";
    if (result.fromFlare)
        identity += "flare " + e.flare + " " + std::to_string(fs::file_size(flareFile));
    else
        identity += recipe.text();
    const std::string key = std::to_string(fnv1a(identity));

    const fs::path file = outDir / "sound" / (e.name + ".ogg");
    const fs::path keyFile = stateDir / e.name;
    {
        std::ifstream in(keyFile);
        std::string oldKey;
        double seconds = 0;
        if (in >> oldKey >> seconds && oldKey == key && fs::exists(file)) {
            result.reused = true;
            result.seconds = seconds;
            return result;
        }
    }
    // The old key is removed before building, so a failure part-way leaves no key pointing at a
    // stale file.
    fs::remove(keyFile);

    // The stream serial is derived from the name, masked to 31 bits so it stays a non-negative int
    // and is the same on every run.
    const int serial = int(fnv1a(e.name) & 0x7fffffff);
    // Only music with no start, trim, fade or gain change is copied as released.
    if (result.fromFlare && e.music && e.start == 0 && e.trim == 0 && e.fade == 0 && e.gain == 1) {
        // Music is used as released: copied, not encoded a second time.
        const fs::path tmp = tempFor(file);
        writeBytes(tmp, readBytes(flareFile));
        try {
            result.seconds = checkFile(tmp);
        } catch (...) {
            fs::remove(tmp);
            throw;
        }
        fs::rename(tmp, file);
    } else if (result.fromFlare) {
        Pcm pcm;
        std::string error;
        if (!decodeOgg(flareFile, pcm, &error))
            throw std::runtime_error(e.where + ": " + error);
        edit(pcm, e);
        result.seconds = writeChecked(pcm, file, 0.4f, serial, e.loop);
    } else {
        const bool song = e.recipe.rfind("song:", 0) == 0;
        Pcm pcm = song ? renderSong(recipe) : renderEffect(recipe);
        // Looping sounds are rotated to a quiet start before encoding.
        if (e.loop)
            startQuietly(pcm);
        result.seconds = writeChecked(pcm, file, 0.4f, serial, e.loop);
    }
    fs::create_directories(keyFile.parent_path());
    // Written only after success; the seconds are stored for later reuse.
    std::ofstream(keyFile) << key << " " << result.seconds << "\n";
    result.workSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return result;
}

}  // namespace sounds
