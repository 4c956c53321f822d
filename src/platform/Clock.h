#pragma once

#include <functional>

namespace ysmar::platform {

// The clock for play time: seconds on a monotonic clock (it never jumps when the system
// time is changed), counted from an arbitrary start. Only differences mean anything.
class Clock {
public:
    static double seconds();

    // Tests fix the time with their own source; an empty function restores the real clock.
    using Source = std::function<double()>;
    static void setSource(Source source);
};

}  // namespace ysmar::platform
