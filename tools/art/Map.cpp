// data/map.png: the overworld, 1152 by 336. Every map point stands on land of its own
// region: a western island (points 0-9), Amber Isle (10), a second island (11-18), the
// mainland (19-52, 60) and an eastern island across a strait (53-59, 61). The region
// around each point takes the look of its terrain (field, caves, ruins, beach, woods, bog,
// tomb, tundra, volcano, sky heights, crystal caves). Decorations keep clear of the point
// icons and their captions.
#include <cmath>
#include <limits>

#include "Art.h"
#include "Paint.h"

namespace ysmar::art {

namespace {

using namespace paint;
// Sizes both per-pixel buffers and the distance-to-edge sea test.
constexpr int kMapW = 1152, kMapH = 336;

// The index into `kLand`, so the order here must match that colour table.
enum Land { FIELD, CAVE, RUINS, BEACH, WOODS, BOG, TOMB, TUNDRA, VOLCANO, SKY, CRYSTAL };

// `island` indexes `kReach` and the five-entry coast array in `buildMap`.
struct Point {
    int x, y, terrain, island;
};

// The map points in table order: position, the terrain their land shows, their island.
const Point kPoints[] = {
    {35, 183, FIELD, 0},    {59, 78, WOODS, 0},     {61, 110, FIELD, 0},    {88, 132, BEACH, 0},
    {107, 165, WOODS, 0},   {127, 181, CAVE, 0},    {106, 199, BEACH, 0},   {104, 229, BEACH, 0},
    {83, 248, TUNDRA, 0},   {88, 273, RUINS, 0},    {155, 141, BEACH, 1},   {202, 90, BEACH, 2},
    {209, 106, FIELD, 2},   {224, 122, BOG, 2},     {224, 132, BOG, 2},     {216, 207, TUNDRA, 2},
    {190, 223, RUINS, 2},   {214, 240, VOLCANO, 2}, {209, 243, VOLCANO, 2}, {295, 251, TOMB, 3},
    {330, 180, SKY, 3},     {319, 198, FIELD, 3},   {366, 165, FIELD, 3},   {342, 218, TUNDRA, 3},
    {354, 127, BOG, 3},     {403, 115, WOODS, 3},   {421, 123, WOODS, 3},   {421, 187, FIELD, 3},
    {440, 220, CAVE, 3},    {381, 233, VOLCANO, 3}, {438, 164, RUINS, 3},   {469, 263, BEACH, 3},
    {438, 164, RUINS, 3},   {467, 138, FIELD, 3},   {498, 151, FIELD, 3},   {548, 173, BOG, 3},
    {509, 26, BEACH, 3},    {518, 308, TUNDRA, 3},  {506, 196, CAVE, 3},    {636, 136, RUINS, 3},
    {705, 155, VOLCANO, 3}, {602, 161, FIELD, 3},   {603, 78, FIELD, 3},    {712, 223, BOG, 3},
    {695, 96, SKY, 3},      {759, 181, TOMB, 3},    {754, 133, RUINS, 3},   {764, 121, RUINS, 3},
    {825, 166, RUINS, 3},   {844, 88, CAVE, 3},     {833, 213, TUNDRA, 3},  {808, 106, CRYSTAL, 3},
    {819, 131, WOODS, 3},   {938, 148, BEACH, 4},   {1051, 134, CAVE, 4},   {999, 200, VOLCANO, 4},
    {1020, 98, SKY, 4},     {1007, 154, FIELD, 4},  {1041, 221, TOMB, 4},   {1048, 174, WOODS, 4},
    {862, 118, FIELD, 3},   {1054, 154, FIELD, 4},
};
// Follows the table, so points can be added without touching the loops.
constexpr int kCount = sizeof(kPoints) / sizeof(kPoints[0]);
// How far land reaches from the points of each island.
const double kReach[] = {40, 16, 34, 46, 42};

// One RGB colour per `Land` value, in enum order.
const uint32_t kLand[] = {0x6AA040, 0x8A7050, 0x808A68, 0xD8C078, 0x3A7030, 0x607040,
                          0x706078, 0xD4E0EC, 0x6A3A2A, 0xA8B4C8, 0x68B8B0};

// Keeps decorations off the point icons (16 by 16 around the point) and their captions
// (up to 60 pixels to the right, two lines).
bool nearLabel(int x, int y) {
    // A linear scan over every point on each call. The box runs from 15 pixels left to 61 right
    // and from 15 above to 21 below the point.
    for (const auto& p : kPoints)
        if (x > p.x - 16 && x < p.x + 62 && y > p.y - 16 && y < p.y + 22)
            return true;
    return false;
}

// The trunk is 1 by 2 pixels starting at (x, y). A pine is six rows above it, widths 1, 1, 3, 3,
// 5, 5, with the top two rows lighter. A broadleaf is a radius-3 disc above the trunk with a light
// top and dark lower-right pixels.
void tree(Image& img, int x, int y, bool pine, Rgba c) {
    Rgba dark = shade(c, 0.6), light = shade(c, 1.3);
    img.fillRect(x, y, 1, 2, Rgba::hex(0x4A3020));
    if (pine) {
        for (int j = 0; j < 6; ++j)
            img.fillRect(x - j / 2, y - 6 + j, 1 + (j / 2) * 2, 1, j < 2 ? light : c);
        img.set(x + 1, y - 1, dark), img.set(x + 2, y - 1, dark);
    } else {
        img.disc(x + 0.5, y - 3, 3, c);
        img.set(x - 1, y - 5, light), img.set(x, y - 5, light);
        img.set(x + 2, y - 1, dark), img.set(x + 1, y - 1, dark);
    }
}

// Row j has half-width j*6/5, so a height of 6 gives a base 13 pixels wide. The left side is
// lighter and the centre and right are darker. A cap with nonzero alpha covers the top third of
// rows.
void mountain(Image& img, int x, int y, int h, Rgba rock, Rgba cap) {
    for (int j = 0; j < h; ++j) {
        int half = j * 6 / 5;
        for (int i = -half; i <= half; ++i)
            img.set(x + i, y - h + j, i < 0 ? shade(rock, 1.15) : shade(rock, 0.8));
        if (j < h / 3 && cap.a)
            img.fillRect(x - half, y - h + j, 2 * half + 1, 1, cap);
    }
    img.set(x, y - h, shade(cap.a ? cap : rock, 1.1));
}

}  // namespace

// Works in passes: a land value and an owning point per pixel, forced sea at the strait and the
// edges, base colours, a coast pass, then waves, decorations and clouds, and finally save. A land
// value above 0 is land.
bool buildMap(Context& ctx) {
    (void)ctx;
    std::vector<double> land(size_t(kMapW) * kMapH);
    std::vector<int> owner(size_t(kMapW) * kMapH);
    for (int y = 0; y < kMapH; ++y)
        for (int x = 0; x < kMapW; ++x) {
            // Noise bends the coasts and the borders between regions.
            double n = fbm(x / 28.0, y / 28.0, 0, 3, 4) - 0.5;
            // The jitter, scaled by 30 around zero, moves only the position used to pick the
            // owning point, not the coast distances.
            double jx = (fbm(x / 20.0, y / 20.0, 0, 5, 3) - 0.5) * 30,
                   jy = (fbm(x / 20.0, y / 20.0, 0, 7, 3) - 0.5) * 30;
            // Tracks the two nearest points to the jittered position for the dithered seam below.
            double best = std::numeric_limits<double>::max(), second = best;
            int who = 0, other = 0;
            // Per island, 1 at a point, 0 at the island's reach and negative beyond, taking the
            // maximum over its points. For example, 8 pixels from a point with reach 16 gives 0.5.
            double coast[5] = {-1, -1, -1, -1, -1};
            for (int i = 0; i < kCount; ++i) {
                const Point& p = kPoints[i];
                double d = std::hypot(x - p.x, y - p.y);
                coast[p.island] = std::max(coast[p.island], 1 - d / kReach[p.island]);
                double dj = std::hypot(x + jx - p.x, y + jy - p.y);
                // When a new nearest point is found, the old nearest becomes the second nearest.
                if (dj < best) {
                    second = best, other = who;
                    best = dj, who = i;
                } else if (dj < second) {
                    second = dj, other = i;
                }
            }
            // Two regions meet in a dithered seam rather than a hard border.
            if (second - best < 5 && kPoints[who].island == kPoints[other].island &&
                bayer(x, y) * 5 > second - best)
                who = (x + y) % 2 ? other : who;
            // Land of one island gives way where another island's land comes near, so the
            // islands keep a channel of sea between them.
            int mine = kPoints[who].island;
            double rival = -1;
            for (int k = 0; k < 5; ++k)
                if (k != mine)
                    rival = std::max(rival, coast[k]);
            // The penalty starts once a rival's coast value passes -0.35, that is within 1.35
            // times its reach. Exactly at the rival's reach the rival value is 0, so the penalty
            // is 0.42, which pulls this island's shore back before the two touch.
            land[size_t(y) * kMapW + x] = coast[mine] + n * 0.55 - std::max(0.0, rival + 0.35) * 1.2;
            owner[size_t(y) * kMapW + x] = who;
        }
    // The strait between the mainland and the eastern island, and the edges of the map,
    // stay open sea.
    for (int y = 0; y < kMapH; ++y)
        for (int x = 0; x < kMapW; ++x) {
            double& l = land[size_t(y) * kMapW + x];
            // A band 10 pixels either side of x = 900, which wavers 8 pixels on a sine, is capped
            // at -0.3, below the shallows threshold.
            if (std::abs(x - 900 - 8 * std::sin(y / 30.0)) < 10)
                l = std::min(l, -0.3);
            // Distance to the nearest border divided by 22, plus noise of ±0.2. At 11 pixels, with
            // no noise, edge is 0.5 and land is capped at -0.3. At the border itself it is capped
            // near -0.8.
            double edge = std::min({x, y, kMapW - 1 - x, kMapH - 1 - y}) / 22.0 +
                          (fbm(x / 9.0, y / 9.0, 0, 9, 2) - 0.5) * 0.4;
            if (edge < 1)
                l = std::min(l, edge - 0.8);
        }
    // Positions outside the map count as sea, so the coast tests at the border see open water.
    auto isLand = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kMapW || y >= kMapH)
            return false;
        return land[size_t(y) * kMapW + x] > 0;
    };
    // Distance to the coast (in pixels, up to 12) for the shallows.
    Image img(kMapW, kMapH);
    for (int y = 0; y < kMapH; ++y)
        for (int x = 0; x < kMapW; ++x) {
            double l = land[size_t(y) * kMapW + x];
            // Depth is saturated from l = -0.25 down. At l = -0.1 the colour is 40% of the way
            // toward deep blue.
            if (l <= 0) {
                double depth = std::clamp(-l * 4, 0.0, 1.0);
                Rgba c = ditherMix(Rgba::hex(0x4A90C8), Rgba::hex(0x1A4080), depth, x, y, 6);
                img.set(x, y, c);
                continue;
            }
            // Land takes its base colour from the terrain of the point that owns it.
            int t = kPoints[owner[size_t(y) * kMapW + x]].terrain;
            Rgba c = Rgba::hex(kLand[t]);
            double h = fbm(x / 16.0, y / 16.0, 0, 11, 4);
            // The value from height noise is moved by up to 0.15, and inland pixels (l of 1/3 or
            // more) get the full +0.15. With h = 0.5 and l = 0.5 it is 1.0, the fully light shade;
            // l = 0.05 gives 0.875.
            double lightness = 0.85 + 0.3 * (h - 0.5) + 0.15 * std::min(1.0, l * 3);
            img.set(x, y, ditherMix(shade(c, 0.85), shade(c, 1.15), lightness - 0.5 + 0.5, x, y, 4));
        }
    // Coast: a sand rim inside, foam and a dark line outside.
    Image coast = img;
    // Coast colours go into a copy. The shallows mix reads the uncoloured sea from `img`.
    for (int y = 0; y < kMapH; ++y)
        for (int x = 0; x < kMapW; ++x) {
            bool in = isLand(x, y);
            int nearOut = 0, nearIn = 0;
            // Samples four directions at distances 1 and 2, eight samples in total.
            for (int d = 1; d <= 2; ++d) {
                nearOut += !isLand(x - d, y) + !isLand(x + d, y) + !isLand(x, y - d) + !isLand(x, y + d);
                nearIn += isLand(x - d, y) + isLand(x + d, y) + isLand(x, y - d) + isLand(x, y + d);
            }
            // Land within two pixels of sea gets a rim: white for tundra, dark for volcano, sand
            // otherwise.
            if (in && nearOut) {
                int t = kPoints[owner[size_t(y) * kMapW + x]].terrain;
                Rgba rim = t == TUNDRA    ? Rgba::hex(0xFFFFFF)
                           : t == VOLCANO ? Rgba::hex(0x402018)
                                          : Rgba::hex(0xE8D8A0);
                coast.set(x, y, rim);
            } else if (!in && nearIn) {
                coast.set(x, y, nearIn > 2 ? Rgba::hex(0x203050) : Rgba::hex(0xC8E8F8));
            } else if (!in) {
                // Shallows fade out from the coast.
                double l = land[size_t(y) * kMapW + x];
                // Shallows are sea with l above -0.12 that is not within two pixels of land, mixed
                // 45% toward light blue.
                if (l > -0.12)
                    coast.set(x, y, mix(img.get(x, y), Rgba::hex(0x80C0E0), 0.45));
            }
        }
    img = coast;
    // Waves on the open sea.
    Rng rng(21);
    // A wave is kept only where the ten pixels from x-3 to x+6 on its row all have l below -0.15.
    // Each wave is a four-pixel arch.
    for (int i = 0; i < 420; ++i) {
        int x = rng.below(kMapW), y = rng.below(kMapH);
        bool clear = true;
        for (int k = -3; k <= 6 && clear; ++k)
            clear = land[size_t(y) * kMapW + std::clamp(x + k, 0, kMapW - 1)] < -0.15;
        if (!clear)
            continue;
        img.set(x, y, Rgba::hex(0x80B8E0)), img.set(x + 1, y - 1, Rgba::hex(0x80B8E0)),
            img.set(x + 2, y - 1, Rgba::hex(0x80B8E0)), img.set(x + 3, y, Rgba::hex(0x80B8E0));
    }
    // Decorations by region.
    for (int i = 0; i < 30000; ++i) {
        // Keeps picks 6 pixels in from the sides, with y running from 10 to 7 pixels above the
        // bottom.
        int x = 6 + rng.below(kMapW - 12), y = 10 + rng.below(kMapH - 16);
        // Requires land 4 pixels to each side, 8 above and 2 below. Together with the l >= 0.12
        // test below, this keeps decorations off the shores.
        if (!isLand(x, y) || !isLand(x - 4, y) || !isLand(x + 4, y) || !isLand(x, y - 8) || !isLand(x, y + 2))
            continue;
        if (land[size_t(y) * kMapW + x] < 0.12 || nearLabel(x, y))
            continue;
        int t = kPoints[owner[size_t(y) * kMapW + x]].terrain;
        // Every case draws further numbers from the same `rng`, so changing any chance or size
        // moves every decoration drawn after it. Later decorations overwrite earlier ones.
        switch (t) {
            case WOODS:
                // One pick in three gives a tree, and two in three of those are pines.
                if (rng.below(3) == 0)
                    tree(img, x, y, rng.below(3) > 0, Rgba::hex(rng.below(2) ? 0x24602A : 0x2E7030));
                break;
            case FIELD:
                // A tree for 1 in 30 picks. Otherwise 1 in 12 gives a single yellow or white
                // flower pixel.
                if (rng.below(30) == 0)
                    tree(img, x, y, false, Rgba::hex(0x3A8A38));
                else if (rng.below(12) == 0)
                    img.set(x, y, Rgba::hex(rng.below(2) ? 0xF0E060 : 0xF0F0F0));
                break;
            case CAVE:
                // A bare mountain 6 to 9 pixels tall.
                if (rng.below(10) == 0)
                    mountain(img, x, y, 6 + rng.below(4), Rgba::hex(0x8A7050), {});
                break;
            case TUNDRA:
                // Snow-capped peaks of 6 to 10 pixels. Failing that, 1 in 16 gives a pine.
                if (rng.below(14) == 0)
                    mountain(img, x, y, 6 + rng.below(5), Rgba::hex(0x98A8C0), Rgba::hex(0xFFFFFF));
                else if (rng.below(16) == 0)
                    tree(img, x, y, true, Rgba::hex(0x406858));
                break;
            case VOLCANO:
                if (rng.below(14) == 0) {
                    // Heights run from 7 to 10, while the ember pixel is always 9 rows above the
                    // base.
                    mountain(img, x, y, 7 + rng.below(4), Rgba::hex(0x4A2A20), {});
                    img.set(x, y - 9, Rgba::hex(0xFF6020));
                }
                break;
            case SKY:
                // The tallest peaks, 8 to 12 pixels, all snow-capped.
                if (rng.below(12) == 0)
                    mountain(img, x, y, 8 + rng.below(5), Rgba::hex(0x8890A8), Rgba::hex(0xFFFFFF));
                break;
            case BOG:
                // Reeds for 1 in 8 picks. Otherwise 1 in 24 gives a 5-by-2 dark pool.
                if (rng.below(8) == 0) {
                    img.set(x, y, Rgba::hex(0x3A5030)), img.set(x + 2, y - 1, Rgba::hex(0x3A5030));
                    img.set(x + 1, y, Rgba::hex(0x40603A));
                } else if (rng.below(24) == 0) {
                    img.fillRect(x - 2, y, 5, 2, Rgba::hex(0x405848));
                }
                break;
            case RUINS:
                if (rng.below(30) == 0) {
                    img.fillRect(x, y - 4, 2, 4, Rgba::hex(0xB0B0A8)),
                        img.fillRect(x + 3, y - 2, 2, 2, Rgba::hex(0x909088));
                }
                break;
            case TOMB:
                if (rng.below(30) == 0) {
                    img.fillRect(x, y - 3, 3, 3, Rgba::hex(0xC0B8C8)),
                        img.set(x + 1, y - 4, Rgba::hex(0xC0B8C8));
                }
                break;
            case CRYSTAL:
                if (rng.below(16) == 0) {
                    img.fillRect(x, y - 5, 2, 5, Rgba::hex(0xC0FFFF)),
                        img.fillRect(x + 2, y - 3, 1, 3, Rgba::hex(0x60C0D0));
                }
                break;
            // `BEACH` is the only terrain without a case, so beaches stay bare.
            default:
                break;
        }
    }
    // Clouds drift over the map's sky heights.
    for (const auto& p : kPoints)
        if (p.terrain == SKY) {
            // Seeding from the point's coordinates gives each sky point its own stable cloud
            // shapes, one up-left and one down-right, at alpha 220.
            cloud(img, p.x - 26, p.y - 18, 7, p.x, Rgba::hex(0xFFFFFF, 220), Rgba::hex(0xC8D8E8, 220));
            cloud(img, p.x + 30, p.y + 26, 6, p.y, Rgba::hex(0xFFFFFF, 220), Rgba::hex(0xC8D8E8, 220));
        }
    return save(ctx, img, "map.png");
}

}  // namespace ysmar::art
