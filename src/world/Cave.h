#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/Location.h"

namespace ysmar::world {

// The underground region, plain or crystal. The map starts as solid rock; generate runs two
// streams down from the top edge, a main passage from the entry to the right edge and a second
// passage network from one of its ends, roughens the rock, gives every rock mass a front face,
// paints floor details and pools, scatters objects (crystals in the crystal cave) and turns the
// passages into floor. The crystal cave also lays a winding river from the top to the bottom
// edge whose marker cells become water only when the content is placed.
class Cave : public Location {
public:
    // The rock, -1 until the first cave generates.
    static inline int WALL = -1;
    static constexpr int FLOOR = 1;
    static constexpr int PATH = 0;
    // Underground water, -1 until the first cave generates.
    static inline int WATER = -1;
    // First of the twelve rock faces.
    static constexpr int WALL_TILE = 2;
    // River markers: where the river crosses a passage, and elsewhere.
    static constexpr int RIVER_PASSAGE = 47;
    static constexpr int RIVER = 23;

    const bool isCrystal;

    explicit Cave(bool isCrystal = false);

    void generate() override;
    std::uint32_t getColor() const override { return 0xE3E3DA; }
    int getType() const override { return 1; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool tileOverlayX() const override { return true; }
    int getWater() const override { return WATER; }
    // A passage over water is a bridge; anything else sets the cell.
    void placeRoad(int x, int y, int tile) override;
    // Passage ends (tile 0) become enemy heads.
    void handleHead(int x, int y, int tile) override;
    // A passage, a river marker on a passage, or a bridge.
    bool isPath(std::int32_t cell) const override;

    // Lays a river of markers from the top edge to the bottom edge of the area and makes
    // createRiver the content record's hook.
    static void placeRiver(Location& area);
    // Turns the river markers into the area's water and takes the water cells out of cells
    // (flat x, y pairs).
    static void createRiver(Location& area, std::vector<int>& cells);
    // Writes to into every cell that holds a or b.
    static void myReplace(Location& area, const Tile& a, const Tile& b, const Tile& to);
};

}  // namespace ysmar::world
