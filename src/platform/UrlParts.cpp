#include "platform/UrlParts.h"

#include <curl/curl.h>

#include <memory>

namespace ysmar::platform {

namespace {

struct UrlFree {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// The part libcurl holds, or "" when it holds none.
std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) {
        return {};
    }
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace

std::optional<UrlParts> UrlParts::parse(const std::string& url) {
    const std::unique_ptr<CURLU, UrlFree> handle(curl_url());
    // No flags: the scheme must be written (none is guessed) and be one libcurl knows.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    UrlParts parts;
    parts.scheme = part(handle.get(), CURLUPART_SCHEME);
    parts.host = part(handle.get(), CURLUPART_HOST);
    parts.zoneId = part(handle.get(), CURLUPART_ZONEID);
    parts.port = part(handle.get(), CURLUPART_PORT);
    parts.path = part(handle.get(), CURLUPART_PATH);
    return parts;
}

}  // namespace ysmar::platform
