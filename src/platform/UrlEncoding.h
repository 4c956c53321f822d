#pragma once

#include <string>
#include <string_view>

namespace ysmar::platform {

// Percent-encoding of text for a URL query (RFC 3986), as curl_easy_escape does it: the
// bytes A-Z a-z 0-9 - _ . ~ stay, every other byte (UTF-8 bytes included) becomes %XX with
// upper-case hex digits; a blank is %20, never '+'.
class UrlEncoding {
public:
    static std::string encode(std::string_view text);
};

}  // namespace ysmar::platform
