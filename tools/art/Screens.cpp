// data/screens.png: full-screen pictures of 320 by 224, four to a row. 0 title background,
// 1 title foreground (the logo, on transparency, also scrolled over the credits), 2 and 3
// the title's light layers (transparent), 4 game over, 5 the splash, 6-16 the backdrops of
// the story scenes: 6 the academy in the astral plane, 7 Amber Isle, 8 the volcanic side of
// the island, 9 the swamp shore, 10 the mainland road, 11 the elves' holy wood, 12 the dark
// hall, 13 the sealed door, 14 the golden glade, 15 the tournament arena, 16 the portal of
// death. Scenes 8, 9, 11, 12 and 13 are also shown by their middle band (rows 32-191), so
// their subject sits there.
#include <cmath>
#include <functional>

#include "Art.h"
#include "Paint.h"

namespace ysmar::art {

namespace {

using namespace paint;
constexpr int kScreenW = 320, kScreenH = 224, kScreenCols = 4, kScreens = 17;

// Returns the path of 9x18B.pcf.gz in the same folder as ctx.font when that file exists, else
// ctx.font itself, so the title, game-over and splash lettering still draw when the bold face is
// absent.
std::string boldFont(const Context& ctx) {
    auto f = ctx.font.parent_path() / "9x18B.pcf.gz";
    return std::filesystem::exists(f) ? f.string() : ctx.font.string();
}

// Order matters here: the wide glow (radius 4r, half strength) goes down first so the solid disc
// covers its centre. The smaller disc, offset up-left by 0.2r and mixed halfway to white, then
// gives the body a lit side.
void sun(Image& img, double x, double y, double r, uint32_t colour) {
    glow(img, x, y, r * 4, Rgba::hex(colour), 0.5);
    img.disc(x, y, r, Rgba::hex(colour));
    img.disc(x - r * 0.2, y - r * 0.2, r * 0.75, mix(Rgba::hex(colour), Rgba::hex(0xFFFFFF), 0.5));
}

// Paints rows y0 to y1 as an 8-band gradient, then scatters (y1 - y0) * 2 one-pixel-high glints at
// alpha 150. Rows are offset by one so no glint lands on the horizon row. A glint's length grows
// with depth: at y0 it is 2 to 5 pixels, and 60 rows down it can reach 2 + 13.
void sea(Image& img, int y0, int y1, uint32_t top, uint32_t bottom, uint32_t glint, uint32_t seed) {
    vgradient(img, 0, y0, kScreenW, y1 - y0, Rgba::hex(top), Rgba::hex(bottom), 8);
    Rng rng(seed);
    for (int i = 0; i < (y1 - y0) * 2; ++i) {
        int y = y0 + 1 + rng.below(y1 - y0 - 1), x = rng.below(kScreenW),
            len = 2 + rng.below(4 + (y - y0) / 6);
        img.fillRect(x, y, len, 1, Rgba::hex(glint, 150), true);
    }
}

// Places count tile-art props picked at random from names and tinted by multiplication. The i-th
// prop's bottom centre sits at x0 + (x1 - x0) * (i + 0.6u) / count, and its y gets 0 to spread
// added. For example, count 3 over 60 to 100 gives slots at 60, 73.3 and 86.7, each jittered right
// by at most about 8 pixels. A tile that fails to load skips its two placement draws, so every
// later prop moves.
void props(Image& img, Context& ctx, const std::vector<std::string>& names, int count, int y, int spread,
           int factor, uint32_t tint, uint32_t seed, int x0 = 0, int x1 = kScreenW) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        Image t = ctx.sources.rltile(names[rng.below(int(names.size()))]);
        if (t.empty())
            continue;
        t.multiply(Rgba::hex(tint));
        prop(img, t, x0 + (x1 - x0) * (i + rng.uniform() * 0.6) / count, y + rng.below(spread + 1), factor);
    }
}

