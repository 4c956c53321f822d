#include "ui/TitleFixture.h"
#include "support/StubWindow.h"

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "platform/EventDispatcher.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "platform/KeyboardEvent.h"
#include "platform/WebPage.h"
#include "ui/DialogBox.h"
#include "shell/Credits.h"
#include "shell/GameOver.h"
#include "shell/MainMenu.h"
#include "shell/Screens.h"
#include "ui/EnterName.h"
#include "ui/SelectAlignment.h"
#include "cutscenes/Scene1.h"
#include "screens/SelectFollower.h"
#include "shell/SaveRecord.h"
#include "ui/TypeTable.h"
#include "world/Lights.h"
#include "map/MapRenderer.h"
#include "support/ScopedEnv.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"

#include <cstdlib>
#include <map>
#include <numbers>

using ysmar::Credits;
using ysmar::GameOver;
using ysmar::Main;
using ysmar::MainMenu;
using ysmar::Screens;
using ysmar::platform::KeyboardEvent;
using ysmar::test::matchesGolden;
using ysmar::test::UiTest;
using ysmar::ui::DialogBox;
using ysmar::ui::EnterName;
using ysmar::ui::SelectAlignment;
using ysmar::ui::Text;
using ysmar::ui::Window;

using ysmar::test::TitleTest;

TEST_F(TitleTest, NewGameFromTheSplashByClicksAndKeys) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    auto title = toTitle();
    ASSERT_TRUE(title);
    choose(*title->menu(), 0);  // New Game
    auto name = waitFor<EnterName>();
    ASSERT_TRUE(name);
    for (char c : std::string("Kel")) {
        host->keyDown(0, c);
    }
    clickAt(*name, 94 + 5, 58 + 5);  // Female
    clickAt(*name, 8 + 5, 119 + 5);  // Ok

    auto alignment = waitFor<SelectAlignment>();
    ASSERT_TRUE(alignment);
    host->keyDown(KeyboardEvent::LEFT, 0);  // from Good to Neutral
    frames(1);
    host->keyUp(KeyboardEvent::LEFT, 0);
    frames(10);
    ASSERT_EQ(alignment->cur(), 1);
    clickAt(*alignment, 8 + 5, 144 + 5);  // Select Neutral

    // The opening scene: its first box comes 16 frames after the scene reaches the stage.
    auto scene = waitForScene();
    ASSERT_TRUE(scene);
    frames(15);
    EXPECT_TRUE(Main::menus.empty());
    frames(1);
    ASSERT_TRUE(topBox()) << "the sixteenth frame on the stage";

    // The graduation, box by box, then the starter chooser over the scene.
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 10u);
    EXPECT_EQ(pages[0], "AcademyHead");
    EXPECT_EQ(pages[3], "Kel");
    EXPECT_EQ(pages[5], "Ryus");
    EXPECT_EQ(pages[9], "") << "the narrator";
    auto starter = waitFor<ysmar::ui::SelectFollower>();
    ASSERT_TRUE(starter);
    EXPECT_EQ(starter->cur(), 6);
    click(starter->x() + 280 + 8, starter->y() + 100);  // the right arrow: species 7
    frames(12);
    ASSERT_EQ(starter->cur(), 7);
    clickAt(*starter, 8 + 10, 180 + 10);  // "Choose ..."
    frames(1);

    ASSERT_TRUE(Main::player);
    EXPECT_EQ(Main::player->name, "Kel");
    EXPECT_EQ(Main::player->gender, 1);
    EXPECT_EQ(Main::player->alignment, 1);
    ASSERT_EQ(Main::player_team.size(), 1u);
    EXPECT_EQ(Main::player_team[0]->type->id, 7);  // Neutral's starters are species 6 to 8
    EXPECT_EQ(Main::player_team[0]->owner, Main::player);
    EXPECT_EQ(ysmar::SaveRecord::mapHooks().getProgress(), 0) << "the story starts at its beginning";

    // Over the map the rival challenges the player; the last box leaves the map alone.
    frames(45);
    EXPECT_TRUE(Main::isMap());
    auto talk = playBoxes();
    ASSERT_EQ(talk.size(), 6u);
    EXPECT_EQ(talk[0], "Ryus");
    EXPECT_EQ(talk[5], "Kel");
    frames(10);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_TRUE(Main::isMap());
}

