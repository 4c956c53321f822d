// The shipped lines of the catacombs, Cloudhaven, Death's Door, Godmount, Smoldermount and the
// swamp: each pages cleanly in a talking box (at most five lines of thirty columns a page, and
// few pages), and only the notes and the fairies' thanks carry placeholders, the ones they fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cutscenes/ShippedLines.h"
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
    test::expectShippedLines(lines, 3);
    for (const auto& line : lines) {
        const bool named = std::find(withPlaceholders.begin(), withPlaceholders.end(), line) != withPlaceholders.end();
        EXPECT_EQ(line.find('$') != std::string::npos, named) << line;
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
