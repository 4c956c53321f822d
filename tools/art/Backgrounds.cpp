// data/backgrounds.png: 4 by 4 cells of 320 by 160. Pictures 0-9 are the battle
// backgrounds (field, cave, dungeon, beach, woods, bog, tomb, ice, volcano, sky), 10-13 the
// light overlays (cave, woods, volcano, sky; 13 is also the battle flash), then in the last
// row two 160-by-160 pieces (14 a bright orb, 15 a dark cloud), the 303-by-160 torch glow
// (16) and, in the last 17 pixels, the four flame frames (17-20) and the unlit torch (21).
//
// The figures stand between y 32 and 144, so the ground fills most of every picture and
// the horizon sits high.
#include <cmath>

#include "Art.h"
#include "Paint.h"

namespace ysmar::art {

namespace {

using namespace paint;
// Size of one sheet cell; every background and overlay is drawn at this size.
constexpr int kBackW = 320, kBackH = 160;

// A texture from the tile art, or a plain noisy stand-in of the given colour.
Image texture(Context& ctx, const std::string& name, uint32_t colour, uint32_t seed) {
    // An empty result from the tile art falls back to a 32 by 32 speckled square, each with its
    // own seed.
    Image t = ctx.sources.rltile(name);
    if (!t.empty())
        return t;
    Image p(32, 32, Rgba::hex(colour));
    speckle(p, 0, 0, 32, 32, seed, 0.12);
    return p;
}

// The ground: a texture darkened and hazed towards the horizon for depth.
void ground(Image& img, int y0, const Image& tex, Rgba haze, double hazeAmount) {
    // The haze weight t runs from 1 at y0 to near 0 at the bottom and is squared: for y0 46, it is
    // full at row 46 and a quarter at row 103.
    tile(img, tex, 0, y0, kBackW, kBackH - y0);
    for (int y = y0; y < kBackH; ++y) {
        double t = 1 - double(y - y0) / (kBackH - y0);
        for (int x = 0; x < kBackW; ++x)
            img.set(x, y, ditherMix(img.get(x, y), haze, t * t * hazeAmount, x, y, 6));
    }
}

// A wall across the top rows: a texture that darkens towards the ceiling, from `dark` at
// the top to `dark + lift` at its foot.
void wall(Image& img, const Image& tex, int h, double dark, double lift) {
    // Brightness rises linearly down the wall: the cave's wall goes from 0.45 at row 0 to nearly
    // 0.70 at row 59.
    tile(img, tex, 0, 0, kBackW, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < kBackW; ++x)
            img.set(x, y, shade(img.get(x, y), dark + lift * y / double(h)));
}

Image field(Context& ctx) {
    Image img(kBackW, kBackH);
    // Sky in the top 44 rows, then cloud, two ridges, and ground from row 46 covering the rest.
    vgradient(img, 0, 0, kBackW, 44, Rgba::hex(0x5E9FE0), Rgba::hex(0xBFE3F5));
    cloud(img, 60, 14, 14, 1, Rgba::hex(0xFFFFFF), Rgba::hex(0xC8D8E8));
    cloud(img, 230, 10, 11, 2, Rgba::hex(0xFFFFFF), Rgba::hex(0xC8D8E8));
    ridge(img, 36, 7, 40, 3, Rgba::hex(0x7FA6C8));
    ridge(img, 42, 5, 25, 4, Rgba::hex(0x4E8A48), Rgba::hex(0x6FAE5A));
    ground(img, 46, texture(ctx, "dngn/floor/grass/grass0", 0x4E8F3A, 5), Rgba::hex(0x8FC070), 0.6);
    return img;
}

Image cave(Context& ctx) {
    // The fill colour shows wherever the wall and floor leave gaps.
    Image img(kBackW, kBackH, Rgba::hex(0x1A1612));
    wall(img, texture(ctx, "dngn/wall/lab-rock0", 0x4A3C30, 7), 60, 0.45, 0.25);
    // Stalactites hanging from the ceiling.
    Rng rng(8);
    // Each stalactite starts at row 8 and narrows from half-width wdt to 0 at its tip; left pixels
    // are shaded darker than right.
    for (int i = 0; i < 26; ++i) {
        int x = rng.below(kBackW), len = 8 + rng.below(26), wdt = 3 + rng.below(5);
        for (int j = 0; j < len; ++j) {
            int half = wdt * (len - j) / len;
            for (int k = -half; k <= half; ++k)
                img.set(x + k, 8 + j, shade(Rgba::hex(0x6A4030), k < 0 ? 0.8 : 1.1));
        }
    }
    ridge(img, 54, 6, 30, 9, Rgba::hex(0x2A221C));
    Image floor = texture(ctx, "dngn/floor/grey_dirt0", 0x6A5848, 10);
    // The floor texture is tinted warm before the ground is laid, then the following loop
    // brightens it from 1.3 at row 58 to about 1.9 at the bottom.
    floor.multiply(Rgba::hex(0xFFE0C0));
    ground(img, 58, floor, Rgba::hex(0x2A2218), 0.45);
    // The cave floor is lit by the party's light: brighter towards the front.
    for (int y = 58; y < kBackH; ++y)
        for (int x = 0; x < kBackW; ++x)
            img.set(x, y, shade(img.get(x, y), 1.3 + 0.6 * (y - 58) / double(kBackH - 58)));
    return img;
}

Image dungeon(Context& ctx) {
    Image img(kBackW, kBackH);
    wall(img, texture(ctx, "dngn/wall/brick_gray0", 0x5A5A60, 12), 56, 0.55, 0.2);
    // A dark band over rows 54 to 56 covers the foot of the 56-row wall just above the floor at
    // row 57.
    img.fillRect(0, 54, kBackW, 3, Rgba::hex(0x2A2A30));
    ground(img, 57, texture(ctx, "dngn/floor/rect_gray0", 0x707078, 13), Rgba::hex(0x202028), 0.75);
    // Pillars framing the room.
    Image column = ctx.sources.rltile("dngn/statues/crumbled_column_1");
    // The two pillars stand at x 20 and 300, symmetric about the picture's centre at 160.
    prop(img, column, 20, 70, 2);
    prop(img, column, 300, 70, 2);
    return img;
}

Image beach(Context& ctx) {
    Image img(kBackW, kBackH);
    vgradient(img, 0, 0, kBackW, 30, Rgba::hex(0x4A90E0), Rgba::hex(0xA8D8F0));
    cloud(img, 250, 10, 10, 14, Rgba::hex(0xFFFFFF), Rgba::hex(0xD0E0F0));
    // The sea fills rows 30 to 63, between the sky and the sand.
    vgradient(img, 0, 30, kBackW, 34, Rgba::hex(0x2A6AB0), Rgba::hex(0x48A8D0), 8);
    for (int i = 0; i < 40; ++i) {
        // Each sparkle has its own generator seeded from i, not one shared stream.
        Rng rng(i + 100);
        int x = rng.below(kBackW), y = 32 + rng.below(30);
        img.fillRect(x, y, 3 + rng.below(6), 1, Rgba::hex(0xD8F0FF, 200), true);
    }
    ground(img, 64, texture(ctx, "dngn/floor/sand1", 0xE0C888, 15), Rgba::hex(0xF0E0B0), 0.4);
    // The wet edge where the waves break.
    for (int x = 0; x < kBackW; ++x) {
        // The two sines together stay within 5, so the shoreline y lies between 59 and 69; foam
        // runs from row 62 down to y + 2 and three rows of wet sand follow.
        int y = 64 + int(3 * std::sin(x / 17.0) + 2 * std::sin(x / 7.0));
        img.fillRect(x, 62, 1, y - 62 + 3, Rgba::hex(0xFFFFFF, 230));
        img.fillRect(x, y + 3, 1, 3, Rgba::hex(0xB8A070, 160), true);
    }
    return img;
}

Image woods(Context& ctx) {
    Image img(kBackW, kBackH);
    // The canopy gradient covers the 66 rows the trees stand in before the ground starts.
    vgradient(img, 0, 0, kBackW, 66, Rgba::hex(0x1C3A22), Rgba::hex(0x3A6A38));
    std::vector<std::string> trees = {"dngn/trees/tree3", "dngn/trees/tree4", "dngn/trees/tree5",
                                      "dngn/trees/tree6", "dngn/trees/tree7", "dngn/trees/tree8"};
    Rng rng(17);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 9; ++i) {
            // Trees are picked at random from the six; the back row (row 0) is dimmed so the front
            // row stands out.
            Image t = ctx.sources.rltile(trees[rng.below(int(trees.size()))]);
            if (row == 0)
                t.multiply(Rgba::hex(0x809A88));
            // Trees sit about 38 pixels apart, the front row offset by 19 so it fills the back
            // row's gaps, with up to 9 pixels of jitter.
            prop(img, t, i * 38 + (row ? 19 : 0) + rng.below(10), 40 + row * 16, 2);
        }
    ground(img, 66, texture(ctx, "dngn/floor/grass/grass1", 0x3E7A34, 18), Rgba::hex(0x20381C), 0.6);
    return img;
}

Image bog(Context& ctx) {
    Image img(kBackW, kBackH);
    vgradient(img, 0, 0, kBackW, 50, Rgba::hex(0x3A4A3A), Rgba::hex(0x7A8A6A));
    ridge(img, 40, 6, 30, 20, Rgba::hex(0x3E4A30));
    ground(img, 48, texture(ctx, "dngn/floor/bog_green0", 0x4A5A30, 21), Rgba::hex(0x8A9A7A), 0.5);
    Image pool = texture(ctx, "dngn/water/shallow_water_murky", 0x3A5040, 22);
    // Five elliptical pools centred between rows 80 and 149, with horizontal radius 20 to 44 and
    // vertical 5 to 10.
    Rng rng(23);
    for (int i = 0; i < 5; ++i) {
        int cx = rng.below(kBackW), cy = 80 + rng.below(70), rx = 20 + rng.below(25), ry = 5 + rng.below(6);
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                // d is the squared normalised distance, so d <= 1 is exactly the inside of the
                // ellipse.
                double d = std::pow((x - cx) / double(rx), 2) + std::pow((y - cy) / double(ry), 2);
                if (d <= 1)
                    img.set(x, y, pool.get(((x % 32) + 32) % 32, ((y % 32) + 32) % 32));
            }
    }
    Image dead = ctx.sources.rltile("dngn/trees/tree_dead3");
    dead.multiply(Rgba::hex(0x90A090));
    prop(img, dead, 30, 62, 2);
    prop(img, ctx.sources.rltile("dngn/trees/mangrove1"), 280, 66, 2);
    return img;
}

