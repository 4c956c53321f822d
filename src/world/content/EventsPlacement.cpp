// Placement of an area's content: the reachable free cells, then signs, chests, fountains,
// unique rewards, the area's own objects, loose items, hidden ambushes and enemy groups, in
// an order that gives one map for one sequence of random draws.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "world/content/Sign.h"

namespace ysmar::world {

namespace {

// Running sums of the weights.
std::vector<double> runningSums(const std::vector<double>& weights) {
    std::vector<double> cdf(weights.size());
    double sum = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        cdf[i] = sum;
    }
    return cdf;
}

void append(std::vector<int>& to, const std::vector<int>& from, std::size_t start = 0) {
    to.insert(to.end(), from.begin() + static_cast<std::ptrdiff_t>(start), from.end());
}

}  // namespace

// --- Reachability -----------------------------------------------------------------------------

void Events::addToMap(const Area& area, std::vector<int>& queue, std::vector<std::uint8_t>& visited,
                      std::vector<int>& free, int x, int y, int width) {
    auto& mark = visited[static_cast<std::size_t>(y * width + x)];
    const std::int32_t cell = area.getTile(x, y);
    if (mark != 0 || Tile::isBlocking(cell, area)) {
        return;
    }
    queue.push_back(x);
    queue.push_back(y);
    mark = 1;
    if (Tile::unpackEvent(cell) == 0) {
        free.push_back(x);
        free.push_back(y);
    }
}

std::vector<int> Events::createAccessibilityMap(const Area& area) {
    const int w = area.getTileWidth();
    const int h = area.getTileHeight();
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(w * h), 0);
    std::vector<int> free;
    // A plain array read from the front serves as the first-in first-out queue: every cell
    // enters it at most once.
    std::vector<int> queue;
    queue.reserve(static_cast<std::size_t>(w * h * 2));
    const int sx = area.startX();
    const int sy = area.startY();
    if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
        platform::trace("events: the start cell lies outside the area");
        return free;
    }
    visited[static_cast<std::size_t>(sy * w + sx)] = 1;
    queue.push_back(sx);
    queue.push_back(sy);
    for (std::size_t front = 0; front < queue.size(); front += 2) {
        const int x = queue[front];
        const int y = queue[front + 1];
        if (x > 0) {
            addToMap(area, queue, visited, free, x - 1, y, w);
        }
        if (y > 0) {
            addToMap(area, queue, visited, free, x, y - 1, w);
        }
        if (x < w - 1) {
            addToMap(area, queue, visited, free, x + 1, y, w);
        }
        if (y < h - 1) {
            addToMap(area, queue, visited, free, x, y + 1, w);
        }
    }
    return free;
}

// --- The blocking rule ------------------------------------------------------------------------

bool Events::canPlaceBlocking(const Area& area, int x, int y) {
    const int w = area.getTileWidth();
    const int last = area.getTileHeight() - 1;
    const auto blocked = [&](int cx, int cy) { return Tile::isBlocking(area.getTile(cx, cy), area); };
    const auto hasEvent = [&](int cx, int cy) { return Tile::unpackEvent(area.getTile(cx, cy)) != 0; };
    if (y >= last) {
        return false;
    }
    if (blocked(x, y + 1)) {
        return false;
    }
    const bool up = y > 0 && !blocked(x, y - 1);
    // A one-cell corridor running up and down through the cell.
    if (up && (x == 0 || blocked(x - 1, y)) && (x == w - 1 || blocked(x + 1, y))) {
        return false;
    }
    // Diagonal passages around the cell on the left and on the right.
    if (x > 0 && !blocked(x - 1, y) && (blocked(x - 1, y + 1) || (up && blocked(x - 1, y - 1)))) {
        return false;
    }
    if (x < w - 1 && !blocked(x + 1, y) && (blocked(x + 1, y + 1) || (up && blocked(x + 1, y - 1)))) {
        return false;
    }
    // No other object around it.
    if (x > 0 && (hasEvent(x - 1, y) || hasEvent(x - 1, y + 1))) {
        return false;
    }
    if (y > 0 && hasEvent(x, y - 1)) {
        return false;
    }
    if (x < w - 1 && (hasEvent(x + 1, y) || hasEvent(x + 1, y + 1))) {
        return false;
    }
    if (y > 0 && ((x > 0 && hasEvent(x - 1, y - 1)) || (x < w - 1 && hasEvent(x + 1, y - 1)))) {
        return false;
    }
    return true;
}