// A temple on a hill: steps, columns and a pediment, with lit windows between.
void temple(Image& img, int cx, int base, int s, Rgba stone, Rgba dark, Rgba light) {
    // s is the size unit; every measure below is a multiple of it. This is the bottom step, 18s
    // wide, with a 16s step above it.
    img.fillRect(cx - 9 * s, base - s, 18 * s, s, dark);
    img.fillRect(cx - 8 * s, base - 2 * s, 16 * s, s, stone);
    for (int i = 0; i < 6; ++i) {
        // Six columns spaced 14s/5 apart in integer arithmetic. With s = 3 the spacing is 8, so
        // the columns start at cx - 22, cx - 14 and so on, each 7s tall.
        int x = cx - 7 * s + i * (14 * s) / 5 - s / 2;
        img.fillRect(x, base - 9 * s, s, 7 * s, stone);
        // Only five gaps lie between six columns, so the last column gets no lit window.
        if (i < 5)
            img.fillRect(x + s + s / 2, base - 7 * s, s, 3 * s, light);
    }
    img.fillRect(cx - 8 * s, base - 10 * s, 16 * s, s, stone);
    // The pediment: 3s rows whose half-width shrinks from 8s by j * 8 / 3. With s = 3 that runs
    // from 24 down to 3. Only its bottom row is dark, as a cornice line.
    for (int j = 0; j < 3 * s; ++j) {
        int half = 8 * s - j * 8 / 3;
        img.fillRect(cx - half, base - 10 * s - j, 2 * half, 1, j == 0 ? dark : stone);
    }
}

// A wall of tile art over the whole screen (a plain colour without it), lit pixel by
// pixel: light(x, y) scales its colour.
void litWall(Image& img, Context& ctx, const std::string& name, uint32_t plain,
             const std::function<double(int, int)>& light) {
    // With the tile missing, the plain colour fills the screen instead, and the lighting pass
    // still shades it.
    Image wall = ctx.sources.rltile(name);
    if (wall.empty())
        img.fillRect(0, 0, kScreenW, kScreenH, Rgba::hex(plain));
    else
        tile(img, wall, 0, 0, kScreenW, kScreenH);
    // Every one of the 320 by 224 pixels passes through shade with light(x, y). Anything drawn
    // before this call gets shaded too, so callers paint their objects afterwards.
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x)
            img.set(x, y, shade(img.get(x, y), light(x, y)));
}

Image titleBackground(Context& ctx) {
    Image img(kScreenW, kScreenH);
    // The layers paint back to front: sky, stars in the top 110 rows, moon, a far and a near
    // ridge, sea from row 150, the moon's path, then the island, temple and trees. Each layer
    // covers the ones before it.
    vgradient(img, 0, 0, kScreenW, 150, Rgba::hex(0x0A0A28), Rgba::hex(0x3A2A5A), 12);
    stars(img, 0, 0, kScreenW, 110, 140, 1);
    // The moon sits at (276, 92). The moon path below and both title light layers use this same
    // centre, so the separate layers line up.
    sun(img, 276, 92, 10, 0xF4F0D8);
    ridge(img, 120, 18, 60, 2, Rgba::hex(0x2A2448), Rgba::hex(0x4A4070));
    ridge(img, 138, 12, 35, 3, Rgba::hex(0x1C1A34));
    sea(img, 150, kScreenH, 0x1A2448, 0x0A1020, 0x7080C0, 4);
    // The moon's path on the water.
    Rng glints(12);
    for (int y = 151; y < kScreenH; ++y) {
        // The path widens by one pixel every three rows below the horizon: 3 at row 151 and 27 at
        // the bottom row. Each row makes two tries, and a try is dropped when below(3) returns 0.
        int spread = 3 + (y - 150) / 3;
        for (int k = 0; k < 2; ++k) {
            if (glints.below(3) == 0)
                continue;
            int x = 276 - spread + glints.below(2 * spread + 1), len = 2 + glints.below(3 + (y - 150) / 12);
            img.fillRect(x - len / 2, y, len, 1, Rgba::hex(0xE8E4C8, uint8_t(90 + glints.below(100))), true);
        }
    }
    // The island with its temple.
    for (int y = 120; y < 170; ++y) {
        // This is the upper half of an ellipse 70 wide and 50 tall, centred on row 170. At row 120
        // the half-width is 0; at row 145 it is 70 * sqrt(0.75) = 60. The max keeps sqrt from
        // getting a negative value.
        int half = int(std::sqrt(std::max(0.0, 1 - std::pow((y - 170) / 50.0, 2))) * 70);
        img.fillRect(120 - half, y, 2 * half, 1, Rgba::hex(0x1A1828));
    }
    // At s = 3 the temple reaches 39 rows above its base at 124, standing on the island's crown.
    temple(img, 120, 124, 3, Rgba::hex(0x50486A), Rgba::hex(0x302A48), Rgba::hex(0xFFC860));
    // Two groups of three trees, one on each side of the temple, with separate seeds so they
    // differ.
    props(img, ctx, {"dngn/trees/tree3", "dngn/trees/tree5"}, 3, 150, 6, 1, 0x303050, 5, 60, 100);
    props(img, ctx, {"dngn/trees/tree3", "dngn/trees/tree5"}, 3, 150, 6, 1, 0x303050, 6, 140, 185);
    return img;
}

