#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {
class Follower;
}

namespace ysmar::world {

class Area;
class AreaRenderer;

// One step of a path search: a cell, the node it was reached from and the steps from the
// start.
class Node {
public:
    int x;
    int y;
    std::shared_ptr<Node> parent;
    int depth;

    Node(int nx, int ny, std::shared_ptr<Node> from)
        : x(nx), y(ny), parent(std::move(from)), depth(parent ? parent->depth + 1 : 0) {}

    // For searches ordered by an estimate: adds the Manhattan distance to the target.
    void addTargetDist(int tx, int ty) { depth += abs(x - tx) + abs(y - ty); }
    static bool lessThan(const Node& a, const Node& b) { return a.depth < b.depth; }
    static int abs(int v) { return v < 0 ? -v : v; }
};

// The party on an area's map: one sprite per living follower, walking in single file. It reads
// the arrow keys and the clicks on the view, finds paths to clicked cells, keeps the view
// centred on the leader and bumps the cells it passes, ends on or walks into.
//
// The trail `path` holds cells as x, y pairs, oldest first; `interp` is the leader's position
// along it in pairs (whole numbers are cells). Follower c of n stands at interp - (n - 1 - c);
// the leader is the last child.
class Followers : public platform::Sprite {
public:
    // The one-shot action for the cell the party walks into: taken and cleared before it
    // runs, with the walker, the cell's x and y and its cell word. Escape with no window
    // open runs it with (null, 0, 0, 0).
    using BumpHandler = std::function<void(const std::shared_ptr<Followers>&, int, int, int)>;
    static inline BumpHandler onBump;

    using Party = std::vector<std::shared_ptr<Follower>>;
    using Found = std::function<void(const std::shared_ptr<Node>&)>;

    std::vector<int> path;
    double interp = 0;
    int hitX = -1;
    int hitY = -1;

    // Build walkers with create(): the figures are added once the walker is owned.
    Followers(const std::shared_ptr<AreaRenderer>& view, int x, int y);
    ~Followers() override;
    static std::shared_ptr<Followers> create(const std::shared_ptr<AreaRenderer>& view, const Party& party, int x,
                                             int y);

    // The area view walked on (null once it is gone).
    std::shared_ptr<AreaRenderer> view() const { return area_.lock(); }

    void setFollowers(const Party& party);
    void init(platform::Event& e);
    void destroy(platform::Event& e);
    double getX() const;
    double getY() const;
    // The cell under the leader (the trail's current cell when no follower is shown).
    void leaderCell(int& x, int& y) const;
    void click(platform::MouseEvent& e);
    // Walks to the cell (tx, ty) of the area as a click there does.
    void clickCell(int tx, int ty);
    void handleMove(platform::DisplayObject& sprite, double t) const;
    bool moveBack();
    bool move(int dx, int dy);
    void bump(int x, int y, bool passing = false);
    void moveFrame();
    void enter_frame(platform::Event& e);

    static bool canMove(int x, int y, const Area& area);
    // Breadth-first search from (sx, sy) for a cell within Manhattan distance dist of
    // (tx, ty), expanding only nodes of depth <= 32 inside the window of rx columns and ry
    // rows around the start; neighbours holding catalogue tile 46 are queued after the others.
    static bool pathfind(int tx, int ty, int sx, int sy, int dist, const Area& area, const Found& onFound,
                         int rx = 16, int ry = 16);

    static constexpr int MAX_DEPTH = 32;
    static constexpr int HELD_BACK_TILE = 46;

private:
    void build(const Party& party, int x, int y);
    std::shared_ptr<platform::Sprite> makeSprite(const Follower& follower) const;
    std::shared_ptr<Area> model() const;
    void trimTrail();
    int pairs() const { return static_cast<int>(path.size() / 2); }

    std::weak_ptr<AreaRenderer> area_;
    std::weak_ptr<AreaRenderer> listening_;
};

}  // namespace ysmar::world
