#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Art.h"

// Painting helpers shared by the backdrops, screens and the map: dithered gradients, noisy
// ridges, glows, stars, tiled textures. Everything is drawn in a limited, banded way so the
// procedural pictures sit with the 32-pixel tile art.
namespace ysmar::art::paint {

// Ordered-dither threshold in [0, 1) for a pixel.
double bayer(int x, int y);
// A soft level in [0, 1] as an alpha of at most `top`, quantised to `bands` steps with
// ordered dithering: banded light reads as pixel art rather than an airbrush.
uint8_t bandedAlpha(double level, int bands, int x, int y, int top = 255);
// Picks between two colours by t with ordered dithering, quantised to `levels` bands.
Rgba ditherMix(Rgba a, Rgba b, double t, int x, int y, int levels = 8);

// A filled ellipse: the pixels whose centres lie inside it.
void ellipse(Image& img, double cx, double cy, double rx, double ry, Rgba c);
// A filled polygon by even-odd scanline (small shapes only).
void polygon(Image& img, const std::vector<std::pair<double, double>>& pts, Rgba c);
void vgradient(Image& img, int x, int y, int w, int h, Rgba top, Rgba bottom, int levels = 10);
// Fills everything below a noisy ridge line: base y, amplitude, horizontal scale (pixels
// per noise cell); the ridge wraps horizontally at the picture width when tile is true.
void ridge(Image& img, double baseY, double amp, double scale, uint32_t seed, Rgba fill, Rgba rim = {},
           bool tile = true);
// A soft radial light: alpha falls from `strength` at the centre to 0 at radius r.
void glow(Image& img, double cx, double cy, double r, Rgba c, double strength = 1.0);
void stars(Image& img, int x, int y, int w, int h, int count, uint32_t seed);
// Repeats a texture over a rectangle.
void tile(Image& img, const Image& texture, int x, int y, int w, int h);
// Pixel-art cloud: a cluster of discs with a lit top and shaded underside.
void cloud(Image& img, double cx, double cy, double size, uint32_t seed, Rgba lit, Rgba dark);
// Multiplies the colour of pixels inside the rectangle by a noise pattern (texture).
void speckle(Image& img, int x, int y, int w, int h, uint32_t seed, double depth, double scale = 3.0);
// Draws a tile-art image scaled by an integer factor with its bottom centre at (x, y).
void prop(Image& img, const Image& art, int x, int y, int factor = 1);
// Big pixel lettering from one of the misc-fixed fonts (FreeType), scaled by an integer
// factor; the text is centred on cx. fill(x, y) gives the colour of each letter pixel (in
// the letter's own unscaled coordinates), so callers can paint gradients.
bool bigText(Image& img, const std::string& fontFile, const std::string& text, int cx, int y, int factor,
             const std::function<Rgba(int, int)>& fill, Rgba outline);

}  // namespace ysmar::art::paint
