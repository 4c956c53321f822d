#pragma once

#include <memory>
#include <string>

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// Death's Door (quest id 42): a second, deeper catacomb in the dark, where only lit torches
// show the way. Two altars (the northern and southern stars) are exorcised by fighting; with
// both done the star seal at the far end opens Death's Door, which leads to the final
// encounter. The open gate at the start leads back to the map.
//
// state bits: 0 altar 0 exorcised, 1 altar 1 exorcised.
class Tomb2 : public Quest {
public:
    static constexpr int WAY_OUT = 2;
    static constexpr int DOOR = 3;
    static constexpr int INSCRIPTION = 4;
    static constexpr int SEAL = 5;
    static const std::string inscription;

    // The crypt's wall (the fill), worn path and water; -1 until the catalogue is known.
    static inline int WALL = -1;
    static inline int PATH = -1;
    static inline int WATER = -1;

    // The star seal's cell, set while the map is drawn.
    int endX = -1;
    int endY = -1;

    Tomb2();
    static void initTiles();

    void generate() override;
    int getType() const override { return 6; }
    std::uint32_t getColor() const override { return 0xE0D1EE; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    int getWater() const override { return WATER; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    bool miscBlocking(int m) const override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
    void addCircle(int x, int y, int side) override;

    // The fight of altar i (0 or 1) standing at (x, y); false when it could not start.
    virtual bool handleAltar(int i, const std::shared_ptr<Followers>& followers, int x, int y);
    // Opens Death's Door above the seal at (x, y); the map shakes and the game holds still
    // until the shake is over.
    virtual void openExit(int x, int y, const std::shared_ptr<Followers>& followers);
    virtual void placeWallEvents(int x, int y);

    // Whether both altars and the seal stand on the map.
    bool altarsPlaced() const;

private:
    int rooms_ = 0;
};

}  // namespace ysmar::world::quest
