// The drawing toolkit of generated areas: strokes, scattered objects, boundary growth,
// replacements and discs. Roads are in LocationRoads.cpp, cliff rings and wall faces in
// LocationCliffs.cpp.
#include "world/Location.h"

#include <cmath>
#include <cstddef>

#include "platform/Random.h"
#include "shell/Main.h"

namespace ysmar::world {

namespace {

double toolkitRandom() {
    return platform::Random::next();
}

// floor(random x scale).
int toolkitRandomBelow(double scale) {
    return static_cast<int>(std::floor(toolkitRandom() * scale));
}

// Running sums of weights[1..]; weights[0] is the normaliser and takes no part.
std::vector<double> runningSums(const std::vector<double>& weights) {
    // Example: weights {6, 1, 0, 0.5} give sums {1, 1, 1.5}.
    std::vector<double> sums;
    double sum = 0;
    for (std::size_t i = 1; i < weights.size(); ++i) {
        sum += weights[i];
        sums.push_back(sum);
    }
    return sums;
}

// How many strokes or objects a weight list asks for over cells cells.
int attempts(double cells, double density, const std::vector<double>& sums, const std::vector<double>& weights) {
    if (sums.empty() || weights.empty()) {
        return 0;
    }
    // The total weight over the normaliser scales the density. Example: 256 by 64 = 16384 cells,
    // density 0.038 and weights {2, 1} give floor(16384 * 0.038 * 1 / 2) = 311.
    return static_cast<int>(std::floor(cells * density * sums.back() / weights[0]));
}

// A cell of a multi-cell object relative to its top-left cell.
struct ObjectPart {
    int dx;
    int dy;
};

// The parts after the first of each object shape, in reading order, and the margins the
// top-left cell keeps from the right and bottom edges.
struct ObjectShape {
    std::vector<ObjectPart> parts;
    int marginX;
    int marginY;
};

const ObjectShape* objectShape(int placement) {
    static const ObjectShape vert{{{0, 1}}, 0, 1};
    static const ObjectShape horiz{{{1, 0}}, 1, 0};
    static const ObjectShape square{{{1, 0}, {0, 1}, {1, 1}}, 1, 1};
    // The three-wide and three-tall objects both keep a margin of three on both axes.
    static const ObjectShape hrect{{{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, 2, 2};
    static const ObjectShape vrect{{{1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}, 2, 2};
    static const ObjectShape bigSquare{{{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}, 2, 2};
    // Any other placement has no shape and is placed as a single cell.
    switch (placement) {
    case Tile::VERT:
        return &vert;
    case Tile::HORIZ:
        return &horiz;
    case Tile::SQUARE:
        return &square;
    case Tile::HRECT:
        return &hrect;
    case Tile::VRECT:
        return &vrect;
    case Tile::BIG_SQUARE:
        return &bigSquare;
    default:
        return nullptr;
    }
}

}  // namespace

Location::Location(int floor, int width, int height) : Area(width, height, floor) {}

bool Location::_isFloor(int x, int y, const Tile& floor, bool blocking) {
    const std::int32_t cell = getTile(x, y);
    const Tile& first = Tile::at(Tile::unpackUpper(cell, false));
    // The floor tile's own layer in the cell must hold exactly that tile.
    if (floor.unpack(cell) != floor.id) {
        return false;
    }
    // The twelve placements from BIG_AUTO onwards are the big autotiles.
    if (first.placement >= Tile::BIG_AUTO && first.placement < Tile::BIG_AUTO + 12) {
        return false;
    }
    // An event only stops a step when the stroke tile is blocking.
    return !(blocking && Tile::unpackEvent(cell) != 0);
}

void Location::drawRandom(int x, int y, int steps, const Tile& floor, const Tile& tile, std::vector<int>& scratch,
                          const Test& test, const Draw& draw, std::vector<int>* path, bool record) {
    const int w = cellWidth();
    const int h = cellHeight();
    // Both start at zero, so the first step may go in any of the four directions.
    int dx = 0;
    int dy = 0;
    for (int i = 0; i < steps; ++i) {
        // With record set and no path given, nothing is drawn and nothing is kept.
        if (record) {
            if (path) {
                path->push_back(x);
                path->push_back(y);
            }
        } else {
            draw(x, y, tile);
        }
        // After a horizontal step only vertical moves, after a vertical one only horizontal.
        scratch.clear();
        auto consider = [&](bool allowed, int mx, int my) {
            if (allowed && test(x + mx, y + my, floor, tile.blocking)) {
                scratch.push_back(mx);
                scratch.push_back(my);
            }
        };
        // The fixed order left, up, right, down ties each random index to a direction, so one seed
        // gives one walk.
        consider(dx == 0 && x > 0, -1, 0);
        consider(dy == 0 && y > 0, 0, -1);
        consider(dx == 0 && x < w - 1, 1, 0);
        consider(dy == 0 && y < h - 1, 0, 1);
        const int count = static_cast<int>(scratch.size() / 2);
        // The walk ends early when it is boxed in; cells already drawn stay.
        if (count == 0) {
            return;
        }
        // Example: two candidates and a random 0.7 give floor(1.4) = 1, so the pick is index 2,
        // the second candidate.
        const auto pick = static_cast<std::size_t>(toolkitRandomBelow(count)) * 2;
        dx = scratch[pick];
        dy = scratch[pick + 1];
        x += dx;
        y += dy;
    }
}

void Location::drawFloor(const Tile& floor, const std::vector<double>& weights, int base, double density, int left,
                         int right, Test test, Draw draw, OnPath onPath, int length) {
    if (!test) {
        test = [this](int x, int y, const Tile& f, bool blocking) { return _isFloor(x, y, f, blocking); };
    }
    if (!draw) {
        draw = [this](int x, int y, const Tile& t) { placeTile(x, y, t); };
    }
    const std::vector<double> sums = runningSums(weights);
    const int h = cellHeight();
    // right -1 covers everything from left to the right edge.
    const int span = right == -1 ? cellWidth() - left : right - left;
    const int n = attempts(static_cast<double>(span) * h, density, sums, weights);
    std::vector<int> scratch;
    std::vector<int> path;
    for (int i = 0; i < n; ++i) {
        const int k = Main::drawCDF(sums);
        const Tile& tile = Tile::at(base + k);
        // x falls in [left, left + span), y anywhere in the height.
        const auto x = static_cast<int>(std::floor(toolkitRandom() * span + left));
        const int y = toolkitRandomBelow(h);
        // A failed start still uses up its random numbers and is not retried.
        if (!test(x, y, floor, tile.blocking)) {
            continue;
        }
        // With length 10 a stroke asks for 5 to 14 steps.
        const auto steps = static_cast<int>(std::floor((toolkitRandom() + 0.5) * length));
        path.clear();
        // A stroke is recorded instead of drawn exactly when onPath is given.
        drawRandom(x, y, steps, floor, tile, scratch, test, draw, &path, static_cast<bool>(onPath));
        // A recording walk hands over only a stroke of the full length; one cut short is dropped.
        if (onPath && static_cast<int>(path.size() / 2) == steps) {
            onPath(tile, path);
        }
    }
}

bool Location::isPath(std::int32_t /*cell*/) const {
    return false;
}

namespace {

// Whether tile, or else its replacement, fits the cell once the occupancy test passed.
const Tile* tileOrVariant(const Location& location, const Tile& tile, std::int32_t cell) {
    // The tile fits when its own layer in the cell is empty and it is not a blocking tile on a
    // path cell. Otherwise its replacement is tried under the same two conditions.
    const bool free = !(tile.blocking && location.isPath(cell)) && tile.unpack(cell) == 0;
    const Tile* r = tile.replace.get();
    if (free) {
        return &tile;
    }
    if (!r || (r->blocking && location.isPath(cell))) {
        return nullptr;
    }
    return r->unpack(cell) == 0 ? r : nullptr;
}

}  // namespace

const Tile* Location::canPlace(const Tile& tile, int x, int y) {
    const std::int32_t cell = getTile(x, y);
    // Tiles of layer 2 skip the blocking check; every other layer is refused on a blocking cell.
    if (tile.layer != 2 && Tile::isBlocking(cell, *this)) {
        return nullptr;
    }
    return tileOrVariant(*this, tile, cell);
}

const Tile* Location::canPlaceObject(const Tile& tile, int x, int y) {
    const std::int32_t cell = getTile(x, y);
    if (tile.layer != 2 && Tile::isBlockingObject(cell)) {
        return nullptr;
    }
    return tileOrVariant(*this, tile, cell);
}

void Location::drawObjects(const std::vector<double>& weights, int base, double density) {
    const std::vector<double> sums = runningSums(weights);
    const int w = cellWidth();
    const int h = cellHeight();
    const int n = attempts(static_cast<double>(w) * h, density, sums, weights);
    std::vector<const Tile*> fits;
    for (int a = 0; a < n; ++a) {
        const int i = base + Main::drawCDF(sums);
        const Tile& t = Tile::at(i);
        const int x = toolkitRandomBelow(w);
        const int y = toolkitRandomBelow(h);
        const Tile* t0 = canPlaceObject(t, x, y);
        if (!t0) {
            continue;
        }
        // fits[0] is the tile that fits the top-left cell, which may be the replacement.
        fits.assign(1, t0);
        // The drawn tile's shape decides, not its replacement's.
        if (const ObjectShape* shape = objectShape(t.placement)) {
            // The margins keep every part of the shape inside the map before any part is tested.
            if (x >= w - shape->marginX || y >= h - shape->marginY) {
                continue;
            }
            int j = 1;
            for (const ObjectPart& part : shape->parts) {
                // Part j uses catalogue tile i + j, so a shape's pieces follow the drawn tile in
                // the catalogue. For SQUARE: i at (0, 0), i + 1 at (1, 0), i + 2 at (0, 1), i + 3
                // at (1, 1).
                const Tile* fit = canPlaceObject(Tile::at(i + j), x + part.dx, y + part.dy);
                if (!fit) {
                    break;
                }
                fits.push_back(fit);
                ++j;
            }
            // A break leaves fits short, and then nothing of the object is placed.
            if (fits.size() != shape->parts.size() + 1) {
                continue;
            }
            Area::placeTile(x, y, *t0);
            for (std::size_t p = 0; p < shape->parts.size(); ++p) {
                Area::placeTile(x + shape->parts[p].dx, y + shape->parts[p].dy, *fits[p + 1]);
            }
        } else {
            Area::placeTile(x, y, *t0);
        }
    }
}

void Location::expandRandom(int from, int to, int tries) {
    // Cells are compared with c0 as whole packed values, not by layer.
    const std::int32_t c0 = Tile::at(from).pack(0);
    const Tile& grown = Tile::at(to);
    const int w = cellWidth();
    const int h = cellHeight();
    for (int i = 0; i < tries; ++i) {
        const int x = toolkitRandomBelow(w);
        const int y = toolkitRandomBelow(h);
        if (getTile(x, y) != c0) {
            continue;
        }
        // A neighbour beyond the map edge does not count as a border. Each grown cell makes its
        // neighbours borders for later tries, so the region grows inward as the tries go on.
        const bool border = (x > 0 && getTile(x - 1, y) != c0) || (y > 0 && getTile(x, y - 1) != c0) ||
                            (x < w - 1 && getTile(x + 1, y) != c0) || (y < h - 1 && getTile(x, y + 1) != c0);
        if (border) {
            Area::setTile(x, y, grown);
        }
    }
}

void Location::replace(const Tile& from, const Tile& to) {
    const int w = cellWidth();
    const int h = cellHeight();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (from.is(getTile(x, y))) {
                Area::placeTile(x, y, to);
            }
        }
    }
}

void Location::replaceRandom(const Tile& from, const Tile& to, int tries) {
    const int w = cellWidth();
    const int h = cellHeight();
    for (int i = 0; i < tries; ++i) {
        const int x = toolkitRandomBelow(w);
        const int y = toolkitRandomBelow(h);
        if (from.is(getTile(x, y))) {
            Area::placeTile(x, y, to);
        }
    }
}

void Location::drawLines(int tile, int x, int y, int half, int offset) {
    // Rows are half-open: half 3 covers y - 3 .. y + 2, and half 0 covers none.
    for (int j = y - half; j < y + half; ++j) {
        placeRoad(x + offset, j, tile);
    }
    // With offset 0 the single column is drawn once.
    if (half != 0 && offset != 0) {
        for (int j = y - half; j < y + half; ++j) {
            placeRoad(x - offset, j, tile);
        }
    }
}

void Location::drawCircle(int tile, int cx, int cy, int r) {
    // r = 0 also draws nothing, because every span it produces has half 0.
    if (r < 0) {
        return;
    }
    int a = r;
    int b = 0;
    int e = -r;
    // Example r = 2: column cx covers rows cy - 2 .. cy + 1, columns cx ± 1 the same rows, then
    // columns cx ± 2 rows cy - 1 .. cy.
    while (a >= b) {
        drawLines(tile, cx, cy, a, b);
        e += 2 * b + 1;
        b += 1;
        if (e >= 0) {
            // This skips a column pair the first drawLines of the loop already drew.
            if (a != b - 1) {
                drawLines(tile, cx, cy, b - 1, a);
            }
            e -= 2 * a - 1;
            a -= 1;
        }
    }
}

}  // namespace ysmar::world
