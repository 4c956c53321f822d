#include "world/Cave.h"

#include <cmath>
#include <cstdlib>

#include "world/Lights.h"
#include "world/RegionReach.h"
#include "world/RegionSteps.h"
#include "world/RegionDraws.h"
#include "world/content/Events.h"

namespace ysmar::world {

namespace {

// Sets a shared catalogue tile's blocking for one scope and puts the old value back.
class ScopedBlocking {
public:
    ScopedBlocking(Tile& tile, bool blocking) : tile_(tile), previous_(tile.blocking) { tile.blocking = blocking; }
    ~ScopedBlocking() { tile_.blocking = previous_; }
    ScopedBlocking(const ScopedBlocking&) = delete;
    ScopedBlocking& operator=(const ScopedBlocking&) = delete;

private:
    Tile& tile_;
    bool previous_;
};

}  // namespace

Cave::Cave(bool crystal) : Location(Tile::AUTOTILE_ST + 5), isCrystal(crystal) {}

std::shared_ptr<platform::DisplayObject> Cave::getOverlay(AreaRenderer& /*view*/) {
    return std::make_shared<Lights>(10, 0.25, 0.125, 2);
}

void Cave::placeRoad(int x, int y, int tile) {
    RegionSteps::roadOrBridge(*this, x, y, tile, PATH, WATER);
}

void Cave::handleHead(int x, int y, int tile) {
    if (tile == 0 && events) {
        events->placeHead(*this, x, y);
    }
}

bool Cave::isPath(std::int32_t cell) const {
    const int code = Tile::unpackLower(cell);
    return code == PATH || code == RIVER_PASSAGE || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void Cave::generate() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
    }
    RegionSteps::rivers(*this, WATER, 2);
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    RegionSteps::secondNetwork(*this, PATH);

    drawFloor(region::tileAt(WALL), {2, 1}, FLOOR);
    expandRandom(WALL, FLOOR, 4096);
    if (isCrystal) {
        placeRiver(*this);
    }
    createWalls(WALL, WALL_TILE, FLOOR, 0.3, 0.5, 0);
    drawFloor(region::tileAt(FLOOR), {8, 1, 1, 1}, Tile::AUTOTILE_ST + 8);
    drawFloor(region::tileAt(FLOOR), {8, 1}, WATER);
    {
        // No object goes on a river cell that crosses a passage.
        const ScopedBlocking riverCrossing(*Tile::list[RIVER_PASSAGE], true);
        drawObjects({6, 1, 0.5}, Tile::UPPER_ST);
        if (isCrystal) {
            drawObjects({6, 1, 1, 1, 1, 6, 6, 0, 0, 1, 0, 6, 0, 0, 0, 1}, Tile::UPPER_ST + 48);
        } else {
            drawObjects({6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2}, Tile::UPPER_ST + 48);
        }
    }
    replace(region::tileAt(PATH), region::tileAt(FLOOR));
    drawFloor(region::tileAt(FLOOR), {8, 4, 2}, Tile::AUTOTILE_ST + 6);

    // Groups stand only at passage ends the party can reach: a branch whose first cell was
    // never drawn may stay sealed in rock, and the crystal river, once it is water, leaves
    // only the passages' crossings.
    region::keepReachableHeads(*this, region::reachableCells(*this, [this](std::int32_t cell) {
        return Tile::isBlocking(cell, *this, true) || Tile::unpackLower(cell) == RIVER;
    }));
}

// --- The crystal river ------------------------------------------------------------------------

void Cave::placeRiver(Location& area) {
    const int w = area.cellWidth();
    const int h = area.cellHeight();
    const int home = static_cast<int>(std::floor(w * 0.4));
    int x = home;
    int y = 0;
    int k = 0;  // the sideways tendency, -1, 0 or +1
    if (area.events) {
        area.events->initEvents = [](Area& target, std::vector<int>& cells) {
            if (auto* location = dynamic_cast<Location*>(&target)) {
                createRiver(*location, cells);
            }
            return true;
        };
    }
    const auto mark = [&area](int mx, int my) {
        const std::int32_t cell = area.getTile(mx, my);
        area.placeTile(mx, my, region::tileAt(area.isPath(cell) ? RIVER_PASSAGE : RIVER));
        area.placeTile(mx, my, *Tile::empty);
    };
    mark(x, y);
    while (true) {
        // Steps until the river stands inside the map again: sidesteps past an edge are
        // undone before anything is written, the tendency pulling back towards home.
        do {
            const double r = region::draw();
            if (r < 0.5) {
                if (k == 0) {
                    const double e = std::pow(1.1, home - x);
                    k = std::pow(2 * r, e) <= 0.5 ? 1 : -1;
                } else {
                    k += k < 0 ? 1 : -1;
                }
            }
            const int sideways = std::abs(k);
            if (sideways > region::draw() * (1 + sideways)) {
                x += k < 0 ? -1 : 1;
            } else {
                ++y;
            }
        } while (y < 0 || x < 0 || x >= w);
        if (y >= h) {
            break;
        }
        mark(x, y);
    }
}

void Cave::createRiver(Location& area, std::vector<int>& cells) {
    const Tile& water = region::tileAt(area.getWater());
    // A passage keeps its way across: where the river crosses one, the water gets a bridge, so
    // that the far bank, whose cells were counted reachable, stays reachable.
    const Tile& crossing = region::tileAt(RIVER_PASSAGE);
    const int w = area.cellWidth();
    const int h = area.cellHeight();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (crossing.is(area.getTile(x, y))) {
                area.placeTile(x, y, water);
                area.placeTile(x, y, region::tileAt(Tile::BRIDGE));
            }
        }
    }
    myReplace(area, region::tileAt(RIVER), crossing, water);
    region::removeCells(cells, [&](int x, int y) { return water.is(area.getTile(x, y)); });
    // Pockets beside the river that only a crossing outside the passages joined to the start
    // are cut off now: nothing is placed there.
    const auto reachable = region::reachableCells(area, [&area](std::int32_t cell) {
        return Tile::isBlocking(cell, area, true);
    });
    const int width = area.cellWidth();
    region::removeCells(cells, [&](int x, int y) { return reachable[static_cast<std::size_t>(y * width + x)] == 0; });
    region::keepReachableHeads(area, reachable);
}

void Cave::myReplace(Location& area, const Tile& a, const Tile& b, const Tile& to) {
    const int w = area.cellWidth();
    const int h = area.cellHeight();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::int32_t cell = area.getTile(x, y);
            if (a.is(cell) || b.is(cell)) {
                area.placeTile(x, y, to);
            }
        }
    }
}

}  // namespace ysmar::world
