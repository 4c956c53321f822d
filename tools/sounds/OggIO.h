#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sounds {

// Plain PCM in floats, one vector per channel, all the same length.
struct Pcm {
    int rate = 44100;
    std::vector<std::vector<float>> channels;

    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
    float peak() const;
};

// Decodes a whole Ogg Vorbis file. Returns false (and leaves `out` empty) when the file is
// missing or is not a readable Vorbis stream.
bool decodeOgg(const std::filesystem::path& file, Pcm& out, std::string* error = nullptr);

// Encodes PCM as Ogg Vorbis at the given VBR quality (-0.1 .. 1). The serial number is
// fixed by the caller so that the same input always gives the same bytes. For a loop the
// encoder is fed the start again after the end and the stream is cut back to the true
// length by its last granule position: the end is then coded as the continuous signal it
// is, not as a drop into silence, and the seam stays clean.
std::string encodeOgg(const Pcm& pcm, float quality, int serial, bool loop = false);

}  // namespace sounds