TEST_F(TitleTest, NewGameOverAnAutosaveAsksFirstAndNoLeavesItAsItWas) {
    auto title = toTitle();
    ASSERT_TRUE(title);
    const auto onTop = [] { return Main::menus.empty() ? nullptr : Main::menus.back(); };

    // No autosave: the name entry opens at once.
    choose(*title->menu(), 0);
    auto name = waitFor<EnterName>();
    ASSERT_TRUE(name) << "no question without an autosave";
    name->beginClose();
    frames(30);
    ASSERT_TRUE(Main::menus.empty());

    // An earlier game's autosave: New Game asks first; "No" leaves the title and the file as
    // they were, "Yes" goes on to the name entry.
    const auto autosave = Main::getDataDir() / "autosave";
    ASSERT_TRUE(Main::saveFile("autosave", ysmar::platform::ByteArray({'e', 'a', 'r', 'l', 'i', 'e', 'r'})));
    const auto before = ysmar::platform::Files::readFile(autosave);
    for (bool yes : {false, true}) {
        choose(*title->menu(), 0);
        auto confirm = waitFor<ysmar::ui::ConfirmWindow>();
        ASSERT_TRUE(confirm) << yes;
        clickOn(*confirm->getChildAt(confirm->numChildren() - (yes ? 2 : 1)), 8, 8);
        frames(30);
        if (yes) {
            EXPECT_TRUE(std::dynamic_pointer_cast<EnterName>(onTop()));
        } else {
            EXPECT_TRUE(Main::menus.empty());
        }
        EXPECT_EQ(Main::instance->getView(), title) << yes;
        EXPECT_EQ(ysmar::platform::Files::readFile(autosave), before) << yes;
    }
}

TEST_F(TitleTest, InGameMenuOnTheMapAndTheTypeChart) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    ASSERT_TRUE(toTitle());
    Main::instance->initPlayer("Kel", 0, 2, 0);
    frames(45);
    ASSERT_TRUE(Main::isMap());

    // Escape opens the ten-entry menu, all enabled; Escape closes it.
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    auto menu = std::dynamic_pointer_cast<ysmar::ui::ChoiceDialog>(Main::open_menu);
    ASSERT_TRUE(menu);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(menu->isEnabled(i)) << i;
    }
    frames(5);
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(5);
    EXPECT_TRUE(Main::menus.empty());

    // The type chart opens over the map and Escape closes it.
    Main::openMenuLater(Window::create<ysmar::ui::TypeTable>());
    frames(5);
    ASSERT_TRUE(std::dynamic_pointer_cast<ysmar::ui::TypeTable>(Main::menus.back()));
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(5);
    EXPECT_TRUE(Main::menus.empty());

    // "End Game", declined: the game goes on; confirmed: the title.
    for (bool yes : {false, true}) {
        host->keyUp(KeyboardEvent::ESCAPE, 0);
        auto m = std::dynamic_pointer_cast<ysmar::ui::ChoiceDialog>(Main::open_menu);
        ASSERT_TRUE(m);
        frames(5);
        choose(*m, 9);
        auto confirm = waitFor<ysmar::ui::ConfirmWindow>();
        ASSERT_TRUE(confirm);
        auto button = confirm->getChildAt(confirm->numChildren() - (yes ? 2 : 1));
        auto p = button->localToGlobal({8, 8});
        waitForInput();
        host->mouseDown(p.x, p.y);
        host->mouseUp(p.x, p.y);
        frames(45);
        EXPECT_EQ(Main::isMap(), !yes) << yes;
        EXPECT_EQ(Main::player != nullptr, !yes) << yes;
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenu>(Main::instance->getView()));
}

