#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// Smoldermount (quest id 40): a volcanic cave crossed by lava rivers and cut by a wall of lava
// vents at column 170, of which only one stretch is painted on the ground; a real vent burns
// the active team and pushes the party back. Hidden fire traps lie on the floor, and the
// Balrog waits in a niche at the far end. Paired with the dark cave.
//
// state: 0 not entered, 1 intro shown, 2 complete.
class Volcano1 : public Quest {
public:
    static constexpr int TRAP = 0;
    static constexpr int VENT = 1;
    static constexpr int BALROG = 2;
    static constexpr int WAY_OUT = 3;
    static constexpr int NOTE = 4;
    static constexpr int DECORATION = 5;
    static constexpr int PAINTED = 6;
    static constexpr int FLOOR = 45;
    static constexpr int PATH = 0;
    static constexpr int WALL_TILE = 35;
    static constexpr int VENT_TILE = 46;
    static constexpr int FIRE_WALL_X = 170;
    static constexpr int PARTNER_POINT = 54;
    static inline int WALL = -1;
    static inline int WATER = -1;
    static const std::string intro;
    static const std::string paintedLine;

    int endX = -1;
    int endY = -1;

    Volcano1();
    static void initTiles();

    void generate() override;
    void update() override;
    void enter(const std::shared_ptr<Followers>& followers) override;
    int getType() const override { return 8; }
    bool isComplete() const override { return state == 2; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    bool miscBlocking(int m) const override;
    int placeEvents(std::vector<int>& free, std::vector<int>& positions, int count) override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
    void addCircle(int x, int y, int side) override;

    // One cell of the vent wall; returns the count carried to the next row.
    virtual int placeFireWall(int x, int y, int count);
    // Burns the active team: one number per follower over the walker's figures, the damage once
    // the numbers have risen (only while the area is still on screen). Holds the game meanwhile.
    static void flameDamage(const std::shared_ptr<Followers>& followers, double amount);
};

}  // namespace ysmar::world::quest