// The foreground layer stays transparent apart from the logo, so it can be laid over the
// background or the credits.
Image titleForeground(Context& ctx) {
    Image img(kScreenW, kScreenH);
    bigText(
        img, boldFont(ctx), "THALORIC", kScreenW / 2, 14, 3,
        [](int, int y) {
            // The fill gets unscaled letter rows. (y - 3) / 14 maps rows 3 to 17 onto 0 to 1,
            // light gold to dark gold. The dither x is fixed at 0, so each letter row is one
            // colour in 6 bands instead of a checker.
            return ditherMix(Rgba::hex(0xFFF4B0), Rgba::hex(0xC08020), (y - 3) / 14.0, 0, y, 6);
        },
        Rgba::hex(0x402010));
    // A thin gilded rule under the name.
    img.fillRect(86, 76, 148, 1, Rgba::hex(0xF8E060));
    // The rule is 148 pixels wide from column 86, centred on 160. The three studs at 80, 160 and
    // 240 put the outer two just past the rule's ends.
    img.fillRect(86, 77, 148, 1, Rgba::hex(0xC0A040));
    for (int i = 0; i < 3; ++i)
        img.disc(160 + (i - 1) * 80, 76.5, 2, Rgba::hex(0xF8E060));
    return img;
}

Image titleLightWarm() {
    Image img(kScreenW, kScreenH);
    // Warm glows over the temple windows, and a pale one at the moon's centre (276, 92), matching
    // the background picture.
    glow(img, 120, 100, 60, Rgba::hex(0xFFB040), 0.5);
    glow(img, 120, 100, 20, Rgba::hex(0xFFE0A0), 0.6);
    glow(img, 276, 92, 60, Rgba::hex(0xF0F0FF), 0.35);
    return img;
}

Image titleLightCool() {
    Image img(kScreenW, kScreenH);
    // Rays from the moon and sparkles drifting over the sea.
    for (int r = 0; r < 7; ++r) {
        // Seven rays fan out from the moon at angles 1.04 pi to 1.40 pi. Since y grows downward,
        // they run from just above leftward to nearly straight up.
        double ang = M_PI * (1.04 + r * 0.06);
        for (int d = 20; d < 260; ++d) {
            double x = 276 + std::cos(ang) * d, y = 92 + std::sin(ang) * d;
            double a = 0.22 * (1 - d / 260.0);
            for (int k = -2; k <= 2; ++k) {
                // Each ray is five pixels wide. Alpha drops by a third per pixel off the centre
                // line and falls linearly with distance, from 0.22 at the moon to 0 at 260.
                double aa = a * (1 - std::abs(k) / 3.0);
                // Ordered-dither cutoff: a pixel is drawn only when aa * 10 + bayer reaches 1.
                // Pixels with aa of 0.1 or more are always drawn. At d = 200, a = 0.051, so only
                // pixels whose threshold is at least 0.49 appear and the ray breaks into a dither.
                if (aa * 10 + bayer(int(x) + k, int(y)) < 1)
                    continue;
                img.blend(int(x) + k, int(y), Rgba::hex(0xC8D8FF, uint8_t(aa * 255)));
            }
        }
    }
    Rng rng(7);
    for (int i = 0; i < 40; ++i) {
        // Sparkles keep 20 rows clear at the top and bottom. Each is a bright centre with a dimmer
        // four-pixel cross, set rather than blended.
        int x = rng.below(kScreenW), y = 20 + rng.below(kScreenH - 40);
        img.set(x, y, Rgba::hex(0xFFFFFF, 220));
        img.set(x - 1, y, Rgba::hex(0xC0D0FF, 120)), img.set(x + 1, y, Rgba::hex(0xC0D0FF, 120));
        img.set(x, y - 1, Rgba::hex(0xC0D0FF, 120)), img.set(x, y + 1, Rgba::hex(0xC0D0FF, 120));
    }
    return img;
}

