/*
 * Drives a HostApp directly instead of through a window: open and setFullScreen report sizes
 * through resize, step runs frames, click and screenshot turn into mouse calls and a PNG write,
 * and quit only sets a flag that step checks.
 */
#include "platform/HeadlessDriver.h"

#include "platform/BitmapData.h"

#include <algorithm>

namespace ysmar::platform {

HeadlessDriver::HeadlessDriver(HostApp& app, int windowWidth, int windowHeight, int screenWidth,
                               int screenHeight)
    : app_(app),
      width_(windowWidth),
      height_(windowHeight),
      windowedWidth_(windowWidth),
      windowedHeight_(windowHeight),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight) {}

void HeadlessDriver::open() {
    app_.resize(width_, height_);
}

int HeadlessDriver::step(int frames) {
    int done = 0;
    // The flag is checked before each frame, so a quit asked for inside advanceFrame ends the run
    // after that frame.
    while (done < frames && !quit_) {
        app_.advanceFrame();
        ++done;
    }
    return done;
}

bool HeadlessDriver::screenshot(const std::filesystem::path& path) {
    FrameImage image = app_.render();
    // The frame's pixels are copied row after row into a bitmap of the same size, which then
    // writes the PNG.
    BitmapData copy(image.width, image.height, false, 0);
    std::copy_n(image.pixels, static_cast<std::size_t>(image.width) * image.height, copy.pixels());
    return copy.savePng(path);
}

// The move comes first so the game knows where the pointer is when the press and release arrive.
void HeadlessDriver::click(double x, double y) {
    app_.mouseMove(x, y);
    app_.mouseDown(x, y);
    app_.mouseUp(x, y);
}

void HeadlessDriver::setFullScreen(bool on) {
    if (on == fullScreen_) {
        return;
    }
    fullScreen_ = on;
    if (on) {
        // The current size is saved so that leaving full screen restores it.
        windowedWidth_ = width_;
        windowedHeight_ = height_;
        width_ = screenWidth_;
        height_ = screenHeight_;
    } else {
        width_ = windowedWidth_;
        height_ = windowedHeight_;
    }
    app_.resize(width_, height_);
}

}  // namespace ysmar::platform
