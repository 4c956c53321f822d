/*
 * Tests the opening cutscene, Scene1. It checks the speakers and texts of the graduation pages,
 * the player's portrait and rival as chosen on the title screen, part two over the map, the
 * starter chooser, a golden dialogue page and the creation of a new game. `Opening::playBoxes`
 * clicks through the boxes on top and records what each page showed, and `chooser` finds the
 * species chooser that the scene leaves open.
 */
#include "cutscenes/SceneFixture.h"

#include "map/MapRenderer.h"
#include "model/Follower.h"
#include "screens/SelectFollower.h"
#include "shell/SaveRecord.h"
#include "ui/Button.h"

using ysmar::Main;
using ysmar::MainMenu;
using ysmar::cutscenes::Scene1;
using ysmar::test::SceneTest;
using ysmar::ui::DialogBox;
using ysmar::ui::Text;

namespace {

struct Page {
    // Records one page as played: its speaker, its `align` value and its text.
    std::string speaker;  // the name plate, empty for a narrator box
    int align;
    std::string text;
};

std::string speakerOf(const DialogBox& box) {
    // Skips the box's first `numLines` children and returns the glyphs of the first other Text
    // that is not the arrow. The result is empty when there is none, as for a narrator box.
    for (int i = box.numLines(); i < box.numChildren(); ++i) {
        auto t = std::dynamic_pointer_cast<Text>(box.getChildAt(i));
        if (t && t != box.arrow()) {
            return ysmar::test::SceneTest::glyphsOf(*t);
        }
    }
    return "";
}

}  // namespace

class Opening : public SceneTest {
protected:
    // Plays dialogue boxes with clicks until none is on top; returns each page shown.
    std::vector<Page> playBoxes(int limit = 40) {
        std::vector<Page> pages;
        for (int i = 0; i < limit; ++i) {
            // Six frames before each read let the box appear; the loop stops at the first frame
            // with no box, or after `limit` pages.
            frames(6);
            auto box = topBox();
            if (!box) {
                break;
            }
            pages.push_back({speakerOf(*box), box->align(), box->text()});
            finishBox();
        }
        return pages;
    }
    std::shared_ptr<ysmar::ui::SelectFollower> chooser() const {
        // Null when no menu is open or the last menu is not a species chooser.
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ysmar::ui::SelectFollower>(Main::menus.back());
    }
};

TEST_F(Opening, PartOnePlaysTheGraduationAndOpensTheStarterChooserAfterTheLastBoxLeaves) {
    MainMenu::player_name = "Kael";
    MainMenu::player_gender = 0;
    MainMenu::create()->showOpening(2);
    // The argument of `showOpening` sets the player's alignment.
    EXPECT_EQ(MainMenu::player_alignment, 2);
    frames(60);  // the mosaic, then the start delay
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 10u);
    const std::vector<std::string> speakers = {"AcademyHead", "AcademyHead", "AcademyHead", "Kael",
                                               "AcademyHead", "Ryga",         "Kael",         "AcademyHead",
                                               "Ryga",         ""};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].speaker, speakers[i]) << "page " << i;
    }
    // The player with gender 0 is called a grandson, and no `$` placeholder is left in the text.
    EXPECT_NE(pages[2].text.find("grandson"), std::string::npos);
    EXPECT_EQ(pages[2].text.find("$"), std::string::npos);
    EXPECT_EQ(pages[9].align, 0) << "the narrator speaks from the top";
    auto select = chooser();
    ASSERT_TRUE(select);
    EXPECT_EQ(select->cur(), 0) << "a good god's first starting species";
    EXPECT_TRUE(MainMenu::start_func);
}

TEST_F(Opening, APlayersPortraitFollowsTheTitleChoicesAndAGranddaughterIsNamed) {
    MainMenu::player_gender = 1;
    MainMenu::player_alignment = 0;
    // A female player's opening: the third page names a granddaughter, and after the player's box
    // the rival is Ryus.
    auto scene = std::make_shared<Scene1>();
    Main::instance->setView(scene, false);
    frames(16);
    auto pages = playBoxes(3);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[2].text.find("granddaughter"), std::string::npos);
    // Next comes the player's own box: portrait cell gender x 3 + alignment.
    frames(6);
    auto box = topBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(speakerOf(*box), "Kael");
    std::vector<double> tiles;
    for (const auto& c : box->graphics().commands()) {
        // Keeps the last tile command drawn from the portrait sheet; its third value is the
        // portrait cell.
        if (c.type == ysmar::platform::GraphicsCommand::Type::Tiles && c.sheet == ysmar::ui::YsmarInfo::ysmars) {
            tiles = c.tiles;
        }
    }
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[2], 3);
    pages = playBoxes(3);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].speaker, "Ryus") << "the rival of a female player";
}