Image gameOver(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, kScreenH, Rgba::hex(0x200408), Rgba::hex(0x000000), 12);
    glow(img, 160, 130, 120, Rgba::hex(0x801010), 0.5);
    ridge(img, 170, 10, 40, 8, Rgba::hex(0x100808));
    Image statue = ctx.sources.rltile("dngn/statues/crumbled_column_3");
    // Only the left column is tinted toward red; the right one keeps its tile colours.
    statue.multiply(Rgba::hex(0x806060));
    prop(img, statue, 100, 176, 2);
    prop(img, ctx.sources.rltile("dngn/statues/crumbled_column_5"), 225, 178, 2);
    bigText(
        img, boldFont(ctx), "GAME OVER", kScreenW / 2, 60, 3,
        [](int, int y) { return ditherMix(Rgba::hex(0xFF6040), Rgba::hex(0x800000), (y - 3) / 14.0, 0, y); },
        Rgba::hex(0x100000));
    return img;
}

Image splash(Context& ctx) {
    Image img(kScreenW, kScreenH, Rgba::hex(0x000000));
    // The maker's mark: a fish skeleton inside a ring.
    glow(img, 160, 92, 60, Rgba::hex(0x204060), 0.6);
    // One sample per degree: the 38-pixel circle is about 239 pixels around, so adjacent samples
    // fall under a pixel apart and the ring has no gaps.
    for (int a = 0; a < 360; ++a) {
        double r = a * M_PI / 180;
        img.set(int(160 + std::cos(r) * 38), int(92 + std::sin(r) * 38), Rgba::hex(0xE8E0D0));
        img.set(int(160 + std::cos(r) * 36), int(92 + std::sin(r) * 36), Rgba::hex(0x8090A0));
    }
    Rgba bone = Rgba::hex(0xF0E8D8);
    // The spine runs from column 132 to 181. Five rib pairs slant back toward the tail and shorten
    // toward the head: upper ends at rows 80 to 84, lower at 104 to 100.
    img.fillRect(132, 91, 50, 2, bone);
    for (int i = 0; i < 5; ++i) {
        int x = 142 + i * 8;
        img.line(x, 92, x - 4, 80 + i, bone);
        img.line(x, 92, x - 4, 104 - i, bone);
    }
    // The head disc sits at the spine's front, with a one-pixel black eye set into it afterwards.
    img.disc(188, 92, 6, bone);
    img.set(190, 90, Rgba::hex(0x000000));
    // Two tail strokes spread back eight pixels from the spine's rear end.
    img.line(132, 92, 124, 84, bone), img.line(132, 92, 124, 100, bone);
    bigText(
        img, boldFont(ctx), "MARROWFIN", kScreenW / 2, 140, 2, [](int, int) { return Rgba::hex(0xE8E0D0); },
        Rgba::hex(0x000000));
    return img;
}

Image astralAcademy(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, kScreenH, Rgba::hex(0x140828), Rgba::hex(0x402868), 12);
    stars(img, 0, 0, kScreenW, kScreenH, 220, 9);
    glow(img, 80, 60, 90, Rgba::hex(0x8040C0), 0.4);
    glow(img, 250, 150, 80, Rgba::hex(0x4060C0), 0.4);
    // A floating island with the academy.
    for (int y = 150; y < 200; ++y) {
        // The island is 110 wide each side at row 150 and tapers to nothing at row 200. Because
        // the exponent is 1.6, it narrows faster toward the bottom; at row 175 the half-width is
        // about 73.
        int half = int(110 * (1 - std::pow((y - 150) / 50.0, 1.6)));
        img.fillRect(160 - half, y, 2 * half, 1,
                     ditherMix(Rgba::hex(0x6A5A7A), Rgba::hex(0x2A2038), (y - 150) / 50.0, 0, y));
    }
    // The grass strip covers columns 50 to 269, the island's full top width, and sits just above
    // it.
    img.fillRect(50, 148, 220, 3, Rgba::hex(0x8AB070));
    // At s = 5 the temple rises 65 rows above the island top.
    temple(img, 160, 150, 5, Rgba::hex(0xD8D0E8), Rgba::hex(0x8878A0), Rgba::hex(0xFFF0C0));
    props(img, ctx, {"dngn/statues/statue_angel", "dngn/statues/statue_orb"}, 2, 150, 0, 1, 0xFFFFFF, 10, 60,
          260);
    return img;
}

