/*
 * Keeps the registry of fuzz targets and runs the round-trip check on one input. check reads the
 * input into a first output, then reads that output into a second. The second read must use every
 * byte and write the same bytes as the first. A refusal by platform::EOFError or InvalidRecord is
 * accepted only on the first read.
 */
#include "FuzzTarget.h"

#include <exception>

#include "model/InvalidRecord.h"

namespace ysmar::fuzz {

std::vector<Target>& targets() {
    // A function-local static is built on first use, so registrations that run during other files'
    // static initialization find it ready.
    static std::vector<Target> all;
    return all;
}

Registration::Registration(Target target) {
    targets().push_back(std::move(target));
}

namespace {

enum class Outcome { Read, Refused };

// Reads with the target; `why` gets the refusal or the unexpected error.
Outcome attempt(const Target& target, platform::ByteArray& in, platform::ByteArray& out, std::string& why) {
    try {
        target.readWrite(in, out);
        return Outcome::Read;
    } catch (const platform::EOFError& e) {
        why = e.what();
    } catch (const InvalidRecord& e) {
        why = e.what();
    }
    // Other exception types pass through to the catch in check, which reports them as unexpected
    // errors.
    return Outcome::Refused;
}

}  // namespace

std::string check(const Target& target, const std::uint8_t* data, std::size_t size) {
    try {
        platform::ByteArray in(std::vector<std::uint8_t>(data, data + size));
        platform::ByteArray first;
        std::string why;
        if (attempt(target, in, first, why) == Outcome::Refused) {
            return "";
        }
        platform::ByteArray again(first.bytes());
        platform::ByteArray second;
        if (attempt(target, again, second, why) == Outcome::Refused) {
            return "the record written back is refused (" + why + "): " + hex(first.data(), first.length());
        }
        if (again.bytesAvailable() != 0) {
            return "reading the record written back leaves " + std::to_string(again.bytesAvailable()) +
                   " bytes: " + hex(first.data(), first.length());
        }
        // The input itself is never compared, so the first write may differ from the input; after
        // one round trip the bytes must stay fixed.
        if (second.bytes() != first.bytes()) {
            return "the record written back writes other bytes: " + hex(first.data(), first.length()) +
                   " then " + hex(second.data(), second.length());
        }
        return "";
    } catch (const std::exception& e) {
        return std::string("unexpected error: ") + e.what();
    }
}

std::string hex(const std::uint8_t* data, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < size; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

std::vector<std::uint8_t> written(const std::function<void(platform::ByteArray&)>& write) {
    platform::ByteArray b;
    write(b);
    return b.bytes();
}

}  // namespace ysmar::fuzz
