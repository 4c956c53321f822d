#pragma once

#include <cstdint>
#include <memory>

#include "world/Location.h"

namespace ysmar::world {

// The woods: grass under trees, crossed by two rivers and two networks of paths, with a dense
// cover of trees and undergrowth, seen through flickering light. Enemy groups stand at the
// ends of both networks.
class Woods : public Location {
public:
    // Tile ids shared by every area of the region, set by its first generate.
    static inline int PATH = -1;
    static inline int WATER = -1;

    Woods() : Location(0) {}

    void generate() override;
    std::uint32_t getColor() const override;
    int getType() const override;
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool tileOverlayX() const override { return true; }
    void placeRoad(int x, int y, int tile) override;
    // The cell between the main road and a branch is road too, so that no pond, stroke or
    // object drawn later cuts the branch and its heads off.
    void startBranch(int x, int y, int tile) override { placeRoad(x, y, tile); }
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
};

}  // namespace ysmar::world
