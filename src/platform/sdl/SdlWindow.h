#pragma once

#include "platform/HostApp.h"

#include <SDL.h>

#include <memory>
#include <optional>

namespace ysmar::platform::sdl {

// The rectangle, in renderer pixels, that the logical image is copied into: the game's
// placement (window pixels) times the renderer's pixels per window pixel (1 except on
// high-density displays), with each edge rounded to the nearest pixel so that the
// nearest-filtered image has no seams and covers exactly the area between the bars.
SDL_Rect placementRect(const Placement& placement, double pixelsPerWindowPixelX,
                       double pixelsPerWindowPixelY);

// The game's window: a resizable 640 by 448 window titled "Thaloric" with a black
// background and vertical sync. It runs the frame loop at exactly 24 game frames a second
// (FixedStepClock), turns SDL events into HostApp calls, and presents the game's
// 320 by 224 image scaled into the placement rectangle with nearest filtering, between
// black bars; a frame whose picture has not changed is neither drawn nor presented again.
// While the left button is held the mouse is captured, so its release
// reaches the game even outside the window.
//
// SDL's video subsystem must be running while a window exists.
class SdlWindow final : public WindowControl {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 448;
    static constexpr const char* kTitle = "Thaloric";

    // Opens the window; on failure writes one trace line and returns null.
    static std::unique_ptr<SdlWindow> open(HostApp& app);

    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Tells the game the window's current size (only when it changed since last told).
    void notifySize();
    // Runs frames until the window is closed or quit() is called.
    void run();

    void setFullScreen(bool on) override;
    bool isFullScreen() const override;
    void quit() override;
    double doubleClickSeconds() const override;
    double doubleClickDistance() const override;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };

    SdlWindow(HostApp& app, SDL_Window* window, SDL_Renderer* renderer);

    void handle(const SDL_Event& event);
    // Handles an event, or holds back a left-button release whose press no frame has seen
    // yet (a quick tap: press and release between two frames).
    void take(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void releaseMouse();
    void present();
    // Where a full-screen request was not carried out (an X server without a window
    // manager: SDL then reports the desktop's size while the window keeps its own), goes
    // back to a window, so that the game fits the window it really has.
    void checkFullScreen();

    HostApp& app_;
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    bool running_ = false;
    bool leftHeld_ = false;
    // A left press was handed on and no frame has run since; a release arriving meanwhile
    // waits in heldRelease_ so that the game sees the button down for a frame.
    bool pressUnseen_ = false;
    std::optional<SDL_Event> heldRelease_;
    bool releasedEarly_ = false;  // a release was sent for a press whose real release may still come
    double mouseX_ = 0;
    double mouseY_ = 0;
    // Frames until a full-screen request is checked (0: nothing to check); a window manager
    // takes a moment to resize the window.
    int fullScreenCheck_ = 0;
    // The window must be drawn again even if the game's picture is the same (it was uncovered
    // or resized).
    bool needsPresent_ = true;
};

}  // namespace ysmar::platform::sdl
