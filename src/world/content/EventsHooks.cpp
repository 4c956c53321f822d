// The special objects of six areas, placed before anything else: the entrances of the ice
// regions, the figure of the sky and tomb regions and the Water Master of the beach. The
// region reacts to them when the party bumps into them.

#include <cstddef>

#include "world/Area.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::world {

namespace {

// The chosen cell stays out of free; the cells drawn before it go back behind the rest.
template <typename Rule, typename Place>
bool placeSpecial(std::vector<int>& free, Rule rule, Place place) {
    bool placed = false;
    Events::drawUntilFit(free, static_cast<int>(free.size() / 2), rule, [&](int x, int y) {
        place(x, y);
        placed = true;
    });
    return placed;
}

// The last resort: the cell of free furthest right (by column) that passes rule, the first
// of them in list order on a tie, leaves free and takes the object. No random draws.
template <typename Rule, typename Place>
bool placeFurthestRight(std::vector<int>& free, Rule rule, Place place) {
    std::size_t best = free.size();
    for (std::size_t i = 0; i + 1 < free.size(); i += 2) {
        if ((best == free.size() || free[i] > free[best]) && rule(free[i], free[i + 1])) {
            best = i;
        }
    }
    if (best == free.size()) {
        return false;
    }
    const int x = free[best];
    const int y = free[best + 1];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(best), free.begin() + static_cast<std::ptrdiff_t>(best + 2));
    place(x, y);
    return true;
}

// Drops the pair (x, y) from free, when it is there.
void dropCell(std::vector<int>& free, int x, int y) {
    for (std::size_t i = 0; i + 1 < free.size(); i += 2) {
        if (free[i] == x && free[i + 1] == y) {
            free.erase(free.begin() + static_cast<std::ptrdiff_t>(i), free.begin() + static_cast<std::ptrdiff_t>(i + 2));
            return;
        }
    }
}

// Tiles of the entrances: the entrance itself, the rock above it, and the floor the
// entrance must be cut into.
constexpr int ENTRANCE = 89;
constexpr int ENTRANCE_TOP = 88;
constexpr int ENTRANCE_FLOOR = 69;

// The entrance of misc number misc in the cell above (x, y), where the party stands.
void cutEntrance(Area& area, int x, int y, int misc) {
    area.placeMisc(x, y - 1, misc);
    area.placeTile(x, y - 1, Tile::at(ENTRANCE));
    area.placeTile(x, y - 2, Tile::at(ENTRANCE_TOP));
}

bool entranceFloorAbove(const Area& area, int x, int y) {
    return y >= 2 && Tile::unpackLower(area.getTile(x, y - 1)) == ENTRANCE_FLOOR;
}

// An entrance in the cell above the chosen one, further right than threshold. Its top tile
// goes two cells above, so the chosen cell lies on row 2 or below.
bool addEntrance(Area& area, std::vector<int>& free, double threshold, int misc) {
    return placeSpecial(
        free, [&](int x, int y) { return entranceFloorAbove(area, x, y) && area.distance(x, y) > threshold; },
        [&](int x, int y) { cutEntrance(area, x, y, misc); });
}

// Furthest right below the entrance floor; else below any rock without an object; else
// below any cell without one, which then leaves free too (the entrance blocks).
bool addEntranceAnywhere(Area& area, std::vector<int>& free, int misc) {
    const auto cut = [&](int x, int y) {
        dropCell(free, x, y - 1);
        cutEntrance(area, x, y, misc);
    };
    const auto noEventAbove = [&](int x, int y) {
        return y >= 2 && Tile::unpackEvent(area.getTile(x, y - 1)) == 0;
    };
    return placeFurthestRight(free, [&](int x, int y) { return entranceFloorAbove(area, x, y); }, cut) ||
           placeFurthestRight(
               free,
               [&](int x, int y) { return noEventAbove(x, y) && Tile::isBlocking(area.getTile(x, y - 1), area); },
               cut) ||
           placeFurthestRight(free, noEventAbove, cut);
}

bool noDecoration(const Area& area, int x, int y) {
    return Tile::unpackUpper(area.getTile(x, y), true) == 0;
}

void placeFigure(Area& area, int x, int y) {
    area.placeMisc(x, y, 0);
}

void placeWaterMaster(Area& area, int x, int y) {
    area.placeMisc(x, y, 0);
    area.placeTile(x, y, Tile::at(Tile::UPPER_ST + 131));
}

bool anyCell(int /*x*/, int /*y*/) {
    return true;
}

}  // namespace

bool Events::addIceCreamMan(Area& area, std::vector<int>& free) {
    return addEntrance(area, free, 0.5, 0);
}

bool Events::addIceLord(Area& area, std::vector<int>& free) {
    return addEntrance(area, free, 0.75, 1);
}

bool Events::addCrystalCaves(Area& area, std::vector<int>& free) {
    return addEntrance(area, free, 0.75, 2);
}

bool Events::addUnique(Area& area, std::vector<int>& free) {
    return placeSpecial(
        free, [&](int x, int y) { return area.distance(x, y) > 0.75 && noDecoration(area, x, y); },
        [&](int x, int y) { placeFigure(area, x, y); });
}

bool Events::addWaterMaster(Area& area, std::vector<int>& free) {
    return placeSpecial(
        free, [&](int x, int y) { return area.distance(x, y) > 0.75 && canPlaceBlocking(area, x, y); },
        [&](int x, int y) { placeWaterMaster(area, x, y); });
}

bool Events::addIceCreamManAnywhere(Area& area, std::vector<int>& free) {
    return addEntranceAnywhere(area, free, 0);
}

bool Events::addIceLordAnywhere(Area& area, std::vector<int>& free) {
    return addEntranceAnywhere(area, free, 1);
}

bool Events::addCrystalCavesAnywhere(Area& area, std::vector<int>& free) {
    return addEntranceAnywhere(area, free, 2);
}

bool Events::addUniqueAnywhere(Area& area, std::vector<int>& free) {
    const auto place = [&](int x, int y) { placeFigure(area, x, y); };
    return placeFurthestRight(free, [&](int x, int y) { return noDecoration(area, x, y); }, place) ||
           placeFurthestRight(free, anyCell, place);
}

bool Events::addWaterMasterAnywhere(Area& area, std::vector<int>& free) {
    const auto place = [&](int x, int y) { placeWaterMaster(area, x, y); };
    return placeFurthestRight(free, [&](int x, int y) { return canPlaceBlocking(area, x, y); }, place) ||
           placeFurthestRight(free, anyCell, place);
}

}  // namespace ysmar::world
