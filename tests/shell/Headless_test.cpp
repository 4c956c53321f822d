/*
 * Runs the built game as a separate process in headless mode and checks what it leaves behind: how
 * bright its screenshots are after a given number of frames, its exit status and error text when a
 * data table is missing, and how it renames a truncated settings file. Each test works in its own
 * TempDir. Commands go through std::system with quoted paths, and stderr is either discarded or
 * redirected to a file that the test reads back.
 */
#include <gtest/gtest.h>

#include "platform/BitmapData.h"
#include "platform/Files.h"
#include "support/Programs.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The mean brightness of a screenshot written by the game's headless run.
double brightnessAfter(int frames, const ysmar::test::TempDir& dir) {
    // The frame count is part of the file name, so two runs in one directory keep separate shots.
    auto shot = dir / ("shot" + std::to_string(frames) + ".png");
    const auto game = ysmar::test::gameProgram();
    // Every failure path records a non-fatal failure and returns -1, which no real mean brightness
    // can be.
    if (!std::filesystem::exists(game)) {
        ADD_FAILURE() << "the game of this build is missing: " << game;
        return -1;
    }
    std::string command = "\"" + game.string() + "\" --headless --frames " + std::to_string(frames) +
                          " --screenshot \"" + shot.string() + "\" 2>/dev/null";
    // A non-zero result means either the shell could not run the command or the game exited with a
    // non-zero status.
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "headless run failed: " << command;
        return -1;
    }
    auto image = ysmar::platform::BitmapData::loadPng(shot);
    // The size is checked first so that the fixed 320 by 224 rectangle read below covers exactly
    // the whole image.
    if (!image || image->width() != 320 || image->height() != 224) {
        ADD_FAILURE() << "no 320 by 224 screenshot";
        return -1;
    }
    double sum = 0;
    // Sums the three low bytes of each pixel and ignores the top byte; 0xFF808080 adds 128 * 3 =
    // 384.
    for (std::uint32_t p : image->getPixels({0, 0, 320, 224})) {
        sum += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
    }
    // Dividing by the pixel count times three channels gives a mean from 0 to 255; an all-white
    // shot gives 255.
    return sum / (320.0 * 224 * 3);
}

}  // namespace

// A positive early value rules out a failed run (-1). If settled is 200, early must be below 150.
TEST(HeadlessRun, TheSplashBrightensOverItsFirstFrames) {
    ysmar::test::TempDir dir;
    double early = brightnessAfter(6, dir);
    double settled = brightnessAfter(30, dir);
    EXPECT_GT(early, 0);
    EXPECT_LT(early, settled * 0.75);
}

TEST(HeadlessRun, AMissingTableStopsTheStartWithAFailureNamingTheFile) {
    // The game of this build beside its content, all but the species table.
    namespace fs = std::filesystem;
    const auto game = ysmar::test::gameProgram();
    ASSERT_TRUE(fs::exists(game)) << game;
    // canonical resolves symlinks, so the links made below point at the real content directories.
    const auto from = fs::canonical(game.parent_path());
    ysmar::test::TempDir dir;
    // The program is copied rather than linked, so its parent directory is the temp dir that holds
    // the links made next.
    fs::copy_file(game, dir / "thaloric");
    fs::copy_file(fs::canonical(from / "manifest"), dir / "manifest");
    fs::create_directory_symlink(fs::canonical(from / "sound"), dir / "sound");
    fs::create_directory(dir / "data");
    for (const auto& entry : fs::directory_iterator(fs::canonical(from / "data"))) {
        // Every data entry except followers is linked in, so only that one table is missing.
        if (entry.path().filename() != "followers") {
            fs::create_symlink(entry.path(), dir / "data" / entry.path().filename());
        }
    }
    const std::string command = "\"" + (dir / "thaloric").string() + "\" --headless --frames 150 2>\"" +
                                (dir / "err.txt").string() + "\"";
    const int status = std::system(command.c_str());
    // WEXITSTATUS is meaningful only after a normal exit; a game killed by a signal fails here
    // instead.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_NE(WEXITSTATUS(status), 0) << "a start-up that failed exits as if all went well";
    EXPECT_NE(ysmar::test::readText(dir / "err.txt").find("data/followers"), std::string::npos)
        << "the file is not named";
}

TEST(HeadlessRun, ADamagedSettingsFileIsKeptAsideAndTheGameStillStarts) {
    namespace fs = std::filesystem;
    const auto game = ysmar::test::gameProgram();
    ASSERT_TRUE(fs::exists(game)) << game;
    ysmar::test::TempDir dir;
    // Points the game's config lookup at the temp dir only for this test's scope.
    ysmar::test::ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    fs::create_directories(dir / "thaloric");
    // The JSON stops before its closing brace, so it cannot parse.
    const std::string cut = "{\"fullscreen\": false, \"battle_speed\": 2";
    ysmar::platform::Files::writeFile(dir / "thaloric" / "settings.json", cut);
    const std::string command =
        "\"" + game.string() + "\" --headless --frames 120 2>\"" + (dir / "err.txt").string() + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The damaged file must keep its exact bytes under the -1 suffix, and stderr must name it.
    EXPECT_EQ(ysmar::test::readText(dir / "thaloric" / "settings.json.damaged-1"), cut);
    EXPECT_NE(ysmar::test::readText(dir / "err.txt").find("settings.json.damaged-1"), std::string::npos);
}
