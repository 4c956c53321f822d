/*
 * Paint helpers shared by the picture builders, all drawing into an Image through its clipped
 * `set`, `blend` and `blit`. Smooth values are cut into a few flat levels with a 4x4
 * ordered-dither matrix (`bayer`), which both `ditherMix` and `bandedAlpha` use. Randomness comes
 * from `Rng` and `fbm` with caller-given seeds, so each helper repeats for a given seed. `bigText`
 * renders a line with FreeType at 1x, then scales it, outlines it and shadows it.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

#include "Glyph.h"

namespace ysmar::art::paint {

double bayer(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Returns 0 to 15/16 in a repeating 4x4 pattern, for example 0.5 at (1, 0). `& 3` also wraps
    // negative coordinates into the table.
    return m[y & 3][x & 3] / 16.0;
}

uint8_t bandedAlpha(double level, int bands, int x, int y, int top) {
    // Example: level 0.54 with 12 bands is 6.48. It floors to 7 where bayer is 0.52 or more and to
    // 6 elsewhere, then is divided by 12 and multiplied by top.
    return uint8_t(std::clamp(std::floor(level * bands + bayer(x, y)) / bands, 0.0, 1.0) * top);
}

// The fractional part is compared with the dither threshold, so that share of pixels rounds up.
// With 4 levels, t = 0.6 gives 2.4, and 6 of the 16 pattern cells show 0.75 while the rest show
// 0.5. The `min` keeps t = 1 at b.
Rgba ditherMix(Rgba a, Rgba b, double t, int x, int y, int levels) {
    t = std::clamp(t, 0.0, 1.0) * levels;
    int band = int(t);
    double frac = t - band;
    if (frac > bayer(x, y))
        ++band;
    return mix(a, b, std::min(1.0, double(band) / levels));
}

// Replaces pixels and never blends. Pixel centres are tested against the unit ellipse, and the
// loops reach one pixel past the box.
void ellipse(Image& img, double cx, double cy, double rx, double ry, Rgba c) {
    for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
        for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1)
                img.set(x, y, c);
        }
}

// Even-odd scanline fill at pixel centres. The half-open crossing test counts a vertex on the
// scanline once and skips horizontal edges. Crossings at 2.0 and 5.0 fill x = 2 to 4.
void polygon(Image& img, const std::vector<std::pair<double, double>>& pts, Rgba c) {
    double minY = 1e9, maxY = -1e9;
    for (auto& p : pts)
        minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.second <= sy) != (b.second <= sy))
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x < int(std::ceil(xs[i + 1] - 0.5)); ++x)
                img.set(x, y, c);
    }
}

void vgradient(Image& img, int x, int y, int w, int h, Rgba top, Rgba bottom, int levels) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            img.set(x + i, y + j,
                    ditherMix(top, bottom, h > 1 ? double(j) / (h - 1) : 0, x + i, y + j, levels));
}

void ridge(Image& img, double baseY, double amp, double scale, uint32_t seed, Rgba fill, Rgba rim,
           bool tile) {
    // With `tile` set, a noise period of width/scale rounded (at least 1) goes to `fbm`, for
    // example 320/40 = 8. Otherwise the period is 0.
    int period = tile ? std::max(1, int(std::lround(img.width() / scale))) : 0;
    for (int x = 0; x < img.width(); ++x) {
        double n = fbm(x / scale, 0.5, period, seed, 4);
        // A noise value of n moves the top by up to amp above or below baseY. Everything from the
        // top down is filled, and the rim pixel sits on the top row.
        int top = int(baseY - amp * (n - 0.5) * 2);
        for (int y = std::max(0, top); y < img.height(); ++y)
            img.set(x, y, fill);
        if (rim.a)
            img.set(x, top, rim);
    }
}

void glow(Image& img, double cx, double cy, double r, Rgba c, double strength) {
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (d >= 1)
                continue;
            Rgba p = c;
            // Alpha falls with the square of the distance, times the strength, cut into 12
            // dithered bands and scaled by c's alpha. At half the radius with strength 1 the level
            // is 0.25, that is 3 of 12 bands.
            p.a = bandedAlpha(strength * (1 - d) * (1 - d), 12, x, y, c.a);
            img.blend(x, y, p);
        }
}

void stars(Image& img, int x, int y, int w, int h, int count, uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        int sx = x + rng.below(w), sy = y + rng.below(h);
        // Brightness runs from 150 to 254, with blue 30 higher but capped at 255. One star in 12
        // gets four half-transparent neighbours.
        int b = 150 + rng.below(105);
        Rgba c{uint8_t(b), uint8_t(b), uint8_t(std::min(255, b + 30)), 255};
        img.set(sx, sy, c);
        if (rng.below(12) == 0) {
            Rgba d = c;
            d.a = 110;
            img.blend(sx - 1, sy, d), img.blend(sx + 1, sy, d), img.blend(sx, sy - 1, d),
                img.blend(sx, sy + 1, d);
        }
    }
}

void tile(Image& img, const Image& texture, int x, int y, int w, int h) {
    // An empty texture returns early, which also keeps the modulo below from dividing by zero.
    if (texture.empty())
        return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            img.set(x + i, y + j, texture.get(i % texture.width(), j % texture.height()));
}

// Puffs are laid left to right over 2.2 times the size, largest in the middle, into a scratch
// square of side 2*box. Size 7 gives box 29 and a 58-pixel square with its flat base at row 31.
// The lit pass, smaller and shifted up-left, leaves the dark pass showing below.
void cloud(Image& img, double cx, double cy, double size, uint32_t seed, Rgba lit, Rgba dark) {
    Rng rng(seed);
    int n = 5 + rng.below(4);
    int box = int(size * 3 + 8);
    Image c(box * 2, box * 2);
    double ox = cx - box, oy = cy - box;
    struct Puff {
        double x, y, r;
    };
    std::vector<Puff> puffs;
    for (int i = 0; i < n; ++i) {
        double t = (i + 0.5) / n;
        double px = box + (t - 0.5) * size * 2.2;
        double r = size * (0.35 + 0.45 * std::sin(t * M_PI)) * (0.8 + 0.4 * rng.uniform());
        puffs.push_back({px, box - r * 0.3, r});
    }
    for (auto& p : puffs)
        c.disc(p.x, p.y + 2, p.r, dark);
    for (auto& p : puffs)
        c.disc(p.x - 1, p.y - 1, p.r * 0.85, lit);
    // Flat bottom, like pixel-art clouds.
    int bottom = int(box + size * 0.3);
    img.blit(c, 0, 0, c.width(), bottom, int(ox), int(oy));
}

void speckle(Image& img, int x, int y, int w, int h, uint32_t seed, double depth, double scale) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            Rgba c = img.get(i, j);
            if (!c.a)
                continue;
            double n = fbm(i / scale, j / scale, 0, seed, 2);
            // The step k runs from about -2 to 2, so the factor moves in steps of depth/2. Depth
            // 0.2 gives 0.8, 0.9, 1.0, 1.1 or 1.2. Transparent pixels are skipped.
            double f = 1 + depth * (std::floor((n - 0.5) * 4 + bayer(i, j)) / 2);
            img.set(i, j, shade(c, f));
        }
}

void prop(Image& img, const Image& art, int x, int y, int factor) {
    if (art.empty())
        return;
    Image s = factor == 1 ? art : art.scaledNearest(art.width() * factor, art.height() * factor);
    // Trim the empty rows under the picture so it stands on the given line.
    int bottom = s.height();
    while (bottom > 0) {
        bool any = false;
        for (int i = 0; i < s.width() && !any; ++i)
            any = s.get(i, bottom - 1).a > 0;
        if (any)
            break;
        --bottom;
    }
    // Centred on x, with the lowest non-empty row on row y-1. A fully transparent picture is drawn
    // with its top at y.
    img.blit(s, x - s.width() / 2, y - bottom);
}

// Returns false only if FreeType fails to start or the font fails to open. Characters that fail to
// load are skipped, and bitmap fonts use their first fixed size. Metrics are 26.6 fixed point,
// hence `>> 6`.
bool bigText(Image& img, const std::string& fontFile, const std::string& text, int cx, int y, int factor,
             const std::function<Rgba(int, int)>& fill, Rgba outline) {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0)
        return false;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(lib);
        return false;
    }
    if (face->num_fixed_sizes > 0)
        FT_Select_Size(face, 0);
    int ascent = int(face->size->metrics.ascender >> 6);
    int lineH = int(face->size->metrics.height >> 6);
    // Lay the line out at 1x first, then scale.
    int advance = 0;
    for (char ch : text)
        if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)), FT_LOAD_DEFAULT) == 0)
            advance += int(face->glyph->advance.x >> 6);
    Image line(advance + 2, lineH + 2);
    int pen = 1;
    for (char ch : text) {
        if (FT_Load_Char(face, FT_ULong(static_cast<unsigned char>(ch)),
                         FT_LOAD_RENDER | FT_LOAD_TARGET_MONO))
            continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        for (unsigned j = 0; j < bm.rows; ++j)
            for (unsigned i = 0; i < bm.width; ++i) {
                int px = pen + face->glyph->bitmap_left + int(i),
                    py = 1 + ascent - face->glyph->bitmap_top + int(j);
                if (inked(bm, i, j))
                    line.set(px, py, fill(px, py));
            }
        pen += int(face->glyph->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    // The 2-pixel margin leaves room for the two outline passes. Each pass grows the shape by one
    // pixel, the second one darker.
    Image big = line.scaledNearest(line.width() * factor, line.height() * factor);
    Image withOutline(big.width() + 4, big.height() + 4);
    withOutline.blit(big, 2, 2);
    if (outline.a) {
        withOutline.outline(outline);
        withOutline.outline(shade(outline, 0.6));
    }
    // A drop shadow two pixels down.
    Image shadowed(withOutline.width(), withOutline.height() + 3);
    for (int j = 0; j < withOutline.height(); ++j)
        for (int i = 0; i < withOutline.width(); ++i)
            if (withOutline.get(i, j).a)
                shadowed.set(i, j + 3, {0, 0, 0, 150});
    shadowed.blit(withOutline, 0, 0);
    img.blit(shadowed, cx - shadowed.width() / 2, y);
    return true;
}

}  // namespace ysmar::art::paint
