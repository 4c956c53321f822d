// The built pictures against the data tables: the core sheet's category starts and the
// frame cell follow the table sizes, every picture sheet has the cells the game cuts from
// it, the map has land under every map point, and the placeholder build (no outside art)
// gives the same layout.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Programs.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ysmar::test::contentDir;
using ysmar::test::readText;
using ysmar::test::sourceDir;

// A PNG decoded to 8-bit RGBA, four bytes per pixel in rows from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // RGBA
    bool load(const fs::path& file) {
        png_image img{};
        img.version = PNG_IMAGE_VERSION;
        // libpng's simplified API: the header is read first and the pixel format requested before
        // the buffer is sized.
        if (!png_image_begin_read_from_file(&img, file.string().c_str()))
            return false;
        img.format = PNG_FORMAT_RGBA;
        // PNG_IMAGE_SIZE gives the byte count for the requested RGBA format, so the buffer fits
        // before decoding.
        px.resize(PNG_IMAGE_SIZE(img));
        // A row stride of 0 means rows packed at width times four bytes, which at() relies on.
        if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr))
            return false;
        w = int(img.width), h = int(img.height);
        return true;
    }
    const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 4]; }
    // Packs the colour as 0xRRGGBB and ignores alpha, so a transparent pixel still compares by its
    // stored colour.
    uint32_t rgb(int x, int y) const { return uint32_t(at(x, y)[0]) << 16 | at(x, y)[1] << 8 | at(x, y)[2]; }
    // ink() counts any pixel with alpha above zero.
    int alpha(int x, int y) const { return at(x, y)[3]; }
    // Visible pixels in a rectangle.
    int ink(int x, int y, int cw, int ch) const {
        int n = 0;
        for (int j = y; j < y + ch; ++j)
            for (int i = x; i < x + cw; ++i)
                n += alpha(i, j) > 0;
        // No bounds check: the rectangle must lie inside the picture.
        return n;
    }
};

Picture load(const fs::path& file) {
    Picture p;
    // A file that cannot be read fails the test but returns a zero-sized picture, so callers
    // assert on the size before reading pixels.
    EXPECT_TRUE(p.load(file)) << "cannot read " << file;
    return p;
}

nlohmann::json table(const std::string& name) {
    // The last two arguments allow exceptions and skip comments, which lets the .jsonc sources
    // parse.
    return nlohmann::json::parse(readText(sourceDir() / "content" / "tables" / (name + ".jsonc")), nullptr,
                                 true, true);
}

// The category starts as the game computes them from its tables.
struct Starts {
    int species, equipment, items, books, skills;
    int equipmentSt, itemSt, skillBg, skillSt, projectileSt, customSt, tileSt, autoTileSt;
    int autoGraphics;
    int frameX, frameY;
};

// Repeats the game's layout arithmetic: each start adds a table size and a fixed number of cells
// to the one before.
Starts starts() {
    Starts s{};
    s.species = int(table("followers").size());
    s.equipment = int(table("equipment").size());
    s.items = int(table("items").size());
    s.books = int(table("books").size());
    s.skills = int(table("skills").size());
    auto tiles = table("tiles");
    // Each start stays -1 when no tile has that kind.
    int n = int(tiles.size()), autoSt = -1, animSt = -1, upperAutoSt = -1;
    for (int i = 0; i < n; ++i) {
        std::string p = tiles[size_t(i)]["placement"];
        int layer = tiles[size_t(i)]["layer"];
        bool autoKind = p == "AUTOTILE" || p == "AUTOTILE_ANIM";
        if (autoKind && autoSt < 0)
            autoSt = i;
        if (p == "AUTOTILE_ANIM" && animSt < 0)
            animSt = i;
        // The first auto-tile on a layer other than 0, whether or not it is animated.
        if (autoKind && layer != 0 && upperAutoSt < 0)
            upperAutoSt = i;
    }
    // With the 131 species the other tests expect, the equipment start is 179.
    s.equipmentSt = s.species + 48;
    s.itemSt = s.equipmentSt + s.equipment;
    // With 42 weapons, 26 items and 30 books, itemSt is 221 and skillBg 294.
    s.skillBg = s.itemSt + s.items + s.books + 17;
    s.skillSt = s.skillBg + 16;
    s.projectileSt = s.skillSt + s.skills + 13;
    s.customSt = s.projectileSt + 27;
    s.tileSt = s.customSt + 128;
    s.autoTileSt = s.tileSt + autoSt;
    // Counts graphics, weighting each tile from the first animated one up to the first upper
    // auto-tile three times, the others once.
    s.autoGraphics = (animSt - autoSt) + 3 * (upperAutoSt - animSt) + (n - upperAutoSt);
    // A cell id minus 29 is its index on the sheet, row after row of 32 cells each 32 pixels wide;
    // skillBg 294 gives index 265, so column 9 and row 8, x 288 and y 256.
    s.frameX = ((s.skillBg - 29) % 32) * 32;
    s.frameY = ((s.skillBg - 29) / 32) * 32;
    return s;
}

