#include <gtest/gtest.h>

#include "platform/sdl/SdlWindow.h"

using ysmar::platform::Placement;
using ysmar::platform::sdl::placementRect;

TEST(SdlWindow, PlacementBecomesWholePixelRectangle) {
    const struct {
        Placement placement;
        double ratio;
        SDL_Rect expected;
    } cases[] = {
        {{0, 0, 640, 448}, 1, {0, 0, 640, 448}},        // the starting window, scale 2, no bars
        {{180, 0, 640, 448}, 1, {180, 0, 640, 448}},    // 1000 by 448: side bars
        {{0, 55, 700, 490}, 1, {0, 55, 700, 490}},      // 700 by 600: bars above and below
        {{-0.5, -0.5, 320, 224}, 1, {0, 0, 320, 224}},  // scale 1 with its half-pixel shift
        {{10.4, 3.6, 330, 231}, 1, {10, 4, 330, 231}},  // fractional edges round to the nearest
        {{180, 0, 640, 448}, 2, {360, 0, 1280, 896}},   // a high-density display
        {{5, 5, 0, 0}, 1, {5, 5, 0, 0}},                // a window too small to show anything
    };
    for (const auto& c : cases) {
        const SDL_Rect r = placementRect(c.placement, c.ratio, c.ratio);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}
