#pragma once

// The cell order of data/core.png. The sheet is 32 cells (1024 pixels) wide; cells 0-6
// hold 16-pixel icons in quarters, then whole cells follow category by category, each
// category starting where the table sizes put it, and the auto-tiles (six cells each, cut
// in quarters) close the sheet. The game computes the same starts from its tables, so the
// counts here must be the table sizes.
//
// Header-only so the content test can use it without the tool.
namespace ysmar::art {

struct CoreLayout {
    // Table sizes.
    int species = 131;  // built-in species, including the three summoned kinds
    int equipment = 42;
    int items = 26;
    int books = 30;
    int skills = 99;
    int lowerTiles = 92;   // plain lower tiles (ids 0 .. upper start - 1)
    int upperTiles = 134;  // plain upper tiles
    int lowerAuto = 24;    // still lower auto-tiles
    int animAuto = 5;      // animated lower auto-tiles (three frames each)
    int upperAuto = 2;     // upper auto-tiles (bridges)

    // Fixed counts.
    static constexpr int kWidthCells = 32;
    static constexpr int kIconCells = 7;   // cells 0-6: 28 icons of 16 pixels
    static constexpr int kMiscCells = 12;  // ids 36-47
    static constexpr int kExtraObjects = 17;
    static constexpr int kSkillBackgrounds = 16;
    static constexpr int kExtraIcons = 13;
    static constexpr int kProjectiles = 27;
    static constexpr int kCustomParts = 128;
    static constexpr int kCellsPerAuto = 6;

    // Whole-cell ids are cell + 29; these are the game's category starts.
    int equipmentStart() const { return species + 48; }
    int itemStart() const { return equipmentStart() + equipment; }
    int skillBackgroundStart() const { return itemStart() + items + books + kExtraObjects; }
    int skillStart() const { return skillBackgroundStart() + kSkillBackgrounds; }
    int projectileStart() const { return skillStart() + skills + kExtraIcons; }
    int customStart() const { return projectileStart() + kProjectiles; }
    int tileStart() const { return customStart() + kCustomParts; }
    int autoTileCount() const { return lowerTiles + upperTiles; }  // world.Tile.AUTOTILE_ST
    int autoTileStart() const { return tileStart() + autoTileCount(); }
    int frameX() const { return ((skillBackgroundStart() - 29) % 32) * 32; }
    int frameY() const { return ((skillBackgroundStart() - 29) / 32) * 32; }

    static int cellOf(int id) { return id - 29; }
    int autoGraphics() const { return lowerAuto + 3 * animAuto + upperAuto; }
    int firstAutoCell() const { return cellOf(autoTileStart()); }
    int totalCells() const { return firstAutoCell() + kCellsPerAuto * autoGraphics(); }
    int heightCells() const { return (totalCells() + kWidthCells - 1) / kWidthCells; }
};

}  // namespace ysmar::art
