#include "soak/SoakRun.h"

#include "map/MapPoint.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/FixedFileChooser.h"
#include "platform/HeadlessDriver.h"
#include "platform/KeyboardEvent.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/SilentAudio.h"
#include "platform/StageHost.h"
#include "platform/WebPage.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/MenuSelector.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "soak/StartSaves.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/ClickGuard.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <random>
#include <set>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace ysmar::soak {

namespace {

using platform::DisplayObject;
using platform::KeyboardEvent;

constexpr int W = 640;
constexpr int H = 448;
// One game on one stage; rebuilt when the game asks to quit (the title's "Exit").
struct Game {
    explicit Game(const std::shared_ptr<platform::MemorySettingsStore>& store) {
        Main::resetStatics();
        host = std::make_unique<platform::StageHost>(W, H);
        driver = std::make_unique<platform::HeadlessDriver>(*host, W, H);
        host->stage()->setWindowControl(driver.get());
        driver->open();
        platform::SettingsStore::setOpener([store](const std::string&) { return store; });
        Main::main(host->stage());
        host->setLogicalView(Main::instance->getInner(), Main::WIDTH, Main::HEIGHT);
    }
    ~Game() {
        host->stage()->removeChildren();
        Main::resetStatics();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    std::unique_ptr<platform::StageHost> host;
    std::unique_ptr<platform::HeadlessDriver> driver;
};

// Seeded random input, a few events a frame at most.
class Player {
public:
    explicit Player(std::uint64_t seed) : rng_(seed) {}

    // The things a player would press: buttons, the entries of choice lists and the quick
    // menu's entries, where they are visible.
    static void collectTargets(const std::shared_ptr<DisplayObject>& node,
                               std::vector<std::shared_ptr<DisplayObject>>& out) {
        if (!node || !node->visible()) {
            return;
        }
        auto parent = node->parent();
        if (dynamic_cast<ui::Button*>(node.get()) || dynamic_cast<MenuSelector*>(node.get()) ||
            (parent && dynamic_cast<ui::ChoiceDialog*>(parent.get()) &&
             dynamic_cast<ui::Text*>(node.get()))) {
            out.push_back(node);
        }
        if (auto* sprite = dynamic_cast<platform::Sprite*>(node.get())) {
            for (int i = 0; i < sprite->numChildren(); ++i) {
                collectTargets(sprite->getChildAt(i), out);
            }
        }
    }

