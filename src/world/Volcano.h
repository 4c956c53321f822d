#pragma once

#include <cstdint>

#include "world/Location.h"

namespace ysmar::world {

// Volcanic rock carved from solid: three lava rivers, a main passage from the entry to the
// right edge with side passages and a second network from one of its ends; the rock is then
// roughened, given front faces and painted with ground and lava, and the passages become
// ground. Enemy groups stand at the ends of the passages.
class Volcano : public Location {
public:
    // Tile ids shared by every volcano, set by the first generate.
    static inline int WALL = -1;
    static inline int WATER = -1;
    // Tiles by catalogue index: the passages while generate runs, the ground they end as, and
    // the first of the rock's faces.
    static constexpr int PASSAGE = 0;
    static constexpr int GROUND = 45;
    static constexpr int FACES = 35;

    // A new volcano is solid rock.
    Volcano() : Location(Tile::AUTOTILE_ST + 16) {}

    void generate() override;
    int getType() const override { return 8; }
    // A passage over lava becomes a bridge; anything else sets the cell.
    void placeRoad(int x, int y, int tile) override;
    // The cell between the main road and a branch is road too, so that no pond, stroke or
    // object drawn later cuts the branch and its heads off.
    void startBranch(int x, int y, int tile) override { placeRoad(x, y, tile); }
    // Only the ends of passages get enemy groups.
    void handleHead(int x, int y, int tile) override;
    // The passages and their bridges: no blocking object goes there.
    bool isPath(std::int32_t cell) const override;
};

}  // namespace ysmar::world
