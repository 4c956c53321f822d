/*
 * Returns play-time seconds, either from a source a test has installed or from steady_clock
 * counted from the first real reading.
 */
#include "platform/Clock.h"

#include <chrono>
#include <mutex>

namespace ysmar::platform {

namespace {

std::mutex sourceMutex;
Clock::Source source;

}  // namespace

double Clock::seconds() {
    // The source is copied under the lock and called outside it, so a source may itself call
    // seconds or setSource without deadlocking.
    Source fixed;
    {
        std::lock_guard lock(sourceMutex);
        fixed = source;
    }
    if (fixed) {
        return fixed();
    }
    // The start is fixed at the first real reading, so that reading returns 0.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Clock::setSource(Source newSource) {
    std::lock_guard lock(sourceMutex);
    source = std::move(newSource);
}

}  // namespace ysmar::platform
