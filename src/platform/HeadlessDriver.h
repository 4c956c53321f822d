#pragma once

#include "platform/HostApp.h"

#include <filesystem>

namespace ysmar::platform {

// Runs the game loop without a window or audio device, as fast as it goes: tests and
// `thaloric --headless` step frames, inject input and read or save the frame image.
// It stands in for the window too: full screen switches the window size to the screen
// size (and back), which the game hears as a resize.
class HeadlessDriver : public WindowControl {
public:
    explicit HeadlessDriver(HostApp& app, int windowWidth = 640, int windowHeight = 448,
                            int screenWidth = 1920, int screenHeight = 1080);

    // Tells the game the window's size (as a window backend does when it opens).
    void open();
    // Runs up to `frames` frames; stops early once the game has asked to quit. Returns
    // the number of frames run.
    int step(int frames = 1);
    // Renders the current frame and writes it as a PNG; false when it cannot be written.
    bool screenshot(const std::filesystem::path& path);
    FrameImage render() { return app_.render(); }

    void click(double x, double y);

    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }
    bool quitRequested() const { return quit_; }
    // Forgets a quit request (a soak run plays on).
    void clearQuit() { quit_ = false; }

    void setFullScreen(bool on) override;
    bool isFullScreen() const override { return fullScreen_; }
    void quit() override { quit_ = true; }

private:
    HostApp& app_;
    int width_;
    int height_;
    int windowedWidth_;
    int windowedHeight_;
    int screenWidth_;
    int screenHeight_;
    bool fullScreen_ = false;
    bool quit_ = false;
};

}  // namespace ysmar::platform
