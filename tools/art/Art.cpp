/*
 * Shared helpers for the art builders: hashed value noise that can wrap to tile and its octave
 * sum, a coloured placeholder box, a reader for the hand-made list files, and a save that reports
 * a failed write under the output folder.
 */
#include "Art.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace ysmar::art {

static double hashCell(int x, int y, uint32_t seed) {
    // Mixes the cell coordinates and seed into one 32-bit value; the same inputs always give the
    // same value.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits divided by their maximum give a value from 0 to 1 inclusive.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double noise2(double x, double y, int period, uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    // The double modulo maps negative coordinates into 0 to period - 1, e.g. -1 with period 16
    // gives 15; a period of 0 or less leaves coordinates unwrapped.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    auto at = [&](int i, int j) { return hashCell(wrap(i), wrap(j), seed); };
    // Smoothstep easing of the fractions hides the grid lines a straight linear blend would show.
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

double fbm(double x, double y, int period, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave uses its own seed offset, and the period doubles with the frequency so every
        // octave still repeats at the same input distance: period 16 over three octaves gives
        // periods 16, 32, 64 at x, 2x, 4x.
        sum += amp * noise2(x, y, period, seed + o * 101);
        norm += amp;
        x *= 2, y *= 2, amp *= 0.5;
        if (period > 0)
            period *= 2;
    }
    // Dividing by the summed amplitudes keeps the result within the 0 to 1 range of noise2.
    return sum / norm;
}

void placeholder(Image& img, int x, int y, int w, int h, uint32_t key) {
    static const uint32_t colours[] = {0xB03030, 0x3070B0, 0x30A050, 0xA07020, 0x8040A0, 0x20A0A0};
    // The key picks one of the six colours by key % 6.
    Rgba c = Rgba::hex(colours[key % 6]);
    // A fill at 45% brightness, then a full-colour frame.
    img.fillRect(x, y, w, h, shade(c, 0.45));
    img.rect(x, y, w, h, c);
    // Two diagonals, one from each top corner, stepped to span non-square boxes: for w 8 and h 4,
    // i runs 0 to 3 and x advances 2 per step.
    for (int i = 0; i < std::min(w, h); ++i) {
        img.set(x + i * w / std::min(w, h), y + i * h / std::min(w, h), c);
        img.set(x + w - 1 - i * w / std::min(w, h), y + i * h / std::min(w, h), c);
    }
}

std::vector<std::string> readList(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The comment is cut before trimming, so text before a '#' still counts; a file that
        // cannot be opened yields an empty list.
        auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        size_t start = 0;
        while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start])))
            ++start;
        if (start < line.size())
            out.push_back(line.substr(start));
    }
    return out;
}

bool save(const Context& ctx, const Image& img, const std::string& name) {
    // The name is taken relative to ctx.out, the data folder.
    if (!img.save((ctx.out / name).string())) {
        std::fprintf(stderr, "art: cannot write %s\n", (ctx.out / name).string().c_str());
        return false;
    }
    return true;
}

}  // namespace ysmar::art
