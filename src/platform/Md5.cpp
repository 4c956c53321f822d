/*
 * Hashes text with OpenSSL's one-shot EVP_Digest and writes the 16-byte digest as hex, high nibble
 * first.
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace ysmar::platform {

std::string Md5::hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest or any length other than 16 throws, so no partial string is ever returned.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        throw std::runtime_error("MD5 is not available");
    }
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (unsigned int i = 0; i < length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

}  // namespace ysmar::platform
