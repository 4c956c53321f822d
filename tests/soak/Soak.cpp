// The soak run: the game headless from its splash for many frames under seeded random
// clicks, drags, key presses and Escapes. It fails (exit status 1) when an exception
// escapes a frame or the resident memory keeps growing; a crash or a sanitizer report
// ends the process on its own.
//
//   thaloric_soak [--frames N] [--seed S] [--content DIR]
//
// DIR is the built game folder (data/, sound/ and the asset list); by default
// $THALORIC_CONTENT_DIR, else the folder above the program. With SOAK_DEBUG set it prints
// each change of the top window and the view.
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/HeadlessDriver.h"
#include "platform/KeyboardEvent.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Random.h"
#include "platform/WebPage.h"
#include "platform/SettingsStore.h"
#include "platform/SilentAudio.h"
#include "platform/StageHost.h"
#include "shell/Main.h"
#include "shell/MenuSelector.h"
#include "skill/Skill.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "skill/Spell.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using ysmar::Main;
using ysmar::platform::KeyboardEvent;

constexpr int W = 640;
constexpr int H = 448;

// Resident memory in KiB (0 when it cannot be read).
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Options {
    long frames = 5000;
    std::uint64_t seed = 1;
    std::filesystem::path content;
};

bool parse(int argc, char** argv, Options& o) {
    if (const char* env = std::getenv("THALORIC_CONTENT_DIR")) {
        o.content = env;
    } else {
        o.content = ysmar::platform::Files::programDirectory().parent_path();
    }
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        std::string value = argv[++i];
        try {
            if (arg == "--frames") {
                o.frames = std::stol(value);
            } else if (arg == "--seed") {
                o.seed = std::stoull(value);
            } else if (arg == "--content") {
                o.content = value;
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return o.frames > 0;
}

// One game on one stage; rebuilt when the game asks to quit (the title's "Exit").
struct Game {
    explicit Game(const std::shared_ptr<ysmar::platform::MemorySettingsStore>& store) {
        Main::resetStatics();
        ysmar::skill::Skill::list.clear();
        ysmar::skill::Spell::list.clear();
        host = std::make_unique<ysmar::platform::StageHost>(W, H);
        driver = std::make_unique<ysmar::platform::HeadlessDriver>(*host, W, H);
        host->stage()->setWindowControl(driver.get());
        driver->open();
        ysmar::platform::SettingsStore::setOpener([store](const std::string&) { return store; });
        Main::main(host->stage());
        host->setLogicalView(Main::instance->getInner(), Main::WIDTH, Main::HEIGHT);
    }
    ~Game() {
        host->stage()->removeChildren();
        Main::resetStatics();
    }
    std::unique_ptr<ysmar::platform::StageHost> host;
    std::unique_ptr<ysmar::platform::HeadlessDriver> driver;
};

// Seeded random input, a few events a frame at most.
class Player {
public:
    explicit Player(std::uint64_t seed) : rng_(seed) {}

    // The things a player would press: buttons, the entries of choice lists and the quick
    // menu's entries, where they are visible.
    static void collectTargets(const std::shared_ptr<ysmar::platform::DisplayObject>& node,
                               std::vector<std::shared_ptr<ysmar::platform::DisplayObject>>& out) {
        if (!node || !node->visible()) {
            return;
        }
        auto parent = node->parent();
        if (dynamic_cast<ysmar::ui::Button*>(node.get()) || dynamic_cast<ysmar::MenuSelector*>(node.get()) ||
            (parent && dynamic_cast<ysmar::ui::ChoiceDialog*>(parent.get()) &&
             dynamic_cast<ysmar::ui::Text*>(node.get()))) {
            out.push_back(node);
        }
        if (auto* sprite = dynamic_cast<ysmar::platform::Sprite*>(node.get())) {
            for (int i = 0; i < sprite->numChildren(); ++i) {
                collectTargets(sprite->getChildAt(i), out);
            }
        }
    }

    void act(ysmar::platform::StageHost& host) {
        if (dragLeft_ == 0 && pick(100) < 25 && Main::instance) {
            std::vector<std::shared_ptr<ysmar::platform::DisplayObject>> targets;
            collectTargets(Main::instance->getInner(), targets);
            // While a window is open only its own parts can be pressed.
            if (!Main::menus.empty()) {
                auto top = Main::menus.back();
                std::erase_if(targets, [&](const auto& t) { return Main::getWindow(t.get()) != top; });
            }
            if (!targets.empty()) {
                auto p = targets[pick(static_cast<int>(targets.size()))]->localToGlobal({8, 6});
                host.mouseMove(p.x, p.y);
                host.mouseDown(p.x, p.y);
                host.mouseUp(p.x, p.y);
                return;
            }
        }
        if (dragLeft_ > 0) {
            dragX_ = clampX(dragX_ + step(40));
            dragY_ = clampY(dragY_ + step(40));
            host.mouseMove(dragX_, dragY_);
            if (--dragLeft_ == 0) {
                host.mouseUp(dragX_, dragY_);
            }
            return;
        }
        int roll = pick(100);
        if (roll < 20) {
            double x = pick(W);
            double y = pick(H);
            host.mouseMove(x, y);
            host.mouseDown(x, y);
            host.mouseUp(x, y);
        } else if (roll < 24) {
            dragX_ = pick(W);
            dragY_ = pick(H);
            host.mouseDown(dragX_, dragY_);
            dragLeft_ = 2 + pick(10);
        } else if (roll < 34) {
            static const int keys[] = {KeyboardEvent::LEFT,      KeyboardEvent::RIGHT, KeyboardEvent::UP,
                                       KeyboardEvent::DOWN,      KeyboardEvent::ENTER, KeyboardEvent::BACKSPACE,
                                       KeyboardEvent::DELETE,    0,                    0};
            int key = keys[pick(9)];
            int ch = key == 0 ? 32 + pick(95) : 0;
            host.keyDown(key, ch);
            host.keyUp(key, 0);
        } else if (roll < 36) {
            host.keyDown(KeyboardEvent::ESCAPE, 0);
            host.keyUp(KeyboardEvent::ESCAPE, 0);
        }
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
    double step(int n) { return pick(2 * n + 1) - n; }
    static double clampX(double x) { return x < 0 ? 0 : x >= W ? W - 1 : x; }
    static double clampY(double y) { return y < 0 ? 0 : y >= H ? H - 1 : y; }

    std::mt19937_64 rng_;
    int dragLeft_ = 0;
    double dragX_ = 0;
    double dragY_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fputs("usage: thaloric_soak [--frames N] [--seed S] [--content DIR]\n", stderr);
        return 2;
    }
    if (!std::filesystem::exists(o.content / "manifest")) {
        std::fprintf(stderr, "soak: no built game in %s (build the content first)\n", o.content.c_str());
        return 2;
    }
    // Saves go to a folder of the run's own, never the player's.
    auto home = std::filesystem::temp_directory_path() / ("thaloric-soak-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    ysmar::platform::Assets::setRoot(o.content);
    // The title's web page entry is chosen often: no browser for each.
    ysmar::platform::WebPage::setLauncher([](const std::string&) { return true; });
    ysmar::platform::Random::seed(o.seed);
    ysmar::platform::Audio::install(std::make_shared<ysmar::platform::SilentAudio>());
    auto store = std::make_shared<ysmar::platform::MemorySettingsStore>();
    store->set("fullscreen", false);

    Player player(o.seed);
    int status = 0;
    int restarts = 0;
    int quits = 0;
    long inGame = 0;
    // Memory is sampled after a warm-up (every screen's pictures and sounds loaded once).
    const long warmup = std::min<long>(2000, o.frames / 5);
    const long every = 500;
    std::vector<long> samples;
    long startKiB = 0;
    {
        auto game = std::make_unique<Game>(store);
        try {
            for (long f = 0; f < o.frames; ++f) {
                player.act(*game->host);
                game->host->advanceFrame();
                if (Main::player) {
                    ++inGame;
                }
                if (std::getenv("SOAK_DEBUG")) {
                    static std::string last;
                    std::string now = Main::menus.empty() || !Main::menus.back() ? "-" : typeid(*Main::menus.back()).name();
                    if (auto v = Main::instance ? Main::instance->getView() : nullptr) {
                        now += std::string(" / ") + typeid(*v).name();
                    }
                    if (now != last) {
                        std::fprintf(stderr, "%ld %s\n", f, now.c_str());
                        last = now;
                    }
                }
                // "Exit" is chosen often; the game starts again after every tenth, and
                // otherwise plays on, so that deeper screens are reached too.
                if (game->driver->quitRequested()) {
                    if (++quits % 10 == 0) {
                        game.reset();
                        game = std::make_unique<Game>(store);
                        ++restarts;
                    } else {
                        game->driver->clearQuit();
                    }
                }
                if (f + 1 == warmup) {
                    startKiB = residentKiB();
                }
                if (f + 1 >= warmup && (f + 1 - warmup) % every == 0) {
                    samples.push_back(residentKiB());
                }
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "soak: an exception escaped: %s\n", e.what());
            status = 1;
        } catch (...) {
            std::fprintf(stderr, "soak: an exception escaped\n");
            status = 1;
        }
    }
    long endKiB = residentKiB();
    ysmar::platform::SettingsStore::setOpener({});
    ysmar::platform::WebPage::setLauncher({});
    ysmar::platform::Audio::install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);

    // Growth that keeps on: the last third of the samples all above the first third's
    // highest by more than 64 MiB.
    if (samples.size() >= 6) {
        std::size_t third = samples.size() / 3;
        long firstMax = 0;
        for (std::size_t i = 0; i < third; ++i) {
            firstMax = std::max(firstMax, samples[i]);
        }
        long lastMin = samples.back();
        for (std::size_t i = samples.size() - third; i < samples.size(); ++i) {
            lastMin = std::min(lastMin, samples[i]);
        }
        if (lastMin > firstMax + 64 * 1024) {
            std::fprintf(stderr, "soak: resident memory keeps growing (%ld KiB, then at least %ld KiB)\n",
                         firstMax, lastMin);
            status = 1;
        }
    }
    std::printf("soak: %ld frames (%ld in a game), seed %llu, %d restarts; resident memory %ld KiB after warm-up, %ld KiB at the end: %s\n",
                o.frames, inGame, static_cast<unsigned long long>(o.seed), restarts, startKiB, endKiB,
                status == 0 ? "passed" : "FAILED");
    return status;
}
