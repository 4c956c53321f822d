#pragma once

#include <cstdint>

#include "world/Location.h"

namespace ysmar::world {

// The region of corridors and rooms. The map starts as solid wall; generate carves a straight
// main corridor from the entry to the right edge with branches, a second corridor network, L
// shaped rooms (each dug a corridor to the nearest passage when it touches none), gives every
// wall mass a front face with torches and decorations, scatters objects, splits the open floor
// at its narrow places and paints each segment in one of four floor styles. Enemy groups stand
// at the corridor ends.
//
// While generate runs, corridors are tile 0, room floors tile 1 and the dividers between floor
// segments tile 47; "open" cells are those three.
class Dungeon : public Location {
public:
    // The wall mass, -1 until the first dungeon generates.
    static inline int WALL = -1;
    static constexpr int FLOOR = 1;
    static constexpr int PATH = 0;
    // First of the twelve wall faces.
    static constexpr int WALL_TILE = 23;
    // Floor style k is FLOOR_ST + 2k, its variant the next tile.
    static constexpr int FLOOR_ST = 14;
    static constexpr int STAIRS = 22;
    // The temporary divider between floor segments.
    static constexpr int STAIR_TMP = 47;
    // The widest opening still split as a corridor.
    static constexpr int MAX_WIDTH = 3;

    Dungeon();

    void generate() override;
    int getType() const override { return 2; }
    void placeRoad(int x, int y, int tile) override;
    // Corridor ends (tile 0) become enemy heads.
    void handleHead(int x, int y, int tile) override;
    // A corridor cell.
    bool isPath(std::int32_t cell) const override;

    // Breadth-first fill of the corridor and room floor around (x, y) with one floor style.
    virtual void fillFloor(int x, int y, int style);
    // Whether the cell is neither corridor, room floor nor divider.
    virtual bool notFloor(std::int32_t cell) const;
    // Puts dividers across the narrow openings and fills the segments with floor styles.
    virtual void placeFloors();
    // Paints the floor no fill reached and turns the dividers into floor or stairs.
    virtual void fixFloors();
    // A network of straight corridors on the four axis directions; with main, walker 1 first
    // runs straight to the right edge.
    virtual void placeCorridors(int tile, int x, int y, int dx, int dy, bool main, double branchWeight = 100,
                                double density = 0.1);
    // Torches and decorations on the upper face above a lower face cell.
    virtual void placeWallEvents(int x, int y);
    // Whether every cell of [x0, x1) x [y0, y1) outside the notch [nx0, nx1] x [ny0, ny1] holds
    // exactly the bare tile.
    virtual bool checkEmpty(int x0, int y0, int x1, int y1, int nx0, int ny0, int nx1, int ny1, int tile);
    // count tries at an L-shaped room of min to max - 1 cells a side; with check, only where the
    // room (its notch aside) is untouched wall.
    virtual void placeRooms(int floor, int corridor, int wall, int min, int max, int count, bool check = false);

private:
    int lowerAt(int x, int y) const;
    bool openAt(int x, int y) const { return !notFloor(getTile(x, y)); }
};

}  // namespace ysmar::world
