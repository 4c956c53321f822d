#pragma once

#include "cutscenes/Scene1.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace ysmar::test {

// Lines a scene ships: none empty, each a dialogue box of at most `pages` pages, and no
// placeholder but "$name" and "$rival".
inline void expectShippedLines(const std::vector<std::string>& lines, std::size_t pages = 1) {
    const std::regex placeholder("\\$[a-z]+");
    for (const auto& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(cutscenes::Scene1::pages(line).size(), pages) << line;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), placeholder); it != std::sregex_iterator();
             ++it) {
            EXPECT_TRUE(it->str() == "$name" || it->str() == "$rival") << it->str() << " in: " << line;
        }
    }
}

}  // namespace ysmar::test