const char* const kImages[] = {"core.png",        "font.png",        "screens.png", "ysmars.png",
                               "backgrounds.png", "map.png",         "shops.png",   "ui-bg.png",
                               "thumb.png",       "torch-light.png", "disco.png",   "noise.png"};

TEST(CoreSheet, CategoriesFollowTheTableSizes) {
    Starts s = starts();
    EXPECT_EQ(s.equipmentSt, 179);  // 131 species
    Picture core = load(contentDir() / "data" / "core.png");
    ASSERT_EQ(core.w, 1024);
    ASSERT_EQ(core.h % 32, 0);
    int cells = (core.w / 32) * (core.h / 32);
    // Cells up to the auto-tile start plus six cells for each auto-tile graphic.
    int needed = (s.autoTileSt - 29) + 6 * s.autoGraphics;
    EXPECT_GE(cells, needed);
    // Fewer than 32 cells spare means the sheet has no whole row beyond what is needed.
    EXPECT_LT(cells - needed, 32) << "more rows than the categories need";

    // Visible pixels in the 32×32 cell of a sheet id.
    auto cellInk = [&](int id) {
        int c = id - 29;
        return core.ink((c % 32) * 32, (c / 32) * 32, 32, 32);
    };
    // Every species, weapon, item, book, skill and projectile has a picture.
    for (int i = 0; i < s.species; ++i)
        EXPECT_GT(cellInk(48 + i), 30) << "species " << i;
    for (int i = 0; i < s.equipment; ++i)
        EXPECT_GT(cellInk(s.equipmentSt + i), 20) << "weapon " << i;
    for (int i = 0; i < s.items + s.books + 17; ++i)
        EXPECT_GT(cellInk(s.itemSt + i), 20) << "item cell " << i;
    for (int i = 0; i < s.skills + 13; ++i)
        EXPECT_GT(cellInk(s.skillSt + i), 20) << "skill icon " << i;
    for (int i = 0; i < 27; ++i)
        EXPECT_GT(cellInk(s.projectileSt + i), 10) << "projectile " << i;
    // The 16-pixel icons of the element chart, the hit marks, the map points and the coin.
    for (int id = 13; id < 36; ++id) {
        // Each 32-pixel cell holds four 16-pixel icons: id 13 gives cell 1 and quarter 1, the top
        // right quarter at x 48, y 0.
        int c = (id - 8) / 4, q = (id - 8) % 4;
        EXPECT_GT(core.ink(c * 32 + (q % 2) * 16, (q / 2) * 16, 16, 16), 10) << "icon " << id;
    }
    // Lower auto-tiles lie on their ground: their cells are opaque.
    int lastLowerCell = (s.autoTileSt - 29) + 6 * (s.autoGraphics - 2);
    // All 1024 pixels of each of these cells must be visible.
    for (int c = s.autoTileSt - 29; c < lastLowerCell; ++c)
        EXPECT_EQ(core.ink((c % 32) * 32, (c / 32) * 32, 32, 32), 1024) << "auto-tile cell " << c;
}