Image amberIsle(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, 120, Rgba::hex(0x803060), Rgba::hex(0xFFB040), 12);
    // The sun spans rows 92 to 124. The sea drawn next begins at row 118 and covers its lower
    // part, so it looks like it is setting.
    sun(img, 200, 108, 16, 0xFFE080);
    sea(img, 118, kScreenH, 0xE08040, 0x402050, 0xFFE0A0, 11);
    for (int y = 122; y < 190; ++y) {
        // This ellipse is 90 wide and 40 tall, centred at (90, 160). Drawing starts at row 122 and
        // stops at 189, which clips its top and bottom.
        int half = int(std::sqrt(std::max(0.0, 1 - std::pow((y - 160) / 40.0, 2))) * 90);
        // The first six rows are grass; below them a 60-row sand gradient darkens toward the
        // water.
        Rgba c = y < 128 ? Rgba::hex(0x6A8A40)
                         : ditherMix(Rgba::hex(0xE8C070), Rgba::hex(0xA07840), (y - 128) / 60.0, 0, y);
        img.fillRect(90 - half, y, 2 * half, 1, c);
    }
    props(img, ctx, {"dngn/trees/tree6", "dngn/trees/tree7", "dngn/trees/tree4"}, 5, 134, 8, 1, 0xFFD0A0, 12,
          20, 160);
    return img;
}

Image volcanicShore(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, kScreenH, Rgba::hex(0x200808), Rgba::hex(0xE05020), 12);
    // The volcano, its glow and smoke.
    for (int y = 40; y < 160; ++y) {
        // The cone widens by 1.1 pixels per row, from 14 at the crater to 144 at row 159. The int
        // conversion truncates the fraction.
        int half = 14 + (y - 40) * 1.1;
        img.fillRect(200 - half, y, 2 * half, 1,
                     ditherMix(Rgba::hex(0x402018), Rgba::hex(0x1A0C08), (y - 40) / 120.0, 0, y));
    }
    glow(img, 200, 40, 50, Rgba::hex(0xFF6010), 0.8);
    // Six smoke clouds climb up and to the right of the crater, growing from size 8 to 13 with a
    // seed each.
    for (int i = 0; i < 6; ++i)
        cloud(img, 200 + i * 12 - 20, 30 - i * 5, 8 + i, 13 + i, Rgba::hex(0x504040), Rgba::hex(0x302828));
    // One pixel per row weaving 8 pixels either side of column 200 traces the lava stream down the
    // cone.
    for (int y = 40; y < 150; y += 1)
        img.set(200 + int(8 * std::sin(y / 7.0)), y, Rgba::hex(0xFF8020));
    ridge(img, 150, 12, 30, 14, Rgba::hex(0x181010), Rgba::hex(0x603020));
    Image lava = ctx.sources.rltile("dngn/floor/lava01");
    // The lava floor on the bottom 28 rows is only drawn when its tile loads; otherwise the sky
    // gradient shows there.
    if (!lava.empty())
        tile(img, lava, 0, 196, kScreenW, 28);
    props(img, ctx, {"dngn/trees/tree_dead4", "dngn/trees/tree_dead5"}, 3, 168, 10, 2, 0x604040, 15, 20, 140);
    return img;
}

Image swampShore(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, 110, Rgba::hex(0x304838), Rgba::hex(0xA0B088), 10);
    // The ridge's fill ends the sky at row 110, and the sea then starts at row 120.
    ridge(img, 100, 10, 40, 16, Rgba::hex(0x3A5038));
    Image water = ctx.sources.rltile("dngn/water/shallow_water_murky");
    sea(img, 120, kScreenH, 0x506850, 0x203020, 0xA0C0A0, 17);
    // Six mangroves at double scale along the shoreline from row 118, spread over the full width.
    props(img, ctx, {"dngn/trees/mangrove1", "dngn/trees/mangrove2", "dngn/trees/mangrove3"}, 6, 118, 20, 2,
          0xB0C0B0, 18);
    props(img, ctx, {"dngn/trees/tree_dead1", "dngn/trees/tree_dead2"}, 2, 190, 10, 2, 0x708070, 19);
    (void)water;
    return img;
}

