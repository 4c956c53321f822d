#pragma once

#include <filesystem>

namespace ysmar::test {

// Writes a quiet Ogg Vorbis file (mono, 8000 Hz, a soft sine) lasting exactly `seconds`,
// for sound tests that need a real file of a known length. Throws on failure.
void writeOgg(const std::filesystem::path& path, double seconds);

}  // namespace ysmar::test
