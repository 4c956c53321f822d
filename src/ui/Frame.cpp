/*
 * Static painters draw UI panels with a platform Graphics object. Bitmap fills place a source
 * bitmap by translation so that a chosen source pixel lands on a chosen spot. Gilded borders
 * combine whole pieces of the core sheet's frame picture, drawn in batches by Main::drawCore, with
 * partial strips filled straight from that picture. The panel pattern is loaded on first use and
 * cached in Frame::bg.
 */
#include "ui/Frame.h"

#include "platform/Matrix.h"
#include "shell/Main.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace ysmar::ui {

using platform::Graphics;
using platform::Matrix;

namespace {

// One bitmap fill of a single rectangle, the bitmap placed by a translation.
void fillFrom(Graphics& g, const std::shared_ptr<platform::BitmapData>& bitmap, double tx, double ty,
              double x, double y, double w, double h, bool repeat) {
    // With translation (tx, ty), the destination point (x, y) shows source pixel (x - tx, y - ty).
    Matrix m(1, 0, 0, 1, tx, ty);
    g.beginBitmapFill(bitmap, &m, repeat, false);
    g.drawRect(x, y, w, h);
    g.endFill();
}

// All the rectangles share one fill.
void fillRects(Graphics& g, std::uint32_t colour, std::initializer_list<std::array<double, 4>> rects) {
    g.beginFill(colour, 1);
    for (const auto& r : rects) {
        g.drawRect(r[0], r[1], r[2], r[3]);
    }
    g.endFill();
}

}  // namespace

const std::shared_ptr<platform::BitmapData>& Frame::getBG() {
    if (!bg) {
        bg = Main::loadImage("data/ui-bg.png", 32, 32);
    }
    return bg;
}

// The interior is inset by 3 pixels, leaving room for the border. With solid set it takes a plain
// colour; otherwise it takes the tiled pattern, and it is skipped when that area would be empty.
void Frame::drawFrame(Graphics& g, int x, int y, int w, int h, bool solid, std::uint32_t colour,
                      double alpha) {
    if (solid) {
        g.beginFill(colour, alpha);
        g.drawRect(x + 3, y + 3, w - 5, h - 5);
        g.endFill();
    } else if (w - 5 > 0 && h - 5 > 0) {
        fillFrom(g, getBG(), x + 3.5, y + 3.5, x + 3.5, y + 3.5, w - 5, h - 5, true);
    }
    drawGilded(g, x, y, w, h);
}

void Frame::drawGilded(Graphics& g, int x, int y, int w, int h) {
    const auto& core = Main::getCore();
    const double fx = Main::FRAME_X;
    const double fy = Main::FRAME_Y;
    // Each triple gives x, y and a piece index for Main::drawCore: 0 to 3 are the corners, 4 and 5
    // the top and bottom pieces, 6 and 7 the left and right ones.
    std::vector<double> list = {x + 0.5, y + 0.5,     0, x + w - 2.5, y + 0.5,     1,
                                x + 0.5, y + h - 2.5, 2, x + w - 2.5, y + h - 2.5, 3};
    // For example, w 100 gives three 26-pixel top pieces at x + 3, 29 and 55, leaving r = 16
    // columns to fill from the picture.
    int n = (w - 6) / 26;
    for (int i = 0; i < n; ++i) {
        double px = x + 3 + 26 * i;
        list.insert(list.end(), {px + 0.5, y + 0.5, 4, px + 0.5, y + h - 2.5, 5});
    }
    int r = w - (26 * n + 3) - 3;
    if (r > 0) {
        // The last r columns of the edge pieces, placed so that the frame picture's right
        // end lands on the frame's right end.
        double xr = x + 26 * n + 3;
        double tx = x + w + 0.5 - (fx + 32);
        // The top strip takes the picture's rows FRAME_Y to FRAME_Y + 2, and the bottom strip rows
        // FRAME_Y + 29 to FRAME_Y + 31.
        fillFrom(g, core, tx, y + 0.5 - fy, xr + 0.5, y + 0.5, r, 3, false);
        fillFrom(g, core, tx, y + h - 2.5 - (fy + 29), xr + 0.5, y + h - 2.5, r, 3, false);
    }
    int m = (h - 6) / 26;
    for (int i = 0; i < m; ++i) {
        double py = y + 3 + 26 * i;
        list.insert(list.end(), {x + 0.5, py + 0.5, 6, x + w - 2.5, py + 0.5, 7});
        // The list is flushed to drawCore whenever it grows past 50 numbers, then refilled.
        if (list.size() > 50) {
            Main::drawCore(g, list);
            list.clear();
        }
    }
    r = h - (26 * m + 3) - 3;
    if (r > 0) {
        double yr = y + 26 * m + 3;
        // Source rows FRAME_Y + 29 - r .. FRAME_Y + 28 land on yr + 0.5 ...
        double ty = yr + 0.5 - (fy + 29 - r);
        // The left strip takes columns FRAME_X to FRAME_X + 2, and the right strip FRAME_X + 29 to
        // FRAME_X + 31.
        fillFrom(g, core, x + 0.5 - fx, ty, x + 0.5, yr + 0.5, 3, r, false);
        fillFrom(g, core, x + w - 2.5 - (fx + 29), ty, x + w - 2.5, yr + 0.5, 3, r, false);
    }
    if (!list.empty()) {
        Main::drawCore(g, list);
    }
}

