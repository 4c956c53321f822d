/*
 * Tests Scene1's dialogue helpers: name placeholders, speaker names, paging text into five-line
 * pages, where talk and talk2 place portrait, name plate and text, nextDialog's box height, and
 * when close handlers run. The helpers in the anonymous namespace read a DialogBox's children and
 * draw commands. Each test builds boxes through Scene1's static functions, shows them with the
 * SceneTest fixture and advances frames to let them open, page and slide out.
 */
#include "cutscenes/SceneFixture.h"

#include "platform/Graphics.h"

#include <algorithm>

using ysmar::Main;
using ysmar::MainMenu;
using ysmar::cutscenes::Scene1;
using ysmar::cutscenes::SceneTalk;
using ysmar::test::SceneTest;
using ysmar::ui::DialogBox;
using ysmar::ui::Text;

namespace {

// The name plates of a talking box: its Text children outside the line sprites.
std::vector<std::shared_ptr<Text>> plates(const DialogBox& box) {
    std::vector<std::shared_ptr<Text>> out;
    // Children from numLines onward are searched; the first numLines children are the line
    // sprites.
    for (int i = box.numLines(); i < box.numChildren(); ++i) {
        auto t = std::dynamic_pointer_cast<Text>(box.getChildAt(i));
        // The continue arrow is also a Text, so it is excluded.
        if (t && t != box.arrow()) {
            out.push_back(t);
        }
    }
    return out;
}

std::string plateText(const Text& t) {
    return ysmar::test::SceneTest::glyphsOf(t);
}

// The tile triples drawn by one command list with the given sheet.
std::vector<double> tilesOf(const ysmar::platform::Graphics& g) {
    std::vector<double> out;
    for (const auto& c : g.commands()) {
        // Only Tiles commands on the portrait sheet count; each adds its values in order, so one
        // portrait gives an x, y, cell triple.
        if (c.type == ysmar::platform::GraphicsCommand::Type::Tiles && c.sheet == ysmar::ui::YsmarInfo::ysmars) {
            out.insert(out.end(), c.tiles.begin(), c.tiles.end());
        }
    }
    return out;
}

}  // namespace

class Dialogue : public SceneTest {};

TEST_F(Dialogue, PlaceholdersUseTheNewGamesChoicesBeforeTheGodExists) {
    MainMenu::player_name = "Mira";
    MainMenu::player_gender = 1;
    EXPECT_EQ(Scene1::replaceNames("$name meets $rival; $name again."), "Mira meets Ryus; Mira again.");
    auto god = std::make_shared<ysmar::Ysmar>(2, 1);
    god->name = "Tovan";
    god->gender = 0;
    Main::player = god;
    // Once Main::player is set, its name and gender win over the menu choices: gender 0 now gives
    // the rival Ryga instead of Ryus.
    EXPECT_EQ(Scene1::replaceNames("$name meets $rival"), "Tovan meets Ryga");
    EXPECT_EQ(Scene1::playerSpeaker(), 2);
    EXPECT_EQ(Scene1::rivalSpeaker(), 6) << "a good player's rival is evil";
}

TEST_F(Dialogue, SpeakerNamesFollowTheTableOfGods) {
    struct Case {
        int speaker;
        int gender;
        std::string name;
    };
    // Speakers 34 and 100 give an empty name, and -3 gives the same name as 0.
    for (const Case& c : {Case{0, 0, "Kael"}, Case{-3, 0, "Kael"}, Case{5, 1, "Kael"}, Case{7, 0, "Ryga"},
                          Case{11, 1, "Ryus"}, Case{12, 0, "Academy Head"}, Case{23, 0, "Ice Lord"},
                          Case{33, 0, "Death"}, Case{34, 0, ""}, Case{100, 1, ""}}) {
        MainMenu::player_gender = c.gender;
        EXPECT_EQ(Scene1::getYsmarName(c.speaker), c.name) << "speaker " << c.speaker;
    }
}