TEST_F(TitleTest, GoldenTitleScreen) {
    // The light layers flicker by random steps: a fixed sequence gives one picture.
    ysmar::platform::Random::seed(7);
    auto title = toTitle();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->menu()->numChildren(), 12);  // six labels and icons, no close button
    ysmar::platform::BitmapData image(320, 224, false, 0xFF000000);
    ysmar::platform::Matrix m;
    image.draw(*title, &m);
    EXPECT_TRUE(matchesGolden(image, "tests/ui/golden/title.png"));
}

TEST_F(TitleTest, TheTitleAndTheCreditsPulseTheirTwoLightLayersOutOfStep) {
    auto lightsOf = [](const ysmar::platform::Sprite& screen) {
        std::vector<std::shared_ptr<ysmar::world::Lights>> layers;
        for (const auto& child : screen.children()) {
            if (auto l = std::dynamic_pointer_cast<ysmar::world::Lights>(child)) {
                layers.push_back(l);
            }
        }
        return layers;
    };
    // As laid: screen 2 starts at its dimmest (alpha 1 - 2 x 0.35) and pulses faster than
    // screen 3, which starts at full brightness.
    auto laid = std::make_shared<ysmar::platform::Sprite>();
    MainMenu::addLights(*laid);
    const auto layers = lightsOf(*laid);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_DOUBLE_EQ(layers[0]->p, 0.35);
    EXPECT_DOUBLE_EQ(layers[0]->speed, 0.2);
    EXPECT_DOUBLE_EQ(layers[0]->ct, std::numbers::pi / 0.2);
    EXPECT_DOUBLE_EQ(layers[1]->p, 0.35);
    EXPECT_DOUBLE_EQ(layers[1]->speed, 0.125);
    EXPECT_DOUBLE_EQ(layers[1]->ct, 0);
    // The title and the credits both lay them so.
    auto title = toTitle();
    ASSERT_TRUE(title);
    auto credits = Credits::create([] {});
    for (const ysmar::platform::Sprite* screen : {static_cast<ysmar::platform::Sprite*>(title.get()),
                                                 static_cast<ysmar::platform::Sprite*>(credits.get())}) {
        const auto shown = lightsOf(*screen);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_DOUBLE_EQ(shown[0]->speed, 0.2);
        EXPECT_DOUBLE_EQ(shown[1]->speed, 0.125);
    }
}

TEST_F(TitleTest, TitleMenuStaysAndItsEntriesAct) {
    auto title = toTitle();
    ASSERT_TRUE(title);
    int opened = 0;
    Screens::optionsMenu = [&](bool inGame) {
        EXPECT_FALSE(inGame);
        ++opened;
        return ysmar::test::stubWindow("Options");
    };
    choose(*title->menu(), 2);
    auto options = waitFor<Window>();
    ASSERT_TRUE(options);
    EXPECT_EQ(opened, 1);
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(6);
    EXPECT_TRUE(Main::menus.empty());
    // The menu is still there and answers again; every one of the six entries can be chosen.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(title->menu()->isEnabled(i)) << i;
    }
    choose(*title->menu(), 1);  // Load Game: the load window
    EXPECT_TRUE(waitFor<Window>());
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(6);

    // The maker's page through the checked web-page call.
    std::vector<std::string> pages;
    ysmar::platform::WebPage::setLauncher([&](const std::string& url) {
        pages.push_back(url);
        return true;
    });
    choose(*title->menu(), 4);
    ysmar::platform::WebPage::setLauncher({});
    EXPECT_EQ(pages, std::vector<std::string>{ysmar::ui::DialogBox::WEB_PAGE});

    // Exit ends the program.
    choose(*title->menu(), 5);
    EXPECT_TRUE(window->quitRequested());
}