// Draws a panel with a border along its top and sides and none along its bottom. The border is a
// black top row, two light gold rows under it and two dark gold columns on each side.
void Frame::drawBottomFrame(Graphics& g, int x, int y, int w, int h) {
    if (w - 4 > 0 && h - 3 > 0) {
        fillFrom(g, getBG(), x + 2.5, y + 3.5, x + 2.5, y + 3.5, w - 4, h - 3, true);
    }
    fillRects(g, 0x000000, {{x + 0.5, y + 0.5, double(w), 1}});
    fillRects(g, 0xC0A040,
              {{x + 0.5, y + 2.5, 1, h - 2.0},
               {x + 1.5, y + 3.5, 1, h - 3.0},
               {x + w - 0.5, y + 2.5, 1, h - 2.0},
               {x + w - 1.5, y + 3.5, 1, h - 3.0}});
    fillRects(g, 0xF8E060, {{x + 0.5, y + 1.5, double(w), 1}, {x + 1.5, y + 2.5, w - 2.0, 1}});
}

// Mirrors drawBottomFrame, putting the black row and the gold rows at the bottom edge.
void Frame::drawTopFrame(Graphics& g, int x, int y, int w, int h) {
    if (w - 4 > 0 && h - 3 > 0) {
        fillFrom(g, getBG(), x + 2.5, y + 0.5, x + 2.5, y + 0.5, w - 4, h - 3, true);
    }
    fillRects(g, 0x000000, {{x + 0.5, y + h - 0.5, double(w), 1}});
    fillRects(g, 0xC0A040,
              {{x + 0.5, y + 0.5, 1, h - 2.0},
               {x + 1.5, y + 0.5, 1, h - 3.0},
               {x + w - 0.5, y + 0.5, 1, h - 2.0},
               {x + w - 1.5, y + 0.5, 1, h - 3.0}});
    fillRects(g, 0xF8E060, {{x + 0.5, y + h - 1.5, double(w), 1}, {x + 1.5, y + h - 2.5, w - 2.0, 1}});
}

// Draws a white line w - 2 pixels long, outlined in black above, below and at both ends.
void Frame::drawWhiteDivider(Graphics& g, int x, int y, int w) {
    fillRects(g, 0x000000,
              {{double(x + 1), double(y - 1), w - 2.0, 1},
               {double(x + 1), double(y + 1), w - 2.0, 1},
               {double(x), double(y), 1, 1},
               {double(x + w - 1), double(y), 1, 1}});
    fillRects(g, 0xFFFFFF, {{double(x + 1), double(y), w - 2.0, 1}});
}

void Frame::drawGildedDivider(Graphics& g, int x, int y) {
    const auto& core = Main::getCore();
    const double fx = Main::FRAME_X;
    const double fy = Main::FRAME_Y;
    // Two 2-pixel columns 32 rows high, the picture's first and its last two, side by side make a
    // 4-pixel divider.
    fillFrom(g, core, x + 0.5 - fx, y + 0.5 - fy, x + 0.5, y + 0.5, 2, 32, false);
    fillFrom(g, core, x + 2.5 - (fx + 30), y + 0.5 - fy, x + 2.5, y + 0.5, 2, 32, false);
}

void Frame::drawBG(Graphics& g, int x, int y, int w, int h) {
    if (w > 0 && h > 0) {
        fillFrom(g, getBG(), x + 0.5, y + 0.5, x + 0.5, y + 0.5, w, h, true);
    }
}

// Copies the w by h rectangle at (sx, sy) of the bitmap to (dx, dy), tiling it where repeat is
// set.
void Frame::draw(Graphics& g, int sx, int sy, int dx, int dy, int w, int h,
                 const std::shared_ptr<platform::BitmapData>& bitmap, bool repeat) {
    if (w > 0 && h > 0) {
        fillFrom(g, bitmap, dx + 0.5 - sx, dy + 0.5 - sy, dx + 0.5, dy + 0.5, w, h, repeat);
    }
}

}  // namespace ysmar::ui
