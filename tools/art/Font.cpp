// data/font.png: one row of 10-by-10 cells, cell i showing character code 33 + i, for the
// codes 33 to 126 (printable ASCII) and the arrows 127 to 134. The letters are rasterised
// from the public-domain misc-fixed bitmap font with FreeType; the arrows are drawn here.
#include <cstdio>

#include "Art.h"
#include "Glyph.h"

namespace ysmar::art {

namespace {

constexpr int kCell = 10;
constexpr int kFirst = 33, kLast = 134;

// The arrow shapes, on rows 1 to 7 of their 10-by-10 cells, '#' = ink.
// clang-format off
const char* const kUp[7] = {
    "....#.....",
    "...###....",
    "..#####...",
    ".#######..",
    "...###....",
    "...###....",
    "...###....",
};
const char* const kUpRight[7] = {
    "...#####..",
    ".....###..",
    "....####..",
    "...###.#..",
    "..###.....",
    ".###......",
    "..#.......",
};
const char* const kLeft[7] = {
    "....#.....",
    "...##.....",
    "..#######.",
    ".########.",
    "..#######.",
    "...##.....",
    "....#.....",
};
// The next-page mark: a solid triangle pointing down.
const char* const kNextPage[7] = {
    "..........",
    ".#######..",
    ".#######..",
    "..#####...",
    "...###....",
    "....#.....",
    "..........",
};
// clang-format on

// Codes 127 to 134: up, down, up-right, down-left, left, right, up-left, next page. The
// opposite directions are the same shapes mirrored left to right or turned upside down.
struct Arrow {
    const char* const* rows;
    bool mirrored, upsideDown;
};
const Arrow kArrows[8] = {{kUp, false, false},     {kUp, false, true},       {kUpRight, false, false},
                          {kUpRight, true, true},  {kLeft, false, false},    {kLeft, true, false},
                          {kUpRight, true, false}, {kNextPage, false, false}};

void drawArrow(Image& img, int cell, const Arrow& arrow) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < kCell; ++x)
            if (arrow.rows[arrow.upsideDown ? 6 - y : y][arrow.mirrored ? kCell - 1 - x : x] == '#')
                img.set(cell * kCell + x, 1 + y, {255, 255, 255, 255});
}

}  // namespace

bool buildFont(Context& ctx) {
    const int cells = kLast - kFirst + 1;
    Image img(cells * kCell, kCell);
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    bool haveFont = FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, ctx.font.string().c_str(), 0, &face) == 0;
    if (haveFont && !(face->face_flags & FT_FACE_FLAG_SCALABLE) && face->num_fixed_sizes > 0)
        haveFont = FT_Select_Size(face, 0) == 0;
    if (!haveFont)
        std::fprintf(stderr, "art: missing bitmap font %s; placeholder glyphs\n", ctx.font.c_str());

    for (int code = kFirst; code <= 126; ++code) {
        int cell = code - kFirst;
        if (!haveFont || FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
            img.rect(cell * kCell + 2, 1, 6, 8, {255, 255, 255, 255});
            continue;
        }
        const FT_Bitmap& bm = face->glyph->bitmap;
        int ascent = int(face->size->metrics.ascender >> 6);
        // The 6-by-10 face is centred in the 10-pixel cell, its baseline two rows above the
        // bottom, leaving room on the right for the shadow.
        int ox = cell * kCell + 1 + face->glyph->bitmap_left;
        int oy = ascent - face->glyph->bitmap_top;
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x) {
                if (!inked(bm, x, y))
                    continue;
                // A faux-bold stroke: each pixel is doubled to the right, so the letters read
                // at the game's low resolution, except where that would close the gap to the
                // next stroke (m, w and their kin keep their counters).
                img.set(ox + int(x), oy + int(y), {255, 255, 255, 255});
                if (!(x + 2 < bm.width && inked(bm, x + 2, y)))
                    img.set(ox + int(x) + 1, oy + int(y), {255, 255, 255, 255});
            }
    }
    for (int code = 127; code <= kLast; ++code)
        drawArrow(img, code - kFirst, kArrows[code - 127]);
    if (face)
        FT_Done_Face(face);
    if (lib)
        FT_Done_FreeType(lib);

    // A dark shadow below and to the right keeps the white letters (tinted by the game)
    // readable on light panels; it stays dark under any tint.
    Image shadowed(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.get(x, y).a && (x % kCell) + 1 < kCell)
                shadowed.set(x + 1, y + 1, {24, 16, 8, 220});
    shadowed.blit(img, 0, 0);
    return save(ctx, shadowed, "font.png");
}

}  // namespace ysmar::art