Image tomb(Context& ctx) {
    Image img(kBackW, kBackH);
    wall(img, texture(ctx, "dngn/wall/crypt0", 0x5A4A60, 24), 58, 0.5, 0.2);
    // Arched niches along the wall.
    for (int i = 0; i < 5; ++i) {
        // Niche centres are 32, 96, 160, 224 and 288, evenly spaced; the disc at row 20 rounds the
        // top of each 34-row rectangle into an arch.
        int cx = 32 + i * 64;
        img.fillRect(cx - 10, 20, 20, 34, Rgba::hex(0x120E18));
        img.disc(cx, 20, 10, Rgba::hex(0x120E18));
    }
    // A dark band over rows 56 to 58 separates the 58-row wall from the floor at row 59.
    img.fillRect(0, 56, kBackW, 3, Rgba::hex(0x1E1826));
    ground(img, 59, texture(ctx, "dngn/floor/crypt0", 0x6A5A70, 25), Rgba::hex(0x181420), 0.7);
    return img;
}

Image ice(Context& ctx) {
    Image img(kBackW, kBackH);
    vgradient(img, 0, 0, kBackW, 46, Rgba::hex(0x8AB0D8), Rgba::hex(0xDDEEFA));
    ridge(img, 30, 12, 45, 26, Rgba::hex(0xB8CCE4), Rgba::hex(0xFFFFFF));
    ridge(img, 42, 6, 25, 27, Rgba::hex(0xD8E8F4), Rgba::hex(0xFFFFFF));
    ground(img, 48, texture(ctx, "dngn/floor/ice0", 0xC8DCEE, 28), Rgba::hex(0xF0F8FF), 0.5);
    // A flat 35% mix towards pale blue lightens the whole ice floor on top of the haze.
    for (int y = 48; y < kBackH; ++y)
        for (int x = 0; x < kBackW; ++x)
            img.set(x, y, mix(img.get(x, y), Rgba::hex(0xE8F4FF), 0.35));
    return img;
}

