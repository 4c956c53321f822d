#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace ysmar::platform {

class ByteArray;

// Thrown when bytes are not a whole zlib stream, or when they would inflate past the cap.
class ZlibError : public std::runtime_error {
public:
    explicit ZlibError(const std::string& what) : std::runtime_error(what) {}
};

// Whole-buffer compression in the zlib format (two-byte header, deflate data, Adler-32
// checksum), the form every save file, export and downloaded save is stored in.
class Zlib {
public:
    // The most a single buffer may inflate to. A legitimate save record is well under a
    // megabyte; the cap stops a crafted file from inflating into gigabytes.
    static constexpr std::size_t MAX_OUTPUT = std::size_t{64} << 20;

    // Compression levels: zlib's default trade-off, and the fastest (larger output, the same
    // format; saves use it to stay quick).
    static constexpr int DEFAULT_LEVEL = -1;
    static constexpr int FASTEST = 1;

    static std::vector<std::uint8_t> compress(std::span<const std::uint8_t> input, int level = DEFAULT_LEVEL);
    // Throws ZlibError on anything that is not exactly one complete zlib stream (bad header,
    // corrupt data, wrong checksum, truncation, bytes after the end) and when the output
    // would exceed `maxOutput`.
    static std::vector<std::uint8_t> uncompress(std::span<const std::uint8_t> input,
                                                std::size_t maxOutput = MAX_OUTPUT);

    // In-place forms over a byte stream: the content is replaced and the position reset to
    // 0. On a ZlibError the stream is left exactly as it was.
    static void compress(ByteArray& bytes, int level = DEFAULT_LEVEL);
    static void uncompress(ByteArray& bytes, std::size_t maxOutput = MAX_OUTPUT);
};

}  // namespace ysmar::platform
