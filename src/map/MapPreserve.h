#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/MapPoint.h"

namespace ysmar::world {
class Area;
class EnemyGroup;
class Events;
}  // namespace ysmar::world

namespace ysmar::map {

// The preserve: a paid visit to a new high-level area on every entry. Its terrain changes
// every time its information window is drawn, and the visit is of the terrain shown last.
class MapPreserve : public MapPoint {
public:
    static constexpr int COST = 50;
    // The events id of a preserve visit (no location uses it).
    static constexpr int EVENTS_ID = 999;
    // The terrains the preserve cycles through (not the crystal caves).
    static constexpr int TERRAINS = 10;
    // The next terrain shown; -1 until the first window of the run picks one at random.
    static inline int counter = -1;

    // The terrain of the next visit.
    int terrain = 0;

    MapPreserve(int x, int y)
        : MapPoint("Preserve",
                   "The Overgod's preserve, with followers from all over the world! Different followers every "
                   "time you enter!",
                   LOCATION, x, y) {}

    // The next terrain's thumbnail and the player's gold.
    void drawIcon(platform::Sprite& target, int x, int y) override;
    std::string getDetail() const override { return "ENTRY FEE: " + std::to_string(COST); }
    // Takes the fee and enters a new area of the terrain; refused below the fee.
    void enter() override;

    // The preserve's twenty enemy groups of a terrain, in four bands, the strongest last.
    static std::function<void(std::vector<std::shared_ptr<world::EnemyGroup>>&)> groups(int terrain);

    // How a visit's area is built: empty for MapLocation::newArea (tests build a plain one).
    using AreaBuilder =
        std::function<std::shared_ptr<world::Area>(int terrain, std::shared_ptr<world::Events>)>;
    static inline AreaBuilder new_area;
};

}  // namespace ysmar::map
