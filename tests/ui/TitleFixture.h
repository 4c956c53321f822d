#pragma once

// The game from its splash, with the test sheets and the built data tables as assets: the
// title, its menus and a new game as a player starts one.

#include "cutscenes/Scene1.h"
#include "shell/MainMenu.h"
#include "shell/Screens.h"
#include "support/ScopedEnv.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/UiFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ysmar::test {

// The game from its splash: the test sheets and the built data tables as assets.
class TitleTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Start again from the splash, now with the data tables.
        if (auto p = Main::instance->parent()) {
            p->removeChild(Main::instance);
        }
        Main::resetStatics();
        const char* content = std::getenv("THALORIC_CONTENT_DIR");
        haveTables = content && std::filesystem::exists(std::filesystem::path(content) / "data/skills");
        if (haveTables) {
            for (const char* name : {"skills", "spells", "followers", "equipment", "items", "books", "tiles"}) {
                auto path = std::filesystem::path(content) / "data" / name;
                if (std::filesystem::exists(path)) {
                    addAsset(std::string("data/") + name, readText(path));
                }
            }
        }
        // The game-over music, long enough that its end does not leave the screen early.
        TempDir sound;
        writeOgg(sound / "GameOver.ogg", 10.0);
        addAsset("sound/GameOver.ogg", readText(sound / "GameOver.ogg"));
        store->set("fullscreen", false);
        startMain();
    }
    void TearDown() override {
        Screens::reset();
        UiTest::TearDown();
    }

    // Steps frames until the title menu is up.
    std::shared_ptr<MainMenu> toTitle() {
        for (int i = 0; i < 200; ++i) {
            host->advanceFrame();
            if (auto m = std::dynamic_pointer_cast<MainMenu>(Main::instance->getView()); m && m->menu()) {
                frames(8);  // the menu slides up
                return m;
            }
        }
        return nullptr;
    }
    // A click on entry i of a choice dialog (its label, in the dialog's coordinates).
    void choose(const ui::ChoiceDialog& d, int i) {
        int first = d.closeButton() ? 1 : 0;
        auto label = d.getChildAt(first + 2 * i);
        auto p = label->localToGlobal({5, 3});
        waitForInput();
        host->mouseDown(p.x, p.y);
        host->mouseUp(p.x, p.y);
    }
    template <class W>
    std::shared_ptr<W> waitFor(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (!Main::menus.empty()) {
                if (auto w = std::dynamic_pointer_cast<W>(Main::menus.back()); w && w->parent()) {
                    frames(4);
                    return w;
                }
            }
            host->advanceFrame();
        }
        return nullptr;
    }
    void clickAt(const ui::Window& w, double x, double y) { click(w.x() + x, w.y() + y); }
    // A click on an object at (dx, dy) of its own, held over a frame as a player's is.
    void clickOn(const platform::DisplayObject& object, double dx, double dy) {
        const auto p = object.localToGlobal(platform::Point(dx, dy));
        waitForInput();
        host->mouseDown(p.x, p.y);
        frames(1);
        host->mouseUp(p.x, p.y);
        frames(1);
    }
    // Steps frames until the opening scene is the view and on the stage.
    std::shared_ptr<cutscenes::Scene1> waitForScene(int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            host->advanceFrame();
            auto scene = std::dynamic_pointer_cast<cutscenes::Scene1>(Main::instance->getView());
            if (scene && scene->stage()) {
                return scene;
            }
        }
        return nullptr;
    }
    static std::shared_ptr<ui::DialogBox> topBox() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
    }
    // The name on a talking box's plate (without blanks); empty for a narrator box.
    static std::string speakerOf(const ui::DialogBox& box) {
        for (int i = box.numLines(); i < box.numChildren(); ++i) {
            auto t = std::dynamic_pointer_cast<ui::Text>(box.getChildAt(i));
            if (t && t != box.arrow()) {
                std::string s;
                for (std::size_t k = 0; k < t->tileData().size() / 3; ++k) {
                    s.push_back(static_cast<char>(t->charAt(static_cast<int>(k))));
                }
                return s;
            }
        }
        return "";
    }
    // Clicks through dialogue boxes as a player does (held over a frame, released) until
    // none is on top; the speaker of every page shown, in order.
    std::vector<std::string> playBoxes(int limit = 60) {
        std::vector<std::string> speakers;
        std::shared_ptr<ui::DialogBox> last;
        std::string lastText;
        for (int i = 0; i < limit; ++i) {
            frames(6);
            auto box = topBox();
            if (!box) {
                break;
            }
            if (box != last || box->text() != lastText) {
                speakers.push_back(speakerOf(*box));
                last = box;
                lastText = box->text();
            }
            press(160, 200);
            frames(1);
            release(160, 200);
            frames(1);
        }
        return speakers;
    }
    bool haveTables = false;
    TempDir data;
    ScopedEnv xdg{"XDG_DATA_HOME", data.path().string()};
};

}  // namespace ysmar::test
