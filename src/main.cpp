#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/HeadlessDriver.h"
#include "platform/StageHost.h"
#include "platform/Trace.h"
#include "platform/sdl/RunWindowed.h"
#include "platform/sdl/SdlAudio.h"
#include "shell/Main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
    bool headless = false;
    int frames = 1;
    int width = 640;
    int height = 448;
    std::string screenshot;
};

const char* kUsage = "usage: thaloric [--headless [--frames N] [--size WxH] [--screenshot FILE.png]]\n";

bool parsePositive(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || v <= 0 || v > 1000000) {
        return false;
    }
    out = static_cast<int>(v);
    return *end == '\0';
}

bool parseSize(const char* text, int& w, int& h) {
    const char* x = std::strchr(text, 'x');
    if (!x) {
        return false;
    }
    std::string first(text, x);
    return parsePositive(first.c_str(), w) && parsePositive(x + 1, h) && w <= 16384 && h <= 16384;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames" && hasValue) {
            if (!parsePositive(argv[++i], o.frames)) {
                return false;
            }
        } else if (arg == "--size" && hasValue) {
            if (!parseSize(argv[++i], o.width, o.height)) {
                return false;
            }
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Puts the game on the stage and shows its logical screen through the host.
void startGame(ysmar::platform::StageHost& host) {
    // However many pointer moves the window reports, one hit test a frame.
    host.setCoalesceMoves(true);
    ysmar::Main::main(host.stage());
    host.setLogicalView(ysmar::Main::instance->getInner(), ysmar::Main::WIDTH, ysmar::Main::HEIGHT);
}

// Takes the game down while the stage and the sound device still exist (the game's
// statics would otherwise outlive them).
void stopGame(ysmar::platform::StageHost& host) {
    host.stage()->removeChildren();
    ysmar::Main::resetStatics();
    ysmar::platform::Audio::install(nullptr);
}

int runHeadless(const Options& o) {
    using namespace ysmar::platform;
    Files::setWorkingDirectory(Files::programDirectory());
    Audio::install(sdl::startAudio(true));
    StageHost host(o.width, o.height);
    HeadlessDriver driver(host, o.width, o.height);
    host.stage()->setWindowControl(&driver);
    driver.open();
    startGame(host);
    driver.step(o.frames);
    bool ok = o.screenshot.empty() || driver.screenshot(o.screenshot);
    const int status = ysmar::Main::exit_status;
    stopGame(host);
    return ok ? status : 1;
}

int runWindowed() {
    using namespace ysmar::platform;
    StageHost host(640, 448);
    // A large window shows the logical screen drawn at its own whole-number scale.
    host.setDetailScaling(true);
    int result = sdl::runWindowed(host, [&](WindowControl& window) {
        host.stage()->setWindowControl(&window);
        Audio::install(sdl::startAudio(false));
        startGame(host);
    });
    // A start-up that failed (the player has read why) fails the program too.
    const int status = result != 0 ? result : ysmar::Main::exit_status;
    stopGame(host);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options.headless) {
        return runHeadless(options);
    }
    if (argc > 1) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return runWindowed();
}
