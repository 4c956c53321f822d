#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ysmar::platform {

// Thrown by every read that would run past the end of a ByteArray. Record readers rely on
// it to tell a truncated record from a whole one.
class EOFError : public std::runtime_error {
public:
    EOFError() : std::runtime_error("end of file") {}
};

// A growable byte buffer with a read/write position. All multi-byte values are big-endian;
// strings are an unsigned 16-bit byte length followed by that many bytes of UTF-8. This is
// the one place in the game that converts byte order.
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t length() const { return bytes_.size(); }
    // Truncates or grows (with zeros); the position is clamped to the new length.
    void setLength(std::size_t length);
    std::size_t position() const { return position_; }
    // Positions past the end are allowed (a write there grows the buffer); reads then fail.
    void setPosition(std::size_t position) { position_ = position; }
    std::size_t bytesAvailable() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }
    void clear();

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    const std::uint8_t* data() const { return bytes_.data(); }

    std::int8_t readByte();
    std::uint8_t readUnsignedByte();
    bool readBoolean();
    std::int16_t readShort();
    std::uint16_t readUnsignedShort();
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    float readFloat();
    double readDouble();
    std::string readUTF();
    std::string readUTFBytes(std::size_t length);
    // Appends `length` bytes from here into `out` (all that is left when length is 0).
    void readBytes(ByteArray& out, std::size_t length = 0);
    std::vector<std::uint8_t> readRawBytes(std::size_t length);

    // writeByte and writeShort keep the low 8 and 16 bits of their argument.
    void writeByte(int value);
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }
    void writeShort(int value);
    void writeInt(std::int32_t value);
    void writeUnsignedInt(std::uint32_t value);
    void writeFloat(float value);
    void writeDouble(double value);
    // Throws std::length_error for strings longer than 65535 bytes.
    void writeUTF(std::string_view text);
    void writeUTFBytes(std::string_view text);
    void writeBytes(const ByteArray& from, std::size_t offset = 0, std::size_t length = 0);
    void writeRawBytes(const std::uint8_t* bytes, std::size_t length);

private:
    const std::uint8_t* take(std::size_t count);
    std::uint8_t* reserve(std::size_t count);

    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace ysmar::platform