Image volcano(Context& ctx) {
    Image img(kBackW, kBackH);
    vgradient(img, 0, 0, kBackW, 46, Rgba::hex(0x300808), Rgba::hex(0xA03010));
    ridge(img, 34, 12, 50, 30, Rgba::hex(0x2A1810), Rgba::hex(0xE06020));
    ground(img, 46, texture(ctx, "dngn/floor/volcanic_floor0", 0x3A2A24, 31), Rgba::hex(0x601810), 0.6);
    Image lava = texture(ctx, "dngn/floor/lava00", 0xE05010, 32);
    Rng rng(33);
    for (int i = 0; i < 3; ++i) {
        // Each lava stream drifts sideways by a sine per row; its half-width 3 + y / 30 grows from
        // 4 at row 50 to 8 at the bottom.
        double x = 40 + rng.below(240);
        for (int y = 50; y < kBackH; ++y) {
            x += std::sin(y / 9.0 + i) * 1.2;
            int w = 3 + y / 30;
            for (int k = -w; k <= w; ++k)
                img.set(int(x) + k, y, lava.get(((int(x) + k) % 32 + 32) % 32, y % 32));
        }
    }
    return img;
}

Image sky(Context&) {
    Image img(kBackW, kBackH);
    // The gradient spans the full height; the clouds and cloud floor are drawn over it.
    vgradient(img, 0, 0, kBackW, kBackH, Rgba::hex(0x74A0C0), Rgba::hex(0xD8ECF8));
    Rng rng(34);
    for (int i = 0; i < 7; ++i)
        cloud(img, rng.below(kBackW), 10 + rng.below(30), 10 + rng.below(8), 35 + i, Rgba::hex(0xFFFFFF, 230),
              Rgba::hex(0xC0D4E4, 230));
    // The cloud floor the fight stands on.
    for (int y = 56; y < kBackH; ++y)
        for (int x = 0; x < kBackW; ++x) {
            // Period 0 means the noise does not wrap; the mix weight grows with the noise and
            // towards the bottom, so the floor whitens downwards.
            double n = fbm(x / 24.0, y / 10.0, 0, 36, 4);
            double t = (y - 56) / double(kBackH - 56);
            Rgba c = ditherMix(Rgba::hex(0xC8DCEC), Rgba::hex(0xFFFFFF), n * 0.8 + t * 0.3, x, y, 5);
            img.set(x, y, c);
        }
    for (int x = 0; x < kBackW; ++x) {
        // The top edge of the cloud floor rises up to 6 rows above row 56, filled with the pale
        // top colour.
        int top = 56 - int(6 * fbm(x / 18.0, 0, 0, 37, 3));
        img.fillRect(x, top, 1, 56 - top, Rgba::hex(0xF0F8FF));
    }
    return img;
}

