#pragma once

#include <cstdint>

namespace ysmar::platform {

// The logical image of one frame: 0xAARRGGBB pixels, row after row.
struct FrameImage {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The same picture as the previous render returned (a backend need not show it again).
    bool unchanged = false;
};

// Where the logical image goes in the window, in window pixels. The window backend
// scales the image into this rectangle with nearest filtering; the rest is black.
struct Placement {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// What a window backend (SDL, or the headless driver) asks of the game. Coordinates are
// window (stage) pixels. Key codes: 8 Backspace, 13 Enter, 27 Escape, 37-40 Left, Up,
// Right, Down, 46 Delete, 0 for a key-down that only types a character; character codes
// are printable ASCII 32-126, 0 for none.
class HostApp {
public:
    virtual ~HostApp() = default;

    virtual void resize(int windowWidth, int windowHeight) = 0;
    // One game frame: deliver queued main-thread work, then enter-frame to every listener.
    virtual void advanceFrame() = 0;
    virtual FrameImage render() = 0;
    virtual Placement placement() const = 0;

    virtual void mouseDown(double x, double y) = 0;
    virtual void mouseUp(double x, double y) = 0;
    virtual void mouseMove(double x, double y) = 0;
    virtual void keyDown(int keyCode, int charCode) = 0;
    virtual void keyUp(int keyCode, int charCode) = 0;
};

// What the game asks of the window. The headless driver has its own implementation.
class WindowControl {
public:
    virtual ~WindowControl() = default;
    virtual void setFullScreen(bool on) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void quit() = 0;
    // The double-click time in seconds that the window was told (SDL's hint), or 0 when it was
    // told none; desktops do not report theirs to SDL on every system.
    virtual double doubleClickSeconds() const { return 0; }
    // The double-click distance in window pixels that the window was told, or -1 for none.
    virtual double doubleClickDistance() const { return -1; }
};

}  // namespace ysmar::platform
