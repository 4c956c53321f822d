// data/ysmars.png: the god portraits, 100-by-100 cells, 6 to a row. Cells 0-5 are the
// player (gender x 3 + alignment: evil, neutral, good), 6-11 the rival (the same order),
// 12-33 the other gods and spirits the story names (cell = name index + 10).
//
// The backgrounds stay transparent: the status and dialogue screens let the head rise
// above the panel. The face sits left of centre, so the 70-pixel crop (columns 5-74) keeps
// it whole. The alignment shows as a colour grade and a soft rim of light.
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace ysmar::art {

namespace {

constexpr int kPortraitCell = 100, kCols = 6, kCells = 36;

struct Look {
    const char* portrait;  // flare-game portrait
    uint32_t grade;        // colour multiplier (0xFFFFFF = none)
    uint32_t rim;          // rim light colour, 0 = none
    bool mirror;
};

// The player and the rival come in three alignments each (evil, neutral, good), shown by
// the same grade and rim of light whoever wears them.
const uint32_t kAlignmentGrades[3] = {0xF0D0D8, 0xFFFFFF, 0xFFF8E0};
const uint32_t kAlignmentRims[3] = {0xC02040, 0x40C080, 0xFFD040};
// Their portraits, one per block of three cells: player male, player female, rival male,
// rival female.
const char* const kAligned[4] = {"male11", "female12", "male19", "female03"};
constexpr int kAlignedCells = 12;

// Cells 12 on, one entry each.
const Look kLooks[kCells - kAlignedCells] = {
    {"male18", 0xFFFFFF, 0xFFE080, false},    // 12 Academy Head
    {"female08", 0xF0FFF0, 0x60D060, false},  // 13 Lindi
    {"male03", 0xE8C8C8, 0xE04020, false},    // 14 Tak
    {"male20", 0xA0E0F0, 0x60F0FF, false},    // 15 Skull Spirit
    {"male02", 0xFFE0A8, 0xE0B060, false},    // 16 Sand Man
    {"female04", 0xF0F0FF, 0xF0A0FF, false},  // 17 Pia
    {"female10", 0xF8FFF0, 0xA0FFA0, false},  // 18 Lia
    {"male16", 0xF0FFF0, 0x80E060, false},    // 19 Ell
    {"female06", 0xE0C8E8, 0xA020C0, false},  // 20 Vysara
    {"male12", 0xFFF0F8, 0xFFA0C0, false},    // 21 IceCream Man
    {"male05", 0xD8E8FF, 0x4080FF, false},    // 22 Water Master
    {"male06", 0xC8E0FF, 0xA0E0FF, false},    // 23 Ice Lord
    {"male01", 0xFFF0E0, 0xC08040, false},    // 24 Boudri
    {"dog01", 0xE0C8A0, 0xC0A060, false},     // 25 Gnoll
    {"female15", 0xF0E8FF, 0xC0A0FF, false},  // 26 Nimiah
    {"female14", 0xFFF8E8, 0xFFE060, false},  // 27 Aia
    {"male14", 0xD8D0C0, 0x908060, false},    // 28 Rat Captain
    {"male17", 0xA8C0A0, 0x60FF80, false},    // 29 Lich
    {"dog01", 0xF0B0A0, 0xFF4020, true},      // 30 Crazy Gnoll
    {"female13", 0xFFF4D8, 0xFFF0A0, false},  // 31 Goddess
    {"male10", 0xB8D0A0, 0x80A040, false},    // 32 Bogral
    {"male20", 0x707080, 0x8040C0, false},    // 33 Death
    {"female01", 0xFFFFFF, 0, false},         // spare
    {"male07", 0xFFFFFF, 0, false},           // spare
};

Look lookOf(int cell) {
    if (cell < kAlignedCells)
        return {kAligned[cell / 3], kAlignmentGrades[cell % 3], kAlignmentRims[cell % 3], false};
    return kLooks[cell - kAlignedCells];
}

Image portraitCell(Context& ctx, const Look& look, int index) {
    Image cell(kPortraitCell, kPortraitCell);
    Image src = ctx.sources.portrait(look.portrait);
    if (src.empty()) {
        // Placeholder: a head-and-shoulders silhouette in a colour of its own.
        Rgba c = Rgba::hex(look.rim ? look.rim : 0x808080);
        cell.disc(40, 38, 17, c);
        for (int y = 58; y < kPortraitCell; ++y) {
            int half = 16 + (y - 58);
            cell.fillRect(40 - half, y, 2 * half, 1, shade(c, 0.7));
        }
        cell.rect(0, 0, kPortraitCell, kPortraitCell, shade(c, 0.5));
        (void)index;
        return cell;
    }
    if (look.mirror)
        src = src.mirrored();
    Image small = src.scaled(kPortraitCell, kPortraitCell);
    small.multiply(Rgba::hex(look.grade));
    // Shift left so the face lies inside the 70-pixel crop.
    Image shifted(kPortraitCell, kPortraitCell);
    shifted.blit(small, -10, 0, false);
    if (look.rim) {
        Image rim(kPortraitCell, kPortraitCell);
        for (int y = 0; y < kPortraitCell; ++y)
            for (int x = 0; x < kPortraitCell; ++x) {
                if (shifted.get(x, y).a >= 128)
                    continue;
                int near = 0;
                for (int d = 1; d <= 2; ++d)
                    near += (shifted.get(x - d, y).a >= 128) + (shifted.get(x + d, y).a >= 128) +
                            (shifted.get(x, y - d).a >= 128) + (shifted.get(x, y + d).a >= 128);
                if (near)
                    rim.set(x, y, Rgba::hex(look.rim, uint8_t(std::min(255, 70 + near * 30))));
            }
        cell.blit(rim, 0, 0);
    }
    cell.blit(shifted, 0, 0);
    return cell;
}

}  // namespace

bool buildPortraits(Context& ctx) {
    Image sheet(kCols * kPortraitCell, (kCells / kCols) * kPortraitCell);
    for (int i = 0; i < kCells; ++i)
        sheet.blit(portraitCell(ctx, lookOf(i), i), (i % kCols) * kPortraitCell, (i / kCols) * kPortraitCell, false);
    return save(ctx, sheet, "ysmars.png");
}

}  // namespace ysmar::art
