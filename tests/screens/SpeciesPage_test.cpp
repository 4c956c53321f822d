/*
 * Tests the species pages: three-digit numbers and names, word wrap of row texts and descriptions,
 * the info block with its element marks and links, paging that skips species the player does not
 * know, the learnable skills revealed by the known counts, the links that open other windows, the
 * hidden page, and a golden image. The helpers collect and texts walk a sprite tree and gather its
 * texts in drawing order, and has looks up an exact entry. Main::known_follower is set before a
 * window is made, because it decides what the window shows. Expected strings carry no spaces,
 * since glyphsOf gives only the drawn characters.
 */
#include "cutscenes/SceneFixture.h"

#include "screens/FollowerTypeInfo.h"
#include "screens/HiddenFollowerTypeInfo.h"
#include "screens/ShowTypeSkills.h"
#include "ui/TypeTable.h"

using ysmar::FollowerType;
using ysmar::Main;
using ysmar::test::SceneTest;
using ysmar::ui::FollowerTypeInfo;
using ysmar::ui::ShowTypeSkills;
using ysmar::ui::Text;
using ysmar::ui::Window;

namespace {

// Every text below a sprite, in drawing order (blanks are not drawn, so not listed).
void collect(const ysmar::platform::Sprite& s, std::vector<std::string>& out) {
    // The walk is depth first: a Text gives one entry, another Sprite is entered recursively, and
    // any other child is skipped.
    for (int i = 0; i < s.numChildren(); ++i) {
        auto child = s.getChildAt(i);
        // Text is tested before Sprite, so a Text is listed once and its own children are never
        // walked.
        if (auto t = std::dynamic_pointer_cast<Text>(child)) {
            out.push_back(ysmar::test::SceneTest::glyphsOf(*t));
        } else if (auto sprite = std::dynamic_pointer_cast<ysmar::platform::Sprite>(child)) {
            collect(*sprite, out);
        }
    }
}

std::vector<std::string> texts(const ysmar::platform::Sprite& s) {
    std::vector<std::string> out;
    collect(s, out);
    return out;
}

// Matches only a whole entry, not part of one.
bool has(const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

class SpeciesPage : public SceneTest {};

TEST_F(SpeciesPage, NumbersAndNames) {
    // Pads to three digits: 7 becomes "007" and 0 becomes "000". A three-digit number such as 131
    // is left as it is.
    for (const auto& [n, text] : std::vector<std::pair<int, std::string>>{{7, "007"}, {42, "042"}, {131, "131"}, {0, "000"}}) {
        EXPECT_EQ(FollowerTypeInfo::padZero(n), text);
    }
    EXPECT_EQ(FollowerTypeInfo::getTypeName(*FollowerType::list[0]), "#001 Knight");
    FollowerType custom = *FollowerType::list[5];
    custom.id = 131;
    custom.name = "Mine";
    // The number shown is not the id itself: an id of 131 prints as "#129".
    EXPECT_EQ(FollowerTypeInfo::getTypeName(custom), "#129 Mine");
}

TEST_F(SpeciesPage, RowTextsAndDescriptionsWrap) {
    auto two = FollowerTypeInfo::splitRowText("Strikes every foe in a row with fire.");
    // The first part ends at a word boundary, and the rest carries on in the second part.
    EXPECT_EQ(two[0], "Strikes every foe in a");
    EXPECT_EQ(two[1], "row with fire.");
    // A text that fits on one line leaves the second part empty.
    EXPECT_EQ(FollowerTypeInfo::splitRowText("Short one.")[1], "");
    FollowerType t = *FollowerType::list[0];
    t.desc = "A loyal knight of the old kingdom, Supercalifragilistic.";
    auto lines = FollowerTypeInfo::descriptionLines(t);
    // Every line stays within 16 characters and breaks at spaces. A word longer than a line is cut
    // after 16 characters: "Supercalifragili" and then "stic.".
    EXPECT_EQ(lines, (std::vector<std::string>{"A loyal knight", "of the old", "kingdom,", "Supercalifragili", "stic."}));
}

TEST_F(SpeciesPage, ASingleElementShowsNoSlashAndTwoElementsShowBoth) {
    auto one = std::make_shared<ysmar::platform::Sprite>();
    auto two = std::make_shared<ysmar::platform::Sprite>();
    auto links = FollowerTypeInfo::addInfo(*FollowerType::list[0], *one, 4, 4);
    auto oneTexts = texts(*one);
    // Species 0 has one element, so the only slash is the one on the power line. Species 1 has two
    // elements and shows two slashes.
    EXPECT_EQ(std::count(oneTexts.begin(), oneTexts.end(), "/"), 1) << "only the power line's";
    FollowerTypeInfo::addInfo(*FollowerType::list[1], *two, 4, 4);
    auto twoTexts = texts(*two);
    EXPECT_EQ(std::count(twoTexts.begin(), twoTexts.end(), "/"), 2);
    EXPECT_TRUE(has(twoTexts, "HP:8MP:4SKL:9DEF:4"));
    EXPECT_TRUE(has(twoTexts, "ViewLearnableSkills"));
    ASSERT_TRUE(links.types);
    // The element link is placed 116 to the right of the x given to addInfo.
    EXPECT_EQ(links.types->x(), 4 + 116);
}

TEST_F(SpeciesPage, PagingSkipsUnknownSpeciesAndWraps) {
    // Only the species at indexes 0, 3 and 6 are known, so paging from 3 jumps to 6, wraps to 0,
    // and goes back to 6.
    Main::known_follower = {1, 0, 0, 1, 0, 0, 1};
    auto info = show(Window::create<FollowerTypeInfo>(3));
    frames(5);
    EXPECT_TRUE(info->next());
    EXPECT_EQ(info->cur(), 6);
    frames(10);
    EXPECT_TRUE(info->next());
    EXPECT_EQ(info->cur(), 0) << "past the last known species: the first one";
    frames(10);
    EXPECT_TRUE(info->prev());
    EXPECT_EQ(info->cur(), 6);
}

TEST_F(SpeciesPage, LearnableSkillsFollowWhatThePlayerKnows) {
    struct Case {
        std::vector<int> known;
        int shown;
    };
    // Each case sets species 1's known count and gives the rows revealed. The pairs 0→1, 1→2, 3→4
    // and 9→4 fit min(count + 1, 4).
    for (const Case& c : {Case{{}, 1}, Case{{0, 1}, 2}, Case{{0, 3}, 4}, Case{{0, 9}, 4}}) {
        Main::known_follower = c.known;
        auto window = Window::create<ShowTypeSkills>(*FollowerType::list[1]);
        auto all = texts(*window);
        // The rows not revealed read "Unknown", out of four rows.
        EXPECT_EQ(std::count(all.begin(), all.end(), "Unknown"), 4 - c.shown);
        if (c.shown >= 2) {
            // A revealed skill shows its name with the level it is learned at.
            EXPECT_TRUE(has(all, ysmar::skill::Skill::list[FollowerType::list[1]->skills[1]]->name + "(L5)"));
        }
        Main::closeAll();
    }
}

TEST_F(SpeciesPage, ASkillOfTheSpeciesOwnElementsSplitsItsBackgroundForTwoElements) {
    auto skill = *ysmar::skill::Skill::list[0];
    // The skill is a copy, so setting its type to -1 leaves the shared list untouched.
    skill.type = -1;
    auto target = std::make_shared<ysmar::platform::Sprite>();
    auto row = FollowerTypeInfo::addSpell(*FollowerType::list[1], skill, *target, 4, 20);
    int triangles = 0;
    for (const auto& c : row->graphics().commands()) {
        // Counts the bitmap-filled triangles. The two-element species is expected to split the
        // background into two of them.
        triangles += c.bitmapFill && c.points.size() == 3;
    }
    EXPECT_EQ(triangles, 2);
    auto single = FollowerTypeInfo::addSpell(*FollowerType::list[0], skill, *target, 4, 54);
    // A single-element species draws its background as tiles, and that is the first command.
    EXPECT_EQ(single->graphics().commands().front().type, ysmar::platform::GraphicsCommand::Type::Tiles);
}

TEST_F(SpeciesPage, TheLinksOpenTheSkillsAndTheElementChart) {
    Main::known_follower = {1, 1};
    auto info = show(Window::create<FollowerTypeInfo>(1));
    frames(5);
    auto links = info->links();
    // The point (100, 5) lies inside the skills link and is turned into stage coordinates for the
    // raw mouse events.
    auto at = links.skills->localToGlobal({100, 5});
    waitForInput();
    host->mouseDown(at.x, at.y);
    host->mouseUp(at.x, at.y);
    frames(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<ShowTypeSkills>(Main::menus.back()));
    Main::closeLast();
    frames(5);
    // The point 15 pixels to the left of the element link is where its icon sits.
    auto icon = links.types->localToGlobal({-15, 5});
    waitForInput();
    host->mouseDown(icon.x, icon.y);
    host->mouseUp(icon.x, icon.y);
    frames(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ysmar::ui::TypeTable>(Main::menus.back()));
}

TEST_F(SpeciesPage, AHiddenPageShowsThePlainName) {
    auto hidden = Window::create<ysmar::ui::HiddenFollowerTypeInfo>(*FollowerType::list[129]);
    // A hidden page shows the plain name, with no "#number" in front.
    EXPECT_TRUE(has(texts(*hidden), "Beast129"));
    EXPECT_FALSE(has(texts(*hidden), "#127Beast129"));
}

TEST_F(SpeciesPage, GoldenSpeciesPage) {
    Main::known_follower = {0, 1};
    auto info = show(Window::create<FollowerTypeInfo>(1));
    frames(8);
    EXPECT_TRUE(ysmar::test::matchesGolden(snapshot(), "tests/screens/golden/species_page.png"));
}
