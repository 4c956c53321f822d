/*
 * Tests Main's start-up against the fixture's settings store and data files. It checks the display
 * mode and settings read at start, setters writing back at once, and the splash fade-in. It also
 * checks the data-table check, where each unreadable or wrong-sized table gets a dialogue page
 * naming it. A final page then quits instead of opening the main menu. Several tests call TearDown
 * and SetUp inside one test, so Main starts again with a fresh store or different files. Dialogue
 * boxes are read as the last child of Main's inner sprite, the one drawn on top.
 */
#include "battle/BattleRenderer.h"
#include "shell/MainMenu.h"
#include "shell/ShellFixture.h"
#include "ui/DialogBox.h"

#include <algorithm>
#include <string>
#include <vector>

using ysmar::Main;
using ysmar::test::ShellTest;

// No fullscreen key is stored by default, so full screen is the default.
TEST_F(ShellTest, StartsInFullScreenUnlessTheSettingSaysOtherwise) {
    startMain();
    EXPECT_TRUE(Main::fullscreen_mode);
    EXPECT_TRUE(host->stage()->isFullScreen());
}

TEST_F(ShellTest, AStoredWindowedSettingStartsInAWindow) {
    store->set("fullscreen", false);
    startMain();
    EXPECT_FALSE(Main::fullscreen_mode);
    EXPECT_FALSE(host->stage()->isFullScreen());
}

TEST_F(ShellTest, MissingSettingsKeepTheirDefaultsAndPresentOnesApply) {
    startMain();
    // Defaults with an empty store: both volumes 1, battle frame rate 36, help 0.
    EXPECT_EQ(Main::BGM_VOL, 1);
    EXPECT_EQ(Main::SFX_VOL, 1);
    EXPECT_EQ(ysmar::BattleRenderer::FRAME_RATE, 36);
    EXPECT_EQ(Main::SHOW_HELP, 0);
    // A fresh fixture gives an empty store, so the values set next apply only to the second start;
    // battle_speed is the key behind BattleRenderer::FRAME_RATE.
    TearDown();
    SetUp();
    store->set("bgm_vol", 0.25);
    store->set("battle_speed", 16);
    store->set("help", 4);
    startMain();
    EXPECT_EQ(Main::BGM_VOL, 0.25);
    EXPECT_EQ(ysmar::BattleRenderer::FRAME_RATE, 16);
    EXPECT_EQ(Main::SHOW_HELP, 4);
}

TEST_F(ShellTest, SettersStoreTheirKeyAtOnce) {
    startMain();
    // Each setter writes its key at once, with no separate save; setFullscreen also switches the
    // stage.
    Main::setFullscreen(false);
    EXPECT_EQ(store->getBool("fullscreen"), false);
    EXPECT_FALSE(host->stage()->isFullScreen());
    Main::setSpeed(48);
    EXPECT_EQ(store->getInt("battle_speed"), 48);
    Main::setHelp(2);
    EXPECT_EQ(store->getInt("help"), 2);
}

TEST_F(ShellTest, TheSplashFadesInOverTwelveFrames) {
    startMain();
    // The splash starts fully dark and rises 1/12 a frame: 0 at start, 6/12 = 0.5 after six
    // frames, 1 after twelve.
    EXPECT_EQ(Main::instance->inner->colorTransform().redMultiplier, 0);
    frames(6);
    EXPECT_NEAR(Main::instance->inner->colorTransform().redMultiplier, 0.5, 1e-12);
    frames(6);
    EXPECT_EQ(Main::instance->inner->colorTransform().redMultiplier, 1);
}

