/*
 * Checks a growable byte buffer that has a read/write cursor. The tests cover big-endian encoding
 * of each fixed-width type and length-prefixed strings. They check that a read which would run
 * past the end throws EOFError and leaves the cursor where it was. They check that a cursor set
 * beyond the end pads the next write with zeros. They also cover copying between buffers,
 * including from a buffer into itself.
 */
#include <gtest/gtest.h>

#include "platform/ByteArray.h"

#include <cmath>
#include <functional>
#include <limits>

using ysmar::platform::ByteArray;
using ysmar::platform::EOFError;

TEST(ByteArray, WritesBigEndianAndReadsBackEveryType) {
    ByteArray b;
    b.writeByte(-2);
    b.writeByte(0x1ff);  // only the low 8 bits are kept
    b.writeShort(-12345);
    b.writeShort(0xfffe);
    b.writeInt(std::numeric_limits<std::int32_t>::min());
    b.writeUnsignedInt(0xdeadbeef);
    b.writeFloat(1.5f);
    b.writeDouble(-0.1);
    b.writeUTF("h\xc3\xa9llo");
    b.writeBoolean(true);

    // The expected length sums each write's width: 1 per byte and boolean, 2 per short, 4 per int,
    // unsigned int and float, 8 for the double, and for the string a 2-byte length prefix plus its
    // 6 bytes.
    ASSERT_EQ(b.length(), 1u + 1 + 2 + 2 + 4 + 4 + 4 + 8 + 2 + 6 + 1);
    EXPECT_EQ(b.bytes()[2], 0xcf);  // -12345 = 0xcfc7, high byte first
    EXPECT_EQ(b.bytes()[3], 0xc7);

    b.setPosition(0);
    EXPECT_EQ(b.readByte(), -2);
    // The byte written as 0x1ff kept only its low 8 bits, so reading it unsigned gives 255, where
    // readByte would give -1.
    EXPECT_EQ(b.readUnsignedByte(), 0xff);
    EXPECT_EQ(b.readShort(), -12345);
    EXPECT_EQ(b.readUnsignedShort(), 0xfffe);
    EXPECT_EQ(b.readInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(b.readUnsignedInt(), 0xdeadbeefu);
    EXPECT_EQ(b.readFloat(), 1.5f);
    EXPECT_EQ(b.readDouble(), -0.1);
    EXPECT_EQ(b.readUTF(), "h\xc3\xa9llo");
    EXPECT_TRUE(b.readBoolean());
    EXPECT_EQ(b.bytesAvailable(), 0u);
}

TEST(ByteArray, EveryReadPastTheEndThrowsAndLeavesNothingHalfRead) {
    struct Case {
        const char* name;
        std::size_t available;
        std::function<void(ByteArray&)> read;
    };
    // Each case supplies one byte fewer than its read needs (the double needs 8 and gets 7,
    // readUTF's length prefix needs 2 and gets 1), so every read fails right at the end.
    const Case cases[] = {
        {"byte", 0, [](ByteArray& b) { b.readByte(); }},
        {"short", 1, [](ByteArray& b) { b.readShort(); }},
        {"int", 3, [](ByteArray& b) { b.readInt(); }},
        {"float", 3, [](ByteArray& b) { b.readFloat(); }},
        {"double", 7, [](ByteArray& b) { b.readDouble(); }},
        {"utf length", 1, [](ByteArray& b) { b.readUTF(); }},
        {"raw", 4, [](ByteArray& b) { b.readRawBytes(5); }},
    };
    for (const auto& c : cases) {
        ByteArray b(std::vector<std::uint8_t>(c.available, 0x7f));
        EXPECT_THROW(c.read(b), EOFError) << c.name;
        // A position still at 0 after the throw shows that no bytes were consumed before the check
        // failed.
        EXPECT_EQ(b.position(), 0u) << c.name;
    }
}

TEST(ByteArray, StringWhoseLengthRunsPastTheEndThrows) {
    ByteArray b;
    // A length prefix of 0xffff announces 65535 bytes while only 5 follow, so here the string body
    // runs out rather than the prefix; the cursor is still expected back at 0, before the prefix.
    b.writeShort(0xffff);
    b.writeUTFBytes("short");
    b.setPosition(0);
    EXPECT_THROW(b.readUTF(), EOFError);
    EXPECT_EQ(b.position(), 0u);
}

TEST(ByteArray, PositionBeyondTheEndFailsReadsAndPadsWrites) {
    ByteArray b;
    b.writeInt(1);
    b.setPosition(10);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_THROW(b.readByte(), EOFError);
    b.writeByte(9);
    // Writing at position 10 of a 4-byte buffer grows it to 11 bytes, and bytes 4 through 9 come
    // out as zero.
    EXPECT_EQ(b.length(), 11u);
    EXPECT_EQ(b.bytes()[4], 0);
    EXPECT_EQ(b.bytes()[10], 9);
}

TEST(ByteArray, TooLongStringIsRefusedOnWrite) {
    ByteArray b;
    // 70000 bytes is more than a 2-byte length prefix can state (at most 65535), so the write
    // throws and leaves nothing behind, not even the prefix.
    EXPECT_THROW(b.writeUTF(std::string(70000, 'x')), std::length_error);
    EXPECT_EQ(b.length(), 0u);
}

TEST(ByteArray, WriteBytesFromItselfAndReadBytesIntoAnother) {
    ByteArray b;
    b.writeUTFBytes("abc");
    // This copies from offset 1 to the end of b into b itself; the result holds just the two bytes
    // that existed when the copy began, not the bytes it appends.
    b.writeBytes(b, 1);
    std::string all(reinterpret_cast<const char*>(b.data()), b.length());
    EXPECT_EQ(all, "abcbc");

    b.setPosition(2);
    ByteArray out;
    // readBytes takes everything from the cursor at 2 to the end, giving c, b, c.
    b.readBytes(out);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()), out.length()), "cbc");
}
