#pragma once

#include "cutscenes/Scene1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ysmar::test {

// Lines a game ships: none empty; each a talking box of one to `pages` pages, every page at
// most Scene1::LINES rows of Scene1::COLS printed characters (control codes such as pauses
// take no column); and no placeholder but "$name" and "$rival": every '$' starts one of them.
inline void expectShippedLines(const std::vector<std::string>& lines, std::size_t pages = 1) {
    using cutscenes::Scene1;
    for (const auto& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(line.empty());
        const auto boxes = Scene1::pages(line);
        EXPECT_GE(boxes.size(), 1u);
        EXPECT_LE(boxes.size(), pages);
        for (auto page : boxes) {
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
                    EXPECT_LE(++width, static_cast<std::size_t>(Scene1::COLS));
                }
            }
            EXPECT_LE(rows, Scene1::LINES);
        }
        std::string rest = line;
        for (const std::string word : {"$name", "$rival"}) {
            for (auto at = rest.find(word); at != std::string::npos; at = rest.find(word)) {
                rest.erase(at, word.size());
            }
        }
        EXPECT_EQ(rest.find('$'), std::string::npos) << "a placeholder no speaker fills";
    }
}

}  // namespace ysmar::test
