#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CoreLayout.h"

namespace ysmar::art {

// What the core sheet needs of the data tables (content/tables/*.jsonc): the record counts
// that place the categories, and each record's picture source, written as the tool's
// lists write them: an rltiles path without ".png", or "draw:RECIPE".
struct TileRecord {
    std::string role, picture, placement;
    int layer = 0;
};

struct Tables {
    bool loaded = false;
    std::vector<std::string> species, equipment, items, books, skills;
    std::vector<std::pair<int, std::string>> spellPictures;  // (image cell, picture) for images >= 99
    std::vector<TileRecord> tiles;
    CoreLayout layout;
};

// Reads the tables; a missing or unreadable folder leaves the defaults (and loaded false).
Tables readTables(const std::filesystem::path& dir);

}  // namespace ysmar::art
