#include <gtest/gtest.h>

#include "platform/BitmapData.h"
#include "support/Programs.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The mean brightness of a screenshot written by the game's headless run.
double brightnessAfter(int frames, const ysmar::test::TempDir& dir) {
    auto shot = dir / ("shot" + std::to_string(frames) + ".png");
    const auto game = ysmar::test::gameProgram();
    if (!std::filesystem::exists(game)) {
        ADD_FAILURE() << "the game of this build is missing: " << game;
        return -1;
    }
    std::string command = "\"" + game.string() + "\" --headless --frames " + std::to_string(frames) +
                          " --screenshot \"" + shot.string() + "\" 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "headless run failed: " << command;
        return -1;
    }
    auto image = ysmar::platform::BitmapData::loadPng(shot);
    if (!image || image->width() != 320 || image->height() != 224) {
        ADD_FAILURE() << "no 320 by 224 screenshot";
        return -1;
    }
    double sum = 0;
    for (std::uint32_t p : image->getPixels({0, 0, 320, 224})) {
        sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
    }
    return sum / (320.0 * 224 * 3);
}

}  // namespace

TEST(HeadlessRun, TheSplashBrightensOverItsFirstFrames) {
    ysmar::test::TempDir dir;
    double early = brightnessAfter(6, dir);
    double settled = brightnessAfter(30, dir);
    EXPECT_GT(early, 0);
    EXPECT_LT(early, settled * 0.75);
}