// Light overlays: transparent pictures of soft light the game flickers over a scene.
Image caveLight() {
    Image img(kBackW, kBackH);
    Rng rng(40);
    // Six glows alternating warm and cool, placed from a fixed seed.
    for (int i = 0; i < 6; ++i)
        glow(img, 20 + rng.below(280), 20 + rng.below(120), 40 + rng.below(30),
             i % 2 ? Rgba::hex(0xFFC070) : Rgba::hex(0x80E0FF), 0.45);
    return img;
}

Image woodsLight() {
    Image img(kBackW, kBackH);
    // Shafts of sunlight falling through the canopy, slanted to the right.
    for (int s = 0; s < 5; ++s) {
        // Position and width vary per shaft without randomness: shaft 1 starts at 98 and is 25
        // wide.
        int x0 = 20 + s * 64 + (s * 37) % 23, width = 14 + (s * 11) % 12;
        for (int y = 0; y < kBackH; ++y)
            for (int k = 0; k < width; ++k) {
                // edge is 1 at the shaft's centre and 0 at its sides; alpha also falls to 40% at
                // the bottom, and the x shift of y / 3 gives the slant.
                double edge = 1 - std::abs(k - width / 2.0) / (width / 2.0);
                double a = 0.35 * edge * (1 - y / double(kBackH) * 0.6);
                img.blend(x0 + k + y / 3, y, Rgba::hex(0xFFF4B0, bandedAlpha(a, 8, x0 + k, y)));
            }
    }
    return img;
}