    void act(platform::StageHost& host) {
        // What just opened or closed is mostly looked at before the next click; now and then
        // the click comes at once, as a double click's second does, and the game holds it back.
        auto guard = Main::clickGuard();
        if (dragLeft_ == 0 && guard && guard->holding() && pick(4) != 0) {
            return;
        }
        if (dragLeft_ == 0 && pick(100) < 25 && Main::instance) {
            std::vector<std::shared_ptr<DisplayObject>> targets;
            collectTargets(Main::instance->getInner(), targets);
            // While a window is open only its own parts can be pressed.
            if (!Main::menus.empty()) {
                auto top = Main::menus.back();
                std::erase_if(targets, [&](const auto& t) { return Main::getWindow(t.get()) != top; });
            }
            if (!targets.empty()) {
                auto p =
                    targets[static_cast<std::size_t>(pick(static_cast<int>(targets.size())))]->localToGlobal(
                        {8, 6});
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
            static const int keys[] = {KeyboardEvent::LEFT,
                                       KeyboardEvent::RIGHT,
                                       KeyboardEvent::UP,
                                       KeyboardEvent::DOWN,
                                       KeyboardEvent::ENTER,
                                       KeyboardEvent::BACKSPACE,
                                       KeyboardEvent::DELETE,
                                       0,
                                       0};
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

// The demangled name of an object's class, worked out once a class.
const std::string& className(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::string> names;
    auto [at, added] = names.try_emplace(std::type_index(type));
    if (added) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        at->second = status == 0 && demangled ? demangled : type.name();
        std::free(demangled);
    }
    return at->second;
}

// The characters a text shows, blanks left out.
std::string glyphs(const ui::Text& text) {
    std::string out;
    const auto& data = text.tileData();
    for (std::size_t i = 2; i < data.size(); i += 3) {
        out += static_cast<char>(static_cast<int>(data[i]) + 33);
    }
    return out;
}

// Whether the in-game menu (the list whose last entry ends the game or leaves the area) is
// on the window stack.
bool inGameMenuOpen() {
    for (const auto& window : Main::menus) {
        auto* dialog = dynamic_cast<ui::ChoiceDialog*>(window.get());
        if (!dialog) {
            continue;
        }
        for (int i = 0; i < dialog->numChildren(); ++i) {
            if (auto* text = dynamic_cast<ui::Text*>(dialog->getChildAt(i).get())) {
                const auto shown = glyphs(*text);
                if (shown == "EndGame" || shown == "LeaveArea") {
                    return true;
                }
            }
        }
    }
    return false;
}

// Where a trapped player could get out: the map, the title, or the in-game menu open.
bool atWayOut() {
    if (!Main::instance) {
        return false;
    }
    auto view = Main::instance->getView();
    return Main::isMap() || dynamic_cast<MainMenu*>(view.get()) != nullptr || inGameMenuOpen();
}

// The current view and the window stack, as the reach table keys them.
std::vector<std::string> onScreen() {
    std::vector<std::string> out;
    if (!Main::instance) {
        return out;
    }
    if (auto view = Main::instance->getView()) {
        out.push_back("view " + className(typeid(*view)));
    }
    // An area view shows which place it is: regions and quests by their class.
    if (auto area = Main::getArea(); area && area->area) {
        out.push_back("area " + className(typeid(*area->area)));
    }
    for (const auto& window : Main::menus) {
        if (window) {
            out.push_back("window " + className(typeid(*window)));
        }
    }
    return out;
}

std::string describeScreen() {
    std::string out;
    for (const auto& entry : onScreen()) {
        out += (out.empty() ? "" : ", ") + entry;
    }
    return out.empty() ? "nothing" : out;
}

std::uint64_t hashFrame(const platform::FrameImage& image) {
    std::uint64_t h = 1469598103934665603ull;
    const std::size_t n = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    for (std::size_t i = 0; i < n; ++i) {
        h = (h ^ image.pixels[i]) * 1099511628211ull;
    }
    return h;
}

// Notices a trapped player: a long run of frames that show nothing the watch has not seen
// since the last way out, while no way out shows.
class TrapWatch {
public:
    TrapWatch(long stuckFrames, long sampleEvery) : stuckFrames_(stuckFrames), sampleEvery_(sampleEvery) {}

    void restart(long frame) {
        lastProgress_ = frame;
        seen_.clear();
    }

    // True once the player has been trapped for stuckFrames.
    bool frame(long f, platform::StageHost& host) {
        if (atWayOut()) {
            restart(f);
            return false;
        }
        if (f % sampleEvery_ == 0) {
            // A picture seen before is no progress: a trap that animates in a loop is still a trap.
            if (seen_.insert(hashFrame(host.render())).second) {
                lastProgress_ = f;
            }
            if (seen_.size() > 4096) {
                seen_.clear();
            }
        }
        return f - lastProgress_ >= stuckFrames_;
    }

private:
    long stuckFrames_;
    long sampleEvery_;
    long lastProgress_ = 0;
    std::unordered_set<std::uint64_t> seen_;
};

// Steps a fresh game without input until its title shows and loads the run's start save
// into it. False when the title never comes or the save does not load.
bool startFromSave(Game& game, const SoakOptions& o, std::vector<std::string>& failures) {
    for (int f = 0; f < 1000 && !dynamic_cast<MainMenu*>(Main::instance->getView().get()); ++f) {
        game.host->advanceFrame();
    }
    if (!dynamic_cast<MainMenu*>(Main::instance->getView().get())) {
        failures.push_back("the title never showed");
        return false;
    }
    // Every start, a restart too, writes the slot afresh: random play may have saved over it.
    const auto slot = Main::getDataDir() / kStartSlot;
    if (!o.startSave.empty()) {
        if (!writeStartSave(o.startSave, kStartSlot)) {
            failures.push_back("cannot build the start save '" + o.startSave + "'");
            return false;
        }
    } else if (!o.saveFile.empty()) {
        std::error_code error;
        std::filesystem::create_directories(slot.parent_path(), error);
        std::filesystem::copy_file(o.saveFile, slot, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error) {
            failures.push_back("cannot copy the save " + o.saveFile.string() + ": " + error.message());
            return false;
        }
    }
    if (!Main::loadGame(kStartSlot)) {
        failures.push_back("the start save does not load");
        return false;
    }
    // A start save inside a place: its point's "Travel", as the information window calls it.
    if (const StartSave* save = findStartSave(o.startSave); save && save->enter >= 0) {
        const auto& points = map::MapPoint::list;
        if (static_cast<std::size_t>(save->enter) >= points.size() ||
            !points[static_cast<std::size_t>(save->enter)]->isVisible()) {
            failures.push_back("the start save's point " + std::to_string(save->enter) +
                               " is not on the map");
            return false;
        }
        points[static_cast<std::size_t>(save->enter)]->enter();
    }
    return true;
}

// The arrow key that takes one step along `step`; 0 for none.
int arrowKey(const BesideStep& step) {
    return step.dx > 0   ? KeyboardEvent::RIGHT
           : step.dx < 0 ? KeyboardEvent::LEFT
           : step.dy > 0 ? KeyboardEvent::DOWN
           : step.dy < 0 ? KeyboardEvent::UP
                         : 0;
}

}  // namespace

bool keepsGrowing(const std::vector<long>& samples, long margin) {
    if (samples.size() < 6) {
        return false;
    }
    const std::size_t third = samples.size() / 3;
    const long firstMax = *std::max_element(samples.begin(), samples.begin() + static_cast<long>(third));
    const long lastMin = *std::min_element(samples.end() - static_cast<long>(third), samples.end());
    return lastMin > firstMax + margin;
}

std::string formatReach(const std::map<std::string, Reach>& reached) {
    std::string out = "soak: reached (frames on screen, times it came):\n";
    for (const auto& [name, reach] : reached) {
        char line[512];
        std::snprintf(line, sizeof line, "  %-60s %8ld %6ld\n", name.c_str(), reach.frames, reach.arrivals);
        out += line;
    }
    return out;
}

SoakResult runSoak(const SoakOptions& o) {
    SoakResult result;
    // Saves go to a folder of the run's own, never the player's.
    static int runs = 0;
    auto home = std::filesystem::temp_directory_path() /
                ("thaloric-soak-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* oldHome = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    platform::Assets::setRoot(o.content);
    // The title's web page entry is chosen often: no browser for each.
    platform::WebPage::setLauncher([](const std::string&) { return true; });
    platform::Random::seed(o.seed);
    platform::Audio::install(std::make_shared<platform::SilentAudio>());
    auto store = std::make_shared<platform::MemorySettingsStore>();
    store->set("fullscreen", false);
    // The online service at an address of this machine where nothing answers: its screens are
    // reached and every request fails, without any traffic leaving the machine.
    store->set("tldb_url", "http://127.0.0.1:9/Thaloric/tldb/");
    // The options window's export and import: no desktop dialog, one file in the run's home.
    platform::FileChooser::setInstance(
        std::make_shared<platform::FixedFileChooser>((home / "exported").string()));

    const bool fromSave = !o.saveFile.empty() || !o.startSave.empty();
    Player player(o.seed);
    TrapWatch trap(o.stuckFrames, std::max(1L, o.sampleEvery));
    int quits = 0;
    // Memory is sampled after a warm-up (every screen's pictures and sounds loaded once).
    const long warmup = std::min<long>(2000, o.frames / 5);
    const long every = 500;
    std::vector<long> samples;
    std::set<std::string> before;
    {
        std::unique_ptr<Game> game;
        try {
            // The start's map points are entered in turn once the loaded game shows its map.
            std::size_t toEnter = o.enterPoints.size();
            // With --beside, the run's first input inside: the arrow key of the step into the
            // object, pressed while the area shows with no window open, until something else
            // takes the screen.
            int stepKey = 0;
            int stepTaps = 0;
            int stepFrames = 0;
            auto begin = [&](long frame) {
                game.reset();
                game = std::make_unique<Game>(store);
                trap.restart(frame);
                toEnter = fromSave ? 0 : o.enterPoints.size();
                stepKey = 0;
                return !fromSave || startFromSave(*game, o, result.failures);
            };
            bool running = begin(0);
            if (running && !o.writeSave.empty()) {
                std::error_code error;
                std::filesystem::copy_file(Main::getDataDir() / kStartSlot, o.writeSave,
                                           std::filesystem::copy_options::overwrite_existing, error);
                if (error) {
                    result.failures.push_back("cannot write " + o.writeSave.string() + ": " +
                                              error.message());
                }
                running = false;
            }
            for (long f = 0; running && f < o.frames; ++f) {
                if (o.beforeFrame) {
                    o.beforeFrame(f);
                }
                if (toEnter < o.enterPoints.size() && Main::isMap() && Main::menus.empty()) {
                    const int index = o.enterPoints[toEnter];
                    const auto& points = map::MapPoint::list;
                    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
                        result.failures.push_back("no map point " + std::to_string(index));
                        break;
                    }
                    if (toEnter == 0 || points[static_cast<std::size_t>(index)]->isVisible()) {
                        BesideStep step;
                        if (toEnter == 0 && o.besideMisc >= 0 &&
                            !startBesideMisc(index, o.besideMisc, 0, &step)) {
                            result.failures.push_back("point " + std::to_string(index) +
                                                      " has no misc object " + std::to_string(o.besideMisc) +
                                                      " to start beside");
                            break;
                        }
                        stepKey = arrowKey(step);
                        stepTaps = 0;
                        stepFrames = 0;
                        ++toEnter;
                        points[static_cast<std::size_t>(index)]->enter();
                    }
                }
                const bool inArea = stepKey != 0 && dynamic_cast<world::AreaRenderer*>(
                                                        Main::instance->getView().get()) != nullptr;
                if (stepKey != 0 && ((!inArea && stepTaps > 0) || stepTaps >= 10)) {
                    stepKey = 0;
                }
                if (stepKey != 0 && inArea && Main::menus.empty()) {
                    // Once the way in has settled, a press every few frames.
                    if (++stepFrames >= 30 && stepFrames % 5 == 0) {
                        game->host->keyDown(stepKey, 0);
                        game->host->keyUp(stepKey, 0);
                        ++stepTaps;
                    }
                } else {
                    // (A window in the way, such as the place's first words, is met by the
                    // random input.)
                    player.act(*game->host);
                }
                game->host->advanceFrame();
                if (Main::player) {
                    ++result.inGameFrames;
                }
                auto now = onScreen();
                std::set<std::string> present(now.begin(), now.end());
                for (const auto& name : present) {
                    auto& reach = result.reached[name];
                    ++reach.frames;
                    if (!before.count(name)) {
                        ++reach.arrivals;
                    }
                }
                before = std::move(present);
                if (std::getenv("SOAK_DEBUG")) {
                    static std::string last;
                    auto shown = describeScreen();
                    if (shown != last) {
                        std::fprintf(stderr, "%ld %s\n", f, shown.c_str());
                        last = shown;
                    }
                }
                if (trap.frame(f, *game->host)) {
                    result.stuckAt = f;
                    result.failures.push_back("a trapped player at frame " + std::to_string(f) + ": " +
                                              std::to_string(o.stuckFrames) +
                                              " frames of input showed nothing new, and neither the in-game "
                                              "menu, the map nor the title came (on screen: " +
                                              describeScreen() + ")");
                    break;
                }
                // "Exit" is chosen often; the game starts again after every tenth, and
                // otherwise plays on, so that deeper screens are reached too.
                if (game->driver->quitRequested()) {
                    if (++quits % 10 == 0) {
                        running = begin(f);
                        ++result.restarts;
                    } else {
                        game->driver->clearQuit();
                    }
                }
                if (f + 1 == warmup) {
                    result.heapStartKiB = static_cast<long>(heapInUse() / 1024);
                }
                if (f + 1 >= warmup && (f + 1 - warmup) % every == 0) {
                    samples.push_back(static_cast<long>(heapInUse() / 1024));
                }
            }
        } catch (const std::exception& e) {
            result.failures.push_back(std::string("an exception escaped: ") + e.what());
        } catch (...) {
            result.failures.push_back("an exception escaped");
        }
    }
    result.heapEndKiB = static_cast<long>(heapInUse() / 1024);
    platform::SettingsStore::setOpener({});
    platform::FileChooser::setInstance(nullptr);
    platform::WebPage::setLauncher({});
    platform::Audio::install(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (oldHome) {
        setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }

    if (keepsGrowing(samples, 64 * 1024)) {
        result.failures.push_back("the memory the game holds keeps growing (" +
                                  std::to_string(samples.front()) + " KiB after the warm-up, " +
                                  std::to_string(samples.back()) + " KiB at the end)");
    }
    for (const auto& name : o.expect) {
        if (!result.reached.count("view " + name) && !result.reached.count("window " + name) &&
            !result.reached.count("area " + name)) {
            result.failures.push_back("never reached " + name);
        }
    }
    result.passed = result.failures.empty();
    return result;
}

}  // namespace ysmar::soak
