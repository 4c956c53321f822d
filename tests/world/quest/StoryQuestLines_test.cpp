// The shipped lines of the catacombs, Cloudhaven, Death's Door, Godmount, Smoldermount and the
// swamp: each pages cleanly in a talking box (at most five lines of thirty columns a page, and
// few pages), and only the notes and the fairies' thanks carry placeholders, the ones they fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cutscenes/Scene1.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"

namespace ysmar::world::quest {
namespace {

TEST(StoryQuestLines, EveryLinePagesCleanlyAndFillsOnlyItsPlaceholders) {
    std::vector<std::string> lines{Tomb2::inscription, Cave2::intro, Cave2::note, Volcano1::intro,
                                   Volcano1::paintedLine};
    lines.insert(lines.end(), Tomb1::dialog.begin(), Tomb1::dialog.end());
    lines.insert(lines.end(), Sky1::dialog.begin(), Sky1::dialog.end());
    lines.insert(lines.end(), Cave2::dialog.begin(), Cave2::dialog.end());
    lines.insert(lines.end(), Bog1::dialog.begin(), Bog1::dialog.end());
    const std::vector<std::string> withPlaceholders{Tomb1::dialog[12], Sky1::dialog[10], Cave2::note};
    for (const auto& line : lines) {
        SCOPED_TRACE(line);
        const auto pages = cutscenes::Scene1::pages(line);
        EXPECT_GE(pages.size(), 1u);
        EXPECT_LE(pages.size(), 3u);
        for (auto page : pages) {
            while (!page.empty() && page.back() == '\n') {
                page.pop_back();
            }
            int rows = 1;
            std::size_t width = 0;
            for (char c : page) {
                if (c == '\n') {
                    ++rows;
                    width = 0;
                } else if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 128) {
                    EXPECT_LE(++width, static_cast<std::size_t>(cutscenes::Scene1::COLS));
                }
            }
            EXPECT_LE(rows, cutscenes::Scene1::LINES);
        }
        std::string rest = line;
        for (const char* word : {"$name", "$rival"}) {
            for (auto at = rest.find(word); at != std::string::npos; at = rest.find(word)) {
                rest.erase(at, std::string(word).size());
            }
        }
        EXPECT_EQ(rest.find('$'), std::string::npos) << "an unknown placeholder";
        const bool named = std::find(withPlaceholders.begin(), withPlaceholders.end(), line) != withPlaceholders.end();
        EXPECT_EQ(line.find('$') != std::string::npos, named);
    }
    // The notes name both the player and the rival.
    for (const auto& note : {Tomb1::dialog[12], Cave2::note}) {
        EXPECT_NE(note.find("$name"), std::string::npos);
        EXPECT_NE(note.find("$rival"), std::string::npos);
    }
    EXPECT_EQ(Tomb2::inscription.find("openend"), std::string::npos);
}

}  // namespace
}  // namespace ysmar::world::quest
