// The quests' shipped lines: each pages cleanly in a talking box, and none carries a
// placeholder its speaker does not fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscenes/Scene1.h"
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
                } else {
                    EXPECT_LE(++width, static_cast<std::size_t>(cutscenes::Scene1::COLS));
                }
            }
            EXPECT_LE(rows, cutscenes::Scene1::LINES);
        }
        // No placeholder is named for these speakers: none may be left in.
        EXPECT_EQ(line.find('$'), std::string::npos);
    }
    for (const auto& word : Disco::greetings) {
        EXPECT_LE(word.size(), 6u) << word;
    }
}

}  // namespace
}  // namespace ysmar::world::quest
