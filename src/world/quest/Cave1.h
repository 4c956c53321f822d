#pragma once

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The dubious cave (quest id 26): a long cave with two underground rivers, the base's winding
// main path and branches whose rooms hold a reward, an exit door above the start and a far
// door at the end room that leads through three boulder rooms into the disco. Once those are
// behind the party the far door is a second way out, and the next visit starts below it.
class Cave1 : public Quest {
public:
    static inline int WALL = -1;
    static inline int WATER = -1;
    static constexpr int PATH = 47;
    static constexpr int FLOOR = 1;
    // The two halves of a door.
    static constexpr int DOOR_TOP = 70;
    static constexpr int DOOR_BOTTOM = 71;
    // Misc objects: the far door into the boulder rooms, the way out.
    static constexpr int FAR_DOOR = 0;
    static constexpr int EXIT_DOOR = 1;

    // The cell below the far door.
    int endX = -1;
    int endY = -1;

    Cave1();

    void generate() override;
    std::uint32_t getColor() const override { return 0xE3E3DA; }
    int getType() const override { return 1; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool tileOverlayX() const override { return true; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    // Paths are never overwritten; over water a path is a bridge and other tiles leave it.
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
    void addCircle(int x, int y, int side) override;

    static void initTiles();
};

}  // namespace ysmar::world::quest
