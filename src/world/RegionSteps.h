#pragma once

namespace ysmar::world {

class Location;

// Steps that several regions' generate scripts share.
class RegionSteps {
public:
    // floor(random * n): a random cell coordinate or index below n.
    static int randomBelow(double n);
    // count rivers of the water tile, each from a random column of the top row straight down
    // (branch weight 5, about W * H / 64 cells each).
    static void rivers(Location& area, int water, int count);
    // A second network of roads of the tile from a random head found so far, with a random
    // direction of 5 to 9 by 5 to 9 and the default budget; its ends report heads as well.
    static void secondNetwork(Location& area, int tile);
    // A road cell of the region whose road tile is road: over water it becomes a bridge (the
    // water stays below, the other layers and the event too); anything else sets the cell.
    static void roadOrBridge(Location& area, int x, int y, int tile, int road, int water);
};

}  // namespace ysmar::world
