#pragma once

#include <array>
#include <string>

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
};

}  // namespace ysmar::map