Image mainlandRoad(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, 90, Rgba::hex(0x4890E0), Rgba::hex(0xC8E8F8), 10);
    cloud(img, 70, 30, 16, 20, Rgba::hex(0xFFFFFF), Rgba::hex(0xC8D8E8));
    cloud(img, 240, 20, 12, 21, Rgba::hex(0xFFFFFF), Rgba::hex(0xC8D8E8));
    ridge(img, 80, 10, 50, 22, Rgba::hex(0x80A8C8));
    ridge(img, 90, 6, 30, 23, Rgba::hex(0x5A9A48), Rgba::hex(0x7AB860));
    vgradient(img, 0, 92, kScreenW, kScreenH - 92, Rgba::hex(0x6AAA50), Rgba::hex(0x3A7A2A), 8);
    // Speckle breaks the flat grass gradient with texture before the road is painted over it.
    speckle(img, 0, 92, kScreenW, kScreenH - 92, 24, 0.15, 2.5);
    // The road, narrowing to the horizon.
    for (int y = 92; y < kScreenH; ++y) {
        // t runs from 0 at the horizon to about 1 at the bottom. The road widens from 4 to 74
        // pixels each side.
        double t = (y - 92) / double(kScreenH - 92);
        // The centre sways by sin(3t) * 20 * (1 - t), so the bend fades out toward the viewer. At
        // t = 0.5 the half-width is 39 and the centre is near 170; at the bottom it is back at
        // 160.
        int half = int(4 + t * 70), cx = int(160 + std::sin(t * 3) * 20 * (1 - t));
        img.fillRect(cx - half, y, 2 * half, 1,
                     ditherMix(Rgba::hex(0xC8B080), Rgba::hex(0xA08858), t, cx, y, 4));
    }
    // Small trees line both sides of the road; below, one large tree on each side frames the
    // foreground.
    props(img, ctx, {"dngn/trees/tree4", "dngn/trees/tree6", "dngn/trees/tree8"}, 4, 100, 10, 1, 0xD0E0D0, 25,
          0, 110);
    props(img, ctx, {"dngn/trees/tree4", "dngn/trees/tree6", "dngn/trees/tree8"}, 4, 100, 10, 1, 0xD0E0D0, 26,
          210, 320);
    props(img, ctx, {"dngn/trees/tree5", "dngn/trees/tree7"}, 1, 200, 10, 2, 0xFFFFFF, 27, 10, 70);
    props(img, ctx, {"dngn/trees/tree5", "dngn/trees/tree7"}, 1, 200, 10, 2, 0xFFFFFF, 28, 250, 310);
    return img;
}

Image holyWood(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, kScreenH, Rgba::hex(0x2A4A20), Rgba::hex(0x142810), 10);
    glow(img, 160, 60, 120, Rgba::hex(0xFFF0A0), 0.45);
    // The back row of seven trees is dimmed by the tint, and five larger untinted ones stand in
    // front.
    props(img, ctx, {"dngn/trees/tree9", "dngn/trees/tree10", "dngn/trees/tree11"}, 7, 120, 10, 2, 0x80A080,
          28);
    props(img, ctx, {"dngn/trees/tree9", "dngn/trees/tree12", "dngn/trees/tree13"}, 5, 170, 10, 3, 0xFFFFFF,
          29);
    vgradient(img, 0, 190, kScreenW, 34, Rgba::hex(0x3A6A28), Rgba::hex(0x203A18), 6);
    // Four light shafts, each 8 wide, start at columns 60, 120, 180 and 240. They lean right one
    // pixel every four rows, and their alpha fades from 40 to 0 by row 190. They are drawn last so
    // they fall over the trees.
    for (int s = 0; s < 4; ++s)
        for (int y = 0; y < 190; ++y)
            img.fillRect(60 + s * 60 + y / 4, y, 8, 1, Rgba::hex(0xFFF8C0, uint8_t(40 * (1 - y / 190.0))),
                         true);
    return img;
}