TEST_F(Dialogue, ALongTextPagesInOneBoxAndItsHandlerRunsAfterTheLastPage) {
    // Seven lines of 29 characters: five on the first page, two on the second.
    std::string text;
    for (int i = 0; i < 7; ++i) {
        // Each line is one letter plus 27 x's plus a separating space (none after the last), which
        // is exactly one line's width; five lines fill page one, and f and g make page two.
        text += std::string(1, char('a' + i)) + std::string(27, 'x') + (i < 6 ? " " : "");
    }
    auto pages = Scene1::pages(text);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1], "f" + std::string(27, 'x') + "\ng" + std::string(27, 'x'));
    // Empty text still gives one page.
    EXPECT_EQ(Scene1::pages("").size(), 1u);

    int ended = 0;
    auto box = Scene1::createDialog(text, [&](DialogBox&) {
        ++ended;
        return true;
    }, 2);
    show(box);
    frames(5);
    // The first finish only turns to page two; the handler waits for the last page.
    finishBox();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(box->text(), pages[1]);
    EXPECT_FALSE(box->isClosing());
    finishBox();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(box->isClosing());
}

TEST_F(Dialogue, AWordLongerThanALineIsCutAndNothingIsLostBetweenPages) {
    // A 130-character word must be cut across lines. The check compares the non-space characters
    // only, since cuts and line breaks may drop or add spaces.
    const std::string text = std::string(40, 'q') + " " + std::string(130, 'w') + " tail";
    auto pages = Scene1::pages(text);
    std::string joined;
    for (const auto& p : pages) {
        for (char c : p) {
            if (c != '\n') {
                joined.push_back(c);
            }
        }
    }
    std::string expected;
    for (char c : text) {
        if (c != ' ') {
            expected.push_back(c);
        }
    }
    joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
    EXPECT_EQ(joined, expected);
}

TEST_F(Dialogue, TalkPlacesPortraitNamePlateAndTextByAlignment) {
    struct Case {
        int align;
        int offset;
        double restY;
    };
    // For align 2, the height is 66 + 90 = 156, the plate sits at 74, and the portrait tile is at
    // 90 - 100.5 = -10.5.
    for (const Case& c : {Case{2, 90, 60}, Case{1, 40, 59}, Case{0, 90, 8}}) {
        auto box = Scene1::talk(13, "Hello.", {}, c.align);
        EXPECT_EQ(box->winHeight(), 66 + c.offset);
        EXPECT_EQ(box->lineSprite(0)->y(), c.offset);
        auto names = plates(*box);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(plateText(*names[0]), "Lindi");
        EXPECT_EQ(names[0]->y(), c.offset - 16);
        auto tiles = tilesOf(box->graphics());
        ASSERT_EQ(tiles.size(), 3u);
        EXPECT_EQ(tiles[1], c.offset - 100.5);
        // The third value of the triple is the speaker's cell, 13 here.
        EXPECT_EQ(tiles[2], 13);
        show(box);
        frames(5);
        EXPECT_EQ(box->y(), c.restY);
        Main::closeAll();
        frames(5);
    }
}

TEST_F(Dialogue, Talk2ShowsBothPortraitsTheRightOneMirroredWithTwoNamePlates) {
    auto box = Scene1::talk2(12, 12, "Two of a kind.");
    auto names = plates(*box);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(plateText(*names[0]), "AcademyHead");
    EXPECT_EQ(plateText(*names[1]), "AcademyHead");
    // The right plate is right-aligned at x 180.
    EXPECT_EQ(names[1]->x(), 300 - 120);
    EXPECT_EQ(names[1]->textAlign(), 2);
    bool mirrored = false;
    for (const auto& c : box->graphics().commands()) {
        if (c.bitmapFill && c.bitmap == ysmar::ui::YsmarInfo::ysmar_img) {
            // The portrait is mirrored: a == -1, tx = 299.5 and ty = -210.5. The loop overwrites
            // the flag, so the last bitmap fill on the portrait image decides it.
            mirrored = c.bitmapMatrix.a == -1 && c.bitmapMatrix.tx == 300 - 100.5 + 100 + 0 &&
                       c.bitmapMatrix.ty == 90 - 100.5 - 200;
        }
    }
    EXPECT_TRUE(mirrored) << "cell 12 lies in column 0, row 2 of the sheet";
}

