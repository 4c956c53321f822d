// Relief of generated areas: closed cliff rings around random rectangles, and the front faces
// of wall masses.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/Location.h"

namespace ysmar::world {

namespace {

// The twelve cliff pieces by the steps to the previous point (dP) and to the next one (dN)
// of a clockwise ring; the first row that matches wins. A zero in a rule means "not asked".
struct PieceRule {
    bool prevOnX;  // dP is tested on x (else on y)
    int prev;
    bool nextOnX;  // dN is tested on x (else on y)
    int next;
};

constexpr std::array<PieceRule, 12> kPieces{{
    {false, 1, true, 1},    // 0 top-left outer corner
    {true, -1, true, 1},    // 1 top edge
    {true, -1, false, 1},   // 2 top-right outer corner
    {false, 1, false, -1},  // 3 left edge
    {false, -1, false, 1},  // 4 right edge
    {true, 1, false, -1},   // 5 bottom-left outer corner
    {true, 1, true, -1},    // 6 bottom edge
    {false, -1, true, -1},  // 7 bottom-right outer corner
    {true, -1, false, -1},  // 8 inner corner, top edge turning up
    {false, -1, true, 1},   // 9 inner corner, right edge turning right
    {false, 1, true, -1},   // 10 inner corner, left edge turning left
    {true, 1, false, 1},    // 11 inner corner, bottom edge turning down
}};

// The piece of a ring point from its steps, or -1 when no rule matches.
int cliffPiece(int dpx, int dpy, int dnx, int dny) {
    for (std::size_t k = 0; k < kPieces.size(); ++k) {
        const PieceRule& rule = kPieces[k];
        if ((rule.prevOnX ? dpx : dpy) == rule.prev && (rule.nextOnX ? dnx : dny) == rule.next) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// The tracing of one ring: the path so far and the tests it must pass. Every test that
// fails abandons the ring; nothing is written while tracing.
class RingTracer {
public:
    RingTracer(const Location::Fit& fit, const Tile& corner, const Tile& edge, double jitter, int w, int h)
        : fit_(fit), corner_(corner), edge_(edge), jitter_(jitter), w_(w), h_(h) {}

    std::vector<int> path;
    int cx = 0;
    int cy = 0;

    void start(int x, int y) {
        cx = x;
        cy = y;
        path = {x, y};
    }
    void append(int x, int y) {
        path.push_back(x);
        path.push_back(y);
    }
    bool fits(const Tile& tile, int x, int y) const { return fit_(tile, x, y) != nullptr; }

    // One edge: steps along (ax, ay) while more() holds, jogging across it now and then.
    // False when a test failed.
    template <class More>
    bool edge(int ax, int ay, More more) {
        int jog = 2;
        while (more()) {
            if (jog > 0) {
                --jog;
            } else {
                const double r = platform::Random::next();
                if (r < jitter_) {
                    const int d = r < jitter_ / 2 ? -1 : 1;
                    // The jog goes across the edge: in y along a horizontal edge, in x along a
                    // vertical one.
                    const int jx = cx + (ax != 0 ? 0 : d);
                    const int jy = cy + (ax != 0 ? d : 0);
                    const bool inside = ax != 0 ? jy >= 0 && jy < h_ : jx >= 0 && jx < w_;
                    if (inside && fits(corner_, jx, jy) && fits(corner_, cx, cy)) {
                        cx = jx;
                        cy = jy;
                        jog = 2;
                        append(cx, cy);
                        continue;
                    }
                }
            }
            cx += ax;
            cy += ay;
            if (!fits(edge_, cx, cy)) {
                return false;
            }
            append(cx, cy);
        }
        return fits(corner_, cx, cy);
    }

    // Joins the end of the left edge to the top edge; false when a test failed. Sets start to
    // the first point of the ring.
    bool close(int x0, std::size_t& start) {
        start = 1;
        if (cx < x0) {
            return walkRow(cx, x0, cy);
        }
        if (cx == x0) {
            return true;
        }
        // Back on the top edge, right of the start: the ring begins after the last top-edge
        // point of this column.
        std::size_t i = 0;
        const std::size_t points = path.size() / 2;
        while (i + 1 < points && path[2 * (i + 1)] <= cx) {
            ++i;
        }
        if (i + 1 >= points) {
            return true;
        }
        start = i + 1;
        const int yi = path[2 * i + 1];
        if (cy > yi) {
            while (cy > yi) {
                --cy;
                if (!fits(cy == yi ? corner_ : edge_, cx, cy)) {
                    return false;
                }
                append(cx, cy);
            }
            return true;
        }
        while (path.size() >= 2 && path.back() <= yi) {
            path.resize(path.size() - 2);
        }
        if (path.size() / 2 <= start) {
            return false;  // a ring folded over its own top edge: nothing sensible to close
        }
        const int xl = path[path.size() - 2];
        const int yl = path.back();
        if (xl <= cx) {
            if (!fits(corner_, xl, yi)) {
                return false;
            }
            append(xl, yi);
            return walkRow(xl, cx, yi);
        }
        if (!fits(corner_, xl, yl) || !walkRow(xl, cx, yl) || !fits(corner_, cx, yl)) {
            return false;
        }
        append(cx, yl - 1);
        return true;
    }

private:
    // Steps from column x to column `to` along row y, each new cell tested with the edge piece
    // and appended.
    bool walkRow(int x, int to, int y) {
        const int d = to > x ? 1 : -1;
        while (x != to) {
            x += d;
            if (!fits(edge_, x, y)) {
                return false;
            }
            append(x, y);
        }
        return true;
    }

    const Location::Fit& fit_;
    const Tile& corner_;
    const Tile& edge_;
    double jitter_;
    int w_;
    int h_;
};

}  // namespace

void Location::drawCliff(int tile, int width, int height, double jitter, const Fit& fit) {
    const int w = cellWidth();
    const int h = cellHeight();
    const int x0 = static_cast<int>(std::floor(platform::Random::next() * (w - width)));
    const int y0 = static_cast<int>(std::floor(platform::Random::next() * (h - height)));
    const Tile& t = Tile::at(tile);
    if (fit(t, x0, y0) == nullptr) {
        return;
    }
    const int x1 = std::min(x0 + width, w);
    const int y1 = std::min(y0 + height, h);
    const bool autotile = tile >= Tile::AUTOTILE_ST;
    const Tile& t2 = autotile ? t : Tile::at(tile + 1);

    RingTracer ring(fit, t, t2, jitter, w, h);
    ring.start(x0, y0);
    const bool traced = ring.edge(1, 0, [&] { return ring.cx < x1; }) &&
                        ring.edge(0, 1, [&] { return ring.cy < y1; }) &&
                        ring.edge(-1, 0, [&] { return x0 < ring.cx; }) &&
                        ring.edge(0, -1, [&] { return y0 < ring.cy; });
    std::size_t start = 1;
    if (!traced || !ring.close(x0, start)) {
        return;
    }
    std::vector<int>& path = ring.path;
    path.push_back(path[2 * start]);
    path.push_back(path[2 * start + 1]);

    const std::size_t last = path.size() / 2 - 1;
    for (std::size_t c = start; c < last; ++c) {
        const int x = path[2 * c];
        const int y = path[2 * c + 1];
        if (autotile) {
            placeTile(x, y, t);
            continue;
        }
        const int k = cliffPiece(path[2 * c - 2] - x, path[2 * c - 1] - y, path[2 * c + 2] - x, path[2 * c + 3] - y);
        const Tile* piece = k < 0 ? nullptr : fit(Tile::at(tile + k), x, y);
        if (piece == nullptr) {
            // The ring was traced with the outer corner and the edge, which have stairs for a
            // road; the inner corners have none, so where one falls on a road the cell stays
            // road and the way through stays open. Every field has a few: one line an area.
            if (!cliffGapTraced_) {
                cliffGapTraced_ = true;
                platform::trace("Tile Error: drawCliff " + std::to_string(x) + ", " + std::to_string(y));
            }
            continue;
        }
        placeTile(x, y, *piece);
    }
}

bool Location::isWall(std::int32_t cell, int wall, int faceStart, double mode) {
    const int lower = Tile::unpackLower(cell);
    if (lower == wall) {
        return true;
    }
    const int faces = mode == 0 ? 11 : mode == -1 ? 10 : 12;
    return lower >= faceStart && lower < faceStart + faces;
}

bool Location::isWallBottom(int x, int y, int wall, int faceStart, double mode) const {
    const auto wallAt = [&](int cx, int cy) { return isWall(getTile(cx, cy), wall, faceStart, mode); };
    return wallAt(x, y) && !wallAt(x, y + 1) && (y == 0 || (wallAt(x, y - 1) && (y <= 1 || wallAt(x, y - 2))));
}

void Location::createWalls(int wall, int faceStart, int thin, double variantChance, double specialChance,
                           double mode, const OnFace& onFace) {
    const int w = cellWidth();
    const int h = cellHeight();
    const auto lowerAt = [&](int x, int y) { return Tile::unpackLower(getTile(x, y)); };
    const auto write = [&](int x, int y, int id) { placeTile(x, y, Tile::at(id)); };
    const int middle = faceStart + 6;
    for (int y = h - 2; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            if (lowerAt(x, y) != wall || isWall(getTile(x, y + 1), wall, faceStart, mode)) {
                continue;
            }
            // Too thin for a face: worked upwards, a mass under three rows is eaten row by row.
            if ((y > 0 && lowerAt(x, y - 1) != wall) || (y > 1 && lowerAt(x, y - 2) != wall)) {
                write(x, y, thin);
                continue;
            }
            const bool left = x == 0 || isWallBottom(x - 1, y, wall, faceStart, mode);
            const bool right = x == w - 1 || isWallBottom(x + 1, y, wall, faceStart, mode);
            int k = faceStart;
            if (left && right) {
                k = platform::Random::next() < variantChance ? faceStart + 8 : middle;
            } else if (left) {
                k = faceStart + 4;
            } else if (right) {
                k = faceStart + 2;
            }
            if (k == middle && mode == 0 && lowerAt(x, y + 1) == thin && platform::Random::next() < specialChance) {
                write(x, y, faceStart + 10);
                write(x, y + 1, faceStart + 11);
            } else if (k == middle && mode != 0 && platform::Random::next() < mode) {
                write(x, y, faceStart + 11);
            } else {
                write(x, y, k + 1);
            }
            if (y > 0) {
                const bool special = k == middle && mode != 0 && platform::Random::next() < specialChance;
                write(x, y - 1, special ? faceStart + 10 : k);
            }
            if (y > 1) {
                write(x, y - 2, wall);
            }
            if (onFace) {
                onFace(x, y);
            }
        }
    }
}

}  // namespace ysmar::world