TEST_F(ShellTest, SkillOrSpellFilesOfTheWrongSizeStopStartUpWithTheirNames) {
    struct Case {
        const char* name;
        int skills, spells;  // records in each file; -1: no file at all
        std::vector<std::string> pages;
    };
    // 99 skills and 26 spells pass; any other count is reported with the count read.
    const Case cases[] = {
        {"the game's own sizes", 99, 26, {}},
        {"a skill short", 98, 26, {"data/skills holds 98 skills"}},
        {"no spells", 99, 0, {"data/spells holds 0 spells"}},
        {"no files at all",
         -1,
         -1,
         {"data/skills cannot be read", "data/spells cannot be read", "data/followers cannot be read",
          "data/equipment cannot be read", "data/items cannot be read", "data/books cannot be read",
          "data/tiles cannot be read"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // With -1 no table is written and the model tables are skipped too, so all seven files are
        // reported in turn.
        addGameTables(c.skills, c.spells);
        if (c.skills >= 0) {
            addModelTables();
        }
        startMain();
        frames(48 + 30);  // the splash, then the fade to the title at its darkest frame
        frames(1);        // a window asked for during a frame opens with the next one
        std::vector<std::string> seen;
        // At most 20 pages are clicked. The loop stops once a quit is asked for or the top child
        // is no dialogue box.
        for (int click = 0; click < 20 && !window->quitRequested(); ++click) {
            auto box = std::dynamic_pointer_cast<ysmar::ui::DialogBox>(
                Main::instance->inner->getChildAt(Main::instance->inner->numChildren() - 1));
            if (box == nullptr) {
                break;
            }
            // A page can stay on top over several clicks, so equal texts in a row are kept once.
            if (seen.empty() || seen.back() != box->text()) {
                seen.push_back(box->text());
            }
            frames(200);  // typed to the end of the page
            // A click low on the screen, with a frame between press and release, then two frames
            // for the next page.
            host->mouseDown(10, 400);
            frames(1);
            host->mouseUp(10, 400);
            frames(2);
        }
        // With good tables no box ever opens, the main menu is the view and nothing quits.
        if (c.pages.empty()) {
            EXPECT_TRUE(seen.empty());
            EXPECT_NE(std::dynamic_pointer_cast<ysmar::MainMenu>(Main::instance->getView()), nullptr);
            EXPECT_FALSE(window->quitRequested());
            continue;
        }
        // One page a problem naming its file, then the closing page; closing it quits.
        ASSERT_EQ(seen.size(), c.pages.size() + 1);
        // Pages wrap their text, so newlines become spaces before the expected words are searched
        // for.
        for (std::size_t i = 0; i < c.pages.size(); ++i) {
            std::string flat = seen[i];
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            EXPECT_NE(flat.find(c.pages[i]), std::string::npos) << flat;
        }
        EXPECT_TRUE(window->quitRequested());
        EXPECT_EQ(std::dynamic_pointer_cast<ysmar::MainMenu>(Main::instance->getView()), nullptr);
    }
}

// Each of the five model tables is left out or damaged in turn, with every other table intact: ten
// starts in all.
TEST_F(ShellTest, EachMissingOrDamagedTableStopsStartUpWithOneMessageNamingIt) {
    const char* files[] = {"data/followers", "data/equipment", "data/items", "data/books", "data/tiles"};
    for (const char* file : files) {
        for (bool damaged : {false, true}) {
            SCOPED_TRACE(std::string(file) + (damaged ? " damaged" : " missing"));
            TearDown();
            SetUp();
            addGameTables();
            addModelTables(file, damaged);
            startMain();
            frames(48 + 30 + 1);
            auto box = std::dynamic_pointer_cast<ysmar::ui::DialogBox>(
                Main::instance->inner->getChildAt(Main::instance->inner->numChildren() - 1));
            ASSERT_NE(box, nullptr);
            // The box types its text over frames, so the full text is there only after waiting.
            frames(200);
            std::string flat = box->text();
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            EXPECT_NE(flat.find(std::string(file) + " cannot be read"), std::string::npos) << flat;
            EXPECT_EQ(std::dynamic_pointer_cast<ysmar::MainMenu>(Main::instance->getView()), nullptr);
        }
    }
}
