#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpReply.h"
#include "platform/HttpRequest.h"

namespace ysmar::platform {

// Asynchronous HTTP GET and POST over libcurl on one worker thread. Replies (or failures)
// reach their handler on the game thread, through MainThread::post, never on the worker.
//
// What it holds to: only http and https addresses; certificates and host names are checked
// on https; redirects are reported as replies and never followed; a connection timeout and
// a timeout for the whole transfer; a reply body past the cap cuts the transfer and fails;
// no content decoding is asked for, so the cap is on what is kept in memory.
//
// Game thread only (the worker is internal). Dropping the client cancels every request.
class HttpClient {
public:
    struct Limits {
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 30'000;
        std::size_t maxReplyBytes = 2 * 1024 * 1024;
    };
    using Handler = std::function<void(const HttpReply&)>;

    HttpClient() : HttpClient(Limits{}) {}
    explicit HttpClient(Limits limits);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // `cookie` is sent as the Cookie header when not empty ("name=value", several joined by
    // "; "). A request that cannot start (a bad address or cookie) fails on the next frame,
    // like any other failure: the handler never runs inside these calls.
    [[nodiscard]] std::shared_ptr<HttpRequest> get(const std::string& url, const std::string& cookie,
                                                   Handler handler);
    // A POST with the body as "application/octet-stream".
    [[nodiscard]] std::shared_ptr<HttpRequest> post(const std::string& url, std::vector<std::uint8_t> body,
                                                    const std::string& cookie, Handler handler);

    const Limits& limits() const { return limits_; }

private:
    class Worker;

    std::shared_ptr<HttpRequest> send(std::shared_ptr<HttpJob> job, Handler handler);

    Limits limits_;
    std::shared_ptr<Worker> worker_;
    std::vector<std::weak_ptr<HttpJob>> jobs_;
};

}  // namespace ysmar::platform
