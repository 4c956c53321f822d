#include "platform/Zlib.h"

#include "platform/ByteArray.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace ysmar::platform {

namespace {

// zlib counts in uInt; feed and drain it in pieces that fit.
constexpr std::size_t kChunk = std::size_t{1} << 20;

// One deflate and one inflate stream per thread, reset between buffers. Setting up a deflate
// stream allocates and clears a quarter of a megabyte of tables, which cost more than
// compressing a whole save record. A stream is set up anew when its level changes.
template <bool Deflate>
class Stream {
public:
    ~Stream() {
        if (ready_) {
            Deflate ? deflateEnd(&zs_) : inflateEnd(&zs_);
        }
    }
    z_stream& start(int level = 0) {
        if (ready_ && level != level_) {
            Deflate ? deflateEnd(&zs_) : inflateEnd(&zs_);
            ready_ = false;
        }
        const char* failure = Deflate ? "zlib: cannot start compression" : "zlib: cannot start decompression";
        if (!ready_) {
            zs_ = z_stream{};
            if ((Deflate ? deflateInit(&zs_, level) : inflateInit(&zs_)) != Z_OK) {
                throw ZlibError(failure);
            }
            ready_ = true;
            level_ = level;
        } else if ((Deflate ? deflateReset(&zs_) : inflateReset(&zs_)) != Z_OK) {
            throw ZlibError(failure);
        }
        // A reset keeps the buffer pointers, which may still name the last, failed input.
        zs_.next_in = nullptr;
        zs_.avail_in = 0;
        return zs_;
    }

private:
    z_stream zs_{};
    bool ready_ = false;
    int level_ = 0;
};

thread_local Stream<true> deflater;
thread_local Stream<false> inflater;

}  // namespace

std::vector<std::uint8_t> Zlib::compress(std::span<const std::uint8_t> input, int level) {
    z_stream& zs = deflater.start(level);
    std::vector<std::uint8_t> out;
    // Records shrink several times over; the buffer grows when a stream does not.
    out.resize(std::max<std::size_t>(input.size() / 4, 1024));
    std::size_t inPos = 0;
    std::size_t produced = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.avail_in == 0 && inPos < input.size()) {
            std::size_t n = std::min(kChunk, input.size() - inPos);
            zs.next_in = const_cast<Bytef*>(input.data() + inPos);
            zs.avail_in = static_cast<uInt>(n);
            inPos += n;
        }
        if (produced == out.size()) {
            out.resize(out.size() * 2);
        }
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(std::min(kChunk, out.size() - produced));
        const uInt room = zs.avail_out;
        rc = deflate(&zs, inPos == input.size() ? Z_FINISH : Z_NO_FLUSH);
        produced += room - zs.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            throw ZlibError("zlib: compression failed");
        }
    }
    out.resize(produced);
    return out;
}

std::vector<std::uint8_t> Zlib::uncompress(std::span<const std::uint8_t> input, std::size_t maxOutput) {
    z_stream& zs = inflater.start();
    // Room for one byte past the cap, so that reaching it tells "too big" from "exactly full".
    const std::size_t limit = maxOutput + 1;
    std::vector<std::uint8_t> out;
    std::size_t inPos = 0;
    std::size_t produced = 0;
    const char* failure = nullptr;
    for (;;) {
        if (zs.avail_in == 0 && inPos < input.size()) {
            std::size_t n = std::min(kChunk, input.size() - inPos);
            zs.next_in = const_cast<Bytef*>(input.data() + inPos);
            zs.avail_in = static_cast<uInt>(n);
            inPos += n;
        }
        if (produced == out.size()) {
            if (out.size() >= limit) {
                failure = "zlib: output larger than the limit";
                break;
            }
            out.resize(std::min(limit, std::max<std::size_t>({out.size() * 2, input.size() * 4, 64 * 1024})));
        }
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(std::min(kChunk, out.size() - produced));
        const uInt room = zs.avail_out;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        if (rc == Z_STREAM_END) {
            if (produced > maxOutput) {
                failure = "zlib: output larger than the limit";
            } else if (zs.avail_in != 0 || inPos != input.size()) {
                failure = "zlib: bytes after the end of the stream";
            }
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            failure = "zlib: corrupt data";
            break;
        }
        if (zs.avail_in == 0 && inPos == input.size() && zs.avail_out != 0) {
            failure = "zlib: data ends before the stream does";
            break;
        }
    }
    if (failure) {
        throw ZlibError(failure);
    }
    out.resize(produced);
    return out;
}

void Zlib::compress(ByteArray& bytes, int level) {
    bytes = ByteArray(compress(std::span<const std::uint8_t>(bytes.bytes()), level));
}

void Zlib::uncompress(ByteArray& bytes, std::size_t maxOutput) {
    bytes = ByteArray(uncompress(std::span<const std::uint8_t>(bytes.bytes()), maxOutput));
}

}  // namespace ysmar::platform
