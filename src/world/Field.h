#pragma once

#include <cstdint>

#include "world/Location.h"

namespace ysmar::world {

// Open grassland: grass cut by two rivers, crossed from the entry to the far right edge by a
// winding path with side paths and bridges, studded with small cliff rings, dotted with
// grass variants and ponds and strewn with objects. Enemy groups stand at the path's ends.
class Field : public Location {
public:
    // Tile ids shared by every field, set by the first generate.
    static inline int PATH = -1;
    static inline int WATER = -1;

    Field() : Location(0) {}

    void generate() override;
    // A path over water becomes a bridge (the water stays below); anything else sets the cell.
    void placeRoad(int x, int y, int tile) override;
    // The cell between the main road and a branch is road too, so that no pond, stroke or
    // object drawn later cuts the branch and its heads off.
    void startBranch(int x, int y, int tile) override { placeRoad(x, y, tile); }
    // Every road end but a river's gets an enemy group.
    void handleHead(int x, int y, int tile) override;
    // The path and its bridges: no blocking object goes there, and a cliff ring crossing them
    // takes its walkable variant (stairs) or is not drawn.
    bool isPath(std::int32_t cell) const override;
};

}  // namespace ysmar::world
