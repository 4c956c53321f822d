#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "world/Location.h"

namespace ysmar::world {
class Node;
}

namespace ysmar::world::quest {

// A boulder room behind the dubious cave's far door: three boulders must be pushed back onto
// the three pressure plates to open the gate. The room is made backwards from the solved
// state: the boulders start on the plates and a walker pulls them away, so pushing them back
// along the same moves solves it. Three rooms follow each other (stages 0 to 2); the gate of
// the last opens onto the disco. The rooms are not saved, and the quick menu always leads
// back to the cave.
class BlockPuzzle : public Location {
public:
    static inline int WALL = -1;
    static inline int WATER = -1;
    // Marks the untouched field while the room is made; the walker's cells become floor.
    static constexpr int PATH = 47;
    static constexpr int FLOOR = 1;
    static constexpr int GATE_TOP = 10;
    static constexpr int GATE_BOTTOM = 11;
    static constexpr int OPEN_TOP = 70;
    static constexpr int OPEN_BOTTOM = 71;
    // Misc objects.
    static constexpr int BOULDER = 0;
    static constexpr int OPEN_GATE = 1;
    // Reverse plays tried before a shorter one is kept.
    static constexpr int MAX_TRIES = 100;
    static int plateTile();

    using Action = std::function<void()>;

    int ex = -1;
    int ey = -1;
    int ct = 0;
    Action onEnd;
    Action onLeave;

    // A room of stage ct for the cave's content (used for the misc numbering only).
    static std::shared_ptr<BlockPuzzle> make(std::shared_ptr<Events> events, Action onEnd, Action onLeave,
                                             int ct = 0);
    BlockPuzzle(Action onEnd, Action onLeave, int ct = 0);

    void generate() override;
    int startX() const override { return startX_; }
    int startY() const override { return startY_; }
    std::uint32_t getColor() const override { return 0xE3E3DA; }
    int getType() const override { return 1; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool tileOverlayX() const override { return true; }
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    void leave() override;
    bool canUseRope() const override { return false; }
    void placeRoad(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;

    // The pulls a walker at (px, py) can make: groups of (stand x, stand y, dx, dy) appended
    // to moves, boulder by boulder, left, right, up, down.
    virtual void getMoves(const std::vector<int>& rocks, std::vector<int>& moves, int px, int py);
    // Builds the puzzle around the plates centred on (px, py) by reverse play; false when the
    // walker got stuck before 80 pulls.
    virtual bool placeRocks(int px, int py);
    virtual void drawPath(const std::shared_ptr<Node>& node);
    virtual void openExit(const std::shared_ptr<Followers>& followers);
    virtual void closeExit(const std::shared_ptr<Followers>& followers);
    virtual void exit(const std::shared_ptr<Followers>& followers);

    // The boulders' cells, as the reverse play left them (x0, y0, x1, y1, x2, y2).
    const std::vector<int>& rocks() const { return rocks_; }
    // How many pulls the reverse play made.
    int pulls() const { return pulls_; }

    static int manhattanDistance(int x0, int y0, int x1, int y1);
    // Every boulder at least 3 steps from (gx, gy), and 13 steps between them.
    static bool farAway(const std::vector<int>& rocks, int gx, int gy);
    static bool canMove(int x, int y, const Area& area, bool ignoreEvents = false);
    // The room's best-first search, from (x1, y1) to (x0, y0) over the cells a walker may
    // enter; cells other than floor cost 5 more.
    static bool pathfind(int x0, int y0, int x1, int y1, const Area& area,
                         const std::function<void(const std::shared_ptr<Node>&)>& onFound, bool ignoreEvents = false);
    static void initTiles();

private:
    void fill();
    bool build();
    void finish(int gy);
    // Shakes the view's tiles and redraws them when the shake ends.
    void shake(const std::shared_ptr<Followers>& followers);

    int startX_ = 16;
    int startY_ = 15;
    std::vector<int> rocks_;
    int pulls_ = 0;
};

}  // namespace ysmar::world::quest
