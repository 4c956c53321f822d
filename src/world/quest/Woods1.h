#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/quest/Quest.h"

namespace ysmar::world {
class Node;
}

namespace ysmar::world::quest {

class Island;
class WillWisp;

// The lost woods (quest id 37): a maze of clearings in a dense forest, joined by footpaths
// into a tree from the start cell, crossed by two rivers the paths bridge. One of the
// farthest clearings holds Aia's statue; a guide light drifts ahead of the party towards it.
//
// state: bit 0 the intro line seen; bit 1 the statue touched (from then on the quick menu
// may take the party out: a later visit starts on the statue, far from any way out).
class Woods1 : public Quest {
public:
    static constexpr int FLOOR = 0;
    static inline int WALL = -1;
    static inline int PATH = -1;
    static inline int WATER = -1;
    static constexpr int STATUE_TOUCHED = 2;
    static const std::string intro;
    // Maps drawn again at most while the forest holds no island.
    static constexpr int MAX_REDRAWS = 50;

    std::unique_ptr<std::vector<std::shared_ptr<Island>>> islands;
    std::shared_ptr<WillWisp> wisp;

    Woods1();

    void generate() override;
    void enter(const std::shared_ptr<Followers>& followers) override;
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    bool miscBlocking(int /*m*/) const override { return false; }
    bool isPath(std::int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    int getType() const override { return 4; }
    std::uint32_t getColor() const override { return 0xE6D2F7; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool tileOverlayX() const override { return true; }
    bool pathfind(int x0, int y0, int x1, int y1) override;
    bool canLeave() const override { return (state & STATUE_TOUCHED) != 0; }
    // The guide light's record, then the quest record.
    void write(platform::ByteArray& output) const override;
    // Refuses a damaged record as a whole: neither the light nor the map changes.
    void read(platform::ByteArray& input, int version) override;

    virtual void placeStatue(int x, int y);
    // Orders islands farthest from the start first.
    virtual bool isle_distance(const Island& a, const Island& b) const;
    virtual void createIslandPaths();
    virtual void drawPath(const std::shared_ptr<Node>& node);
    virtual void placeIsland(int tile, const std::vector<int>& cells);
    virtual void addIsland(int tile, const std::vector<int>& cells);
    virtual bool isSurrounded(int x, int y, int tile, bool flag) const;

    static void initTiles();

private:
    bool drawIslands();
    void clearMap();
};

}  // namespace ysmar::world::quest
