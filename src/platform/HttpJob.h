#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/HttpReply.h"

namespace ysmar::platform {

// One request as HttpClient's worker sees it, shared by the caller's HttpRequest handle, the
// worker and the reply posted to the game thread. The handler and `done` are touched on the
// game thread only; the worker only reads the request fields and `cancelled`.
struct HttpJob {
    std::string url;
    std::string cookie;
    bool post = false;
    std::vector<std::uint8_t> body;

    std::atomic<bool> cancelled{false};
    // Game thread only.
    std::function<void(const HttpReply&)> handler;
    bool done = false;
    // Tells the worker to look at `cancelled` now; empty once the client is gone.
    std::function<void()> wake;

    // Game thread: runs the handler once unless the request was cancelled or delivered.
    void deliver(const HttpReply& reply) {
        if (done || cancelled) {
            return;
        }
        done = true;
        auto run = std::move(handler);
        handler = nullptr;
        if (run) {
            run(reply);
        }
    }
};

}  // namespace ysmar::platform
