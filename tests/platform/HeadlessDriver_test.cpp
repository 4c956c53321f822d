/*
 * Runs the platform layer without a window. A HeadlessDriver wraps a StageHost and is installed as
 * the stage's window control; it then steps frames, opens the window, toggles full screen and
 * injects clicks. The tests check the order of work inside a frame and the sizes the stage is
 * resized to. They also check that a click reaches a scaled scene's sprite in its local
 * coordinates, and that the game program runs headless from the command line and writes a
 * screenshot at the logical size.
 */
#include "platform/BitmapData.h"
#include "platform/DemoScene.h"
#include "platform/HeadlessDriver.h"
#include "platform/MainThread.h"
#include "platform/MouseEvent.h"
#include "platform/StageHost.h"
#include "support/Programs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace ysmar::platform;
using ysmar::test::DemoScene;

TEST(HeadlessDriver, StepsFramesPumpsWorkFirstAndStopsOnQuit) {
    StageHost host(640, 448);
    HeadlessDriver driver(host);
    // Installs the driver as the stage's window control, so that quit() and setFullScreen() on the
    // stage are answered by the driver.
    host.stage()->setWindowControl(&driver);
    std::vector<std::string> log;
    auto id = host.stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        log.push_back("frame");
        if (log.size() == 4) {
            host.stage()->quit();
        }
    });
    MainThread::post([&] { log.push_back("posted"); });
    // A step runs posted main-thread work before the frame's ENTER_FRAME and returns the number of
    // frames it ran. Here it runs both frames, logging one posted entry and then two frames.
    EXPECT_EQ(driver.step(2), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "frame", "frame"}));
    // The log already holds three entries, so the next frame is the fourth and asks to quit. The
    // driver stops after that single frame of the ten asked for.
    EXPECT_EQ(driver.step(10), 1);
    EXPECT_TRUE(driver.quitRequested());
    // Once a quit is requested, no further frames run.
    EXPECT_EQ(driver.step(1), 0);
    host.stage()->removeEventListener(id);
}

TEST(HeadlessDriver, FullScreenResizesTheStageAndBack) {
    StageHost host(640, 448);
    // The window is 800 wide and the full screen 1920 wide, as the widths expected below show.
    HeadlessDriver driver(host, 800, 600, 1920, 1080);
    host.stage()->setWindowControl(&driver);
    std::vector<int> widths;
    auto id = host.stage()->addEventListener(Event::RESIZE,
                                             [&](Event&) { widths.push_back(host.stage()->stageWidth()); });
    driver.open();
    host.stage()->setFullScreen(true);
    host.stage()->setFullScreen(true);  // already on: nothing happens
    EXPECT_TRUE(host.stage()->isFullScreen());
    host.stage()->setFullScreen(false);
    // The first 800 comes from open(), 1920 from entering full screen and the last 800 from
    // leaving it.
    EXPECT_EQ(widths, (std::vector<int>{800, 1920, 800}));
    host.stage()->removeEventListener(id);
}

TEST(HeadlessDriver, InjectedClicksReachTheSceneThroughItsScale) {
    StageHost host(1000, 690);
    HeadlessDriver driver(host, 1000, 690);
    host.stage()->setWindowControl(&driver);
    DemoScene scene(host);
    driver.open();
    auto target = std::make_shared<Sprite>();
    target->graphics().beginFill(0, 0.01);
    target->graphics().drawRect(0, 0, 10, 10);
    target->setX(100);
    target->setY(50);
    scene.inner()->addChild(target);
    Point local;
    target->addEventListener(MouseEvent::MOUSE_UP, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        local = {m.localX, m.localY};
    });
    // The click is given in stage coordinates, found by mapping the sprite's local point (4, 6)
    // through the scene's scale and offset. The MOUSE_UP handler must get that same local point
    // back.
    Point at = target->localToGlobal({4, 6});
    driver.click(at.x, at.y);
    EXPECT_NEAR(local.x, 4, 1e-9);
    EXPECT_NEAR(local.y, 6, 1e-9);

    // The placement follows the scene's scale in 1/32 steps, centred.
    Placement p = host.placement();
    double scale = scene.inner()->scaleX();
    EXPECT_DOUBLE_EQ(scale, 3.0625);  // 690 / 224 = 3.08 rounded down to 1/32
    // 1000 / 320 = 3.125 is larger than the height ratio, so the height sets the scale and the
    // placement is 320 * 3.0625 = 980 wide.
    EXPECT_DOUBLE_EQ(p.width, 320 * scale);
    // Centred in the 1000-wide window, 980 leaves 10 on each side, which puts the middle at 500.
    EXPECT_NEAR(p.x + p.width / 2, 500, 1);
}

TEST(HeadlessDriver, CommandLineWritesALogicalScreenshot) {
    ysmar::test::TempDir dir;
    const std::filesystem::path exe = ysmar::test::gameProgram();
    ASSERT_TRUE(std::filesystem::exists(exe)) << "the game of this build is missing: " << exe;
    std::filesystem::path shot = dir / "shot.png";
    std::string cmd = "\"" + exe.string() + "\" --headless --frames 5 --size 1280x900 --screenshot \"" +
                      shot.string() + "\"";
    // The headless run must exit with status zero before the screenshot is read.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto image = BitmapData::loadPng(shot);
    ASSERT_TRUE(image);
    // The window was asked to be 1280 x 900, but the screenshot keeps the logical 320 x 224 size.
    EXPECT_EQ(image->width(), 320);
    EXPECT_EQ(image->height(), 224);
    // A frame count that is not a number must make the program exit with a non-zero status; its
    // error output is discarded.
    std::string bad = "\"" + exe.string() + "\" --headless --frames nope 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}