Image darkHall(Context& ctx) {
    Image img(kScreenW, kScreenH);
    litWall(img, ctx, "dngn/wall/brick_dark_2_0", 0x201828,
            [](int x, int y) { return std::max(0.15, 0.75 - std::hypot(x - 160, y - 110) / 200); });
    glow(img, 160, 110, 90, Rgba::hex(0x8020C0), 0.45);
    // A throne on a dais.
    img.fillRect(120, 170, 80, 8, Rgba::hex(0x302838));
    img.fillRect(130, 162, 60, 8, Rgba::hex(0x403848));
    img.fillRect(148, 110, 24, 52, Rgba::hex(0x281830));
    img.fillRect(152, 120, 16, 42, Rgba::hex(0x6A2040));
    img.fillRect(144, 140, 32, 6, Rgba::hex(0x281830));
    props(img, ctx, {"dngn/statues/statue_demonic_bust"}, 2, 175, 0, 2, 0xA080C0, 30, 40, 280);
    return img;
}

Image sealedDoor(Context& ctx) {
    Image img(kScreenW, kScreenH);
    litWall(img, ctx, "dngn/wall/marble_wall1", 0x807868,
            [](int x, int) { return 0.55 + 0.2 * (1 - std::abs(x - 160) / 160.0); });
    // The great door with its runes.
    img.fillRect(110, 50, 100, 150, Rgba::hex(0x3A2A1A));
    // The disc at row 52 with radius 50 rounds the top of the 100-wide door into an arch reaching
    // row 2. The dark strip then splits it into two leaves.
    img.disc(160, 52, 50, Rgba::hex(0x3A2A1A));
    img.fillRect(158, 40, 4, 160, Rgba::hex(0x1A1008));
    for (int i = 0; i < 6; ++i) {
        // Six runes sit in two columns (130 and 190) and three rows (80, 120, 160), each with a
        // small glow.
        img.disc(130 + (i % 2) * 60, 80 + (i / 2) * 40, 5, Rgba::hex(0x70F0FF));
        glow(img, 130 + (i % 2) * 60, 80 + (i / 2) * 40, 14, Rgba::hex(0x70F0FF), 0.6);
    }
    img.fillRect(100, 200, 120, 24, Rgba::hex(0x5A5048));
    props(img, ctx, {"dngn/statues/statue_angel"}, 2, 205, 0, 2, 0xFFFFFF, 31, 30, 290);
    return img;
}

Image goldenGlade(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, 150, Rgba::hex(0xF0D070), Rgba::hex(0xFFF4C8), 10);
    // The tree bottoms land on rows 140 to 150. The grass gradient from row 150 is painted after
    // them and meets their bases.
    props(img, ctx, {"dngn/trees/tree3", "dngn/trees/tree4", "dngn/trees/tree6"}, 8, 140, 10, 2, 0xFFE8A0,
          32);
    vgradient(img, 0, 150, kScreenW, kScreenH - 150, Rgba::hex(0x8AB048), Rgba::hex(0x4A7A28), 8);
    speckle(img, 0, 150, kScreenW, kScreenH - 150, 33, 0.15, 2);
    glow(img, 160, 120, 80, Rgba::hex(0xFFFFFF), 0.6);
    // One angel at double scale stands near the centre, somewhere between columns 130 and 166.
    props(img, ctx, {"mon/holy/angel"}, 1, 185, 0, 2, 0xFFFFFF, 34, 130, 190);
    return img;
}