TEST_F(Dialogue, NextDialogIsAPlainBoxAsHighAsItsLinesAtMostFive) {
    std::string seven;
    for (int i = 0; i < 7; ++i) {
        seven += "line" + std::to_string(i) + std::string(25, '.') + " ";
    }
    // Seven lines are cut to five, the height is lines * 14 - 4, so 5 lines give 66 and 1 line
    // gives 10.
    for (const auto& [text, lines] : {std::pair<std::string, int>{seven, 5}, {"One $name line.", 1}}) {
        auto dummy = Scene1::createDialog("x", {}, 0);
        // nextDialog returns a close handler; calling it on a throwaway box opens the new box at
        // the next frame.
        Scene1::nextDialog(text)(*dummy);
        frames(1);
        auto box = topBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->numLines(), lines);
        EXPECT_EQ(box->winHeight(), lines * 14 - 4);
        // "line5" lies beyond the first page, so it must not be the text shown.
        EXPECT_EQ(box->text().find("line5"), std::string::npos);
        if (lines == 1) {
            EXPECT_EQ(box->text(), "One $name line.") << "a narrator box fills in nothing";
        }
        Main::closeAll();
        frames(5);
    }
}

TEST_F(Dialogue, AHandlerReArmedInsideTheCloseHandlerRunsOnceAfterTheSlideOut) {
    std::vector<std::string> log;
    double yWhenRun = 0;
    std::shared_ptr<DialogBox> box;
    // The close handler installs a new close handler on the same box while it runs.
    box = show(Scene1::talk(12, "Last words.", [&](DialogBox& b) {
        log.push_back("close");
        b.setOnClose([&](DialogBox&) {
            log.push_back("after");
            yWhenRun = box->y();
            return true;
        });
        return true;
    }));
    frames(5);
    finishBox();
    // Just after the last page, only the first handler has run.
    ASSERT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_TRUE(box->parent() != nullptr) << "still sliding out";
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"close", "after"}));
    // The re-armed handler runs only after the slide-out reaches y 216 or below the screen.
    EXPECT_GE(yWhenRun, 216) << "the second handler runs once the box is off the screen";
    EXPECT_EQ(box->parent(), nullptr);
    // Ten more frames confirm the second handler does not fire again.
    frames(10);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Dialogue, NextTalkBuildsItsBoxWhenItRunsAndOpensItAtTheNextFrame) {
    // nextTalk fills in $name when its box is built, so a name changed after the chain exists
    // still shows up.
    auto first = show(Scene1::talk(12, "Hello.", Scene1::nextTalk(0, "I am $name.")));
    MainMenu::player_name = "Later";  // after the chain was built
    frames(10);
    press(160, 200);
    frames(1);
    release(160, 200);
    frames(1);  // the close: the next box is made now and waits for the next frame
    ASSERT_TRUE(first->isClosing());
    auto second = topBox();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(Main::menus.size(), 1u) << "the closing box left the stack, the new one joined it";
    // The new box is on the menu stack but not yet parented until the next frame.
    EXPECT_EQ(second->parent(), nullptr);
    frames(1);
    EXPECT_EQ(second->parent(), Main::instance->inner);
    EXPECT_EQ(second->text(), "I am Later.");
    EXPECT_TRUE(first->parent() != nullptr) << "the old box is still sliding out";
}

TEST_F(Dialogue, ASceneWithTopBoxesUsesTheSameHelpersWithItsOwnDefault) {
    using Top = SceneTalk<0>;
    // SceneTalk<0> defaults to align 0, so its first line sits at y 90, like the align-0 case
    // above, while Scene1 defaults to 2.
    auto box = Top::talk(12, "From above.");
    EXPECT_EQ(box->align(), 0);
    EXPECT_EQ(box->lineSprite(0)->y(), 90);
    auto dummy = Scene1::createDialog("x", {}, 0);
    Top::nextDialog("Narrator.")(*dummy);
    frames(1);
    EXPECT_EQ(topBox()->align(), 0);
    EXPECT_EQ(Scene1::talk(12, "From below.")->align(), 2);
}