TEST_F(Opening, TheSceneBeginsWithItsBackdropMusicAndAFirstBoxOnTheView) {
    auto scene = std::make_shared<Scene1>();
    EXPECT_FALSE(scene->graphics().empty());
    // The music is set when the scene is constructed, before it is on the view.
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Cutscene1"));
    Main::instance->setView(scene, false);
    // No box at frame 15; one at frame 16, added directly to the view's inner sprite.
    frames(15);
    EXPECT_TRUE(Main::menus.empty());
    frames(1);
    ASSERT_EQ(Main::menus.size(), 1u);
    EXPECT_EQ(Main::menus.back()->parent(), Main::instance->inner) << "added at once, not queued";
}

TEST_F(Opening, PartTwoRunsOverTheMapAndEndsWithoutAWindow) {
    // Part two plays six pages and leaves no window open.
    Scene1::startScene2();
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[0].speaker, "Ryga");
    EXPECT_EQ(pages[1].speaker, "Kael");
    EXPECT_EQ(pages[3].text.back(), '\xFE') << "the player's protest breaks off";
    EXPECT_NE(pages[4].text.find("Amber Isle"), std::string::npos);
    frames(10);
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(Opening, ChoosingAStarterRunsTheStoredContinuation) {
    int continued = 0;
    // At alignment 1 the chooser opens at entry 6, and choosing runs the stored continuation
    // exactly once.
    MainMenu::player_alignment = 1;
    MainMenu::selectFollower([&] { ++continued; });
    frames(6);
    auto select = chooser();
    ASSERT_TRUE(select);
    EXPECT_EQ(select->cur(), 6);
    select->doSelect();
    EXPECT_EQ(continued, 1);
}

TEST_F(Opening, GoldenDialoguePage) {
    MainMenu::player_name = "Kael";
    // Renders one dialogue page with `$name` set to Kael, clicks once, then compares a snapshot
    // with the stored image.
    auto box = show(Scene1::talk(12, "Gods and goddesses of the Academy, welcome! Today $name graduates."));
    frames(5);
    click(160, 200);
    frames(1);
    auto image = snapshot();
    EXPECT_TRUE(ysmar::test::matchesGolden(image, "tests/cutscenes/golden/dialogue_page.png"));
}

TEST_F(Opening, ChoosingTheStarterCreatesTheGameShowsTheMapAndTalksOverIt) {
    ysmar::SaveRecord::resetMapHooks();
    // A progress value left from an earlier game must be reset to 0 by the new game.
    ysmar::SaveRecord::mapHooks().setProgress(9);  // a story from an earlier game
    MainMenu::player_name = "Kel";
    MainMenu::player_gender = 1;
    MainMenu::create()->showOpening(1);
    frames(60);
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 10u);
    auto select = chooser();
    ASSERT_TRUE(select);
    frames(6);  // slid in
    // One step on from the chooser's first entry for alignment 1; the follower created below is
    // expected to have species id 7.
    ASSERT_TRUE(select->next());
    frames(10);
    // The "Choose" button at the foot of the page.
    auto page = std::static_pointer_cast<ysmar::platform::Sprite>(select->slide()->getChildAt(0));
    std::shared_ptr<ysmar::ui::Button> choose;
    // Keeps the last Button on the page, which is the "Choose" button.
    for (int i = 0; i < page->numChildren(); ++i) {
        if (auto b = std::dynamic_pointer_cast<ysmar::ui::Button>(page->getChildAt(i))) {
            choose = b;
        }
    }
    ASSERT_TRUE(choose);
    auto at = choose->localToGlobal({10, 10});
    // Waits until the chooser takes input, then presses and releases inside the button.
    waitForInput();
    host->mouseDown(at.x, at.y);
    frames(1);
    host->mouseUp(at.x, at.y);
    frames(1);

    ASSERT_TRUE(Main::player);
    EXPECT_EQ(Main::player->name, "Kel");
    EXPECT_EQ(Main::player->gender, 1);
    EXPECT_EQ(Main::player->alignment, 1);
    ASSERT_EQ(Main::player_team.size(), 1u);
    EXPECT_EQ(Main::player_team[0]->type->id, 7);
    EXPECT_EQ(Main::player_team[0]->owner, Main::player);
    EXPECT_EQ(ysmar::SaveRecord::mapHooks().getProgress(), 0) << "a new story";
    EXPECT_TRUE(std::dynamic_pointer_cast<ysmar::map::MapRenderer>(Main::instance->getView()));

    // After the map appears, the rival, Ryus, talks over it for six pages, and no window is left
    // open afterwards.
    frames(40);  // the mosaic: nothing takes the mouse until it is over
    auto talk = playBoxes();
    ASSERT_EQ(talk.size(), 6u);
    EXPECT_EQ(talk[0].speaker, "Ryus");
    EXPECT_EQ(talk[1].speaker, "Kel");
    frames(10);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<ysmar::map::MapRenderer>(Main::instance->getView()));
}
