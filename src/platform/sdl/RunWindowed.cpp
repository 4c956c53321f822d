#include "platform/sdl/RunWindowed.h"

#include "platform/Files.h"
#include "platform/Trace.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <string>

namespace ysmar::platform::sdl {

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Starts SDL's video and event parts for the life of the window; other parts (sound)
// are left to whoever uses them.
class VideoSubsystem {
public:
    VideoSubsystem() : started_(SDL_InitSubSystem(kSubsystems) == 0) {}
    ~VideoSubsystem() {
        if (started_) {
            SDL_QuitSubSystem(kSubsystems);
        }
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool started() const { return started_; }

private:
    bool started_;
};

// The game reads its data by paths relative to the program, wherever it was started from.
void enterProgramFolder() {
    try {
        Files::setWorkingDirectory(Files::programDirectory());
    } catch (const FileError& error) {
        trace(std::string("Thaloric: ") + error.what());
    }
}

// Without a display SDL falls back to a driver that draws nowhere; a game nobody can see
// would run until killed. Such a driver counts only when asked for by SDL_VIDEODRIVER.
bool drawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return true;
    }
    const std::string name(driver);
    return (name == "offscreen" || name == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

}  // namespace

int runWindowed(HostApp& app, const std::function<void(WindowControl&)>& onOpen) {
    VideoSubsystem video;
    if (!video.started()) {
        trace(std::string("Thaloric: cannot open the game window (no display?): ") + SDL_GetError());
        return 1;
    }
    if (drawsNowhere()) {
        trace("Thaloric: cannot open the game window: no display available");
        return 1;
    }
    std::unique_ptr<SdlWindow> window = SdlWindow::open(app);
    if (!window) {
        return 1;
    }
    enterProgramFolder();
    window->notifySize();
    if (onOpen) {
        onOpen(*window);
    }
    window->run();
    return 0;
}

}  // namespace ysmar::platform::sdl