Image volcanoLight() {
    Image img(kBackW, kBackH);
    for (int y = 0; y < kBackH; ++y)
        for (int x = 0; x < kBackW; ++x) {
            // Alpha grows from 0 at the top as (y / height) to the power 1.5, up to about 0.55 to
            // 0.8 at the bottom depending on the noise, which wraps with period 16.
            double a = std::pow(y / double(kBackH), 1.5) * (0.55 + 0.25 * fbm(x / 20.0, y / 20.0, 16, 41, 3));
            img.set(x, y, Rgba::hex(0xFF5010, bandedAlpha(a, 10, x, y)));
        }
    return img;
}

Image skyLight() {
    Image img(kBackW, kBackH);
    // A wide soft glow and a tighter brighter one on the same centre give the sun a bright core.
    glow(img, 90, 30, 150, Rgba::hex(0xFFFFF0), 0.8);
    glow(img, 90, 30, 60, Rgba::hex(0xFFFFFF), 0.7);
    return img;
}

Image orb() {
    Image img(160, 160);
    glow(img, 80, 80, 78, Rgba::hex(0xFFFFFF), 0.9);
    glow(img, 80, 80, 30, Rgba::hex(0xFFFFFF), 0.9);
    return img;
}

Image darkCloud() {
    Image img(160, 160);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x) {
            // The centre 79.5 makes the disc symmetric over 160 pixels; d is the distance as a
            // fraction of the 78-pixel radius, and pixels at or beyond it stay untouched.
            double d = std::hypot(x - 79.5, y - 79.5) / 78;
            if (d >= 1)
                continue;
            double n = fbm(x / 16.0, y / 16.0, 10, 42, 4);
            // The noise varies the density, and the factor 1.6 pushes the centre past full before
            // the clamp.
            double a = (1 - d) * 1.6 * (0.5 + n);
            img.set(x, y, Rgba::hex(0x100818, bandedAlpha(std::clamp(a, 0.0, 1.0), 8, x, y, 240)));
        }
    return img;
}

Image torchGlow() {
    Image img(303, 160);
    // The centre 151.5 is the middle of the 303-pixel width.
    glow(img, 151.5, 72, 150, Rgba::hex(0xFFB040), 0.55);
    glow(img, 151.5, 72, 50, Rgba::hex(0xFFE0A0), 0.5);
    return img;
}

