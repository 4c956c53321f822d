#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ysmar::platform {

// Work handed from other threads (audio callbacks, HTTP workers) to the game thread.
// Any thread may post; the frame loop calls pump() once per frame, before enter-frame,
// and the work runs there in the order it was posted.
class MainThread {
public:
    static void post(std::function<void()> work);
    // Runs everything posted so far (work posted while pumping waits for the next pump).
    static void pump();

private:
    static std::mutex mutex_;
    static std::vector<std::function<void()>> queue_;
};

}  // namespace ysmar::platform
