#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ysmar::art {

// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    static Rgba hex(uint32_t rgb, uint8_t alpha = 255) {
        return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
    }
    bool operator==(const Rgba&) const = default;
};

Rgba mix(Rgba a, Rgba b, double t);  // linear blend of every channel, t in [0, 1]
Rgba shade(Rgba c, double factor);   // scales the colour channels, keeps alpha

// A plain RGBA picture with the drawing operations the art tool needs. Everything is
// clipped, so callers can draw partly outside the picture.
class Image {
public:
    Image() = default;
    Image(int w, int h, Rgba fill = {});

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    Rgba get(int x, int y) const;
    void set(int x, int y, Rgba c);
    // Source-over compositing of one pixel.
    void blend(int x, int y, Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c, bool over = false);
    void rect(int x, int y, int w, int h, Rgba c);  // 1-px outline
    void disc(double cx, double cy, double r, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);

    // Copies a rectangle of src to (dx, dy); over = composite instead of replace.
    void blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, bool over = true);
    void blit(const Image& src, int dx, int dy, bool over = true) {
        blit(src, 0, 0, src.w_, src.h_, dx, dy, over);
    }
    Image crop(int x, int y, int w, int h) const;
    Image mirrored() const;
    // Area-averaging resize (good for shrinking photos and painted art).
    Image scaled(int w, int h) const;
    // Nearest-neighbour resize (keeps pixel art crisp).
    Image scaledNearest(int w, int h) const;
    // Multiplies every pixel by a colour (like a colour transform).
    void multiply(Rgba c);
    // Adds a one-pixel dark outline around opaque pixels (keeps them readable on any ground).
    void outline(Rgba c);

    bool load(const std::string& path);
    bool save(const std::string& path) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

}  // namespace ysmar::art
