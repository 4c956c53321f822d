#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/FixedRandomSeed.h"

#include <random>
#include <thread>

using ysmar::platform::Clock;
using ysmar::platform::Random;

TEST(Random, SeededDrawsAreTheSameEverywhere) {
    // The C++ standard fixes the 10000th output of a 64-bit Mersenne Twister seeded with
    // 5489: 9981545732273789042. Its top 53 bits over 2^53 is therefore our 10000th draw,
    // with any compiler and library.
    Random::seed(5489);
    for (int i = 0; i < 9999; ++i) {
        double r = Random::next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
    EXPECT_EQ(Random::next(), static_cast<double>(9981545732273789042ull >> 11) / 9007199254740992.0);

    Random::seed(42);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i) {
        first.push_back(Random::next());
    }
    Random::seed(42);
    for (double expected : first) {
        EXPECT_EQ(Random::next(), expected);
    }
}

TEST(Random, ASourceCanBeReplacedAndRestored) {
    Random::seed(7);
    const double a = Random::next();
    {
        std::vector<double> sequence = {0.5, 0.25, 0.0};
        std::size_t i = 0;
        Random::ScopedSource fixed([&] { return sequence[i++ % sequence.size()]; });
        EXPECT_EQ(Random::next(), 0.5);
        EXPECT_EQ(Random::next(), 0.25);
        {
            Random::ScopedSource inner([] { return 0.75; });
            EXPECT_EQ(Random::next(), 0.75);
        }
        EXPECT_EQ(Random::next(), 0.0);  // the outer source is back
    }
    // The generator goes on where it stopped, as if the test's draws never happened.
    const double b = Random::next();
    Random::seed(7);
    EXPECT_EQ(Random::next(), a);
    EXPECT_EQ(Random::next(), b);

    Random::setSource([] { return 0.125; });
    EXPECT_EQ(Random::next(), 0.125);
    Random::setSource(nullptr);
    EXPECT_NE(Random::next(), 0.125);
}

// Every test program starts each test from the tests' seed, whatever ran before it: the first
// draws here are the generator's first outputs from that seed. (A test of the random source's
// restore above leaves its own seed behind, and this one comes after it.)
TEST(Random, EveryTestStartsFromTheTestsSeed) {
    std::mt19937_64 generator(ysmar::test::FixedRandomSeed::SEED);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Random::next(), static_cast<double>(generator() >> 11) * 0x1.0p-53) << i;
    }
}

TEST(Clock, MonotonicSecondsAndAFixedSource) {
    const double t0 = Clock::seconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double t1 = Clock::seconds();
    EXPECT_GE(t1 - t0, 0.015);
    EXPECT_LT(t1 - t0, 5.0);

    double now = 100.0;
    Clock::setSource([&] { return now; });
    EXPECT_EQ(Clock::seconds(), 100.0);
    now = 160.5;
    EXPECT_EQ(Clock::seconds(), 160.5);
    Clock::setSource(nullptr);
    EXPECT_GE(Clock::seconds(), t1);
}
