/*
 * Owns the game window and its renderer and drives the frame loop. run polls SDL events, advances
 * the game by as many fixed steps as the clock says are due, then presents the frame the game
 * renders, scaled into the placement the game asks for. take may hold back a left-button release
 * until a frame has seen the press; handle tracks mouse capture and position before handing the
 * event to deliverInput. Full screen is switched on request and, on X11, checked after a grace
 * period against the size the window really got.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/FixedStepClock.h"
#include "platform/Trace.h"
#include "platform/sdl/SdlInput.h"

#include <SDL_syswm.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace ysmar::platform::sdl {

namespace {

// Rounds halves upward: 2.5 gives 3, -2.5 gives -2.
int roundEdge(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

FixedStepClock::Time steadyNow() {
    return std::chrono::duration_cast<FixedStepClock::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// How long a window manager may take to carry out a full-screen request (frames).
constexpr int kFullScreenGrace = 24;

// The size the window really has on its X server, or nothing on other video systems. Xlib is
// looked up in the library SDL itself has loaded, so the game does not link against it.
std::optional<std::pair<int, int>> actualX11Size(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    // Static: the library and the function are looked up once per process and kept.
    static void* xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) {
        return std::nullopt;
    }
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    static auto getAttributes =
        reinterpret_cast<GetAttributes>(SDL_LoadFunction(xlib, "XGetWindowAttributes"));
    XWindowAttributes attributes;
    if (getAttributes == nullptr ||
        getAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return std::nullopt;
    }
    return std::make_pair(attributes.width, attributes.height);
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace

SDL_Rect placementRect(const Placement& placement, double pixelsPerWindowPixelX,
                       double pixelsPerWindowPixelY) {
    // Each edge is rounded on its own, so placements that touch still touch after scaling.
    // Example: x 1, width 3 at ratio 1.5 gives left roundEdge(1.5) = 2 and right roundEdge(6) = 6,
    // a width of 4; an edge pair that rounds backwards gives a size of 0.
    const int left = roundEdge(placement.x * pixelsPerWindowPixelX);
    const int top = roundEdge(placement.y * pixelsPerWindowPixelY);
    const int right = roundEdge((placement.x + placement.width) * pixelsPerWindowPixelX);
    const int bottom = roundEdge((placement.y + placement.height) * pixelsPerWindowPixelY);
    return SDL_Rect{left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
}

std::unique_ptr<SdlWindow> SdlWindow::open(HostApp& app) {
    // Pixel art: the scaled image must stay sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Hints take effect only for renderers created after them, so they come before
    // SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");

    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        trace(std::string("Thaloric: cannot open the game window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        // Some drivers cannot synchronise with the display; the frame clock keeps the pace anyway.
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer == nullptr) {
        trace(std::string("Thaloric: cannot draw into the game window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // From here the SdlWindow owns both window and renderer and destroys them.
    std::unique_ptr<SdlWindow> result(new SdlWindow(app, window, renderer));
    // Black from the first moment, before the game has drawn anything.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    // Text input must be started for SDL to send the text events that carry typed characters.
    SDL_StartTextInput();
    return result;
}

SdlWindow::SdlWindow(HostApp& app, SDL_Window* window, SDL_Renderer* renderer)
    : app_(app), window_(window), renderer_(renderer) {}

SdlWindow::~SdlWindow() {
    if (leftHeld_) {
        // A capture still held when the window goes is given back here.
        SDL_CaptureMouse(SDL_FALSE);
    }
    SDL_StopTextInput();
    // The texture belongs to the renderer and must go first.
    texture_.reset();
    renderer_.reset();
    window_.reset();
}

void SdlWindow::notifySize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    // Repeated size events for the same size reach the game only once.
    if (width == lastWidth_ && height == lastHeight_) {
        return;
    }
    lastWidth_ = width;
    lastHeight_ = height;
    app_.resize(width, height);
}

void SdlWindow::run() {
    FixedStepClock clock;
    running_ = true;
    while (running_) {
        SDL_Event event;
        // A held release is handed over only once a frame has run since its press, so a click
        // shorter than one frame still gives the game at least one frame with the button down.
        if (heldRelease_ && !pressUnseen_) {
            const SDL_Event release = *heldRelease_;
            heldRelease_.reset();
            handle(release);
        }
        // Later events wait behind a held release, so that the game gets them in order.
        while (running_ && !heldRelease_ && SDL_PollEvent(&event) != 0) {
            take(event);
        }
        if (!running_) {
            break;
        }
        const int frames = clock.framesDue(steadyNow());
        for (int i = 0; i < frames && running_; ++i) {
            app_.advanceFrame();
            // The press has now been seen by a frame, which lets a held release go on the next
            // pass.
            pressUnseen_ = false;
            // A countdown in frames: setFullScreen sets it to 24, and the check runs after the
            // 24th frame.
            if (fullScreenCheck_ > 0 && --fullScreenCheck_ == 0) {
                checkFullScreen();
            }
        }
        if (frames > 0) {
            if (running_) {
                present();
            }
            // Back to polling at once, without sleeping, since frames have just been run.
            continue;
        }
        // Nothing due: sleep until the next frame, waking early for input.
        const auto wait = clock.timeUntilNextFrame(steadyNow());
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        // While a release is held no event is read, so the loop only sleeps until the next frame,
        // which lets the release go.
        if (!heldRelease_ && SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0) {
            take(event);
        } else if (heldRelease_) {
            SDL_Delay(static_cast<Uint32>(ms));
        }
    }
}

void SdlWindow::take(const SDL_Event& event) {
    const bool left = (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
                      event.button.button == SDL_BUTTON_LEFT;
    // A release before any frame has run since the press is kept aside and later events queue
    // behind it.
    if (left && event.type == SDL_MOUSEBUTTONUP && pressUnseen_) {
        heldRelease_ = event;
        return;
    }
    if (left && event.type == SDL_MOUSEBUTTONDOWN) {
        pressUnseen_ = true;
    }
    handle(event);
}

void SdlWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                // Hold on to the mouse so its release reaches us even outside the window.
                SDL_CaptureMouse(SDL_TRUE);
                leftHeld_ = true;
                releasedEarly_ = false;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                SDL_CaptureMouse(SDL_FALSE);
                leftHeld_ = false;
                if (releasedEarly_) {
                    // The game was already told when the window lost the focus.
                    releasedEarly_ = false;
                    return;
                }
            }
            break;
        case SDL_MOUSEMOTION:
            mouseX_ = event.motion.x;
            mouseY_ = event.motion.y;
            break;
        default:
            break;
    }
    // Button events carry a position too; keeping it lets releaseMouse report the last known spot.
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
        mouseX_ = event.button.x;
        mouseY_ = event.button.y;
    }
    deliverInput(event, app_);
}

void SdlWindow::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            notifySize();
            needsPresent_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            needsPresent_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Switching away with the button held takes the mouse from us; the game must
            // still see the press end, or a drag would stay stuck.
            releaseMouse();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            running_ = false;
            break;
        default:
            break;
    }
}

void SdlWindow::releaseMouse() {
    if (!leftHeld_) {
        return;
    }
    leftHeld_ = false;
    // The flag makes handle swallow the real release when it arrives, so the game gets one mouseUp
    // per press.
    releasedEarly_ = true;
    SDL_CaptureMouse(SDL_FALSE);
    app_.mouseUp(mouseX_, mouseY_);
}

void SdlWindow::present() {
    SDL_Renderer* renderer = renderer_.get();
    // The game renders on every present, even when the picture is then not drawn.
    const FrameImage image = app_.render();
    // A still picture costs nothing: the window keeps showing it until it changes, or until
    // the window needs drawing again (uncovered, resized).
    if (image.unchanged && !needsPresent_ && texture_) {
        return;
    }
    needsPresent_ = false;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (image.pixels != nullptr && image.width > 0 && image.height > 0) {
        // The texture is recreated only when the frame size changes; on failure the stored size
        // becomes 0, so the next present tries again.
        if (!texture_ || textureWidth_ != image.width || textureHeight_ != image.height) {
            texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             image.width, image.height));
            if (!texture_) {
                trace(std::string("Thaloric: cannot create the frame texture: ") + SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
            }
            textureWidth_ = texture_ ? image.width : 0;
            textureHeight_ = texture_ ? image.height : 0;
        }
        if (texture_) {
            SDL_UpdateTexture(texture_.get(), nullptr, image.pixels,
                              image.width * static_cast<int>(sizeof(std::uint32_t)));
            int windowWidth = 0;
            int windowHeight = 0;
            int outputWidth = 0;
            int outputHeight = 0;
            SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
            SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
            // Output pixels per window pixel, since placement is in window pixels: a 640-wide
            // window drawn at 1280 output pixels gives 2.0.
            const double ratioX = windowWidth > 0 ? static_cast<double>(outputWidth) / windowWidth : 1.0;
            const double ratioY = windowHeight > 0 ? static_cast<double>(outputHeight) / windowHeight : 1.0;
            const SDL_Rect target = placementRect(app_.placement(), ratioX, ratioY);
            if (target.w > 0 && target.h > 0) {
                SDL_RenderCopy(renderer, texture_.get(), nullptr, &target);
            }
        }
    }
    SDL_RenderPresent(renderer);
}

void SdlWindow::setFullScreen(bool on) {
    // Desktop full screen keeps the desktop's display mode and sizes the window to it.
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        trace(std::string("Thaloric: cannot switch full screen ") + (on ? "on: " : "off: ") + SDL_GetError());
        return;
    }
    // Some systems report the new size at once, others later through a window event.
    notifySize();
    // Switching off cancels any check still pending.
    fullScreenCheck_ = on ? kFullScreenGrace : 0;
}

// When the X server reports a size other than the one SDL believes, the window leaves full screen
// and takes the real size; on other video systems no size is known and nothing changes.
void SdlWindow::checkFullScreen() {
    if (!isFullScreen()) {
        return;
    }
    auto actual = actualX11Size(window_.get());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (!actual || (actual->first == width && actual->second == height)) {
        return;
    }
    trace("Thaloric: the desktop did not make the window full screen (" + std::to_string(actual->first) +
          "x" + std::to_string(actual->second) + " instead of " + std::to_string(width) + "x" +
          std::to_string(height) + "); staying in a window");
    SDL_SetWindowFullscreen(window_.get(), 0);
    SDL_SetWindowSize(window_.get(), actual->first, actual->second);
    notifySize();
}

bool SdlWindow::isFullScreen() const {
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

double SdlWindow::doubleClickSeconds() const {
    return sdl::doubleClickSeconds(SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME));
}

double SdlWindow::doubleClickDistance() const {
    return sdl::doubleClickDistance(SDL_GetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS));
}

void SdlWindow::quit() {
    // The loop checks running_ between events and between frames, so it stops after the current
    // step.
    running_ = false;
}

}  // namespace ysmar::platform::sdl
