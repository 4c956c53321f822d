// The special objects of six areas, placed before anything else: the entrances of the ice
// regions, the figure of the sky and tomb regions and the Water Master of the beach. The
// region reacts to them when the party bumps into them.

#include "world/Area.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::world {

namespace {

// The chosen cell stays out of free; the cells drawn before it go back behind the rest.
template <typename Rule, typename Place>
void placeSpecial(std::vector<int>& free, Rule rule, Place place) {
    Events::drawUntilFit(free, static_cast<int>(free.size() / 2), rule, place);
}

// Tiles of the entrances: the entrance itself, the rock above it, and the floor the
// entrance must be cut into.
constexpr int ENTRANCE = 89;
constexpr int ENTRANCE_TOP = 88;
constexpr int ENTRANCE_FLOOR = 69;

// An entrance in the cell above the chosen one, further right than threshold. Its top tile
// goes two cells above, so the chosen cell lies on row 2 or below.
void addEntrance(Area& area, std::vector<int>& free, double threshold, int misc) {
    placeSpecial(
        free,
        [&](int x, int y) {
            return y >= 2 && area.distance(x, y) > threshold &&
                   Tile::unpackLower(area.getTile(x, y - 1)) == ENTRANCE_FLOOR;
        },
        [&](int x, int y) {
            area.placeMisc(x, y - 1, misc);
            area.placeTile(x, y - 1, Tile::at(ENTRANCE));
            area.placeTile(x, y - 2, Tile::at(ENTRANCE_TOP));
        });
}

}  // namespace

void Events::addIceCreamMan(Area& area, std::vector<int>& free) {
    addEntrance(area, free, 0.5, 0);
}

void Events::addIceLord(Area& area, std::vector<int>& free) {
    addEntrance(area, free, 0.75, 1);
}

void Events::addCrystalCaves(Area& area, std::vector<int>& free) {
    addEntrance(area, free, 0.75, 2);
}

void Events::addUnique(Area& area, std::vector<int>& free) {
    placeSpecial(
        free,
        [&](int x, int y) { return area.distance(x, y) > 0.75 && Tile::unpackUpper(area.getTile(x, y), true) == 0; },
        [&](int x, int y) { area.placeMisc(x, y, 0); });
}

void Events::addWaterMaster(Area& area, std::vector<int>& free) {
    placeSpecial(
        free, [&](int x, int y) { return area.distance(x, y) > 0.75 && canPlaceBlocking(area, x, y); },
        [&](int x, int y) {
            area.placeMisc(x, y, 0);
            area.placeTile(x, y, Tile::at(Tile::UPPER_ST + 131));
        });
}

}  // namespace ysmar::world
