#pragma once

#include "platform/FrameRate.h"

#include <chrono>
#include <cstdint>

namespace ysmar::platform {

// Decides how many game frames to run for a given moment so that the game advances at a
// fixed rate (kFramesPerSecond) whatever the display's refresh rate or the loop's
// timing. It only does arithmetic on the times it is fed, so tests can drive it with
// made-up times; the window loop feeds it a steady clock.
//
// Frame n is due at origin + n / rate seconds, the origin being the first time fed. The
// schedule is absolute, so rounding never makes the game drift. A frame whose due time
// lies within `tolerance` ahead of now counts as due: a display refresh that arrives a
// hair before the frame boundary still gets its frame instead of leaving a gap followed
// by two frames at once.
//
// After a stall (a slow load, a dragged window, a suspended laptop) at most
// `maxFramesPerTick` frames are run at once; the rest are dropped and the schedule starts
// again from now, so the game does not race through hundreds of frames.
class FixedStepClock {
public:
    using Time = std::chrono::nanoseconds;

    explicit FixedStepClock(int framesPerSecond = kFramesPerSecond, int maxFramesPerTick = 4,
                            Time tolerance = std::chrono::milliseconds(2));

    // How many frames to run now; they count as run once returned. Time fed must not go
    // backwards; if it does, nothing is due until it has caught up again.
    int framesDue(Time now);

    // How long after `now` the next frame falls due (zero when one is due already).
    Time timeUntilNextFrame(Time now) const;

    // Frames handed out so far, including those after a restart of the schedule.
    std::int64_t framesRun() const { return framesRun_; }
    // Frames skipped by the catch-up cap so far.
    std::int64_t framesDropped() const { return framesDropped_; }

private:
    Time dueTime(std::int64_t frame) const;
    // Number of frames due at `now`, counted from frame 0 of the current schedule.
    std::int64_t dueCount(Time now) const;

    int framesPerSecond_;
    int maxFramesPerTick_;
    Time tolerance_;
    bool started_ = false;
    Time origin_{0};
    std::int64_t next_ = 0;  // index of the next frame to run in the current schedule
    std::int64_t framesRun_ = 0;
    std::int64_t framesDropped_ = 0;
};

}  // namespace ysmar::platform
