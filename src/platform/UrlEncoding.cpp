/*
 * Builds the encoded text byte by byte; each byte takes at most three characters, hence the
 * reserve.
 */
#include "platform/UrlEncoding.h"

namespace ysmar::platform {

std::string UrlEncoding::encode(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, so a byte above 127 gives hex digits from 0 to 15, e.g. 0xC3 becomes %C3.
        auto c = static_cast<unsigned char>(ch);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace ysmar::platform