Image arena(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, 70, Rgba::hex(0x3878C8), Rgba::hex(0xA8D0F0), 8);
    // Tiers of the stands with a crowd of dots.
    for (int t = 0; t < 5; ++t) {
        // Five tiers of 16 rows fill rows 40 to 119, growing lighter by 0.07 per tier. Each tier
        // seeds its own Rng, so its crowd colours do not depend on the tiers above.
        int y = 40 + t * 16;
        img.fillRect(0, y, kScreenW, 16, shade(Rgba::hex(0xA08870), 0.7 + t * 0.07));
        Rng rng(40 + t);
        for (int x = 2; x < kScreenW; x += 5) {
            static const uint32_t crowd[] = {0xE04040, 0x4060E0, 0xE0C040, 0x40A040, 0xF0F0F0, 0x804020};
            // One spectator every 5 pixels: a 3-by-3 face over a 3-by-5 body in one of six
            // colours.
            img.fillRect(x, y + 4, 3, 3, Rgba::hex(0xE8C0A0));
            img.fillRect(x, y + 7, 3, 5, Rgba::hex(crowd[rng.below(6)]));
        }
    }
    for (int i = 0; i < 6; ++i) {
        // Six poles start at column 20 and are spaced 56 apart. Each carries a pennant that
        // narrows from 14 pixels to 5 over ten rows, cycling through three colours.
        int x = 20 + i * 56;
        img.fillRect(x, 10, 2, 34, Rgba::hex(0x604020));
        static const uint32_t flags[] = {0xC02020, 0x2040C0, 0xE0C020};
        for (int j = 0; j < 10; ++j)
            img.fillRect(x + 2, 10 + j, 14 - j, 1, Rgba::hex(flags[i % 3]));
    }
    vgradient(img, 0, 120, kScreenW, kScreenH - 120, Rgba::hex(0xD8C090), Rgba::hex(0xB09060), 6);
    speckle(img, 0, 120, kScreenW, kScreenH - 120, 43, 0.12, 2);
    // The barrier is drawn after the sand, so its last row covers the sand's first.
    img.fillRect(0, 118, kScreenW, 3, Rgba::hex(0x604830));
    (void)ctx;
    return img;
}

Image deathPortal(Context& ctx) {
    Image img(kScreenW, kScreenH);
    vgradient(img, 0, 0, kScreenW, kScreenH, Rgba::hex(0x08040C), Rgba::hex(0x1A0A20), 8);
    stars(img, 0, 0, kScreenW, kScreenH, 60, 44);
    // A spiral vortex.
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            // Scaling dy by 1.3 squashes the vortex into an ellipse 90 pixels wide and about 69
            // tall.
            double dx = x - 160, dy = (y - 100) * 1.3, r = std::hypot(dx, dy);
            if (r > 90)
                continue;
            // Adding r / 14 to the angle twists the rings into a spiral, and sin(3a) gives it
            // three arms. The strength f falls to 0 at the rim.
            double a = std::atan2(dy, dx) + r / 14.0;
            double v = 0.5 + 0.5 * std::sin(a * 3);
            double f = (1 - r / 90) * v;
            // The mix runs from a fully transparent purple to an opaque violet, so blending leaves
            // the background visible where f is low.
            img.blend(x, y, ditherMix(Rgba::hex(0x401060, 0), Rgba::hex(0xC060FF, 255), f, x, y, 6));
        }
    // A full-strength black glow darkens the vortex's eye.
    glow(img, 160, 100, 30, Rgba::hex(0x000000), 1.0);
    ridge(img, 190, 8, 40, 45, Rgba::hex(0x100810));
    props(img, ctx, {"dngn/statues/crumbled_column_2", "dngn/statues/crumbled_column_4"}, 2, 196, 0, 2,
          0x8070A0, 46, 40, 280);
    return img;
}

}  // namespace

bool buildScreens(Context& ctx) {
    // The array order sets each picture's index on the sheet and must follow the numbering in the
    // file comment. The two light layers take no Context, so capture-free lambdas wrap them to fit
    // the pointer type.
    Image (*painters[kScreens])(Context&) = {titleBackground,
                                             titleForeground,
                                             [](Context&) { return titleLightWarm(); },
                                             [](Context&) { return titleLightCool(); },
                                             gameOver,
                                             splash,
                                             astralAcademy,
                                             amberIsle,
                                             volcanicShore,
                                             swampShore,
                                             mainlandRoad,
                                             holyWood,
                                             darkHall,
                                             sealedDoor,
                                             goldenGlade,
                                             arena,
                                             deathPortal};
    // Rounding up gives 5 rows for 17 screens, so the last row holds only screen 16 in its first
    // cell, and the sheet is 1280 by 1120.
    int rows = (kScreens + kScreenCols - 1) / kScreenCols;
    Image sheet(kScreenCols * kScreenW, rows * kScreenH);
    for (int i = 0; i < kScreens; ++i)
        sheet.blit(painters[i](ctx), (i % kScreenCols) * kScreenW, (i / kScreenCols) * kScreenH, false);
    return save(ctx, sheet, "screens.png");
}

}  // namespace ysmar::art
