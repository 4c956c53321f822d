#include "world/Beach.h"

#include <cmath>

#include "cutscenes/Scene11.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "shell/Mosaic.h"
#include "world/RegionSteps.h"
#include "world/content/Events.h"

namespace ysmar::world {

Beach::Beach(int width, int height) : Location(Tile::AUTOTILE_ST + 17, width, height) {}

void Beach::generate() {
    if (WALL == -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + 4;
        WALL = Tile::AUTOTILE_ST + 17;
    }
    const int w = cellWidth();
    // The causeway from the entry to the right edge; no side network and no river.
    placeRoads(PATH, startX(), startY(), 10, 0, true);
    drawFloor(Tile::at(WALL), {2, 1}, FLOOR);
    segregateWalls();
    // Fray the rock and the shore.
    expandRandom(WALL, FLOOR, 4096);
    expandRandom(WATER, FLOOR, 4096);
    const Fit fit = [this](const Tile& tile, int x, int y) { return canPlace(tile, x, y); };
    for (int i = 0; i < 64; ++i) {
        const int ringWidth = RegionSteps::randomBelow(30) + 15;
        const int ringHeight = RegionSteps::randomBelow(30) + 15;
        drawCliff(Tile::UPPER_ST + 32, ringWidth, ringHeight, 0.25, fit);
    }
    createWalls(WALL, WALL_TILE, FLOOR, 0, 0, -1);
    // Tide pools.
    drawFloor(Tile::at(FLOOR), {8, 2}, WATER);
    drawObjects({6, 1, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1}, Tile::UPPER_ST);
    // The last objects never stand on the rock: while they are scattered it counts as an
    // obstacle, and afterwards takes objects again.
    Tile& rock = *Tile::list[static_cast<std::size_t>(WALL)];
    rock.placement = Tile::AUTOTILE;
    drawObjects({6, 6}, Tile::UPPER_ST + 100);
    rock.placement = Tile::AUTOTILE_OBJECTS;
    fixFloors();
    // Sand details on the left part of the map only.
    drawFloor(Tile::at(FLOOR), {8, 1, 1}, Tile::AUTOTILE_ST + 18, 0.038, 0,
              static_cast<int>(std::floor(w * 0.6)) - 10);
    RegionSteps::dropUnreachableHeads(*this);
}

void Beach::segregateWalls() {
    const int w = cellWidth(), h = cellHeight();
    const int x0 = static_cast<int>(std::floor(w * 0.3));
    const int x1 = static_cast<int>(std::floor(w * 0.6));
    const Tile& sand = Tile::at(FLOOR);
    const Tile& sea = Tile::at(WATER);
    for (int y = 0; y < h; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (Tile::unpackLower(getTile(x, y)) == WALL) {
                setTile(x, y, sand);
            }
        }
        // What is not rock (the road, the sand strokes) stands in the sea as banks; the
        // last column is sea on every row.
        for (int x = x1; x < w; ++x) {
            if (x == w - 1 || Tile::unpackLower(getTile(x, y)) == WALL) {
                setTile(x, y, sea);
            }
        }
    }
}

void Beach::fixFloors() {
    const int w = cellWidth(), h = cellHeight();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (Tile::unpackLower(getTile(x, y)) > FLOOR) {
                continue;
            }
            if (platform::Random::next() < 0.9) {
                placeTile(x, y, Tile::at(FLOOR));
            } else {
                placeTile(x, y, Tile::at(FLOOR + 1 + RegionSteps::randomBelow(4)));
            }
        }
    }
}

void Beach::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Location::handleMisc(m, followers, x, y);
    if (!events || events->nSign != 0 || m != 0) {
        return;
    }
    // Met with a party only; without one the water master stays where he is.
    if (!PartyCheck::check("water master")) {
        return;
    }
    // The water master is met once: the cell keeps its tiles but loses the event.
    setEventByte(x, y, 0);
    Main::playSFX("travel");
    transition::Mosaic::start();
    if (Main::instance) {
        Main::instance->setView(cutscenes::Scene11::create(shared_from_this(), followers), false);
    }
}

void Beach::handleHead(int x, int y, int tile) {
    if (tile == PATH && events) {
        events->placeHead(*this, x, y);
    }
}

bool Beach::isPath(std::int32_t cell) const {
    return Tile::unpackLower(cell) == PATH;
}

}  // namespace ysmar::world
