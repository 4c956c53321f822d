// The god's status window: what it shows, the experience bar's ends, the objective's lines
// (and that every shipped objective fits them), and the link to the spell book.
#include "screens/GameScreensFixture.h"

#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "screens/SpellSelect.h"
#include "screens/_SpellSelect/SpellIcon.h"
#include "screens/YsmarInfo.h"
#include "shell/Screens.h"
#include "support/Golden.h"

using namespace ysmar;
using ysmar::test::GameScreensTest;
using ui::YsmarInfo;

namespace {

// Fixture whose helper reaches the status window through the in-game menu, as a player would.
class GodStatus : public GameScreensTest {
protected:
    // Menu entry 1 opens the status window. This returns null when, after 24 frames, the top
    // window is not a YsmarInfo.
    std::shared_ptr<YsmarInfo> openStatus() {
        Main::instance->selectMenu(1);
        return top<YsmarInfo>(24);
    }
};

// objectiveLines gives two lines of at most 27 characters each. Each line ends at a blank, and
// text past the second line is dropped. A word longer than a line is cut at character 27.
TEST_F(GodStatus, ObjectivesSplitAtABlankWithinTwentySevenCharacters) {
    struct Case {
        std::string text;
        std::string first, second;
    };
    // Exactly 27 characters fit the first line whole, so adding " cave." pushes only "cave." onto
    // the second.
    const std::string a27 = "Find out who resides in the";  // 27 characters
    ASSERT_EQ(a27.size(), 27u);
    const Case cases[] = {
        {a27, a27, ""},
        {a27 + " cave.", a27, "cave."},
        {"Confront Ryga at Amber Isle with 4 followers.", "Confront Ryga at Amber Isle", "with 4 followers."},
        // A long rest ends at a blank too, not in the middle of a word.
        {"Aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll", "Aaaa bbbb cccc dddd eeee", "ffff gggg hhhh iiii jjjj"},
        // A word longer than the line is cut where the line ends.
        {"Abcdefghijklmnopqrstuvwxyz0123 x", "Abcdefghijklmnopqrstuvwxyz0", "123 x"},
    };
    // Both indices are read, so objectiveLines must always return at least two entries, with an
    // empty second line when nothing remains.
    for (const auto& c : cases) {
        const auto lines = YsmarInfo::objectiveLines(c.text);
        EXPECT_EQ(lines[0], c.first) << c.text;
        EXPECT_EQ(lines[1], c.second) << c.text;
    }
}

// Every objective for stages 0 to 15 is checked under both gender values. Rejoining the two lines
// must give back the text unchanged, and no '$' may remain in it.
TEST_F(GodStatus, EveryShippedObjectiveFitsTheWindowForBothRivals) {
    for (int gender : {0, 1}) {
        god->gender = gender;
        for (int stage = 0; stage < 16; ++stage) {
            map::MapPoint::progress = stage;
            const std::string text = map::MapPoint::getCurrentObjective();
            const auto lines = YsmarInfo::objectiveLines(text);
            // A split drops exactly one blank, so the rejoin puts one back, and none when the
            // second line is empty.
            const std::string whole = lines[1].empty() ? lines[0] : lines[0] + " " + lines[1];
            EXPECT_EQ(whole, text) << "stage " << stage << " is cut";
            EXPECT_EQ(text.find('$'), std::string::npos) << "stage " << stage;
        }
    }
}

// Level 0 is shown as "LVL01". The expected strings are written without blanks, and gold 12345
// appears comma-grouped.
TEST_F(GodStatus, ShowsTheGodAndItsExperienceBarAtItsEnds) {
    god->level = 0;
    god->exp = 50;  // far beyond the first level's need
    god->skl = 8;
    Main::gold = 12345;
    map::MapPoint::progress = 0;
    auto status = openStatus();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->winHeight(), 164);
    // The needed experience goes through addCommas so that it matches the window's own grouping.
    const std::string next = Main::addCommas(Ysmar::experienceToNextLevel(0));
    for (const std::string& s : {std::string("NAME:Kael"), std::string("SKILL:8.0"), std::string("ALIGNMENT:Neutral"),
                                 std::string("ManageSpells(") + std::to_string(god->spellsAvailable()) + ")",
                                 std::string("TITLE:LowerYsmar"), std::string("LVL01:"), "50/" + next,
                                 std::string("#Followers:4"), std::string("12,345"),
                                 std::string("CurrentObjective:"), std::string("ConfrontRygaatAmberIsle"),
                                 std::string("with4followers.")}) {
        EXPECT_TRUE(has(*status, s)) << s;
    }
}

TEST_F(GodStatus, TheLinkOpensTheSpellBookAndLearningRewritesIt) {
    god->level = 5;
    auto status = openStatus();
    ASSERT_TRUE(status);
    ASSERT_TRUE(status->skills);
    // While another window lies above the status window the link does nothing.
    auto cover = ui::Window::create<test::CountingWindow>(100, 30, 0, false, false);
    show(cover);
    frames(16);
    clickOn(*status->skills, 8, 4);
    frames(16);
    EXPECT_EQ(Main::menus.back(), cover) << "no spell book";
    // The cover has to finish closing before the second click, or the link would still be blocked.
    Main::closeLast();
    frames(20);

    clickOn(*status->skills, 8, 4);
    auto book = top<ui::SpellSelect>(24);
    ASSERT_TRUE(book);
    // The book shares the status window's link, so learning in the book rewrites the link's count.
    EXPECT_EQ(book->skills, status->skills);
    EXPECT_FALSE(status->isClosing()) << "the status window stays beneath";
    // The first icon is the fallback; the loop switches to the icon for spell id 2 when the book
    // has one.
    auto icon = book->icons().front();
    for (const auto& i : book->icons()) {
        if (i->spell->id == 2) {
            icon = i;
        }
    }
    clickOn(*icon);
    frames(24);
    // "Learn" sits in the spell's detail window, which opened on top of the book. At level 5 one
    // learn leaves one point.
    clickButton(*Main::menus.back(), "Learn");
    EXPECT_EQ(glyphsOf(*status->skills), "ManageSpells(1)");
}

// The numbers here are fixed so that the rendered window matches the stored image. Any change to
// the layout means replacing god_status.png.
TEST_F(GodStatus, GoldenGodStatus) {
    god->level = 7;
    god->exp = Ysmar::experienceToNextLevel(6) + 3;
    god->skl = 13.6;
    Main::gold = 4321;
    map::MapPoint::progress = 3;
    auto status = openStatus();
    ASSERT_TRUE(status);
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/god_status.png"));
}

}  // namespace
