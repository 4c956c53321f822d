#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Graphics.h"

namespace ysmar::bars {

// What the battle's bars share: rounding to the nearest whole pixel, a share that is 0 for
// an empty maximum, and the blue two-row fill of a mana pool.

inline int nearest(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

inline double share(double value, double max) {
    return max != 0 ? value / max : 0;
}

inline std::uint32_t rgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(std::clamp(r, 0, 255)) << 16) |
           (static_cast<std::uint32_t>(std::clamp(g, 0, 255)) << 8) | static_cast<std::uint32_t>(std::clamp(b, 0, 255));
}

inline void rect(platform::Graphics& g, std::uint32_t colour, double x, double y, double w, double h) {
    g.beginFill(colour, 1);
    g.drawRect(x, y, w, h);
    g.endFill();
}

// Two rows of `rows` pixels each at (x, y), w long, in the blues of a pool filled to share m.
inline void manaRows(platform::Graphics& g, double x, double y, double w, double rows, double m) {
    const double l = 0.7 * m + 0.3;
    const int hi = nearest(255 * l);
    const int lo = nearest(180 * l);
    rect(g, rgb(0, hi / 2, hi), x, y, w, rows);
    rect(g, rgb(0, lo / 2, lo), x, y + rows, w, rows);
}

}  // namespace ysmar::bars
