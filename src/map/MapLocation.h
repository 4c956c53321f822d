#pragma once

namespace ysmar::map {

// A point of the overworld map that owns an area.
// TODO(MapLocation): the location's terrain, area template, first entry and saved area;
// the battle screen only reads which location was entered last.
class MapLocation {
public:
    // The area-template id of the location entered last.
    static inline int cur_location = 0;
};

}  // namespace ysmar::map