// The lists, the shop, the hotbar and the found pop-up draw these pictures in a frame of
// their own: one that covers too little of its cell reads as an empty frame with a dot in
// it (a potion's or a staff's mark drawn without its flask or staff was one: a few dozen
// to 190 pixels, never more than 15 across). The thinnest whole pictures, the dagger and the
// torch, spread over 17 pixels.
TEST(CoreSheet, ItemWeaponAndBookPicturesCoverTheirCells) {
    // Unlike ink(), cover() counts only pixels with alpha of at least 128.
    constexpr int kLeastOpaque = 100;  // of the cell's 1024 pixels
    constexpr int kLeastSpread = 16;   // pixels across, the wider way
    Starts s = starts();
    Picture core = load(contentDir() / "data" / "core.png");
    ASSERT_EQ(core.w, 1024);
    struct Cover {
        int opaque = 0, spread = 0;
    };
    auto cover = [&](int id) {
        // An empty cell leaves right at -1 and left at 32, so its spread comes out negative and
        // fails the check.
        int c = id - 29, left = 32, right = -1, top = 32, bottom = -1;
        Cover k;
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 32; ++i)
                if (core.alpha((c % 32) * 32 + i, (c / 32) * 32 + j) >= 128) {
                    ++k.opaque;
                    left = std::min(left, i), right = std::max(right, i);
                    top = std::min(top, j), bottom = std::max(bottom, j);
                }
        // The longer side of the box around the opaque pixels.
        k.spread = std::max(right - left + 1, bottom - top + 1);
        return k;
    };
    struct Category {
        const char* table;
        int start;
    };
    for (const Category& category : {Category{"equipment", s.equipmentSt}, Category{"items", s.itemSt},
                                     Category{"books", s.itemSt + s.items}}) {
        const auto records = table(category.table);
        for (size_t i = 0; i < records.size(); ++i) {
            const Cover k = cover(category.start + int(i));
            EXPECT_TRUE(k.opaque >= kLeastOpaque && k.spread >= kLeastSpread)
                << category.table << " " << i << " (" << records[i]["name"].get<std::string>() << ", "
                << records[i]["picture"].get<std::string>() << "): " << k.opaque << " opaque pixels over "
                << k.spread << " across";
        }
    }
}

TEST(CoreSheet, FrameCellSitsAtFrameXY) {
    Starts s = starts();
    Picture core = load(contentDir() / "data" / "core.png");
    ASSERT_EQ(core.w, 1024);
    int fx = s.frameX, fy = s.frameY;
    // The cell of the first skill background is the window frame: black outer line, light
    // gold, dark gold, three pixels on every side.
    for (int k = 0; k < 32; ++k) {
        // The outer line is black on all four edges of the cell.
        EXPECT_EQ(core.rgb(fx + k, fy), 0x000000u) << k;
        EXPECT_EQ(core.rgb(fx, fy + k), 0x000000u) << k;
        EXPECT_EQ(core.rgb(fx + k, fy + 31), 0x000000u) << k;
        EXPECT_EQ(core.rgb(fx + 31, fy + k), 0x000000u) << k;
    }
    EXPECT_EQ(core.rgb(fx + 10, fy + 1), 0xF8E060u);
    EXPECT_EQ(core.rgb(fx + 10, fy + 2), 0xC0A040u);
    EXPECT_EQ(core.alpha(fx + 10, fy + 1), 255);
    EXPECT_NE(core.rgb(fx + 10, fy + 3), 0xC0A040u) << "the border is three pixels thick";
}

TEST(PictureSheets, HaveTheCellsTheGameCuts) {
    fs::path data = contentDir() / "data";
    Picture font = load(data / "font.png");
    // Glyphs are 10×10 cells in one row; glyph i is drawn for character code 33 + i, 102 of them.
    EXPECT_EQ(font.h, 10);
    ASSERT_GE(font.w / 10, 102);
    for (int i = 0; i < 102; ++i)
        EXPECT_GT(font.ink(i * 10, 0, 10, 10), 4) << "glyph " << 33 + i;

    Picture ysmars = load(data / "ysmars.png");
    // Portraits are 100×100 cells; each of the 34 needs more than 1500 visible pixels.
    int cols = ysmars.w / 100, rows = ysmars.h / 100;
    ASSERT_GE(cols * rows, 34);
    for (int i = 0; i < 34; ++i)
        EXPECT_GT(ysmars.ink((i % cols) * 100, (i / cols) * 100, 100, 100), 1500) << "portrait " << i;

    Picture screens = load(data / "screens.png");
    EXPECT_GE((screens.w / 320) * (screens.h / 224), 17);

    Picture bg = load(data / "backgrounds.png");
    int bc = bg.w / 320, br = bg.h / 160;
    // Exactly sixteen 320×160 backgrounds, however they are arranged.
    ASSERT_EQ(bc * br, 16);
    // Five 32-pixel-high strips in the last 17 columns of the bottom right background.
    for (int j = 0; j < 5; ++j)
        EXPECT_GT(bg.ink(320 * bc - 17, 160 * (br - 1) + 32 * j, 17, 32), 30) << "torch " << j;
    // The other 303 columns of that background must hold the glow.
    EXPECT_GT(bg.ink(320 * (bc - 1), 160 * (br - 1), 303, 160), 1000) << "torch glow";

    Picture shops = load(data / "shops.png");
    EXPECT_GE((shops.w / 64) * (shops.h / 96), 5);
    Picture thumb = load(data / "thumb.png");
    EXPECT_GE(thumb.w, 24);
    EXPECT_GE(thumb.h, 24);
    Picture light = load(data / "torch-light.png");
    ASSERT_GE(light.w, 240);
    ASSERT_GE(light.h, 196);
    // The blue channel, at the centre of a 240×196 picture and at its corner.
    EXPECT_GT(light.at(119, 98)[2], 200) << "bright at the light source";
    EXPECT_LT(light.at(0, 0)[2], 30) << "dark at the edge";
    Picture disco = load(data / "disco.png");
    EXPECT_EQ(disco.w, 256);
    EXPECT_EQ(disco.h, 256);
    for (const char* name : {"ui-bg.png", "noise.png"})
        EXPECT_GT(load(data / name).w, 0) << name;
}

