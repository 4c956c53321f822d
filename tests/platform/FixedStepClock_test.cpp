#include <gtest/gtest.h>

#include "platform/FixedStepClock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

using ysmar::platform::FixedStepClock;
using namespace std::chrono_literals;

namespace {

// A display refresh of `hz`, each tick shifted by a small repeatable jitter of at most
// `jitterMicros` either way (a fixed linear congruential sequence, so runs are identical).
struct Feed {
    double hz;
    int jitterMicros;
};

struct FeedResult {
    std::int64_t frames = 0;
    int mostInOneTick = 0;
    std::vector<std::int64_t> framesPerSecond;  // frames handed out during each whole second
};

FeedResult runFeed(FixedStepClock& clock, Feed feed, double seconds, FixedStepClock::Time start = 0ns) {
    FeedResult result;
    std::uint32_t seed = 12345;
    const auto ticks = static_cast<std::int64_t>(seconds * feed.hz);
    result.framesPerSecond.assign(static_cast<std::size_t>(seconds) + 1, 0);
    for (std::int64_t i = 0; i <= ticks; ++i) {  // both ends included
        seed = seed * 1664525u + 1013904223u;
        const std::int64_t jitter =
            feed.jitterMicros == 0
                ? 0
                : static_cast<std::int64_t>(seed >> 8) % (2 * feed.jitterMicros + 1) - feed.jitterMicros;
        const auto nominal = std::chrono::nanoseconds(static_cast<std::int64_t>(i * 1e9 / feed.hz));
        const auto now = start + nominal + std::chrono::microseconds(jitter);
        const int n = clock.framesDue(now);
        result.frames += n;
        result.mostInOneTick = std::max(result.mostInOneTick, n);
        result.framesPerSecond[static_cast<std::size_t>(nominal / 1s)] += n;
    }
    return result;
}

}  // namespace

TEST(FixedStepClock, Runs24FramesEverySecondWhateverTheDisplayRate) {
    for (Feed feed : {Feed{60, 0}, Feed{60, 1500}, Feed{144, 0}, Feed{144, 1000}, Feed{30, 0}, Feed{30, 2000},
                      Feed{59.94, 500}, Feed{24, 1000}}) {
        SCOPED_TRACE(::testing::Message() << feed.hz << " Hz, jitter " << feed.jitterMicros << " us");
        FixedStepClock clock;
        const FeedResult result = runFeed(clock, feed, 10);
        // Frame 0 runs at once, then one every 1/24 s: 10 seconds hold 240 more, give or
        // take the one falling on the last tick when the jitter makes that tick early.
        EXPECT_GE(result.frames, 240);
        EXPECT_LE(result.frames, 241);
        // A display at least as fast as the game never needs two frames in one refresh.
        EXPECT_EQ(result.mostInOneTick, 1);
        for (std::size_t s = 1; s + 1 < result.framesPerSecond.size(); ++s) {
            EXPECT_NEAR(result.framesPerSecond[s], 24, 1) << "second " << s;
        }
        EXPECT_EQ(clock.framesDropped(), 0);
    }
}

TEST(FixedStepClock, SlowerDisplayGetsTwoFramesSomeTicksAndDoesNotDriftOverAnHour) {
    FixedStepClock slow;
    const FeedResult result = runFeed(slow, Feed{20, 0}, 10);
    EXPECT_EQ(result.mostInOneTick, 2);
    EXPECT_NEAR(result.frames, 241, 1);

    // An hour at 60 Hz: the schedule is absolute, so rounding never adds up.
    FixedStepClock hour;
    const FeedResult long_run = runFeed(hour, Feed{60, 0}, 3600);
    EXPECT_NEAR(long_run.frames, 3600 * 24 + 1, 1);
}

TEST(FixedStepClock, StallRunsAtMostTheCapThenResumesAtTheNormalPace) {
    FixedStepClock clock(24, 4);
    const auto start = 1000s;  // the steady clock's epoch is arbitrary
    FeedResult before = runFeed(clock, Feed{60, 0}, 1, start);
    const std::int64_t frames = before.frames;

    // Five seconds without a tick (a slow load, a suspended machine).
    const auto afterStall = start + 6s;
    EXPECT_EQ(clock.framesDue(afterStall), 4);
    EXPECT_GT(clock.framesDropped(), 100);
    EXPECT_EQ(clock.framesRun(), frames + 4);

    // The next frame falls due one frame after the stall ended, not at once.
    EXPECT_EQ(clock.framesDue(afterStall + 16ms), 0);
    EXPECT_GT(clock.timeUntilNextFrame(afterStall + 16ms), 20ms);
    EXPECT_EQ(clock.framesDue(afterStall + 42ms), 1);
    FeedResult after = runFeed(clock, Feed{60, 0}, 5, afterStall + 50ms);
    EXPECT_EQ(after.mostInOneTick, 1);
    EXPECT_NEAR(after.frames, 5 * 24 + 1, 1);
}

TEST(FixedStepClock, WaitTimesAndTimeGoingBackwards) {
    FixedStepClock clock(24, 4, 2ms);
    EXPECT_EQ(clock.timeUntilNextFrame(5s), 0ns);  // not started: the first frame is due at once
    EXPECT_EQ(clock.framesDue(5s), 1);
    // Frame 1 is due at 41.666 ms; the clock wakes the loop 2 ms early.
    EXPECT_EQ(clock.timeUntilNextFrame(5s), std::chrono::nanoseconds(41'666'666 - 2'000'000));
    EXPECT_EQ(clock.framesDue(5s + 39ms), 0);
    EXPECT_EQ(clock.framesDue(5s + 40ms), 1);  // within the tolerance
    EXPECT_EQ(clock.timeUntilNextFrame(5s + 40ms), std::chrono::nanoseconds(83'333'333 - 42'000'000));
    // A time before the last one runs nothing and does not disturb the schedule.
    EXPECT_EQ(clock.framesDue(4s), 0);
    EXPECT_EQ(clock.framesDue(5s + 82ms), 1);
    EXPECT_EQ(clock.framesRun(), 3);
}
