#pragma once

#include <cstdint>
#include <vector>

namespace ysmar::world {

class Location;

// What the woods and the bog share: one generation script run with each region's constants,
// and the roads of its two path networks (each region with its own path and water tiles).
//
// While generate runs, tile 1 marks the second network: it keeps a walkable corridor free of
// blocking objects and is turned back into grass afterwards.
class Overgrown {
public:
    // The tile that marks the second network during generation.
    static constexpr int SECOND_PATH = 1;

    // The constants by which the two regions differ.
    struct Script {
        double roadBranch;                // branch weight of the main path
        double roadDensity;               // cell budget of the main path
        std::vector<double> water;        // weights of the water strokes
        std::vector<double> objects;      // weights of the objects from the first upper tile
        std::vector<double> variants;     // weights of the final grass variants
    };

    // Rivers, the main path, the second network from a random head, tint, water, objects, the
    // second network back to grass, and the grass variants.
    static void generate(Location& area, int path, int water, const Script& script);
    // No road overwrites a path cell; a road over water becomes a bridge; otherwise the cell
    // is set to the road tile.
    static void placeRoad(Location& area, int x, int y, int tile, int path, int water);
    // Every road end but a river's gets an enemy group.
    static void handleHead(Location& area, int x, int y, int tile, int water);
    // Both networks and the bridges.
    static bool isPath(std::int32_t cell, int path);
};

}  // namespace ysmar::world
