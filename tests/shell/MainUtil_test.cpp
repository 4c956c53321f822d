/*
 * Checks Main's static helpers: picking an index from cumulative weights, short and comma-grouped
 * number text, one-decimal rounding, case-blind comparison and packing an alpha into a colour.
 */
#include <gtest/gtest.h>

#include "shell/Main.h"

#include <vector>

using ysmar::Main;

TEST(MainUtil, DrawCDFPicksTheFirstIndexReachingTheTarget) {
    struct Case {
        std::vector<double> cdf;
        double r;
        int expected;
    };
    // The target is r times the last entry, and the answer is the first index whose entry is at
    // least that: {1,2,5} with r 0.5 gives target 2.5, reached first at index 2.
    const Case cases[] = {
        {{1, 2, 5}, 0.5, 2},                        // weights 1,1,3: target 2.5
        {{1, 1, 3}, 0.5, 2},                        // target 1.5
        {{2, 5}, 0.0, 0},     {{0, 0, 4}, 0.0, 0},  // a leading weight of 0 can be chosen with r = 0
        {{0, 0, 4}, 0.01, 2}, {{1, 2, 3}, 0.999, 2}, {{}, 0.5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Main::drawCDF(c.cdf, c.r), c.expected) << "r=" << c.r;
    }
}

TEST(MainUtil, NumberFormatting) {
    EXPECT_EQ(Main::noCommas(999), "999");
    EXPECT_EQ(Main::noCommas(1499), "1K");
    // Rounding 999500 to thousands gives 1000K, not 1M.
    EXPECT_EQ(Main::noCommas(999500), "1000K");
    EXPECT_EQ(Main::noCommas(2500000), "3M");

    EXPECT_EQ(Main::addCommas(1234), "1,234");
    // Large values drop to thousands: 1234567 gives 1,235K, while 123456 stays whole.
    EXPECT_EQ(Main::addCommas(1234567), "1,235K");
    EXPECT_EQ(Main::addCommas(999), "999");
    EXPECT_EQ(Main::addCommas(0), "0");
    EXPECT_EQ(Main::addCommas(123456), "123,456");
    EXPECT_EQ(Main::addCommas(-1234), "-1,234");

    EXPECT_EQ(Main::oneDecimal(2.96), "3.0");
    EXPECT_EQ(Main::oneDecimal(0.04), "0.0");
    EXPECT_EQ(Main::oneDecimal(1.25), "1.3");
    EXPECT_EQ(Main::oneDecimal(-1.25), "-1.3");
    // Halves round away from zero, and a result of zero has no sign.
    EXPECT_EQ(Main::oneDecimal(-0.01), "0.0");
}

TEST(MainUtil, CompareStrIgnoresCase) {
    EXPECT_EQ(Main::compareStr("Save1", "sAVE1"), 0);
    EXPECT_EQ(Main::compareStr("apple", "Banana"), -1);
    EXPECT_EQ(Main::compareStr("b", "A"), 1);
    EXPECT_EQ(Main::compareStr("ab", "abc"), -1);
}

TEST(MainUtil, GetColorPutsAlphaInTheTopByte) {
    // The colour's own top byte is replaced, and an alpha of 0x1FF ends as 0xFF.
    EXPECT_EQ(Main::getColor(0x12345678, 0x80), 0x80345678u);
    EXPECT_EQ(Main::getColor(0xFFFFFF, 0x1FF), 0xFFFFFFFFu);
}
