#pragma once

#include <memory>

#include "world/Location.h"

namespace ysmar::world {

// The coast: cliff rock on the left, open sand in the middle and the sea on the right, with
// a causeway of road running through to the right edge, cliff rings on the sand, tide pools
// and sand details. On a beach without signs one misc object opens the water master's
// encounter.
class Beach : public Location {
public:
    // The cliff rock (also the constructor's floor) and the sea; -1 until the first generate.
    static inline int WALL = -1;
    static constexpr int FLOOR = 47;
    static constexpr int PATH = 0;
    static inline int WATER = -1;
    // First of the twelve rock faces.
    static constexpr int WALL_TILE = 52;

    explicit Beach(int width = 16, int height = 4);

    void generate() override;
    int getType() const override { return 3; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;

    // Divides the map into bands: the rock of the middle band becomes sand, the rock of the
    // right band and the whole last column become sea.
    virtual void segregateWalls();
    // Every plain ground cell (road and sand) becomes sand, or one of four variants.
    virtual void fixFloors();
};

}  // namespace ysmar::world
