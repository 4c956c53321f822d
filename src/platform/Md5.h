#pragma once

#include <string>
#include <string_view>

namespace ysmar::platform {

// MD5 digests, for the online save service's login (which sends the password's digest).
class Md5 {
public:
    // The digest of the text's bytes (UTF-8 as stored) as 32 lowercase hex digits.
    static std::string hex(std::string_view text);
};

}  // namespace ysmar::platform
