#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace ysmar::ui {

// Where the line starting at `start` ends when lines hold at most `length` characters:
// at the last blank within reach (the blank itself dropped), or, for a word longer than a
// line, cut hard after `length` characters. Returns (end of the line, start of the next).
inline std::pair<std::size_t, std::size_t> breakLine(std::string_view text, std::size_t start,
                                                     std::size_t length) {
    if (text.size() - start <= length) {
        return {text.size(), text.size()};
    }
    for (std::size_t j = start + length; j > start; --j) {
        if (text[j] == ' ') {
            return {j, j + 1};
        }
    }
    return {start + length, start + length};
}

}  // namespace ysmar::ui
