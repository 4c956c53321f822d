/*
 * Paints the pictures of the core sheet in code rather than taking them from files. fit crops art
 * to its visible pixels and scales it into a square. Small shape painters (arrow, star, drop, coin
 * and the object painters) draw onto clear images, and the kDrawings table gives each object
 * painter a name and an outline flag that named applies. icon, misc and extraObject pick a picture
 * by index, each either drawn here or taken from ctx.sources.rltile, with a keyed placeholder when
 * that tile cannot be had. skillBackground makes the gilded, element-coloured frames.
 */
#include "Drawn.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

namespace ysmar::art::drawn {

using namespace paint;

// Returns a size-by-size picture with the art's visible part centred in it. Upscaling uses only
// whole factors, so pixel art stays crisp; anything larger than size is scaled down smoothly.
// Example: a 10x20 visible part in 32 gives k = min(3.2, 1.6) = 1.6 and f = 1, so it stays 10x20
// at (11, 6). A 40x20 part gives k = 0.8 and becomes 32x16 at (0, 8). Empty art, or art with no
// pixel above alpha 24, gives a clear canvas.
Image fit(const Image& art, int size) {
    Image out(size, size);
    if (art.empty())
        return out;
    // The box starts inverted, so the first qualifying pixel sets all four bounds; x1 stays -1
    // only if no pixel qualifies.
    int x0 = art.width(), y0 = art.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            if (art.get(x, y).a > 24)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // Every pixel was at alpha 24 or below, i.e. faint or fully clear, so there is nothing to
    // crop.
    if (x1 < 0)
        return out;
    Image c = art.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    double k = std::min(double(size) / c.width(), double(size) / c.height());
    Image s;
    if (k >= 1) {
        // int(k) truncates, so the result never exceeds size. For example, 16x16 into 32 gives f =
        // 2 and fills the square exactly, while 12x12 gives k = 2.67, f = 2 and 24x24.
        int f = std::max(1, int(k));
        s = c.scaledNearest(c.width() * f, c.height() * f);
    } else {
        // The max(1, ...) keeps thin art from rounding away. A 1x100 line into 32 has k = 0.32, so
        // its width would round to 0 and is held at 1.
        s = c.scaled(std::max(1, int(std::lround(c.width() * k))),
                     std::max(1, int(std::lround(c.height() * k))));
    }
    // Integer halving puts an odd leftover pixel on the right or bottom side.
    out.blit(s, (size - s.width()) / 2, (size - s.height()) / 2);
    return out;
}

namespace {

// The shared dark outline colour used by withOutline, fromTile, named and the object painters that
// outline themselves.
Rgba outlineDark = {20, 14, 10, 255};

// A seven-point arrow with its tip at (8, 2). For the down arrow, each y becomes 16 - y, so the
// tip moves to (8, 14) and the stem runs up to y = 2.
Image arrow(bool up, Rgba c) {
    Image img(16, 16);
    std::vector<std::pair<double, double>> p = {{8, 2},    {14, 8},  {10.5, 8}, {10.5, 14},
                                                {5.5, 14}, {5.5, 8}, {2, 8}};
    if (!up)
        for (auto& q : p)
            q.second = 16 - q.second;
    polygon(img, p, c);
    img.outline(outlineDark);
    return img;
}

// The points alternate between outer radius r1 and inner radius r2. There are 2 * points of them,
// starting straight up and stepping pi / points, so a five-point star steps 36 degrees.
Image star(double cx, double cy, double r1, double r2, int points, Rgba c, int size) {
    Image img(size, size);
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < points * 2; ++i) {
        double a = -M_PI / 2 + i * M_PI / points, r = i % 2 ? r2 : r1;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    polygon(img, p, c);
    return img;
}

// Laid out on a 16-pixel grid and scaled by s = size / 16. At 32 the round body sits at (16, 20)
// with radius 9, under a triangular tip. The two white pixels are the highlight.
Image drop(Rgba c, int size) {
    Image img(size, size);
    double s = size / 16.0;
    img.disc(8 * s, 10 * s, 4.5 * s, c);
    polygon(img, {{8 * s, 1.5 * s}, {12.2 * s, 9 * s}, {3.8 * s, 9 * s}}, c);
    img.set(int(6 * s), int(9 * s), Rgba::hex(0xFFFFFF));
    img.set(int(6 * s), int(10 * s), Rgba::hex(0xFFFFFF));
    return img;
}

// Scales with the image width, so one design serves the 16-pixel icon. Discs shifted up and left
// give the rim, face and highlight, and the narrow rect is the stamped mark.
void coin(Image& img) {
    double s = img.width() / 16.0;
    img.disc(8 * s, 8 * s, 6.5 * s, Rgba::hex(0xA07010));
    img.disc(7.6 * s, 7.6 * s, 5.8 * s, Rgba::hex(0xF0C030));
    img.disc(7 * s, 7 * s, 3.5 * s, Rgba::hex(0xFFE070));
    img.fillRect(int(7 * s), int(4.5 * s), std::max(1, int(2 * s)), int(6 * s), Rgba::hex(0xC09020));
}

// Takes the image by value and returns the outlined copy.
Image withOutline(Image img) {
    img.outline(outlineDark);
    return img;
}

// Fits the tile into size - 2 and places it at (1, 1), leaving a one-pixel margin for the outline
// on every side. A missing tile becomes a placeholder coloured by fallback instead.
Image fromTile(Context& ctx, const std::string& name, int size, uint32_t fallback) {
    Image t = ctx.sources.rltile(name);
    if (t.empty()) {
        Image p(size, size);
        placeholder(p, 1, 1, size - 2, size - 2, fallback);
        return p;
    }
    Image f = fit(t, size - 2);
    Image out(size, size);
    out.blit(f, 1, 1);
    out.outline(outlineDark);
    return out;
}

// The reward flag switches the wood to purple and the bands to gold. Open draws the dark inside
// and the raised lid above the box. Closed draws the shut lid and a lock with a keyhole.
void chest(Image& img, bool open, bool reward) {
    Rgba wood = reward ? Rgba::hex(0x8A2A6A) : Rgba::hex(0x8A5A2A), dark = shade(wood, 0.6),
         band = reward ? Rgba::hex(0xF0D060) : Rgba::hex(0x9A9AA0);
    img.fillRect(5, 16, 22, 12, wood);
    img.fillRect(5, 26, 22, 2, dark);
    img.fillRect(5, 16, 22, 1, shade(wood, 1.2));
    img.fillRect(8, 16, 2, 12, band), img.fillRect(22, 16, 2, 12, band);
    if (open) {
        img.fillRect(6, 13, 20, 4, Rgba::hex(0x201008));
        img.fillRect(5, 5, 22, 8, dark);
        img.fillRect(5, 5, 22, 2, shade(wood, 1.1));
        img.fillRect(8, 5, 2, 8, band), img.fillRect(22, 5, 2, 8, band);
        if (reward) {
            glow(img, 16, 13, 10, Rgba::hex(0xFFF0A0), 0.9);
        }
    } else {
        img.fillRect(5, 9, 22, 7, wood);
        img.fillRect(5, 9, 22, 2, shade(wood, 1.25));
        img.fillRect(8, 9, 2, 7, band), img.fillRect(22, 9, 2, 7, band);
        img.fillRect(14, 14, 4, 5, Rgba::hex(0xE0C040));
        img.set(15, 16, Rgba::hex(0x302010)), img.set(16, 16, Rgba::hex(0x302010));
    }
}

void sign(Image& img) {
    img.fillRect(15, 14, 3, 16, Rgba::hex(0x6A4020));
    img.fillRect(6, 6, 20, 11, Rgba::hex(0xB08048));
    img.fillRect(6, 6, 20, 1, Rgba::hex(0xD0A060));
    img.fillRect(6, 16, 20, 1, Rgba::hex(0x7A5028));
    // Three text-like strokes on the board; the last one is 5 pixels shorter, as a line ending
    // early.
    for (int i = 0; i < 3; ++i)
        img.fillRect(9, 9 + i * 2, 14 - (i == 2 ? 5 : 0), 1, Rgba::hex(0x5A3818));
}

// Bricks are 6x4 in rows 5 pixels apart, and odd rows are shifted 3 pixels. A brick that would
// pass x = 30 is skipped: row 1, brick 3 would start at 2 + 21 + 3 = 26 and end at 32.
void wall(Image& img) {
    for (int r = 0; r < 4; ++r)
        for (int b = 0; b < 4; ++b) {
            // x steps 7 per brick, so each 6-pixel brick leaves a one-pixel mortar gap.
            int x = 2 + b * 7 + (r % 2 ? 3 : 0), y = 8 + r * 5;
            if (x + 6 > 30)
                continue;
            img.fillRect(x, y, 6, 4, Rgba::hex(0x8A8478));
            img.fillRect(x, y, 6, 1, Rgba::hex(0xB0AA9C));
            img.fillRect(x, y + 3, 6, 1, Rgba::hex(0x5A554C));
        }
}

void fist(Image& img) {
    Rgba skin = Rgba::hex(0xE0A070), dark = Rgba::hex(0xA06840);
    img.fillRect(9, 10, 14, 12, skin);
    for (int i = 0; i < 4; ++i)
        img.fillRect(9, 10 + i * 3, 14, 1, dark);
    img.fillRect(6, 15, 4, 5, skin);
    img.fillRect(23, 12, 3, 8, Rgba::hex(0xC08858));
    img.outline(outlineDark);
    glow(img, 4, 16, 6, Rgba::hex(0xFFFFFF), 0.6);
}

void board(Image& img) {
    for (int i = 0; i < 3; ++i) {
        img.fillRect(4, 8 + i * 6, 24, 5, Rgba::hex(0xA8743C));
        img.fillRect(4, 8 + i * 6, 24, 1, Rgba::hex(0xC89458));
        img.fillRect(4, 12 + i * 6, 24, 1, Rgba::hex(0x704820));
    }
    img.fillRect(8, 7, 2, 19, Rgba::hex(0x704820)), img.fillRect(22, 7, 2, 19, Rgba::hex(0x704820));
}

void torchItem(Image& img) {
    img.line(10, 27, 20, 11, Rgba::hex(0x6A4020));
    img.line(11, 27, 21, 11, Rgba::hex(0x8A5A30));
    img.disc(21.5, 9, 4, Rgba::hex(0xE04010));
    img.disc(21.5, 9.5, 2.5, Rgba::hex(0xFFC040));
}

void boulder(Image& img) {
    img.disc(16, 19, 11, Rgba::hex(0x6A6258));
    img.disc(14, 17, 9, Rgba::hex(0x8A8274));
    img.disc(12, 14, 4, Rgba::hex(0xA8A090));
}

void tombstone(Image& img) {
    img.disc(16, 12, 8, Rgba::hex(0x9A9AA8));
    img.fillRect(8, 12, 17, 16, Rgba::hex(0x9A9AA8));
    img.fillRect(8, 12, 3, 16, Rgba::hex(0xB8B8C4));
    img.fillRect(15, 10, 3, 10, Rgba::hex(0x5A5A68)), img.fillRect(12, 13, 9, 3, Rgba::hex(0x5A5A68));
    img.fillRect(5, 27, 23, 3, Rgba::hex(0x4A6A30));
}

// An eight-toothed star drawn under a solid disc gives the teeth around the rim.
void gear(Image& img) {
    Image s = star(16, 16, 13, 9, 8, Rgba::hex(0xA0A0B0), 32);
    img.blit(s, 0, 0);
    img.disc(16, 16, 9, Rgba::hex(0xC0C0D0));
    img.disc(16, 16, 4, {});
    // The axle hole: this loop writes the empty colour straight into each pixel whose centre lies
    // within 4 of the middle.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::hypot(x + 0.5 - 16, y + 0.5 - 16) < 4)
                img.set(x, y, {});
}

// Land colour is written only inside the blue disc, where alpha is non-zero and the noise exceeds
// 0.55. The last disc is a translucent white shine with alpha 120.
void globe(Image& img) {
    img.disc(16, 16, 12, Rgba::hex(0x3070D0));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (img.get(x, y).a && fbm(x / 6.0, y / 6.0, 0, 5, 3) > 0.55)
                img.set(x, y, Rgba::hex(0x40A040));
    img.disc(12, 11, 3, Rgba::hex(0xFFFFFF, 120));
}

void door(Image& img) {
    img.fillRect(8, 4, 16, 25, Rgba::hex(0x3A2410));
    img.fillRect(10, 6, 12, 23, Rgba::hex(0x7A4A20));
    img.fillRect(10, 6, 12, 1, Rgba::hex(0x9A6A38));
    img.set(19, 17, Rgba::hex(0xF0D040)), img.set(19, 18, Rgba::hex(0xF0D040));
    // The arrow leading out.
    polygon(img, {{20, 14}, {28, 18}, {20, 22}}, Rgba::hex(0xF8E060));
    img.fillRect(14, 16, 7, 4, Rgba::hex(0xF8E060));
}

void quill(Image& img) {
    img.fillRect(6, 20, 16, 9, Rgba::hex(0xE8E0C8));
    img.fillRect(6, 20, 16, 1, Rgba::hex(0xFFFFFF));
    polygon(img, {{26, 3}, {14, 22}, {12, 21}, {22, 5}}, Rgba::hex(0xF0F0F0));
    img.line(12, 23, 24, 5, Rgba::hex(0x8080A0));
}

void heal(Image& img) {
    glow(img, 16, 16, 15, Rgba::hex(0x80FF80), 0.8);
    img.fillRect(13, 7, 6, 18, Rgba::hex(0x60E060));
    img.fillRect(7, 13, 18, 6, Rgba::hex(0x60E060));
    img.fillRect(14, 8, 4, 16, Rgba::hex(0xC0FFC0));
    img.fillRect(8, 14, 16, 4, Rgba::hex(0xC0FFC0));
}

void holy(Image& img) {
    glow(img, 16, 16, 15, Rgba::hex(0xFFF0A0), 0.9);
    img.blit(star(16, 16, 11, 4, 4, Rgba::hex(0xFFF8D0), 32), 0, 0);
}

void eye(Image& img) {
    glow(img, 16, 16, 14, Rgba::hex(0xFF80FF), 0.6);
    ellipse(img, 16, 16, 11, 6, Rgba::hex(0xF8F0F0));
    img.disc(16, 16, 5, Rgba::hex(0xA02060));
    img.disc(16, 16, 2.5, Rgba::hex(0x100008));
    img.set(14, 14, Rgba::hex(0xFFFFFF));
}

// Three sine waves, each shifted 2.1 in phase. Leaves grow where x % 6 == k * 2, so the waves take
// turns: k = 0 at 6, 12 and so on, k = 1 at 2, 8, k = 2 at 4, 10.
void vines(Image& img) {
    for (int k = 0; k < 3; ++k)
        for (int x = 2; x < 30; ++x) {
            int y = 16 + int(5 * std::sin(x / 4.0 + k * 2.1));
            img.set(x, y, Rgba::hex(0x3A8A20)), img.set(x, y + 1, Rgba::hex(0x2A6A18));
            if (x % 6 == k * 2)
                img.disc(x, y - 2, 2, Rgba::hex(0x60C040));
        }
}

void water(Image& img) {
    img.blit(drop(Rgba::hex(0x3090F0), 32), 0, 0);
}

void tornado(Image& img) {
    for (int y = 3; y < 29; ++y) {
        // The funnel narrows towards the bottom: half is 10 at y = 3 (20 wide) and 2 at y = 28.
        // The centre sways with a sine of y.
        int half = 2 + (29 - y) / 3, cx = 16 + int(3 * std::sin(y / 4.0));
        // The colour alternates every two rows, giving the swirl bands.
        img.fillRect(cx - half, y, 2 * half, 1, (y % 4) < 2 ? Rgba::hex(0xC8D0D8) : Rgba::hex(0x98A0B0));
    }
}

void banner(Image& img, uint32_t colour) {
    Rgba c = Rgba::hex(colour);
    img.fillRect(9, 4, 14, 20, c);
    // Stacked rows, each 2 pixels narrower, form the pointed lower end. Because y steps only every
    // second i, the narrower rows fall on rows already filled, so the visible widths are 14, 10, 6
    // and 2 on rows 24 to 27.
    for (int i = 0; i < 7; ++i)
        img.fillRect(9 + i, 24 + i / 2, 14 - 2 * i, 1, c);
    img.fillRect(8, 3, 16, 2, Rgba::hex(0xC0A040));
    img.disc(16, 13, 3, Rgba::hex(0xF0D060));
}

void shieldDeco(Image& img) {
    img.disc(16, 14, 9, Rgba::hex(0x8A8A98));
    img.disc(16, 14, 6, Rgba::hex(0xA02020));
    img.disc(16, 14, 2, Rgba::hex(0xF0D060));
}

void seal(Image& img) {
    glow(img, 16, 16, 15, Rgba::hex(0x60E0FF), 0.5);
    for (int a = 0; a < 5; ++a) {
        // Each line joins two of five points on a circle of radius 11 that lie 144 degrees apart,
        // so the five lines close into a pentagram.
        double t1 = -M_PI / 2 + a * 4 * M_PI / 5, t2 = -M_PI / 2 + (a + 1) * 4 * M_PI / 5;
        img.line(int(16 + 11 * std::cos(t1)), int(16 + 11 * std::sin(t1)), int(16 + 11 * std::cos(t2)),
                 int(16 + 11 * std::sin(t2)), Rgba::hex(0xC0F8FF));
    }
}

void rope(Image& img) {
    // Three loops of radius 10, 7 and 4, flattened to 0.7 height. Each is a light row over a dark
    // row, giving the rope its thickness; the final line is the loose end.
    for (int r = 10; r >= 4; r -= 3) {
        for (int a = 0; a < 360; a += 4) {
            double t = a * M_PI / 180;
            img.set(int(16 + std::cos(t) * r), int(17 + std::sin(t) * r * 0.7), Rgba::hex(0xC8A060));
            img.set(int(16 + std::cos(t) * r), int(18 + std::sin(t) * r * 0.7), Rgba::hex(0x8A6A38));
        }
    }
    img.line(24, 18, 28, 28, Rgba::hex(0xC8A060));
}

void pail(Image& img, bool full) {
    polygon(img, {{8, 12}, {24, 12}, {22, 28}, {10, 28}}, Rgba::hex(0x9A6A38));
    img.fillRect(8, 16, 16, 2, Rgba::hex(0x707078)), img.fillRect(9, 24, 14, 2, Rgba::hex(0x707078));
    ellipse(img, 16, 12, 8, 2.5, full ? Rgba::hex(0x4090E0) : Rgba::hex(0x3A2410));
    // Angles from 180 to 360 have a negative sine, and y grows downwards, so the handle arcs above
    // the rim.
    for (int a = 180; a <= 360; a += 5) {
        double t = a * M_PI / 180;
        img.set(int(16 + std::cos(t) * 9), int(12 + std::sin(t) * 9), Rgba::hex(0x707078));
    }
}

void emptySlot(Image& img) {
    img.rect(6, 6, 20, 20, Rgba::hex(0x808080, 160));
    img.line(10, 10, 21, 21, Rgba::hex(0x808080, 160));
}

void followers(Image& img) {
    // Three little figures side by side: the party.
    static const uint32_t tunics[3] = {0x3060C0, 0xC03030, 0x30A040};
    for (int k = 0; k < 3; ++k) {
        // Figures stand 9 pixels apart, and the middle one is raised 3 pixels as the leader.
        int x = 7 + k * 9, y = k == 1 ? 8 : 11;
        img.disc(x + 0.5, y + 2, 3, Rgba::hex(0xF0C0A0));
        img.fillRect(x - 3, y + 5, 7, 8, Rgba::hex(tunics[k]));
        img.fillRect(x - 2, y + 13, 2, 5, Rgba::hex(0x4A3A30)),
            img.fillRect(x + 1, y + 13, 2, 5, Rgba::hex(0x4A3A30));
    }
}

// A drawn object is painted onto a clear 32-by-32 picture. Solid objects then get the dark
// outline that keeps them readable on any ground; lights, glows and marks stay soft (the fist
// outlines itself, under its glow).
struct Drawing {
    // The lookup key that named compares against.
    const char* name;
    // Paints onto a clear 32x32 image.
    void (*paint)(Image&);
    // When true, named adds the dark outline after painting.
    bool outlined;
};

// named scans this table in order and takes the first match. Some names share a painter: planks
// reuses board and stone-wall reuses wall.
const Drawing kDrawings[] = {
    {"chest", [](Image& img) { chest(img, false, false); }, true},
    {"chest-open", [](Image& img) { chest(img, true, false); }, true},
    {"chest-reward", [](Image& img) { chest(img, false, true); }, true},
    {"chest-reward-open", [](Image& img) { chest(img, true, true); }, true},
    {"sign", sign, true},
    {"wall", wall, true},
    {"fist", fist, false},
    {"board", board, true},
    {"torch", torchItem, true},
    {"boulder", boulder, true},
    {"tombstone", tombstone, true},
    {"gear", gear, true},
    {"globe", globe, true},
    {"door", door, true},
    {"quill", quill, true},
    {"heal", heal, false},
    {"holy", holy, false},
    {"eye", eye, true},
    {"vines", vines, true},
    {"water", water, true},
    {"tornado", tornado, true},
    {"coin", coin, true},
    {"banner", [](Image& img) { banner(img, 0xA02020); }, true},
    {"banner2", [](Image& img) { banner(img, 0x2040A0); }, true},
    {"shield-deco", shieldDeco, true},
    {"seal", seal, false},
    {"coiled-rope", rope, true},
    {"planks", board, true},
    {"pail-empty", [](Image& img) { pail(img, false); }, true},
    {"pail-full", [](Image& img) { pail(img, true); }, true},
    {"empty-slot", emptySlot, false},
    {"stone-wall", wall, true},
    {"followers", followers, true},
};

}  // namespace

// Paints at 32 and passes the result through fit for any other size, which also trims it to its
// visible pixels. An unknown name returns an empty image; the sheet's picture function treats that
// as no picture and falls back to a substitute or a placeholder.
Image named(const std::string& name, int size) {
    for (const Drawing& d : kDrawings) {
        if (name != d.name)
            continue;
        Image img(32, 32);
        d.paint(img);
        if (d.outlined)
            img.outline(outlineDark);
        return size == 32 ? img : fit(img, size);
    }
    return {};
}

// Ids 8 to 14 and 32 to 35 are drawn here. Ids 15 to 31 are element icons, and any other id gets a
// clear 16x16 image.
Image icon(Context& ctx, int id) {
    switch (id) {
        case 8:
            return arrow(true, Rgba::hex(0x40E040));  // stat up
        case 9:
            return arrow(false, Rgba::hex(0xE04040));  // stat down
        case 10: {                                     // stunned: circling stars
            Image img(16, 16);
            img.blit(star(4, 5, 3.5, 1.5, 5, Rgba::hex(0xFFE040), 16), 0, 0);
            img.blit(star(12, 4, 3, 1.3, 5, Rgba::hex(0xFFE040), 16), 0, 0);
            img.blit(star(9, 11, 3.5, 1.5, 5, Rgba::hex(0xFFF090), 16), 0, 0);
            return withOutline(img);
        }
        case 11:
            return withOutline(drop(Rgba::hex(0x70D030), 16));  // poisoned
        case 12: {  // transformed; also the lab on the map: a flask
            Image img(16, 16);
            img.fillRect(6, 2, 4, 5, Rgba::hex(0xC0E0F0));
            polygon(img, {{6, 6}, {10, 6}, {14, 14}, {2, 14}}, Rgba::hex(0xC0E0F0));
            polygon(img, {{4.5, 10}, {11.5, 10}, {13.5, 14}, {2.5, 14}}, Rgba::hex(0xC040E0));
            img.fillRect(5, 1, 6, 1, Rgba::hex(0x806040));
            return withOutline(img);
        }
        case 13: {  // a weaker hit: a blue shield with a down chevron
            Image img(16, 16);
            polygon(img, {{2, 2}, {14, 2}, {14, 8}, {8, 15}, {2, 8}}, Rgba::hex(0x4070C0));
            polygon(img, {{5, 5}, {8, 8}, {11, 5}, {11, 7}, {8, 10}, {5, 7}}, Rgba::hex(0xC0D8FF));
            return withOutline(img);
        }
        case 14: {  // a stronger hit: a red burst
            Image img = star(8, 8, 7.5, 3.5, 8, Rgba::hex(0xFF4020), 16);
            img.blit(star(8, 8, 4, 2, 8, Rgba::hex(0xFFE060), 16), 0, 0);
            return withOutline(img);
        }
        case 32: {  // a location: a little tower with a flag
            Image img(16, 16);
            img.fillRect(4, 6, 8, 9, Rgba::hex(0xD8C8A0));
            for (int i = 0; i < 3; ++i)
                img.fillRect(4 + i * 3, 4, 2, 2, Rgba::hex(0xD8C8A0));
            img.fillRect(7, 10, 2, 5, Rgba::hex(0x5A3818));
            img.fillRect(8, 0, 1, 5, Rgba::hex(0x604020));
            img.fillRect(9, 0, 4, 2, Rgba::hex(0xE03030));
            return withOutline(img);
        }
        case 33: {  // a quest: a gold star
            Image img = star(8, 8.5, 7.5, 3.2, 5, Rgba::hex(0xFFD040), 16);
            img.blit(star(8, 8.5, 4, 1.8, 5, Rgba::hex(0xFFF4B0), 16), 0, 0);
            return withOutline(img);
        }
        case 34: {  // a confrontation: crossed swords
            Image img(16, 16);
            for (int i = 0; i < 11; ++i) {
                img.set(2 + i, 2 + i, Rgba::hex(0xE0E0F0)), img.set(3 + i, 2 + i, Rgba::hex(0xA0A0B8));
                img.set(13 - i, 2 + i, Rgba::hex(0xE0E0F0)), img.set(12 - i, 2 + i, Rgba::hex(0xA0A0B8));
            }
            img.fillRect(2, 11, 4, 1, Rgba::hex(0xC09030)), img.fillRect(10, 11, 4, 1, Rgba::hex(0xC09030));
            img.fillRect(1, 13, 3, 2, Rgba::hex(0x804020)), img.fillRect(12, 13, 3, 2, Rgba::hex(0x804020));
            return withOutline(img);
        }
        case 35: {
            Image img(16, 16);
            coin(img);
            return withOutline(img);
        }
        default:
            break;
    }
    // 15-31: the element icons.
    static const char* elements[17] = {"gui/skills/unarmed_combat",
                                       "effect/flame0",
                                       "",
                                       "effect/rock0",
                                       "effect/polar_vortex1",
                                       "",
                                       "effect/drain0",
                                       "mon/animals/elephant",
                                       "mon/animals/rat",
                                       "effect/zap0",
                                       "item/weapon/long_sword1",
                                       "effect/cloud_poison2",
                                       "mon/fungi_plants/plant_01",
                                       "effect/frost0",
                                       "mon/undead/curse_skull",
                                       "mon/undead/ghost",
                                       "item/misc/misc_crystal"};
    // t indexes the 17 element entries. Entries 2 and 5 are drawn below, so their table strings
    // are never read.
    int t = id - 15;
    if (t < 0 || t >= 17)
        return Image(16, 16);
    if (t == 2)
        return withOutline(drop(Rgba::hex(0x3090F0), 16));
    if (t == 5) {
        Image img = star(8, 8, 7.5, 3, 8, Rgba::hex(0xFFE870), 16);
        img.disc(8, 8, 3, Rgba::hex(0xFFFFFF));
        return withOutline(img);
    }
    // The element index serves as the placeholder key, so each missing element looks different.
    return fromTile(ctx, elements[t], 16, t);
}

// Indexes 0 to 11 are the twelve menu pictures of ids 36 to 47. Each fromTile fallback key equals
// its index, and any other index gets a clear 32x32 image.
Image misc(Context& ctx, int index) {
    switch (index) {
        case 0:
            return fromTile(ctx, "item/weapon/long_sword1", 32, 0);  // new game, attack, equipment
        case 1:
            return fromTile(ctx, "item/armour/shields/kite_shield1", 32, 1);  // defend
        case 2:
            return named("door");  // exit, run, give up
        case 3:
            return fromTile(ctx, "item/scroll/scroll", 32, 3);  // load, full menu
        case 4:
            return fromTile(ctx, "item/potion/ruby", 32, 4);  // items
        case 5:
            return named("globe");  // the maker's page
        case 6:
            return named("gear");  // options
        case 7:
            return fromTile(ctx, "item/book/dark_blue", 32, 7);  // library
        case 8:
            return named("quill");  // save
        case 9:
            return fromTile(ctx, "gui/commands/travel", 32, 9);  // leave area
        case 10:
            return fromTile(ctx, "item/misc/misc_orb", 32, 10);  // online saves
        case 11:
            return named("tombstone");  // the death marker
        default:
            return Image(32, 32);
    }
}

Image extraObject(Context& ctx, int index) {
    // Looks up a tile and tints it by multiplying with tint, which defaults to white. Unlike
    // fromTile, the tile is not fitted or outlined. A missing tile becomes a 28x28 placeholder
    // keyed by the object index.
    auto tile = [&](const char* name, uint32_t tint = 0xFFFFFF) {
        Image t = ctx.sources.rltile(name);
        if (t.empty()) {
            Image p(32, 32);
            placeholder(p, 2, 2, 28, 28, uint32_t(index));
            return p;
        }
        t.multiply(Rgba::hex(tint));
        return t;
    };
    switch (index) {
        case 0:
            return tile("dngn/sparkling_fountain");  // heals the party
        case 1:
            return tile("dngn/blue_fountain");  // recharges the followers
        case 2:
            return tile("dngn/blue_fountain2", 0xE0B0FF);  // recharges the god
        case 3:
            return tile("dngn/dry_fountain");
        case 4:
            return named("chest-open");
        case 5:
            return named("chest-reward-open");
        case 6:
            return named("chest");
        case 7:
            return named("chest-reward");
        case 8:
            return tile("item/gold/16");
        case 9:
            return named("sign");
        case 10:
            return tile("dngn/altars/ecumenical");
        case 11:
            return tile("mon/undead/curse_skull", 0xC0FFFF);  // the skull spirit
        case 12: {                                            // the fairies
            Image f = tile("mon/animals/butterfly5", 0xFFC0F0);
            // The glow goes over the tinted sprite so the fairy seems to shine.
            glow(f, 16, 16, 14, Rgba::hex(0xFFB0FF), 0.5);
            return f;
        }
        case 13: {
            Image f = tile("mon/animals/butterfly8", 0xC0FFC0);
            glow(f, 16, 16, 14, Rgba::hex(0xB0FFB0), 0.5);
            return f;
        }
        case 14:
            return named("boulder");
        case 15:
            return tile("mon/humanoids/deep_dwarf", 0xFFE8C0);  // the old sage of the caves
        case 16:
            return tile("mon/humanoids/gnoll_sergeant", 0xFFB0A0);  // the crazed gnoll
        default:
            return Image(32, 32);
    }
}

// n picks one of the 16 colours and is used as an index without a check, so it must be 0 to 15;
// the sheet builder passes exactly that range.
Image skillBackground(int n) {
    // Element colours in background order: +0 plain (normal, large, small), +1-6 fire,
    // water, earth, air, holy, dark, +7-14 bolt, metal, poison, plant, ice, undead, ghost,
    // shard, +15 neutral (also behind items and the close button).
    static const uint32_t colours[16] = {0x8A8478, 0xC03820, 0x2860C0, 0x8A6030, 0x70B0C8, 0xE0C860,
                                         0x503070, 0xD0C020, 0x8890A0, 0x70A030, 0x38A040, 0x80C8F0,
                                         0x607060, 0x8060B0, 0x40C0C0, 0x3A3A48};
    Image img(32, 32);
    Rgba c = Rgba::hex(colours[n]);
    for (int y = 3; y < 29; ++y)
        for (int x = 3; x < 29; ++x) {
            // d is the distance from the centre divided by 18. It is about 0.04 in the middle and
            // about 0.98 at the fill's corner (3, 3), so the dither shifts between the lighter and
            // the darker shade across the face.
            double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16) / 18;
            img.set(x, y, ditherMix(shade(c, 1.25), shade(c, 0.6), d, x, y, 6));
        }
    // The gilded 3-pixel border: black outer line, light gold, dark gold. The top-left edge
    // catches the light.
    Rgba black = Rgba::hex(0x000000), light = Rgba::hex(0xF8E060), dark = Rgba::hex(0xC0A040);
    img.rect(0, 0, 32, 32, black);
    img.rect(1, 1, 30, 30, light);
    // Painting the right and bottom sides of the light ring dark makes the top-left edge the lit
    // one.
    img.fillRect(30, 1, 1, 30, dark), img.fillRect(1, 30, 30, 1, dark);
    img.rect(2, 2, 28, 28, dark);
    // The two corner pixels are the brightest gleam at top-left and the deepest shadow at
    // bottom-right.
    img.set(1, 1, Rgba::hex(0xFFF8C0));
    img.set(30, 30, Rgba::hex(0x806820));
    return img;
}

}  // namespace ysmar::art::drawn
