#pragma once

#include <gtest/gtest.h>

#include "model/TestTables.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/HeadlessDriver.h"
#include "platform/MainThread.h"
#include "platform/MemorySettingsStore.h"
#include "platform/SilentAudio.h"
#include "platform/StageHost.h"
#include "shell/Main.h"
#include "ui/ClickGuard.h"
#include "ui/Window.h"
#include "world/Tile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::test {

// A window that refuses to close `refusals` times and counts the close requests (`asked`) and
// the closes (`closed`); a click outside it closes it when outsideCloses.
class CountingWindow : public ui::Window {
public:
    CountingWindow(int w, int h, int align, bool closeButton = false, bool outsideCloses = true,
                   int refusals = 0)
        : Window(w, h, align, true, 1, closeButton), outsideCloses_(outsideCloses), refusals_(refusals) {}
    bool doClose(bool ask) override {
        ++asked;
        if (refusals_ > 0) {
            --refusals_;
            return false;
        }
        return Window::doClose(ask);
    }
    bool onClose() override {
        ++closed;
        return true;
    }
    bool canClose() const override { return outsideCloses_; }
    int asked = 0;
    int closed = 0;

private:
    bool outsideCloses_;
    int refusals_;
};

// A headless game: a stage of the given size, the silent sound backend recording what
// plays, settings in memory, and an asset folder of the test's own.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No tables loaded: the start-up switches to the title only while there are none.
        Main::resetStatics();
        listed.clear();  // a test that sets up again starts with no assets
        platform::Assets::setRoot(assets.path());
        writeManifest();
        audio = std::make_shared<platform::SilentAudio>();
        platform::Audio::install(audio);
        store = std::make_shared<platform::MemorySettingsStore>();
        platform::SettingsStore::setOpener([this](const std::string&) { return store; });
        host = std::make_unique<platform::StageHost>(640, 448);
        window = std::make_unique<platform::HeadlessDriver>(*host, 640, 448);
        host->stage()->setWindowControl(window.get());
    }

    void TearDown() override {
        if (Main::instance) {
            if (auto p = Main::instance->parent()) {
                p->removeChild(Main::instance);
            }
        }
        window.reset();
        host.reset();
        Main::resetStatics();
        platform::SettingsStore::setOpener({});
        platform::Audio::install(nullptr);
        platform::Assets::resetRoot();
    }

    // Whether the sound of that name was started since set-up.
    bool played(const std::string& name) const {
        for (const auto& e : audio->events()) {
            if (e.kind == platform::SilentAudio::Event::Kind::Play &&
                e.path.ends_with("sound/" + name + ".ogg")) {
                return true;
            }
        }
        return false;
    }

    // Lists the given files (and anything written with addAsset) in the manifest.
    void writeManifest() {
        std::ofstream out(assets.path() / "manifest");
        for (const auto& name : listed) {
            out << name << "\n";
        }
        platform::Assets::setRoot(assets.path());
    }

    void addAsset(const std::string& name, const std::string& contents) {
        auto path = assets.path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        listed.push_back(name);
        writeManifest();
    }

    // Skill and spell files of the given sizes (copies of one test record each); the game's
    // own sizes let start-up go on to the title.
    void addGameTables(int skills = skill::Skill::COUNT, int spells = skill::Spell::COUNT) {
        auto copies = [](const auto& record, int count) {
            platform::ByteArray bytes;
            for (int i = 0; i < count; ++i) {
                record.write(bytes);
            }
            return std::string(bytes.bytes().begin(), bytes.bytes().end());
        };
        if (skills >= 0) {
            addAsset("data/skills", copies(testSkills()[0], skills));
        }
        if (spells >= 0) {
            addAsset("data/spells", copies(testSpells()[0], spells));
        }
    }

    // The species, weapon, item, book and tile tables (small ones of their own records);
    // `except` is left out, or cut inside its first record when `damaged`.
    void addModelTables(const std::string& except = "", bool damaged = false) {
        auto add = [&](const std::string& file, platform::ByteArray bytes) {
            if (file == except) {
                if (!damaged) {
                    return;
                }
                bytes.setLength(1);
            }
            addAsset(file, std::string(bytes.bytes().begin(), bytes.bytes().end()));
        };
        auto species = testSpecies();
        for (std::size_t i = 0; i < species.size(); ++i) {
            species[i].id = static_cast<int>(i);
        }
        add("data/followers", writeAll(species));
        add("data/equipment", writeAll(testWeapons()));
        Item item;
        item.name = "Bread";
        item.desc = "A loaf.";
        add("data/items", writeAll(std::vector<Item>{item}));
        Book book;
        book.name = "Tome";
        add("data/books", writeAll(std::vector<Book>{book}));
        world::Tile tile;
        add("data/tiles", writeAll(std::vector<world::Tile>{tile}));
    }

    void startMain() { Main::main(host->stage()); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            host->advanceFrame();
        }
    }

    // Whether the game might hold a press back now: it could make a double click with the click
    // that opened or closed a window, the window on top slides in or waits to be read.
    bool inputHeld() const {
        auto guard = Main::clickGuard();
        return guard && guard->holding();
    }

    // A player looks before clicking: frames pass until the game takes a press (two seconds at
    // most). Tests of quick clicks press the host directly.
    void waitForInput() {
        for (int i = 0; i < 48 && inputHeld(); ++i) {
            frames(1);
        }
    }

    std::vector<platform::SilentAudio::Event> musicEvents() const {
        std::vector<platform::SilentAudio::Event> out;
        for (const auto& e : audio->events()) {
            if (e.music) {
                out.push_back(e);
            }
        }
        return out;
    }

    TempDir assets;
    std::vector<std::string> listed;
    std::shared_ptr<platform::SilentAudio> audio;
    std::shared_ptr<platform::MemorySettingsStore> store;
    std::unique_ptr<platform::StageHost> host;
    std::unique_ptr<platform::HeadlessDriver> window;
};

}  // namespace ysmar::test
