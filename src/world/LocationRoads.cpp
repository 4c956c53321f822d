// Road networks: random walkers that spread from one cell until their cell budget is spent,
// and the ends they leave, which the regions may turn into enemy heads.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Random.h"
#include "platform/Trace.h"
#include "world/Location.h"

namespace ysmar::world {

namespace {

double roadRandom() {
    return platform::Random::next();
}

// One step of a walker: horizontal with probability |dx| / (|dx| + |dy|), else vertical, in
// the sign of the component (0 counts as positive).
void walkerStep(int& x, int& y, int dx, int dy) {
    const int ax = std::abs(dx);
    if (roadRandom() * (ax + std::abs(dy)) < ax) {
        x += dx >= 0 ? 1 : -1;
    } else {
        y += dy >= 0 ? 1 : -1;
    }
}

struct RoadWalker {
    int x;
    int y;
    int dx;
    int dy;
};

}  // namespace

void Location::placeRoads(int tile, int x, int y, int dx, int dy, bool main, double branchWeight, double density,
                          int rightLimit) {
    const int h = cellHeight();
    const int right = rightLimit == -1 ? cellWidth() : rightLimit;
    auto inside = [&](int cx, int cy) { return cx >= 0 && cx < right && cy >= 0 && cy < h; };

    std::vector<RoadWalker> walkers{{x, y, -dx, -dy}, {x, y, dx, dy}};
    std::vector<int> exits;
    placeRoad(x, y, tile);

    int n = static_cast<int>(std::floor(h * right * density));
    const double q = n != 0 ? branchWeight / n : std::numeric_limits<double>::infinity();

    // A main road whose horizontal weight does not point right would never reach the limit.
    if (main && dx <= 0) {
        platform::trace("location: a main road must head right; drawn as a plain network");
        main = false;
    }
    // The main road: walker 1 runs to the right limit; steps off the top, bottom or left edge
    // are tried again, and the drift of a failed try is lost with it.
    while (main) {
        RoadWalker road = walkers[1];
        const double r = roadRandom();
        if (r < 0.5) {
            if (std::abs(road.dx) > std::abs(road.dy)) {
                // Pulls towards the middle row, harder the further the road strays.
                const double v = std::pow(2 * r, std::pow(1.1, h / 2 - road.y));
                road.dy += v > 0.5 ? -1 : 1;
            } else {
                road.dy += road.dy <= 0 ? 1 : -1;
            }
        }
        walkerStep(road.x, road.y, road.dx, road.dy);
        if (road.x < 0 || road.y < 0 || road.y >= h) {
            continue;
        }
        if (road.x >= right) {
            break;
        }
        placeRoad(road.x, road.y, tile);
        walkers[1] = road;
        --n;
        if (roadRandom() < q) {
            const int s = roadRandom() < 0.5 ? -1 : 1;
            RoadWalker branch{road.x, road.y, -s * road.dy, s * road.dx};
            walkerStep(branch.x, branch.y, branch.dx, branch.dy);
            if (inside(branch.x, branch.y)) {
                startBranch(branch.x, branch.y, tile);
                walkers.push_back(branch);
            }
        }
    }

    // Spreading: one random walker a cell until the budget is spent or no walker is left.
    for (int i = 0; i < n && !walkers.empty(); ++i) {
        const auto k = static_cast<std::size_t>(std::floor(roadRandom() * static_cast<double>(walkers.size())));
        RoadWalker w = walkers[k];
        const bool branch = roadRandom() < q;
        if (branch) {
            const int s = roadRandom() < 0.5 ? -1 : 1;
            const int bdx = -s * w.dy;
            w.dy = s * w.dx;
            w.dx = bdx;
        }
        switch (static_cast<int>(std::floor(roadRandom() * 4))) {
        case 0:
            ++w.dx;
            break;
        case 1:
            --w.dx;
            break;
        case 2:
            ++w.dy;
            break;
        default:
            --w.dy;
            break;
        }
        walkerStep(w.x, w.y, w.dx, w.dy);
        if (inside(w.x, w.y)) {
            placeRoad(w.x, w.y, tile);
            if (branch) {
                walkers.push_back(w);
            } else {
                walkers[k] = w;
            }
        } else {
            walkers[k] = walkers.back();
            walkers.pop_back();
            exits.push_back(w.x);
            exits.push_back(w.y);
        }
    }

    const std::size_t alive = walkers.size();
    for (std::size_t i = 0; i < alive; ++i) {
        handleHead(walkers[i].x, walkers[i].y, tile);
    }
    for (std::size_t i = 0; i + 1 < exits.size(); i += 2) {
        handleHeadEdge(exits[i], exits[i + 1], tile);
    }
}

void Location::placeRoad(int x, int y, int tile) {
    Area::setTile(x, y, Tile::at(tile));
}

void Location::startBranch(int /*x*/, int /*y*/, int /*tile*/) {}

void Location::handleHead(int /*x*/, int /*y*/, int /*tile*/) {}

void Location::handleHeadEdge(int x, int y, int tile) {
    handleHead(std::clamp(x, 0, cellWidth() - 1), std::clamp(y, 0, cellHeight() - 1), tile);
}

}  // namespace ysmar::world
