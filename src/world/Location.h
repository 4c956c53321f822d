#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "world/Area.h"

namespace ysmar::world {

// A generated area: the base of every region and of the scripted quest areas. It keeps no
// state of its own; it gives the drawing primitives that a region's generate combines into a
// map: road networks, random-walk strokes of floor variants, scattered objects of one to nine
// cells, closed cliff rings, wall faces, boundary growth, replacements and filled discs.
//
// All primitives work in cell coordinates over the whole area (W = width * 16 by
// H = height * 16 cells) and draw every random number from platform::Random in the order
// their steps name it, so one seed gives one map.
class Location : public Area {
public:
    // fit(tile, x, y): the tile (the given one or its replacement) that may go into the cell,
    // or nullptr when nothing may.
    using Fit = std::function<const Tile*(const Tile& tile, int x, int y)>;
    // test(x, y, floor, blocking): whether a floor stroke may step onto the cell.
    using Test = std::function<bool(int x, int y, const Tile& floor, bool blocking)>;
    // draw(x, y, tile): puts a stroke's tile into a cell.
    using Draw = std::function<void(int x, int y, const Tile& tile)>;
    // onPath(tile, path): receives a whole stroke as x0, y0, x1, y1, ... instead of drawing it.
    using OnPath = std::function<void(const Tile& tile, const std::vector<int>& path)>;
    // onFace(x, y): called for each wall face drawn.
    using OnFace = std::function<void(int x, int y)>;

    Location(int floor, int width = 16, int height = 4);

    // Builds a location of class L in the two steps of every area: construction, then (with
    // content) generation and placement once the overrides are reachable.
    template <class L, class... Args>
    static std::shared_ptr<L> make(std::shared_ptr<Events> content, Args&&... args) {
        auto location = std::make_shared<L>(std::forward<Args>(args)...);
        location->populate(std::move(content));
        return location;
    }

    // --- Roads and heads --------------------------------------------------------------------
    // Random walkers spreading from (x, y) until the budget floor(H * R * density) is spent;
    // with main, walker 1 first runs a road to the right limit R (-1: W). Every walker left
    // and every walker that left the map is reported as a head.
    virtual void placeRoads(int tile, int x, int y, int dx, int dy, bool main, double branchWeight = 60,
                            double density = 0.1, int rightLimit = -1);
    // One road cell: the cell is set to the tile (upper layers and event dropped).
    virtual void placeRoad(int x, int y, int tile);
    // A branch leaves the main road at (x, y), a step beside it, before any of its cells is
    // drawn. The cell is drawn here (placeRoad): left undrawn, it would stand between the road
    // and the branch's later cells, and whatever fills it (wall, an object) would cut the
    // branch off.
    virtual void startBranch(int x, int y, int tile);
    // A road end inside the map; regions decide which become enemy heads.
    virtual void handleHead(int x, int y, int tile);
    // A road end outside the map, clamped into it, then handleHead.
    virtual void handleHeadEdge(int x, int y, int tile);

    // --- Strokes and objects ----------------------------------------------------------------
    // The default stroke test: the cell holds floor in floor's layer, its first upper layer is
    // no big autotile, and (when blocking) it has no event.
    virtual bool _isFloor(int x, int y, const Tile& floor, bool blocking);
    // A random walk of up to steps cells alternating axes; record appends x, y to path instead
    // of drawing. scratch holds the candidates of the current step.
    virtual void drawRandom(int x, int y, int steps, const Tile& floor, const Tile& tile, std::vector<int>& scratch,
                            const Test& test, const Draw& draw, std::vector<int>* path, bool record);
    // Strokes of floor variants base + k, k drawn by weights[1..] (weights[0] normalises).
    // Empty test/draw mean this area's _isFloor/placeTile; right -1 means W.
    virtual void drawFloor(const Tile& floor, const std::vector<double>& weights, int base, double density = 0.038,
                           int left = 0, int right = -1, Test test = nullptr, Draw draw = nullptr,
                           OnPath onPath = nullptr, int length = 10);
    virtual bool isPath(std::int32_t cell) const;
    virtual const Tile* canPlace(const Tile& tile, int x, int y);
    virtual const Tile* canPlaceObject(const Tile& tile, int x, int y);
    // Scattered catalogue objects base + k of one to nine cells; no retry on failure.
    virtual void drawObjects(const std::vector<double>& weights, int base, double density = 0.038);

    // --- Cliff rings and wall faces -----------------------------------------------------------
    // A closed, jagged ring around a random width by height rectangle laid with the twelve
    // cliff pieces tile + 0..11 (or the autotile itself). Nothing is written unless the whole
    // ring traces; a piece that fit then refuses (an inner corner on a road, which has no
    // stairs) leaves its cell as it is, and the first such cell of an area is traced.
    virtual void drawCliff(int tile, int width, int height, double jitter, const Fit& fit);
    // Grows the region of tile from into tile to at its border.
    virtual void expandRandom(int from, int to, int tries);
    virtual bool isWallBottom(int x, int y, int wall, int faceStart, double mode) const;
    // Turns the bottom two rows of every wall mass into front faces faceStart + 0..11, eating
    // walls under three rows tall into thin.
    virtual void createWalls(int wall, int faceStart, int thin, double variantChance, double specialChance,
                             double mode, const OnFace& onFace = nullptr);
    static bool isWall(std::int32_t cell, int wall, int faceStart, double mode);

    // --- Replacement and discs ----------------------------------------------------------------
    virtual void replace(const Tile& from, const Tile& to);
    virtual void replaceRandom(const Tile& from, const Tile& to, int tries);
    // placeRoad down rows y - half .. y + half - 1 of column x + offset, and of x - offset.
    virtual void drawLines(int tile, int x, int y, int half, int offset);
    // A filled disc by the midpoint rule, as half-open column spans.
    virtual void drawCircle(int tile, int cx, int cy, int r);

    // Cell helpers shared by the primitives and the regions.
    int cellWidth() const { return width * 16; }
    int cellHeight() const { return height * 16; }

private:
    // Whether drawCliff has traced a cell it left out (once an area is enough to tell).
    bool cliffGapTraced_ = false;
};

}  // namespace ysmar::world
