// The quests' shipped lines: each pages cleanly in a talking box, and none carries a
// placeholder its speaker does not fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscenes/ShippedLines.h"
#include "world/quest/Disco.h"
#include "world/quest/Field1.h"
#include "world/quest/Woods1.h"

namespace ysmar::world::quest {
namespace {

TEST(QuestLinesTest, EveryLinePagesCleanlyWithoutStrayPlaceholders) {
    std::vector<std::string> lines{Field1::intro, Woods1::intro};
    lines.insert(lines.end(), Field1::dialog.begin(), Field1::dialog.end());
    lines.insert(lines.end(), Disco::dialog.begin(), Disco::dialog.end());
    ASSERT_EQ(Field1::dialog.size(), 7u);
    test::expectShippedLines(lines, 3);
    for (const auto& line : lines) {
        // No placeholder is named for these speakers: none may be left in.
        EXPECT_EQ(line.find('$'), std::string::npos) << line;
    }
    for (const auto& word : Disco::greetings) {
        EXPECT_LE(word.size(), 6u) << word;
    }
}

}  // namespace
}  // namespace ysmar::world::quest
