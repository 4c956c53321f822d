#pragma once

#include <array>
#include <memory>
#include <string>

namespace ysmar::world {
class Area;
class Events;
}  // namespace ysmar::world

namespace ysmar::map {

// A point of the overworld map that owns an area.
// TODO(MapLocation): the location's terrain, area template, first entry and saved area;
// the battle screen and the areas only read which location was entered last and the terrain
// names.
class MapLocation {
public:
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
