#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar::platform {

// Why a request brought no reply.
enum class HttpFailure {
    None,
    ConnectionFailed,  // refused, unreachable, unknown host
    Timeout,           // no connection, or no whole reply, in time
    TooLarge,          // the reply body passed the client's cap; the transfer was cut
    Certificate,       // the https peer's certificate or host name did not check out
    BadRequest,        // not an http(s) address, or a cookie with control characters
    Other,             // anything else the transfer ran into
};

// The outcome of one HTTP request: either a reply (any status, redirects included, which
// are never followed) or a failure.
struct HttpReply {
    HttpFailure failure = HttpFailure::None;
    std::string error;  // a readable reason when failed
    long status = 0;
    // The reply's Set-Cookie headers as "name=value", attributes (path, expiry...) stripped.
    std::vector<std::string> cookies;
    std::vector<std::uint8_t> body;

    bool ok() const { return failure == HttpFailure::None; }
    std::string text() const { return std::string(body.begin(), body.end()); }
    ByteArray bytes() const { return ByteArray(body); }
};

}  // namespace ysmar::platform
