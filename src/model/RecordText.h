#pragma once

#include <string>

namespace ysmar {

// Names and descriptions read from records keep only the printable characters 32 to 126.
// The dialogue box treats other bytes as colour, pause and paging codes, so a crafted save
// could otherwise smuggle control codes into every text that shows a follower's name.
inline std::string cleanRecordText(std::string text) {
    std::string::size_type out = 0;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u <= 126) {
            text[out++] = c;
        }
    }
    text.resize(out);
    return text;
}

}  // namespace ysmar
