#pragma once

#include "ui/Slider.h"
#include "ui/UiFixture.h"

#include "battle/BattleRenderer.h"
#include "cutscenes/Scene1.h"
#include "world/quest/DiscoLights.h"
#include "map/MapConfrontation.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/BitmapData.h"
#include "platform/KeyboardEvent.h"
#include "screens/YsmarInfo.h"
#include "shell/MainMenu.h"
#include "shell/SaveRecord.h"
#include "skill/Skill.h"
#include "ui/DialogBox.h"
#include "ui/Slider.h"

#include <fstream>
#include <memory>
#include <string>

namespace ysmar::test {

// A headless game with the toolkit's test sheets, a portrait sheet and a picture sheet of
// plain numbered colours, the test species and skills, and the new game's choices set.
class SceneTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ui::YsmarInfo::ysmar_img.reset();
        ui::YsmarInfo::ysmars.reset();
        addPicture("data/ysmars.png", portraitSheet());
        addPicture("data/screens.png", cells(640, 224 * 5, 320, 224));
        addPicture("data/backgrounds.png", cells(640, 160 * 8, 320, 160));
        addPicture("data/disco.png", cells(256, 256, 64, 64));
        loadTestTables();
        dropSheets();
        MainMenu::player_name = "Kael";
        MainMenu::player_gender = 0;
        MainMenu::player_alignment = 1;
    }

    // Pictures the start-up cut before this test's were there.
    static void dropSheets() {
        ui::YsmarInfo::ysmar_img.reset();
        ui::YsmarInfo::ysmars.reset();
        MainMenu::resetStatics();
        BattleRenderer::background_img.reset();
        BattleRenderer::backgrounds.reset();
        world::quest::DiscoLights::disco.reset();
        ui::Slider::THUMB.reset();
    }

    static void loadTestTables() {
        installTables();
        SaveRecord::resetMapHooks();
    }

    // 6 columns by 6 rows of 100-pixel portraits: cell n is a colour of its own with a
    // darker left half, so a mirrored portrait shows.
    static platform::BitmapData portraitSheet() {
        platform::BitmapData b(600, 600, true, 0);
        for (int n = 0; n < 36; ++n) {
            const int x = (n % 6) * 100, y = (n / 6) * 100;
            const std::uint32_t r = 40 + (n * 53) % 200, g = 40 + (n * 97) % 200, bl = 40 + (n * 31) % 200;
            const std::uint32_t light = 0xFF000000 | (r << 16) | (g << 8) | bl;
            const std::uint32_t dark = 0xFF000000 | ((r / 2) << 16) | ((g / 2) << 8) | (bl / 2);
            b.fillRect({double(x + 10), double(y + 10), 40, 90}, dark);
            b.fillRect({double(x + 50), double(y + 10), 40, 90}, light);
        }
        return b;
    }

    // A sheet of cells of one colour each, with a white mark in each cell's corner.
    static platform::BitmapData cells(int w, int h, int cw, int ch) {
        platform::BitmapData b(w, h, false, 0xFF000000);
        int n = 0;
        for (int y = 0; y + ch <= h; y += ch) {
            for (int x = 0; x + cw <= w; x += cw, ++n) {
                const std::uint32_t colour = 0xFF000000 | (std::uint32_t(30 + (n * 67) % 200) << 16) |
                                             (std::uint32_t(30 + (n * 29) % 200) << 8) |
                                             std::uint32_t(30 + (n * 113) % 200);
                b.fillRect({double(x), double(y), double(cw), double(ch)}, colour);
                b.fillRect({double(x), double(y), 8, 8}, 0xFFFFFFFF);
            }
        }
        return b;
    }

    void addPicture(const std::string& name, const platform::BitmapData& image) {
        TempDir dir;
        auto path = dir / "picture.png";
        image.savePng(path);
        std::ifstream in(path, std::ios::binary);
        addAsset(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }

    void pressKey(int code) {
        if (code == platform::KeyboardEvent::ENTER || code == platform::KeyboardEvent::ESCAPE) {
            waitForInput();
        }
        host->keyDown(code, 0);
    }
    void releaseKey(int code) { host->keyUp(code, 0); }
    void escape() {
        pressKey(platform::KeyboardEvent::ESCAPE);
        releaseKey(platform::KeyboardEvent::ESCAPE);
    }

    // The top window of the stack as a dialogue box (null when it is something else).
    static std::shared_ptr<ui::DialogBox> topBox() {
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::DialogBox>(Main::menus.back());
    }

    // The whole text shown in a box, line by line.
    static std::string shown(const ui::DialogBox& box) {
        std::string s;
        for (int i = 0; i < box.numLines(); ++i) {
            auto line = box.lineSprite(i);
            for (int k = 0; k < line->numChildren(); ++k) {
                s += glyphsOf(*std::static_pointer_cast<ui::Text>(line->getChildAt(k)));
            }
            s.push_back('|');
        }
        return s;
    }

    // A click as a player makes it: held over one frame, released, one more frame.
    void advance() {
        press(160, 200);
        frames(1);
        release(160, 200);
        frames(1);
    }

    // Clicks until the top box shows another page or begins to close.
    void finishBox() {
        auto box = topBox();
        const std::string text = box ? box->text() : std::string();
        for (int i = 0; i < 3; ++i) {
            advance();
            if (!box || topBox() != box || box->text() != text || box->isClosing()) {
                return;
            }
        }
    }

public:
    // The glyphs a text draws (blanks are not drawn).
    static std::string glyphsOf(const ui::Text& t) {
        std::string s;
        const int n = static_cast<int>(t.tileData().size() / 3);
        for (int i = 0; i < n; ++i) {
            s.push_back(static_cast<char>(t.charAt(i)));
        }
        return s;
    }
};

}  // namespace ysmar::test