// --- Single objects ---------------------------------------------------------------------------

int Events::placeNearEvent(Area& area, std::vector<int>& free, int count, int id) {
    const int sx = area.startX();
    const int sy = area.startY();
    return drawUntilFit(
        free, count,
        [&](int x, int y) { return std::abs(x - sx) + std::abs(y - sy) <= 16 && canPlaceBlocking(area, x, y); },
        [&](int x, int y) { area.placeItem(x, y, id); });
}

namespace {

// Draws cells until one passes the test and takes the object; the others go to rejected.
template <typename Test>
int placeWhere(Area& area, std::vector<int>& free, int count, int id, std::vector<int>& rejected, Test test) {
    while (count > 0) {
        const auto [x, y] = Events::drawCell(free, count);
        if (test(x, y)) {
            area.placeItem(x, y, id);
            return count;
        }
        rejected.push_back(x);
        rejected.push_back(y);
    }
    return count;
}

}  // namespace

int Events::placeBlockingEvent(Area& area, std::vector<int>& free, int count, int id, std::vector<int>& rejected) {
    return placeWhere(area, free, count, id, rejected,
                      [&](int x, int y) { return canPlaceBlocking(area, x, y); });
}

int Events::placeUnique(Area& area, std::vector<int>& free, int count, int k, std::vector<int>& rejected) {
    return placeWhere(area, free, count, eventId(7 + k), rejected,
                      [&](int x, int y) { return area.distance(x, y) > 0.5 && canPlaceBlocking(area, x, y); });
}

int Events::placeRandomEnemyGroup(Area& area, int x, int y, const std::vector<double>& cdf, int itemsLeft) {
    const double d = area.distance(x, y);
    const int tier = unique_group ? static_cast<int>(std::floor(std::min(1.0, 2 * d)))
                                  : static_cast<int>(std::floor(std::min(3.0, 4 * d)));
    const int g = static_cast<int>(std::floor((platform::Random::next() + tier) * 5));
    if (!area.placeEnemyGroup(x, y, g)) {
        return -1;
    }
    if (itemsLeft < 1) {
        return itemsLeft;
    }
    // The guarded item lies beside the group's first member.
    const int w = area.getTileWidth();
    const int h = area.getTileHeight();
    const auto fits = [&](int nx, int ny) {
        if (nx == area.startX() && ny == area.startY()) {
            return false;
        }
        const std::int32_t cell = area.getTile(nx, ny);
        return !Tile::isBlocking(cell, area) && Tile::unpackEvent(cell) == 0;
    };
    int nx = -1;
    int ny = -1;
    if (x > 0 && fits(x - 1, y)) {
        nx = x - 1, ny = y;
    } else if (y > 0 && fits(x, y - 1)) {
        nx = x, ny = y - 1;
    } else if (x < w - 1 && fits(x + 1, y)) {
        nx = x + 1, ny = y;
    } else if (y < h - 1 && fits(x, y + 1)) {
        nx = x, ny = y + 1;
    } else {
        return itemsLeft;
    }
    const double r = static_cast<double>(2 * itemsLeft - 2) / nItems;
    area.placeItem(nx, ny, Main::drawCDF(cdf, r));
    return itemsLeft - 1;
}

// --- The whole placement ----------------------------------------------------------------------

