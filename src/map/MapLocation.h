#pragma once

#include <array>
#include <memory>
#include <string>

#include "map/MapPoint.h"

namespace ysmar::world {
class Area;
class Events;
}  // namespace ysmar::world

namespace ysmar::map {

// A point of the overworld map that owns an area: an ordinary location built by its
// terrain's region, or a quest location built by its quest.
// TODO(MapLocation): the area built on the first travel, the thumbnail, entering and the
// saved location records.
class MapLocation : public MapPoint {
public:
    int terrain;
    int events;
    bool quest;
    std::shared_ptr<world::Area> area;

    MapLocation(std::string name, std::string desc, int terrain, int events, int x, int y, bool quest = false)
        : MapPoint(std::move(name), std::move(desc), quest ? QUEST : LOCATION, x, y),
          terrain(terrain), events(events), quest(quest) {}

    // The area-template id of the location entered last (-1 once the party is back on the map).
    static inline int cur_location = 0;
    // The terrain names by terrain number; also the area music.
    static inline const std::array<std::string, 11> terrain_names{
        "Field", "Caves", "Ruins", "Beach", "Woods", "Bog", "Tomb", "Tundra", "Volcano", "Sky", "Crystal"};

    // A new area of the terrain's region built from the content record: generated and filled
    // at once, or only allocated (the region's floor everywhere) for a saved area to be read
    // into when events is null. Null for a terrain outside 0 to 10.
    static std::shared_ptr<world::Area> newArea(int terrain, std::shared_ptr<world::Events> events);
};

}  // namespace ysmar::map
