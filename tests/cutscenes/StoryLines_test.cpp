#include <gtest/gtest.h>

#include "cutscenes/Scene1.h"
#include "cutscenes/Scene10.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Scene2.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene5.h"
#include "cutscenes/Scene9.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

#include <map>
#include <set>

using namespace ysmar;
using cutscenes::Scene1;

namespace {

struct Lines {
    const char* scene;
    std::vector<std::string> lines;
    std::set<std::string> placeholders;  // the ones the scene may use
};

template <class Container>
std::vector<std::string> all(const Container& c) {
    return std::vector<std::string>(c.begin(), c.end());
}

const std::vector<Lines>& shipped() {
    static const std::vector<Lines> table = {
        {"Amber Isle", all(cutscenes::Scene2::dialog), {"$name", "$rival"}},
        {"Lindi", all(cutscenes::Scene3::dialog), {"$name", "$rival"}},
        {"Tak", all(cutscenes::Scene4::dialog), {"$name", "$rival"}},
        {"Mainland Road", all(cutscenes::Scene5::dialog), {"$name", "$rival"}},
        {"summons", all(cutscenes::Scene9::dialog), {"$name", "$rival"}},
        {"cooperation", all(cutscenes::Scene10::dialog), {"$name", "$rival"}},
        {"Nimiah", all(cutscenes::Scene13::dialog), {"$name", "$rival", "$loc"}},
        {"Nimiah's foes", all(cutscenes::Scene13::dialog2), {"$name", "$rival"}},
        {"case closed", all(cutscenes::Scene14::dialog), {"$name", "$rival"}},
        {"Aia", all(cutscenes::Scene15::dialog), {"$name", "$rival"}},
        {"aftermath", all(cutscenes::Scene16::dialog), {"$name", "$rival"}},
    };
    return table;
}

// The words that start with '$' in a line.
std::set<std::string> placeholdersOf(const std::string& line) {
    std::set<std::string> out;
    for (std::size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at + 1)) {
        std::size_t end = at + 1;
        while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) {
            ++end;
        }
        out.insert(line.substr(at, end - at));
    }
    return out;
}

}  // namespace

// Every line, with the longest name a player can type, fits one box of five lines, or two
// where the talk is long; the tournament's announcement alone runs to three, as it should.
// Only the placeholders its scene fills in appear, and the line counts are the scenes'.
TEST(StoryLines, FitTheirBoxesAndUseOnlyTheirPlaceholders) {
    MainMenu::player_name = "Wwwwwwwwwwww";  // twelve characters, the longest a name can be
    MainMenu::player_gender = 0;
    const std::map<std::string, std::size_t> counts = {
        {"Amber Isle", 10}, {"Lindi", 18}, {"Tak", 19},           {"Mainland Road", 9}, {"summons", 10},
        {"cooperation", 10}, {"Nimiah", 34}, {"Nimiah's foes", 5}, {"case closed", 8},   {"Aia", 33},
        {"aftermath", 21}};
    int twoPages = 0;
    for (const auto& scene : shipped()) {
        SCOPED_TRACE(scene.scene);
        EXPECT_EQ(scene.lines.size(), counts.at(scene.scene));
        for (std::size_t i = 0; i < scene.lines.size(); ++i) {
            SCOPED_TRACE(i);
            const std::string& line = scene.lines[i];
            EXPECT_FALSE(line.empty());
            for (const auto& p : placeholdersOf(line)) {
                EXPECT_TRUE(scene.placeholders.count(p)) << p;
            }
            std::string shown = line;
            for (std::size_t at; (at = shown.find("$loc")) != std::string::npos;) {
                shown.replace(at, 4, "Underworld");
            }
            const auto pages = Scene1::pages(Scene1::replaceNames(shown)).size();
            const bool announcement = std::string(scene.scene) == "aftermath" && i == 14;
            if (announcement) {
                EXPECT_EQ(pages, 3u);
            } else {
                EXPECT_LE(pages, 2u);
                twoPages += pages == 2;
            }
            // The one control code: a line that breaks off ends its box.
            const bool breaksOff = std::string(scene.scene) == "Tak" && i == 4;
            EXPECT_EQ(line.back() == '\xFE', breaksOff);
        }
    }
    EXPECT_LE(twoPages, 12) << "most lines fit one page";
    MainMenu::player_name.clear();
}

// The lines that name someone do so through the placeholders.
TEST(StoryLines, NameThePlayerAndTheRivalWhereTheyAreAddressed) {
    const std::vector<std::pair<std::string, std::string>> named = {
        {cutscenes::Scene9::dialog[1], "$name"},   {cutscenes::Scene9::dialog[3], "$rival"},
        {cutscenes::Scene9::dialog[7], "$name"},   {cutscenes::Scene9::dialog[7], "$rival"},
        {cutscenes::Scene13::dialog[14], "$loc"},  {cutscenes::Scene13::dialog[30], "$loc"},
        {cutscenes::Scene16::dialog[14], "$name"}, {cutscenes::Scene16::dialog[14], "$rival"},
    };
    for (const auto& [line, word] : named) {
        EXPECT_NE(line.find(word), std::string::npos) << line;
    }
}
