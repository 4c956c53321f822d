/*
 * Implements the big-endian reads and writes of a byte vector that has a single cursor. Every read
 * goes through take, which checks the bounds and throws EOFError before it moves the position, so
 * a failed read leaves the position where it was. Every write goes through reserve, which grows
 * the vector when needed and otherwise overwrites the bytes already there. Multi-byte values are
 * built or split high byte first, and floats and doubles are carried as their raw bit patterns.
 */
#include "platform/ByteArray.h"

#include <bit>
#include <cstring>

namespace ysmar::platform {

// When the buffer shrinks below the cursor, the cursor is pulled back to the new end, so
// bytesAvailable reports 0 instead of pointing past the data.
void ByteArray::setLength(std::size_t length) {
    bytes_.resize(length);
    if (position_ > length) {
        position_ = length;
    }
}

void ByteArray::clear() {
    bytes_.clear();
    position_ = 0;
}

const std::uint8_t* ByteArray::take(std::size_t count) {
    // Testing position_ > size first keeps size - position_ from wrapping around when the position
    // was set past the end.
    if (position_ > bytes_.size() || count > bytes_.size() - position_) {
        throw EOFError();
    }
    // The pointer is only valid until bytes_ is next resized.
    const std::uint8_t* at = bytes_.data() + position_;
    position_ += count;
    return at;
}

std::uint8_t* ByteArray::reserve(std::size_t count) {
    // A write at a position past the end zero-fills the gap: with a length of 2 and a position of
    // 5, reserve(4) makes the length 9 with bytes 2..4 set to zero.
    if (position_ + count > bytes_.size()) {
        bytes_.resize(position_ + count);
    }
    std::uint8_t* at = bytes_.data() + position_;
    position_ += count;
    return at;
}

std::int8_t ByteArray::readByte() {
    return static_cast<std::int8_t>(*take(1));
}
std::uint8_t ByteArray::readUnsignedByte() {
    return *take(1);
}
bool ByteArray::readBoolean() {
    return *take(1) != 0;
}

std::uint16_t ByteArray::readUnsignedShort() {
    const std::uint8_t* p = take(2);
    // Bytes 0x12 0x34 give 0x1234.
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::int16_t ByteArray::readShort() {
    // Bytes 0xFF 0xFE give 0xFFFE, which becomes -2.
    return static_cast<std::int16_t>(readUnsignedShort());
}

std::uint32_t ByteArray::readUnsignedInt() {
    const std::uint8_t* p = take(4);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::int32_t ByteArray::readInt() {
    return static_cast<std::int32_t>(readUnsignedInt());
}

float ByteArray::readFloat() {
    // The value is a bit-for-bit copy, so exactly what writeFloat stored comes back.
    return std::bit_cast<float>(readUnsignedInt());
}

double ByteArray::readDouble() {
    const std::uint8_t* p = take(8);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        // The first byte ends up the most significant.
        bits = (bits << 8) | p[i];
    }
    return std::bit_cast<double>(bits);
}

std::string ByteArray::readUTF() {
    // The start is remembered so that a string whose body is cut short rewinds to before its
    // length prefix, leaving the whole record unread.
    std::size_t start = position_;
    std::uint16_t length = readUnsignedShort();
    if (length > bytesAvailable()) {
        position_ = start;
        throw EOFError();
    }
    // The bytes are returned as they are, with no check that they are valid UTF-8.
    return readUTFBytes(length);
}

std::string ByteArray::readUTFBytes(std::size_t length) {
    const std::uint8_t* p = take(length);
    return std::string(reinterpret_cast<const char*>(p), length);
}

void ByteArray::readBytes(ByteArray& out, std::size_t length) {
    // A length of 0 means all that is left; with nothing left, take(0) succeeds and nothing is
    // appended.
    if (length == 0) {
        length = bytesAvailable();
    }
    const std::uint8_t* p = take(length);
    // The bytes are appended at the end of out whatever its position is, and out's position does
    // not move.
    out.bytes_.insert(out.bytes_.end(), p, p + length);
}

std::vector<std::uint8_t> ByteArray::readRawBytes(std::size_t length) {
    const std::uint8_t* p = take(length);
    return std::vector<std::uint8_t>(p, p + length);
}

// Only the low 8 bits are kept: -1 stores 0xFF and 256 stores 0.
void ByteArray::writeByte(int value) {
    *reserve(1) = static_cast<std::uint8_t>(value & 0xff);
}

void ByteArray::writeShort(int value) {
    std::uint8_t* p = reserve(2);
    // High byte first: 0x1234 is written as 0x12 0x34, and 70000 (0x11170) keeps only 0x1170.
    p[0] = static_cast<std::uint8_t>((value >> 8) & 0xff);
    p[1] = static_cast<std::uint8_t>(value & 0xff);
}

void ByteArray::writeUnsignedInt(std::uint32_t value) {
    std::uint8_t* p = reserve(4);
    p[0] = static_cast<std::uint8_t>(value >> 24);
    p[1] = static_cast<std::uint8_t>(value >> 16);
    p[2] = static_cast<std::uint8_t>(value >> 8);
    p[3] = static_cast<std::uint8_t>(value);
}

void ByteArray::writeInt(std::int32_t value) {
    writeUnsignedInt(static_cast<std::uint32_t>(value));
}

void ByteArray::writeFloat(float value) {
    writeUnsignedInt(std::bit_cast<std::uint32_t>(value));
}

void ByteArray::writeDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    // The high 32 bits go first, matching the byte-by-byte order in which readDouble rebuilds the
    // value.
    writeUnsignedInt(static_cast<std::uint32_t>(bits >> 32));
    writeUnsignedInt(static_cast<std::uint32_t>(bits));
}

void ByteArray::writeUTF(std::string_view text) {
    // The check comes before any byte is written, so nothing is written when it throws.
    if (text.size() > 0xffff) {
        throw std::length_error("string longer than 65535 bytes");
    }
    writeShort(static_cast<int>(text.size()));
    writeUTFBytes(text);
}

void ByteArray::writeUTFBytes(std::string_view text) {
    writeRawBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void ByteArray::writeBytes(const ByteArray& from, std::size_t offset, std::size_t length) {
    if (offset > from.length()) {
        return;
    }
    // A length of 0, or one running past the end, is clamped to the rest: from a length of 10,
    // offset 4 and length 100 copy 6 bytes.
    if (length == 0 || length > from.length() - offset) {
        length = from.length() - offset;
    }
    // Copy first: `from` may be this very buffer.
    std::vector<std::uint8_t> copy(from.bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
                                   from.bytes_.begin() + static_cast<std::ptrdiff_t>(offset + length));
    writeRawBytes(copy.data(), copy.size());
}

void ByteArray::writeRawBytes(const std::uint8_t* bytes, std::size_t length) {
    // An empty write returns before memcpy, so bytes may then be null.
    if (length == 0) {
        return;
    }
    std::memcpy(reserve(length), bytes, length);
}

}  // namespace ysmar::platform
