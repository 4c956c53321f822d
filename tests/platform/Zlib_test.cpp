#include <gtest/gtest.h>

#include "platform/ByteArray.h"
#include "platform/Zlib.h"
#include "support/Bytes.h"

#include <zlib.h>

#include <algorithm>
#include <string>

using ysmar::platform::ByteArray;
using ysmar::platform::Zlib;
using ysmar::platform::ZlibError;
using ysmar::test::bytesOf;

namespace {

// A zlib stream of `size` zero bytes: a few kilobytes that claim up to 64 MiB and more.
// After a full flush deflate starts afresh, so each further megabyte of zeros compresses
// to the same bytes: compress two megabytes, repeat the second one's bytes, then finish
// with the tail and the right Adler-32. Much quicker than deflating every byte.
std::vector<std::uint8_t> zerosStream(std::size_t size) {
    constexpr std::size_t chunk = std::size_t{1} << 20;
    static const std::vector<std::uint8_t> zeros(chunk, 0);
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
    auto run = [&](std::size_t n, int flush) {
        std::vector<std::uint8_t> piece;
        std::uint8_t buffer[1 << 16];
        zs.next_in = const_cast<Bytef*>(zeros.data());
        zs.avail_in = static_cast<uInt>(n);
        int rc;
        do {
            zs.next_out = buffer;
            zs.avail_out = sizeof buffer;
            rc = deflate(&zs, flush);
            piece.insert(piece.end(), buffer, buffer + (sizeof buffer - zs.avail_out));
        } while (flush == Z_FINISH ? rc != Z_STREAM_END : zs.avail_out == 0);
        return piece;
    };
    const std::size_t whole = size / chunk;
    std::vector<std::uint8_t> out;
    if (whole >= 1) {
        out = run(chunk, Z_FULL_FLUSH);
    }
    if (whole >= 2) {
        auto repeated = run(chunk, Z_FULL_FLUSH);
        EXPECT_EQ(run(chunk, Z_FULL_FLUSH), repeated);  // the trick's premise
        for (std::size_t i = 1; i < whole; ++i) {
            out.insert(out.end(), repeated.begin(), repeated.end());
        }
    }
    auto last = run(size % chunk, Z_FINISH);
    deflateEnd(&zs);
    out.insert(out.end(), last.begin(), last.end() - 4);  // all but deflate's own checksum
    uLong adler = adler32(0, nullptr, 0);
    for (std::size_t left = size; left > 0;) {
        std::size_t n = std::min(left, chunk);
        adler = adler32(adler, zeros.data(), static_cast<uInt>(n));
        left -= n;
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(adler >> shift));
    }
    return out;
}

// A copy with the bits of one byte inverted.
std::vector<std::uint8_t> flipped(std::vector<std::uint8_t> bytes, std::size_t index) {
    std::transform(bytes.begin() + static_cast<std::ptrdiff_t>(index),
                   bytes.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                   bytes.begin() + static_cast<std::ptrdiff_t>(index),
                   [](std::uint8_t b) { return static_cast<std::uint8_t>(~b); });
    return bytes;
}

}  // namespace

TEST(Zlib, RoundTripsAStandardZlibStream) {
    std::vector<std::uint8_t> record;
    for (int i = 0; i < 100000; ++i) {
        record.push_back(static_cast<std::uint8_t>((i * 7919) >> 3));
    }
    for (const auto& input : {std::vector<std::uint8_t>{}, bytesOf("x"), record}) {
        auto packed = Zlib::compress(input);
        ASSERT_GE(packed.size(), 6u);
        // zlib header (deflate, 32K window) and a valid header checksum.
        EXPECT_EQ(packed[0], 0x78);
        EXPECT_EQ((packed[0] * 256 + packed[1]) % 31, 0);
        EXPECT_EQ(Zlib::uncompress(packed), input);

        // zlib itself reads it back, so other tools can read our saves and we theirs.
        std::vector<std::uint8_t> check(input.size() + 1);
        uLongf checkLen = check.size();
        ASSERT_EQ(::uncompress(check.data(), &checkLen, packed.data(), packed.size()), Z_OK);
        check.resize(checkLen);
        EXPECT_EQ(check, input);
    }
}

TEST(Zlib, RefusesAnythingButOneWholeStream) {
    auto good = Zlib::compress(bytesOf("a save record, more or less"));
    auto truncated = good;
    truncated.resize(good.size() - 3);
    ASSERT_GT(good.size(), 8u);
    auto badChecksum = flipped(good, good.size() - 1);
    auto badData = flipped(good, 4);
    auto trailing = good;
    trailing.push_back(0);

    const std::vector<std::vector<std::uint8_t>> cases = {
        {},                                   // nothing at all
        bytesOf("plain uncompressed bytes"),  // not zlib
        {0x78},                               // header cut short
        truncated,
        badChecksum,
        badData,
        trailing,
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_THROW(Zlib::uncompress(cases[i]), ZlibError) << "case " << i;
    }
}

TEST(Zlib, InPlaceFormsLeaveTheStreamAloneOnError) {
    ByteArray record;
    record.writeUTF("hello");
    record.writeInt(13);
    const auto plain = record.bytes();

    Zlib::compress(record);
    EXPECT_NE(record.bytes(), plain);
    EXPECT_EQ(record.position(), 0u);
    Zlib::uncompress(record);
    EXPECT_EQ(record.bytes(), plain);
    EXPECT_EQ(record.readUTF(), "hello");

    // An uncompressed record stays as it was read.
    ByteArray raw(plain);
    raw.setPosition(3);
    EXPECT_THROW(Zlib::uncompress(raw), ZlibError);
    EXPECT_EQ(raw.bytes(), plain);
    EXPECT_EQ(raw.position(), 3u);
}

TEST(Zlib, CapsTheInflatedSize) {
    // A stream of a few dozen kilobytes that would inflate to one byte more than the cap.
    auto bomb = zerosStream(Zlib::MAX_OUTPUT + 1);
    EXPECT_LT(bomb.size(), 128u * 1024);
    EXPECT_THROW(Zlib::uncompress(bomb), ZlibError);

    // The boundary, on a smaller cap: exactly the cap inflates, one byte more does not.
    for (std::size_t size : {std::size_t{1000}, (std::size_t{3} << 20) + 5}) {
        auto stream = zerosStream(size);
        EXPECT_EQ(Zlib::uncompress(stream, size), std::vector<std::uint8_t>(size, 0));
        EXPECT_THROW(Zlib::uncompress(stream, size - 1), ZlibError);
    }
}
