/*
 * Holds a picture as one row-major vector of straight-alpha pixels, with `get`, `set` and `blend`
 * as the only paths that touch it, and each of the three drops coordinates outside the picture.
 * The drawing methods (`fillRect`, `rect`, `disc`, `line`, `blit`) are loops over `set` or
 * `blend`, so they clip the same way. `crop`, `mirrored`, `scaled` and `scaledNearest` return a
 * new Image and leave the source alone. `load` and `save` go through the libpng simplified API in
 * RGBA order.
 */
#include "Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace ysmar::art {

// Rounds to the nearest integer before clamping, so 255.6 becomes 255 and -3.2 becomes 0.
static uint8_t clamp8(double v) {
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

// A t outside [0, 1] extrapolates and is then clamped per channel. With t = 0.5, 0 to 255 gives
// 127.5, which rounds to 128.
Rgba mix(Rgba a, Rgba b, double t) {
    return {clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t), clamp8(a.b + (b.b - a.b) * t),
            clamp8(a.a + (b.a - a.a) * t)};
}

// A factor above 1 brightens and saturates, for example 200 * 1.3 = 260, which clamps to 255.
Rgba shade(Rgba c, double f) {
    return {clamp8(c.r * f), clamp8(c.g * f), clamp8(c.b * f), c.a};
}

// The product is taken in size_t so a large w * h cannot overflow int.
Image::Image(int w, int h, Rgba fill) : w_(w), h_(h), px_(size_t(w) * size_t(h), fill) {}

// Outside the picture this returns transparent black, which `outline` and `scaled` treat as an
// empty pixel.
Rgba Image::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return {};
    return px_[size_t(y) * w_ + x];
}

void Image::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_)
        return;
    px_[size_t(y) * w_ + x] = c;
}

// A fully opaque source, or a fully transparent destination, is copied directly. Otherwise the
// straight-alpha "over" rule applies: for half-opaque red (sa ≈ 0.5) over opaque blue, oa = 1, r ≈
// 128, b ≈ 127 and a = 255.
void Image::blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a == 0)
        return;
    Rgba& d = px_[size_t(y) * w_ + x];
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    double sa = c.a / 255.0, da = d.a / 255.0;
    double oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t t) { return clamp8((s * sa + t * da * (1 - sa)) / oa); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), clamp8(oa * 255)};
}

// The loop bounds are clipped first, so only the visible part is visited. A zero or negative w or
// h draws nothing.
void Image::fillRect(int x, int y, int w, int h, Rgba c, bool over) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(w_, x + w); ++i)
            over ? blend(i, j, c) : set(i, j, c);
}

// Always replaces pixels and never blends. When w or h is 1, opposite edges land on the same
// pixels.
void Image::rect(int x, int y, int w, int h, Rgba c) {
    fillRect(x, y, w, 1, c);
    fillRect(x, y + h - 1, w, 1, c);
    fillRect(x, y, 1, h, c);
    fillRect(x + w - 1, y, 1, h, c);
}

// Tests pixel centres: a disc at (0.5, 0.5) with r = 0.5 covers only pixel (0, 0).
void Image::disc(double cx, double cy, double r, Rgba c) {
    for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
        for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r)
                blend(x, y, c);
        }
}

// Error-term line drawing that blends both endpoints. From (0,0) to (3,1) it visits (0,0), (1,0),
// (2,1) and (3,1).
void Image::line(int x0, int y0, int x1, int y1, Rgba c) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
    for (;;) {
        blend(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy)
            err += dy, x0 += sx;
        if (e2 <= dx)
            err += dx, y0 += sy;
    }
}

// Skips source pixels outside src. Clipping at the destination is left to `set` and `blend`.
void Image::blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, bool over) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (sx + i < 0 || sy + j < 0 || sx + i >= src.w_ || sy + j >= src.h_)
                continue;
            Rgba c = src.get(sx + i, sy + j);
            over ? blend(dx + i, dy + j, c) : set(dx + i, dy + j, c);
        }
}

// Any part of the rectangle that lies outside this picture stays transparent in the result.
Image Image::crop(int x, int y, int w, int h) const {
    Image out(w, h);
    out.blit(*this, x, y, w, h, 0, 0, false);
    return out;
}

Image Image::mirrored() const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            out.set(w_ - 1 - x, y, get(x, y));
    return out;
}

// Each output pixel covers the source span [x*fx, (x+1)*fx) and weights each source pixel by its
// overlap area. Colour is weighted by area times alpha, so transparent neighbours do not darken
// edges. Example: shrinking 4 columns to 2 with one opaque red and one transparent pixel gives red
// with alpha 128. A pixel whose sources are all transparent is left transparent.
Image Image::scaled(int w, int h) const {
    Image out(w, h);
    double fx = double(w_) / w, fy = double(h_) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double x0 = x * fx, x1 = (x + 1) * fx, y0 = y * fy, y1 = (y + 1) * fy;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int sy = int(y0); sy < int(std::ceil(y1)) && sy < h_; ++sy)
                for (int sx = int(x0); sx < int(std::ceil(x1)) && sx < w_; ++sx) {
                    double wx = std::min<double>(sx + 1, x1) - std::max<double>(sx, x0);
                    double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                    double k = wx * wy;
                    Rgba c = get(sx, sy);
                    double ka = k * c.a;
                    r += c.r * ka, g += c.g * ka, b += c.b * ka, a += ka, area += k;
                }
            if (a > 0)
                out.set(x, y, {clamp8(r / a), clamp8(g / a), clamp8(b / a), clamp8(a / area)});
        }
    return out;
}

// The source index is taken by integer division: scaling 16 up to 32, output column 5 reads
// 5*16/32 = 2.
Image Image::scaledNearest(int w, int h) const {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.set(x, y, get(x * w_ / w, y * h_ / h));
    return out;
}

// Truncating integer product per channel, so white leaves a pixel unchanged. Alpha is kept.
void Image::multiply(Rgba c) {
    for (auto& p : px_)
        p = {uint8_t(p.r * c.r / 255), uint8_t(p.g * c.g / 255), uint8_t(p.b * c.b / 255), p.a};
}

// Reads from a copy so that pixels added in this pass do not count as opaque. Each call therefore
// grows the shape by exactly one pixel, over four neighbours with alpha 128 or more.
void Image::outline(Rgba c) {
    Image src = *this;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (src.get(x, y).a >= 128)
                continue;
            bool near = src.get(x - 1, y).a >= 128 || src.get(x + 1, y).a >= 128 ||
                        src.get(x, y - 1).a >= 128 || src.get(x, y + 1).a >= 128;
            if (near)
                set(x, y, c);
        }
}

// The picture changes only when the whole read succeeds. On failure it keeps its old size and
// pixels.
bool Image::load(const std::string& path) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        return false;
    img.format = PNG_FORMAT_RGBA;
    std::vector<Rgba> buf(size_t(img.width) * img.height);
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    w_ = int(img.width), h_ = int(img.height);
    px_ = std::move(buf);
    return true;
}

bool Image::save(const std::string& path) const {
    // Written to a temporary name first and renamed, so an interrupted build never leaves a
    // truncated picture that looks up to date.
    std::string tmp = path + ".part";
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(w_);
    img.height = png_uint_32(h_);
    img.format = PNG_FORMAT_RGBA;
    // Stride 0 means tightly packed rows. False is returned if either the write or the rename
    // fails.
    if (!png_image_write_to_file(&img, tmp.c_str(), 0, px_.data(), 0, nullptr))
        return false;
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace ysmar::art