// A wall torch 17 by 32: an iron sconce, a wooden handle and (when lit) a flame whose
// shape changes with the frame.
Image torch(int frame) {
    Image img(17, 32);
    Rgba wood = Rgba::hex(0x6A4020), woodDark = Rgba::hex(0x43260F), iron = Rgba::hex(0x505058);
    img.fillRect(7, 14, 3, 14, wood);
    img.fillRect(9, 14, 1, 14, woodDark);
    img.fillRect(5, 22, 7, 2, iron);
    img.fillRect(7, 28, 3, 3, iron);
    img.fillRect(6, 12, 5, 3, Rgba::hex(0x2A1A10));
    // A negative frame gives the unlit torch: sconce and handle only.
    if (frame < 0)
        return img;
    // Only frames 0 to 3 index these tables; buildBackgrounds passes only 0 to 3 and -1.
    static const int sway[4] = {0, 1, 0, -1};
    static const int height[4] = {11, 12, 10, 12};
    int s = sway[frame], h = height[frame];
    for (int y = 0; y < h; ++y) {
        double t = y / double(h);  // 0 at the tip
        // The half-width is 1 at the tip and peaks at 4 a little past the middle of the flame.
        int half = int(std::round(0.5 + 3.2 * std::sin(t * M_PI * 0.85)));
        // The sway is full at the tip and fades to none at the base, so the flame bends from its
        // foot.
        int cx = 8 + int(std::round(s * (1 - t)));
        for (int x = cx - half; x <= cx + half; ++x) {
            double e = std::abs(x - cx) / double(half + 1);
            // Edges and the top quarter are red, the next band orange, the core pale yellow.
            Rgba c = e > 0.6 || t < 0.25  ? Rgba::hex(0xE04010)
                     : e > 0.3 || t < 0.5 ? Rgba::hex(0xFF9020)
                                          : Rgba::hex(0xFFF0A0);
            // Rows run from 13 - h to 12, so every frame's base sits at row 12 on the dark cup at
            // rows 12 to 14; with h 12 the tip reaches row 1.
            img.set(x, 12 - h + y + 1, c);
        }
    }
    return img;
}

}  // namespace

bool buildBackgrounds(Context& ctx) {
    // Four columns and four rows of 320 by 160 cells: 1280 by 640 pixels.
    Image sheet(4 * kBackW, 4 * kBackH);
    // This order fixes the picture numbers 0 to 9 on the sheet.
    Image (*painters[])(Context&) = {field, cave, dungeon, beach, woods, bog, tomb, ice, volcano, sky};
    std::vector<Image> pictures;
    for (auto p : painters)
        pictures.push_back(p(ctx));
    pictures.push_back(caveLight());
    pictures.push_back(woodsLight());
    pictures.push_back(volcanoLight());
    pictures.push_back(skyLight());
    // Row-major placement, so overlays 10 to 13 fill the second half of row 2 and the first cell
    // of row 3.
    for (int i = 0; i < 14; ++i)
        sheet.blit(pictures[i], (i % 4) * kBackW, (i / 4) * kBackH, false);
    // Orb at x 640 and dark cloud at 800 share the third cell of the last row; the torch glow
    // fills 960 to 1262.
    sheet.blit(orb(), 2 * kBackW, 3 * kBackH, false);
    sheet.blit(darkCloud(), 2 * kBackW + 160, 3 * kBackH, false);
    sheet.blit(torchGlow(), 3 * kBackW, 3 * kBackH, false);
    // Torches stack in the 17-pixel column at x 1263, right of the glow, five frames of 32 rows
    // filling the 160-pixel row; the fifth is the unlit one.
    for (int j = 0; j < 5; ++j)
        sheet.blit(torch(j < 4 ? j : -1), 4 * kBackW - 17, 3 * kBackH + 32 * j, false);
    return save(ctx, sheet, "backgrounds.png");
}

}  // namespace ysmar::art