void Events::placeEvents(Area& area) {
    std::vector<int> free = createAccessibilityMap(area);
    // A map too small is generated again, a bounded number of times: a region that can never
    // reach the size keeps its last map instead of hanging the game.
    const auto enlarge = [&] {
        for (int tries = 0; regenerate && free.size() < static_cast<std::size_t>(2 * MIN_FREE_CELLS); ++tries) {
            if (tries == MAX_REGENERATIONS) {
                platform::trace("events: the area stays below " + std::to_string(MIN_FREE_CELLS) +
                                " reachable cells after " + std::to_string(MAX_REGENERATIONS) + " regenerations");
                break;
            }
            heads.clear();
            area.regenerate();
            free = createAccessibilityMap(area);
        }
    };
    enlarge();
    // The area's own object comes first. The story needs it, so a map with no cell for it is
    // generated again with the next draws; after the last try the looser rule places it.
    for (int tries = 0; initEvents && !initEvents(area, free); ++tries) {
        if (tries == MAX_SPECIAL_REGENERATIONS) {
            platform::trace("events: no map of " + std::to_string(MAX_SPECIAL_REGENERATIONS + 1) +
                            " had a cell for the area's special object; it takes the looser rule");
            if (!lastResort || !lastResort(area, free)) {
                platform::trace("events: the area's special object found no reachable cell at all");
            }
            break;
        }
        heads.clear();
        area.regenerate();
        free = createAccessibilityMap(area);
        enlarge();
    }
    int count = static_cast<int>(free.size() / 2);
    std::vector<int> rejected;

    // Signs: consecutive tips from a random one; the first near the start.
    const int tips = static_cast<int>(Sign::list.size());
    int t = static_cast<int>(std::floor(platform::Random::next() * tips));
    for (int i = 0; i < nSign; ++i) {
        count = i == 0 ? placeNearEvent(area, free, count, signId(t))
                       : placeBlockingEvent(area, free, count, signId(t), rejected);
        if (++t == tips) {
            t = 0;
        }
    }
    for (int i = 0; i < nTreasure; ++i) {
        count = placeBlockingEvent(area, free, count, eventId(6), rejected);
    }
    // Fountains: a sixth recharge the followers, a third the god, the rest heal.
    const int d = nFountains / 6;
    for (int i = 0; i < nFountains; ++i) {
        const int kind = i < d ? 1 : i < 3 * d ? 2 : 0;
        count = placeBlockingEvent(area, free, count, eventId(kind), rejected);
    }
    for (int k = 0; k < uniqueCt(); ++k) {
        for (int c = 0; c < unique[static_cast<std::size_t>(2 * k + 1)]; ++c) {
            count = placeUnique(area, free, count, k, rejected);
        }
    }
    // The rejected cells return, then the area places its own objects; what it draws and does
    // not use comes back behind them.
    append(free, rejected);
    count += static_cast<int>(rejected.size() / 2);
    const std::size_t before = rejected.size();
    count = area.placeEvents(free, rejected, count);
    append(free, rejected, before);
    count += static_cast<int>((rejected.size() - before) / 2);

    const std::vector<double> cdf = runningSums(item_pdf);
    int itemsLeft = nItems;
    const int q = nItems >> 1;
    bool ended = false;
    for (int i = 0; i < q && !ended; ++i) {
        if (count == 0) {
            ended = true;
            break;
        }
        const auto [x, y] = drawCell(free, count);
        area.placeItem(x, y, Main::drawCDF(cdf, static_cast<double>(i) / q));
        --itemsLeft;
    }
    if (!ended && nSign == 0) {
        for (int i = 0; i < nEnemies >> 2; ++i) {
            if (count == 0) {
                ended = true;
                break;
            }
            const auto [x, y] = drawCell(free, count);
            area.placeMisc(x, y, Area::AMBUSH);
        }
    }
    for (int i = 0; i < nEnemies && !ended; ++i) {
        while (true) {
            if (count == 0) {
                ended = true;
                break;
            }
            const auto [x, y] = drawCell(free, count);
            const int result = placeRandomEnemyGroup(area, x, y, cdf, itemsLeft);
            if (result >= 0) {
                itemsLeft = result;
                break;
            }
        }
    }
    if (!ended && nEnemies > 0) {
        for (std::size_t i = 0; i + 1 < heads.size(); i += 2) {
            const int result = placeRandomEnemyGroup(area, heads[i], heads[i + 1], cdf, itemsLeft);
            if (result >= 0) {
                itemsLeft = result;
            }
        }
    }
    heads.clear();
    heads.shrink_to_fit();
}

}  // namespace ysmar::world
