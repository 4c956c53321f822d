#include "world/Ice.h"

#include "cutscenes/Scene12.h"
#include "cutscenes/Scene8.h"

#include <cmath>
#include <cstddef>

#include "battle/BattleRenderer.h"
#include "map/MapPoint.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "shell/Mosaic.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/Snow.h"
#include "world/content/Events.h"

namespace ysmar::world {

namespace {

double iceRandom() {
    return platform::Random::next();
}

// The map point the crystal-cave entrance leads to, and the story flag that shows it.
constexpr int CRYSTAL_POINT = 51;
constexpr int CRYSTAL_FLAG = 7;

}  // namespace

Ice::Ice() : Location(Tile::AUTOTILE_ST + 20) {}

void Ice::generate() {
    if (WALL == -1) {
        WALL = Tile::AUTOTILE_ST + 20;
    }
    Tile& wall = *Tile::list[static_cast<std::size_t>(WALL)];
    // The main passage from the entry to the right edge, then a second network from one of
    // its ends.
    placeRoads(0, startX(), startY(), 10, 0, true);
    const int heads = events ? static_cast<int>(events->heads.size() / 2) : 0;
    const auto k = static_cast<std::size_t>(std::floor(iceRandom() * heads));
    const auto dx = static_cast<int>(std::floor(iceRandom() * 5 + 5));
    const auto dy = static_cast<int>(std::floor(iceRandom() * 5 + 5));
    if (heads > 0) {
        const int hx = events->heads[2 * k];
        const int hy = events->heads[2 * k + 1];
        placeRoads(0, hx, hy, dx, dy, false);
    }
    // Snow opened into the wall: strokes, then growth along every wall border.
    drawFloor(wall, {2, 1}, 61);
    expandRandom(WALL, 61, 8192);
    createWalls(WALL, 62, 61, 0, 0, -1);
    drawObjects({6, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0}, Tile::UPPER_ST + 106);
    // The second set never goes on the wall: for it the wall counts as an obstacle.
    wall.placement = Tile::AUTOTILE;
    drawObjects({6, 1, 0, 0.5, 0, 0, 0, 2, 0, 0, 0, 2}, Tile::UPPER_ST + 117);
    wall.placement = Tile::AUTOTILE_OBJECTS;
    replace(Tile::at(0), Tile::at(61));
    drawFloor(Tile::at(61), {8, 4}, Tile::AUTOTILE_ST + 21);
    fixFloor();
}

void Ice::fixFloor() {
    const Tile& snow = Tile::at(61);
    const Tile& second = Tile::at(60);
    const int w = cellWidth();
    const int h = cellHeight();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (snow.is(getTile(x, y)) && iceRandom() < 0.5) {
                Area::placeTile(x, y, second);
            }
        }
    }
}

std::shared_ptr<platform::DisplayObject> Ice::getOverlay(AreaRenderer& /*view*/) {
    return BattleRenderer::getSnow();
}

void Ice::handleHead(int x, int y, int tile) {
    if (tile == 0 && events) {
        events->placeHead(*this, x, y);
    }
}

bool Ice::isPath(std::int32_t cell) const {
    return Tile::unpackLower(cell) == 0;
}

void Ice::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Area::handleMisc(m, followers, x, y);
    if (hasSigns()) {
        return;
    }
    if (m == 0 || m == 1) {
        // Met with a party only; without one the entrance stays as it is.
        if (!PartyCheck::check(m == 0 ? "ice cream man" : "ice lord")) {
            return;
        }
        // An encounter entrance is used once: its event goes, its tiles stay.
        auto view = followers ? followers->view() : nullptr;
        if (view) {
            view->placeEvent(x, y, -1);
        } else {
            placeEvent(x, y, -1);
        }
        Main::playSFX("travel");
        transition::Mosaic::start();
        if (Main::instance) {
            auto self = shared_from_this();
            if (m == 0) {
                Main::instance->setView(cutscenes::Scene8::create(self, followers), false);
            } else {
                Main::instance->setView(cutscenes::Scene12::create(self, followers), false);
            }
        }
        return;
    }
    if (m == 2) {
        // Down into the crystal caves; coming back, the party stands below the entrance.
        ropeX = x;
        ropeY = y + 1;
        map::MapPoint::setProgressFlag(CRYSTAL_FLAG, 1);
        if (map::MapPoint::list.size() > CRYSTAL_POINT && map::MapPoint::list[CRYSTAL_POINT]) {
            map::MapPoint::list[CRYSTAL_POINT]->enter();
        } else {
            platform::trace("ice: no map point " + std::to_string(CRYSTAL_POINT) + " to enter");
        }
    }
}

}  // namespace ysmar::world