TEST(MapPicture, EveryPointStandsOnLand) {
    // Map coordinates checked one by one; a point listed twice is simply checked twice.
    static const int points[][2] = {
        {35, 183},  {59, 78},    {61, 110},   {88, 132},   {107, 165}, {127, 181}, {106, 199},  {104, 229},
        {83, 248},  {88, 273},   {155, 141},  {202, 90},   {209, 106}, {224, 122}, {224, 132},  {216, 207},
        {190, 223}, {214, 240},  {209, 243},  {295, 251},  {330, 180}, {319, 198}, {366, 165},  {342, 218},
        {354, 127}, {403, 115},  {421, 123},  {421, 187},  {440, 220}, {381, 233}, {438, 164},  {469, 263},
        {438, 164}, {467, 138},  {498, 151},  {548, 173},  {509, 26},  {518, 308}, {506, 196},  {636, 136},
        {705, 155}, {602, 161},  {603, 78},   {712, 223},  {695, 96},  {759, 181}, {754, 133},  {764, 121},
        {825, 166}, {844, 88},   {833, 213},  {808, 106},  {819, 131}, {938, 148}, {1051, 134}, {999, 200},
        {1020, 98}, {1007, 154}, {1041, 221}, {1048, 174}, {862, 118}, {1054, 154}};
    Picture map = load(contentDir() / "data" / "map.png");
    ASSERT_GT(map.w, 1054 + 60);
    ASSERT_GT(map.h, 308 + 16);
    for (const auto& p : points) {
        const uint8_t* c = map.at(p[0], p[1]);
        // A pixel counts as sea when its blue exceeds red by more than 40 and green by more than
        // 10.
        bool sea = c[2] > c[0] + 40 && c[2] > c[1] + 10;
        EXPECT_FALSE(sea) << "map point at " << p[0] << "," << p[1] << " is in the sea";
    }
}

TEST(Placeholders, WithoutOutsideArtTheLayoutIsTheSame) {
    const fs::path tool = ysmar::test::artProgram();
    ASSERT_TRUE(fs::exists(tool)) << "the picture tool of this build is missing: " << tool;
    ysmar::test::TempDir dir;
    // Paths are wrapped in single quotes for the shell and the tool's error output is discarded,
    // so only its exit status is checked.
    std::string cmd = "'" + tool.string() + "' --no-sources --out '" + (dir.path() / "data").string() +
                      "' --lists '" + (sourceDir() / "content" / "art").string() + "' --tables '" +
                      (sourceDir() / "content" / "tables").string() +
                      "' --font /usr/share/fonts/X11/misc/6x10.pcf.gz" + " --licences '" +
                      (dir.path() / "art.txt").string() + "' 2>/dev/null";
    // std::system returns the shell's status; anything but 0 stops the test before the
    // comparisons.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Every sheet the placeholder build writes must match the built one in width and height.
    for (const char* name : kImages) {
        Picture built = load(contentDir() / "data" / name), stand = load(dir.path() / "data" / name);
        EXPECT_EQ(stand.w, built.w) << name;
        EXPECT_EQ(stand.h, built.h) << name;
    }
    Starts s = starts();
    Picture core = load(dir.path() / "data" / "core.png");
    ASSERT_EQ(core.w, 1024);
    // The frame cell is still drawn at frameX, frameY without outside art.
    EXPECT_EQ(core.rgb(s.frameX + 10, s.frameY + 1), 0xF8E060u);
    // Placeholders fill the cells that outside art would.
    int c = 48 - 29;
    EXPECT_GT(core.ink((c % 32) * 32, (c / 32) * 32, 32, 32), 30);
    // The licence file written by the tool must say which sources it could not use.
    EXPECT_NE(readText(dir.path() / "art.txt").find("Not available"), std::string::npos)
        << "the missing sources are named";
}

}  // namespace