TEST_F(TitleTest, CreditsScrollEndOnTimeAndEscapeSkipsThem) {
    ASSERT_EQ(Credits::CREDITS.size(), 53u);
    // The fixed lines in their places, blanks where the list has them, every line within
    // the screen's 32 columns.
    const std::map<int, std::string> fixed = {{1, "Development Team:"},
                                              {12, "Open Source Art Used:"},
                                              {13, "(see Licenses.txt for details)"},
                                              {20, "Open Source SFX Used:"},
                                              {21, "(see Licenses.txt for details)"},
                                              {28, "Art Modifications:"},
                                              {34, "Beta Testers:"},
                                              {49, "Special Thanks:"}};
    for (const auto& [entry, text] : fixed) {
        ASSERT_TRUE(Credits::CREDITS[entry - 1]) << entry;
        EXPECT_EQ(*Credits::CREDITS[entry - 1], text) << entry;
    }
    for (int blank : {2, 11, 14, 19, 22, 27, 29, 33, 35, 47, 48, 51, 52}) {
        EXPECT_FALSE(Credits::CREDITS[blank - 1]) << blank;
    }
    for (const auto& line : Credits::CREDITS) {
        EXPECT_LE(line.value_or("").size(), 32u);
    }
    ASSERT_TRUE(toTitle());
    int ended = 0;
    auto credits = Credits::create([&] { ++ended; });
    Main::instance->setView(credits, false);
    // 53 entries: the layer ends at y -1301, after 1301 frames.
    frames(1300);
    EXPECT_EQ(ended, 0);
    frames(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(credits->credits->y(), -1301);
    frames(5);
    EXPECT_EQ(ended, 1);  // once
    // Blank entries draw nothing but keep their line.
    int texts = 0;
    for (const auto& line : Credits::CREDITS) {
        texts += line ? 1 : 0;
    }
    EXPECT_EQ(credits->credits->numChildren(), texts);

    // Escape on the credits ends them at once; the title's handler shows a new title.
    Main::instance->returnToTitle();
    frames(40);
    auto title = toTitle();
    ASSERT_TRUE(title);
    choose(*title->menu(), 3);
    frames(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<Credits>(Main::instance->getView()));
    frames(40);  // the mosaic
    host->keyUp(KeyboardEvent::ESCAPE, 0);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenu>(Main::instance->getView()));
}

TEST_F(TitleTest, GameOverReloadsTheAutosave) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    ASSERT_TRUE(toTitle());
    Main::instance->initPlayer("Kel", 1, 0, 3);
    frames(45);
    ASSERT_TRUE(Main::autosave());
    Main::instance->gameOver();
    frames(45);
    ASSERT_TRUE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView()));
    Main::player->name = "Lost";
    click(100, 100);
    frames(45);
    EXPECT_TRUE(Main::isMap());
    ASSERT_TRUE(Main::player);
    EXPECT_EQ(Main::player->name, "Kel");
}

TEST_F(TitleTest, GameOverWithoutAnAutosaveReturnsToTheTitle) {
    ASSERT_TRUE(toTitle());
    for (int how = 0; how < 2; ++how) {
        auto over = GameOver::create();
        Main::instance->setView(over, false);
        frames(2);
        if (how == 0) {
            click(100, 100);
        } else {
            host->keyUp(KeyboardEvent::ESCAPE, 0);
        }
        frames(1);
        EXPECT_TRUE(std::dynamic_pointer_cast<MainMenu>(Main::instance->getView())) << how;
        frames(45);
    }
    // The end of its music leaves it too (and only while it is the view).
    auto over = GameOver::create();
    Main::instance->setView(over, false);
    frames(24 * 60);
    EXPECT_TRUE(std::dynamic_pointer_cast<MainMenu>(Main::instance->getView()));
}
