#pragma once

#include "shell/ShellFixture.h"
#include "support/Golden.h"
#include "support/OggWriter.h"
#include "ui/Frame.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ysmar::test {

// The small stand-in sheets the toolkit tests draw with (the real ones come from the
// content build): a 1024 by 128 core sheet whose frame picture sits in cell 41 (the
// SKILL_BG cell for the small table sizes set below), a font of 102 numbered glyphs and a
// checkered panel pattern. Rewritten with THALORIC_UPDATE_GOLDEN=1.
void writeUiSheets(const std::filesystem::path& folder);

// A headless game (640 by 448, so one logical pixel is two stage pixels) with the test
// sheets as its assets and the input listeners installed.
class UiTest : public ShellTest {
protected:
    static constexpr const char* kSheets[] = {"core.png",    "font.png",    "ui-bg.png",
                                              "screens.png", "ysmars.png", "thumb.png"};

    void SetUp() override {
        ShellTest::SetUp();
        auto fixtures = sourceDir() / "tests/ui/fixtures";
        const char* update = std::getenv("THALORIC_UPDATE_GOLDEN");
        bool missing = false;
        for (const char* name : kSheets) {
            missing = missing || !std::filesystem::exists(fixtures / name);
        }
        if ((update && std::string(update) == "1") || missing) {
            writeUiSheets(fixtures);
        }
        TempDir sound;
        writeOgg(sound / "click.ogg", 0.05);
        addAsset("sound/click.ogg", readText(sound / "click.ogg"));
        for (const char* name : kSheets) {
            addAsset(std::string("data/") + name, readText(fixtures / name));
        }
        Main::computeCategoryStarts(2, 1, 1, 1, 1, 1, 2);
        store->set("fullscreen", false);
        startMain();
        Main::installInput(*host->stage());
        // Past the frame at which the splash would hand over to the title screen, which
        // would drop every open window.
        Main::ct = 1000;
        frames(24);  // the start-up fade
        audio->clearEvents();
    }

    // Mouse and keys in logical coordinates.
    void press(double x, double y) {
        waitForInput();
        host->mouseDown(2 * x, 2 * y);
    }
    void release(double x, double y) { host->mouseUp(2 * x, 2 * y); }
    void move(double x, double y) { host->mouseMove(2 * x, 2 * y); }
    void click(double x, double y) {
        press(x, y);
        release(x, y);
    }

    // How many times a sound whose name contains `word` has started since the last clear.
    int played(const std::string& word) const {
        int n = 0;
        for (const auto& e : audio->events()) {
            if (e.kind == platform::SilentAudio::Event::Kind::Play &&
                e.path.find(word) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }

    template <class W>
    std::shared_ptr<W> show(std::shared_ptr<W> w) {
        Main::instance->inner->addChild(w);
        return w;
    }

    // The logical screen as drawn: a plain grey ground with the given objects over it.
    platform::BitmapData snapshot() {
        auto inner = Main::instance->inner;
        platform::BitmapData image(320, 224, false, 0xFF000000);
        platform::Sprite ground;
        ground.graphics().beginFill(0x406040, 1);
        ground.graphics().drawRect(0, 0, 320, 224);
        ground.graphics().endFill();
        image.draw(ground);
        for (int i = 0; i < inner->numChildren(); ++i) {
            auto child = inner->getChildAt(i);
            if (dynamic_cast<ui::Window*>(child.get())) {
                platform::Matrix m = child->matrix();
                image.draw(*child, &m);
            }
        }
        return image;
    }
};

}  // namespace ysmar::test
