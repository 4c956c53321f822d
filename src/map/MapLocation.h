#pragma once

#include <array>
#include <string>

namespace ysmar::map {

// A location of the overworld map that owns an area.
// TODO(MapLocation): the locations themselves, their areas and their entry; until then only
// the statics that the areas read.
class MapLocation {
public:
    // The area-template id of the location entered last, -1 on the map.
    static inline int cur_location = -1;
    // The terrain names by terrain number; also the area music.
    static inline const std::array<std::string, 11> terrain_names{
        "Field", "Caves", "Ruins", "Beach", "Woods", "Bog", "Tomb", "Tundra", "Volcano", "Sky", "Crystal"};
};

}  // namespace ysmar::map
