#pragma once

#include <memory>

namespace ysmar::platform {

struct HttpJob;

// The caller's handle on a request sent by HttpClient. Dropping the last handle cancels the
// request: its handler is then never called, so a handler may safely refer to the object
// that holds the handle.
//
// Game thread only.
class HttpRequest {
public:
    explicit HttpRequest(std::shared_ptr<HttpJob> job) : job_(std::move(job)) {}
    ~HttpRequest() { cancel(); }
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // The handler will not be called and the transfer is abandoned. Harmless when done.
    void cancel();
    // True until the handler has run or the request was cancelled.
    bool pending() const;

private:
    std::shared_ptr<HttpJob> job_;
};

}  // namespace ysmar::platform
