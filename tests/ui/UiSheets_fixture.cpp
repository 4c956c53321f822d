#include "ui/UiFixture.h"

#include "platform/BitmapData.h"

#include <filesystem>

namespace ysmar::test {

namespace {

constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t WHITE = 0xFFFFFFFF;
constexpr std::uint32_t LIGHT_GOLD = 0xFFF8E060;
constexpr std::uint32_t DARK_GOLD = 0xFFC0A040;
constexpr std::uint32_t RED = 0xFFFF0000;

void rect(platform::BitmapData& b, int x, int y, int w, int h, std::uint32_t argb) {
    b.fillRect({double(x), double(y), double(w), double(h)}, argb);
}

// The frame picture: a 3-pixel border (black outside, then light and dark gold) with red
// corners and white marks every fourth pixel on the outer line, so that a misplaced piece
// or remainder shows.
void drawFramePicture(platform::BitmapData& core, int fx, int fy) {
    for (int i = 0; i < 32; ++i) {
        std::uint32_t outer = i % 4 == 0 ? WHITE : BLACK;
        core.setPixel32(fx + i, fy, outer);
        core.setPixel32(fx + i, fy + 31, outer);
        core.setPixel32(fx, fy + i, outer);
        core.setPixel32(fx + 31, fy + i, outer);
    }
    rect(core, fx + 1, fy + 1, 30, 1, LIGHT_GOLD);
    rect(core, fx + 1, fy + 30, 30, 1, LIGHT_GOLD);
    rect(core, fx + 1, fy + 1, 1, 30, LIGHT_GOLD);
    rect(core, fx + 30, fy + 1, 1, 30, LIGHT_GOLD);
    rect(core, fx + 2, fy + 2, 28, 1, DARK_GOLD);
    rect(core, fx + 2, fy + 29, 28, 1, DARK_GOLD);
    rect(core, fx + 2, fy + 2, 1, 28, DARK_GOLD);
    rect(core, fx + 29, fy + 2, 1, 28, DARK_GOLD);
    for (int cx : {0, 29}) {
        for (int cy : {0, 29}) {
            rect(core, fx + cx, fy + cy, 3, 3, RED);
            core.setPixel32(fx + cx + 1, fy + cy + 1, WHITE);
        }
    }
}

}  // namespace

void writeUiSheets(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);

    // Core sheet: every cell a coloured square with a dark rim, the frame picture in cell 41.
    platform::BitmapData core(1024, 128, true, 0);
    for (int k = 0; k < 128; ++k) {
        int x = (k % 32) * 32;
        int y = (k / 32) * 32;
        std::uint32_t colour = 0xFF000000 | (std::uint32_t(60 + (k * 37) % 196) << 16) |
                               (std::uint32_t(60 + (k * 71) % 196) << 8) |
                               std::uint32_t(60 + (k * 113) % 196);
        rect(core, x + 1, y + 1, 30, 30, 0xFF202020);
        rect(core, x + 2, y + 2, 28, 28, colour);
        // A mark in each quarter so that 16 by 16 icons differ from their neighbours.
        rect(core, x + 4, y + 4, 4, 4, WHITE);
        rect(core, x + 24, y + 4, 4, 4, BLACK);
        rect(core, x + 4, y + 24, 4, 4, BLACK);
        rect(core, x + 24, y + 24, 4, 4, WHITE);
    }
    rect(core, 288, 32, 32, 32, 0);
    drawFramePicture(core, 288, 32);
    core.savePng(folder / "core.png");

    // Font: 102 glyphs; each a hollow box whose inside shows the glyph's number in binary
    // as a grid of 2 by 2 dots (six bits, two rows of three), so that every glyph differs.
    platform::BitmapData font(1020, 10, true, 0);
    for (int i = 0; i < 102; ++i) {
        int x = 10 * i;
        rect(font, x + 1, 1, 8, 1, WHITE);
        rect(font, x + 1, 8, 8, 1, WHITE);
        rect(font, x + 1, 1, 1, 8, WHITE);
        rect(font, x + 8, 1, 1, 8, WHITE);
        for (int bit = 0; bit < 6; ++bit) {
            if ((i >> bit) & 1) {
                rect(font, x + 2 + 2 * (bit % 3), 3 + 2 * (bit / 3), 2, 2, WHITE);
            }
        }
    }
    font.savePng(folder / "font.png");

    // Panel pattern: two blues in 4 by 4 checks.
    platform::BitmapData bg(8, 8, false, 0xFF203060);
    rect(bg, 4, 0, 4, 4, 0xFF304080);
    rect(bg, 0, 4, 4, 4, 0xFF304080);
    bg.savePng(folder / "ui-bg.png");

    // Full-screen pictures, two by three: 0 a checkered ground, 1 a foreground band at the
    // bottom, 2 and 3 light patches on transparent, 4 a red and 5 a green ground; each with
    // its number as a row of white squares in the top-left corner.
    platform::BitmapData screens(640, 672, true, 0);
    for (int id = 0; id < 6; ++id) {
        int x = (id % 2) * 320;
        int y = (id / 2) * 224;
        switch (id) {
            case 0:
                for (int cy = 0; cy < 224; cy += 16) {
                    for (int cx = 0; cx < 320; cx += 16) {
                        rect(screens, x + cx, y + cy, 16, 16, ((cx + cy) / 16) % 2 ? 0xFF183048 : 0xFF284868);
                    }
                }
                break;
            case 1:
                rect(screens, x, y + 176, 320, 48, 0xFF503020);
                rect(screens, x + 100, y + 40, 120, 30, 0xFFE0C060);
                break;
            case 2:
                rect(screens, x + 20, y + 100, 60, 60, 0xFFFFE080);
                break;
            case 3:
                rect(screens, x + 240, y + 100, 60, 60, 0xFF80E0FF);
                break;
            case 4:
                rect(screens, x, y, 320, 224, 0xFF801010);
                break;
            default:
                rect(screens, x, y, 320, 224, 0xFF108010);
                break;
        }
        for (int k = 0; k <= id; ++k) {
            rect(screens, x + 4 + 6 * k, y + 4, 4, 4, WHITE);
        }
    }
    screens.savePng(folder / "screens.png");

    // Portraits: twelve 100 by 100 cells, each its own colour with its number as squares.
    platform::BitmapData portraits(300, 400, true, 0);
    for (int cell = 0; cell < 12; ++cell) {
        int x = (cell % 3) * 100;
        int y = (cell / 3) * 100;
        std::uint32_t colour = 0xFF000000 | (std::uint32_t(80 + cell * 14) << 16) |
                               (std::uint32_t(200 - cell * 12) << 8) | std::uint32_t(60 + cell * 9);
        rect(portraits, x + 20, y + 10, 60, 80, colour);
        rect(portraits, x + 35, y + 20, 30, 30, 0xFFF0D0B0);
        for (int k = 0; k <= cell; ++k) {
            rect(portraits, x + 22 + 5 * (k % 6), y + 80 + 5 * (k / 6), 3, 3, WHITE);
        }
    }
    portraits.savePng(folder / "ysmars.png");

    // The slider's thumb: a gold block with a dark rim.
    platform::BitmapData thumb(24, 24, true, 0);
    rect(thumb, 6, 0, 12, 16, 0xFF202020);
    rect(thumb, 7, 1, 10, 14, LIGHT_GOLD);
    thumb.savePng(folder / "thumb.png");
}

}  // namespace ysmar::test
