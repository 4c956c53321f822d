#include "platform/FixedStepClock.h"

#include <algorithm>

namespace ysmar::platform {

namespace {
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
}

FixedStepClock::FixedStepClock(int framesPerSecond, int maxFramesPerTick, Time tolerance)
    : framesPerSecond_(std::max(1, framesPerSecond)),
      maxFramesPerTick_(std::max(1, maxFramesPerTick)),
      tolerance_(std::max(Time{0}, tolerance)) {}

FixedStepClock::Time FixedStepClock::dueTime(std::int64_t frame) const {
    // Whole seconds and the remainder apart keep the product small however long the game runs.
    const std::int64_t seconds = frame / framesPerSecond_;
    const std::int64_t rest = frame % framesPerSecond_;
    return origin_ + Time(seconds * kNanosPerSecond + rest * kNanosPerSecond / framesPerSecond_);
}

std::int64_t FixedStepClock::dueCount(Time now) const {
    const Time elapsed = now + tolerance_ - origin_;
    if (elapsed < Time{0}) {
        return 0;
    }
    const std::int64_t ns = elapsed.count();
    const std::int64_t seconds = ns / kNanosPerSecond;
    const std::int64_t rest = ns % kNanosPerSecond;
    // Frames 0..k are due when k / rate <= elapsed; dueTime rounds down, so count the same way.
    std::int64_t count = seconds * framesPerSecond_ + rest * framesPerSecond_ / kNanosPerSecond + 1;
    while (count > 0 && dueTime(count - 1) > now + tolerance_) {
        --count;
    }
    while (dueTime(count) <= now + tolerance_) {
        ++count;
    }
    return count;
}

int FixedStepClock::framesDue(Time now) {
    if (!started_) {
        started_ = true;
        origin_ = now;
        next_ = 0;
    }
    const std::int64_t due = dueCount(now) - next_;
    if (due <= 0) {
        return 0;
    }
    if (due > maxFramesPerTick_) {
        // Too far behind: run a few frames and let the next one fall due a frame from now.
        framesDropped_ += due - maxFramesPerTick_;
        framesRun_ += maxFramesPerTick_;
        origin_ = now;
        next_ = 1;
        return maxFramesPerTick_;
    }
    next_ += due;
    framesRun_ += due;
    return static_cast<int>(due);
}

FixedStepClock::Time FixedStepClock::timeUntilNextFrame(Time now) const {
    if (!started_) {
        return Time{0};
    }
    return std::max(Time{0}, dueTime(next_) - tolerance_ - now);
}

}  // namespace ysmar::platform
