#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ysmar::test {

// The bytes of a text, for tests that write and compare raw files and streams.
inline std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace ysmar::test
