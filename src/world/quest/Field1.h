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

// The sacred fields (quest id 29). The party enters at the west end of an open field. A band
// of tall growth in the west third holds a maze of clearings joined by footpaths; from its
// far side a path leads east to a hill of six nested cliff terraces, climbed by a corridor
// with stairs and guarded by six enemy groups that grow stronger towards the top, where the
// Rat Captain keeps the Book of Sealing.
//
// state: 0 built, 1 the intro line seen, 2 the captain met (from then on the quick menu may
// take the party out).
class Field1 : public Quest {
public:
    static constexpr int FLOOR = 0;
    // The corridor while the map is drawn, then plain field.
    static inline int PATH = -1;
    static inline int WATER = -1;
    // The tall growth of the band, and the footpath laid over it (an upper autotile).
    static int bandTile();
    static int pathOverlay();
    // The captain's conversation, the player first.
    static const std::vector<std::string> dialog;
    static const std::string intro;
    // The item the captain keeps.
    static constexpr int BOOK_OF_SEALING = 21;
    // Maps drawn again at most, while the band holds fewer than seven islands.
    static constexpr int MAX_REDRAWS = 50;

    // Islands of the map being drawn; null otherwise.
    std::unique_ptr<std::vector<std::shared_ptr<Island>>> islands;

    Field1();

    void generate() override;
    void enter(const std::shared_ptr<Followers>& followers) override;
    int startX() const override { return 8; }
    double distance(int x, int y) const override;
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    bool isPath(std::int32_t cell) const override;
    void handleHead(int x, int y, int tile) override;
    bool pathfind(int x0, int y0, int x1, int y1) override;
    bool canLeave() const override { return state == 2; }
    int getType() const override { return 0; }

    // The move test of the field's random walks: no stroke crosses a footpath.
    virtual bool isFloor(int x, int y, const Tile& tile, bool blocking);
    virtual void createIslandPaths();
    // Lays the footpath overlay on the node's cell and each of its parents' cells.
    virtual void drawPath(const std::shared_ptr<Node>& node);
    // Turns the cells (x, y pairs) into tile and records them as an island.
    virtual void addIsland(int tile, const std::vector<int>& cells);
    // Whether the cell and its neighbours (the rows that exist) hold tile.
    virtual bool isSurrounded(int x, int y, int tile, bool flag) const;
    // The captain's fight; false (nothing started) without a party.
    virtual bool fightRatCaptain(const std::shared_ptr<Followers>& followers);
    // One cliff piece, or its stair where the cell is a path; a trace line where none fits.
    virtual void placeCliff(int x, int y, int tileId);
    // The outline of a w by h rectangle of cliff pieces base + 0..7.
    virtual void drawCliff2(int base, int x, int y, int w, int h);

    // The search both island mazes lay their footpaths with: from (x0, y0) to (x1, y1), path
    // cells costing nothing, floor 4 and anything else 24 (every cell is passable). True when
    // the cells are the same or the path was found and handed to drawPath.
    static bool doPathfind(Area& area, int x0, int y0, int x1, int y1, int pathTile, int floorTile,
                           const std::function<void(const std::shared_ptr<Node>&)>& drawPath);
    // The content's hook: one enemy group at each terrace edge of the corridor, stronger
    // towards the top, then the cells already taken out of free.
    static void placeGroups(Area& area, std::vector<int>& free);

private:
    static void initTiles();
    bool drawBand();
    void clearMap();
    void removeOverlay();
};

}  // namespace ysmar::world::quest
