#pragma once

#include <optional>
#include <string>

namespace ysmar::platform {

// An address as the HTTP client (libcurl) reads it, by libcurl's own URL parser: what a check
// of these parts takes is what the client connects to. The parts are libcurl's, not the text's:
// the scheme in lower case, the host with its escapes decoded and an IPv4 address in its dotted
// form (127.1 is 127.0.0.1), an IPv6 address in brackets without its zone id.
class UrlParts {
public:
    std::string scheme;
    std::string host;
    std::string zoneId;  // empty when none
    std::string port;    // empty when none is written (or an empty one)
    std::string path;

    // Nothing when libcurl refuses the address (no scheme, a bad host, IPv6 address or port ...).
    static std::optional<UrlParts> parse(const std::string& url);

    // The schemes the HTTP client speaks, http or https, written in any case (libcurl gives
    // the scheme in lower case).
    bool isHttp() const { return scheme == "http" || scheme == "https"; }
    // https alone, in any case.
    bool isHttps() const { return scheme == "https"; }
};

}  // namespace ysmar::platform
