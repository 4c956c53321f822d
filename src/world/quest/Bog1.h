#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "world/quest/Quest.h"

namespace ysmar::world::quest {

// The Naga Swamp (quest id 30): open water crossed by a winding line of plank bridges and
// islands. Every bridge the party could reach is taken away again and loose boards are
// scattered instead, so the crossings are rebuilt with boards. The Crazy Gnoll's twin sells
// boards at the entrance; the Mythical Hydra waits at the far end. The quick menu may take the
// party out at any time.
//
// state: the number of questions the merchant has answered (0..3).
class Bog1 : public Quest {
public:
    static constexpr int GNOLL = 0;
    static constexpr int HYDRA = 1;
    static constexpr int GNOLL_SPEAKER = 30;
    static constexpr int BOARD = 20;
    static constexpr int PRICE = 20;
    static constexpr int PRIZE = 22;
    static constexpr int HYDRA_SPECIES = 92;
    static inline int PATH = -1;
    static inline int WATER = -1;
    static const std::array<std::string, 12> dialog;

    Bog1();
    static void initTiles();

    void generate() override;
    std::uint32_t getColor() const override { return 0xE6FFF7; }
    int getType() const override { return 5; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool canLeave() const override { return true; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
    void addCircle(int x, int y, int side) override;

    virtual bool isFloor(int x, int y, const Tile& tile, bool noEvent);
    virtual void myPlace(int x, int y, const Tile& tile);
    virtual void handleChoice(int index);
    virtual void buyBoards();
    // The Hydra's fight; false (with the pause released) when it cannot start.
    virtual bool fightHydra(const std::shared_ptr<Followers>& followers);

    // The content hook: takes every reachable bridge away and scatters one board for every
    // four bridge cells taken, on reachable cells.
    static void placePlanks(Area& area, std::vector<int>& free);
};

}  // namespace ysmar::world::quest
