#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace ysmar::platform {

// Work handed from other threads (audio callbacks, HTTP workers) to the game thread.
// Any thread may post; the frame loop calls pump() once per frame, before enter-frame,
// and the work runs there in the order it was posted.
//
// Services that count game frames (the silent sound backend) add a frame hook instead:
// pump() runs every hook once, in the order they were added, before the posted work.
class MainThread {
public:
    using HookId = int;

    static void post(std::function<void()> work);
    // Runs the frame hooks, then everything posted so far (work posted while pumping waits
    // for the next pump).
    static void pump();

    // Game-thread only. A hook may remove itself (or another) while it runs.
    static HookId addFrameHook(std::function<void()> hook);
    static void removeFrameHook(HookId id);

private:
    struct Hook {
        HookId id;
        std::function<void()> run;
    };

    static std::mutex mutex_;
    static std::vector<std::function<void()>> queue_;
    static std::vector<Hook> hooks_;
    static HookId nextHook_;
};

}  // namespace ysmar::platform
