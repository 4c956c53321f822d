/*
 * Builds a boulder room by playing it backwards. Three boulders start on three plates, and a
 * walker pulls them away again and again; each pull's walk is carved as floor out of a walled
 * block, so pushing the boulders back solves the room. generate repeats build until a play is long
 * enough, then cuts a way to the gate above the plates, and finish turns the uncarved block into
 * wall and decorates it. During play, handleMisc pushes boulders, opens the gate when the three
 * plates of a row carry boulders and closes it after any push that ends off a plate. exit leads to
 * the next room or, from stage 2 on, to a Disco room.
 */
#include "world/quest/BlockPuzzle.h"

#include <cmath>
#include <cstdlib>

#include "model/Book.h"
#include "model/Item.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/Shake.h"
#include "world/AreaRenderer.h"
#include "world/Chunk.h"
#include "world/Followers.h"
#include "world/Lights.h"
#include "world/Tile.h"
#include "world/quest/BestFirst.h"
#include "world/quest/Disco.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

namespace {

double roomRandom() {
    return platform::Random::next();
}

// Marks a catalogue tile blocking for one search and puts its flag back after it.
class BlockingFor {
public:
    // The flag belongs to the shared Tile catalogue entry, so every cell of that tile in every
    // area counts as blocking until the destructor runs. An id outside the catalogue changes
    // nothing.
    explicit BlockingFor(int id) {
        if (id >= 0 && static_cast<std::size_t>(id) < Tile::list.size()) {
            tile_ = Tile::list[static_cast<std::size_t>(id)].get();
            was_ = tile_->blocking;
            tile_->blocking = true;
        }
    }
    ~BlockingFor() {
        if (tile_) {
            tile_->blocking = was_;
        }
    }
    BlockingFor(const BlockingFor&) = delete;
    BlockingFor& operator=(const BlockingFor&) = delete;

private:
    Tile* tile_ = nullptr;
    bool was_ = false;
};

}  // namespace

int BlockPuzzle::plateTile() {
    return Tile::UPPER_ST + 132;
}

void BlockPuzzle::initTiles() {
    // WATER and WALL are set only when AUTOTILE_ST is not -1; otherwise they keep their values.
    if (Tile::AUTOTILE_ST != -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
    }
}

BlockPuzzle::BlockPuzzle(Action end, Action leave, int stage)
    : Location(Tile::AUTOTILE_ST + 5, 2, 2), ct(stage), onEnd(std::move(end)), onLeave(std::move(leave)) {
    initTiles();
}

// events is set before generate runs, and exit hands the same events to every later room.
std::shared_ptr<BlockPuzzle> BlockPuzzle::make(std::shared_ptr<Events> events, Action onEnd, Action onLeave, int ct) {
    auto room = std::make_shared<BlockPuzzle>(std::move(onEnd), std::move(onLeave), ct);
    room->events = std::move(events);
    room->generate();
    return room;
}

int BlockPuzzle::manhattanDistance(int x0, int y0, int x1, int y1) {
    return std::abs(x0 - x1) + std::abs(y0 - y1);
}

// True when every rock lies at least 3 steps from (gx, gy) and the steps add up to at least 13:
// distances 4, 4, 5 pass, while 3, 3, 6 do not.
bool BlockPuzzle::farAway(const std::vector<int>& rocks, int gx, int gy) {
    int sum = 0;
    for (std::size_t i = 0; i + 1 < rocks.size(); i += 2) {
        const int d = manhattanDistance(rocks[i], rocks[i + 1], gx, gy);
        if (d < 3) {
            return false;
        }
        sum += d;
    }
    return sum >= 13;
}

bool BlockPuzzle::canMove(int x, int y, const Area& area, bool ignoreEvents) {
    return area.inside(x, y) && !Tile::isBlocking(area.getTile(x, y), area, ignoreEvents);
}

// The search runs from (x1, y1) to (x0, y0), so the node given to onFound is (x0, y0) and its
// parents lead to (x1, y1). Floor cells cost 0 and other free cells cost 5, so the walk reuses
// carved floor where it can and carves little that is new. Equal cells return true without calling
// onFound.
bool BlockPuzzle::pathfind(int x0, int y0, int x1, int y1, const Area& area,
                           const std::function<void(const std::shared_ptr<Node>&)>& onFound, bool ignoreEvents) {
    const Tile& floor = Tile::at(FLOOR);
    const auto cost = [&](int x, int y) {
        if (!canMove(x, y, area, ignoreEvents)) {
            return -1;
        }
        return floor.is(area.getTile(x, y)) ? 0 : 5;
    };
    return BestFirst::search(area.getTileWidth(), area.getTileHeight(), x1, y1, x0, y0, cost, onFound);
}

// Lays FLOOR on every cell of the chain, both ends included.
void BlockPuzzle::drawPath(const std::shared_ptr<Node>& node) {
    const Tile& floor = Tile::at(FLOOR);
    for (const Node* n = node.get(); n != nullptr; n = n->parent.get()) {
        Area::placeTile(n->x, n->y, floor);
    }
}

// Appends every legal pull as four ints: stand x, stand y, dx, dy. The walker stands beside a rock
// on side (dx, dy) and steps back to the cell beyond, which must also be free. For a rock at (16,
// 16) and dx = -1, the walker stands at (15, 16), ends at (14, 16), and the rock follows to (15,
// 16).
void BlockPuzzle::getMoves(const std::vector<int>& rocks, std::vector<int>& moves, int px, int py) {
    const auto freeCell = [this](int x, int y) { return canMove(x, y, *this); };
    // A stand cell is reachable when the party's own search would find the walker from it:
    // a walk of at most MAX_DEPTH + 1 steps over free cells. One breadth-first sweep from
    // the walker answers that for every stand cell of the call.
    const int w = getTileWidth();
    const int h = getTileHeight();
    std::vector<int> steps;
    const auto reachable = [&](int x, int y) {
        // The sweep runs once, on the first stand cell that passes freeCell, and later queries in
        // the same call reuse steps.
        if (steps.empty()) {
            steps.assign(static_cast<std::size_t>(w * h), -1);
            std::vector<int> queue{py * w + px};
            steps[static_cast<std::size_t>(py * w + px)] = 0;
            for (std::size_t i = 0; i < queue.size(); ++i) {
                const int cx = queue[i] % w;
                const int cy = queue[i] / w;
                const int d = steps[static_cast<std::size_t>(queue[i])];
                // Cells at depth MAX_DEPTH + 1 are still marked, but they are not expanded
                // further.
                if (d > Followers::MAX_DEPTH) {
                    continue;
                }
                constexpr int ox[4] = {-1, 0, 1, 0};
                constexpr int oy[4] = {0, -1, 0, 1};
                for (int k = 0; k < 4; ++k) {
                    const int nx = cx + ox[k];
                    const int ny = cy + oy[k];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || steps[static_cast<std::size_t>(ny * w + nx)] != -1 ||
                        !freeCell(nx, ny)) {
                        continue;
                    }
                    steps[static_cast<std::size_t>(ny * w + nx)] = d + 1;
                    queue.push_back(ny * w + nx);
                }
            }
        }
        return (x == px && y == py) || steps[static_cast<std::size_t>(y * w + x)] != -1;
    };
    constexpr int dx[4] = {-1, 1, 0, 0};
    constexpr int dy[4] = {0, 0, -1, 1};
    for (std::size_t i = 0; i + 1 < rocks.size(); i += 2) {
        const int e = rocks[i];
        const int f = rocks[i + 1];
        for (int d = 0; d < 4; ++d) {
            const int sx = e + dx[d];
            const int sy = f + dy[d];
            if (freeCell(sx, sy) && reachable(sx, sy) && freeCell(sx + dx[d], sy + dy[d])) {
                moves.insert(moves.end(), {sx, sy, dx[d], dy[d]});
            }
        }
    }
}

// Returns true when the play reached 80 pulls. A play stuck with no usable pull sets pulls_ to -1
// and returns false. startX_ and startY_ get the walker's last cell, which is where the party
// begins.
bool BlockPuzzle::placeRocks(int px, int py) {
    const Tile& plate = Tile::at(plateTile());
    const Tile& floor = Tile::at(FLOOR);
    // Each of the three cells of row py gets the plate tile, then floor, then a boulder.
    for (int x = px - 1; x <= px + 1; ++x) {
        Area::placeTile(x, py, plate);
        Area::placeTile(x, py, floor);
        placeMisc(x, py, BOULDER);
    }
    Area::placeTile(px, py - 1, floor);
    rocks_ = {px, py, px - 1, py, px + 1, py};

    // The walker starts above the middle plate, facing up. The first pass therefore lifts the
    // middle boulder from (px, py) to (px, py - 1) and moves the walker to (px, py - 2).
    int wx = px;
    int wy = py - 1;
    int dx = 0;
    int dy = -1;
    int n = 0;
    std::vector<int> moves;
    const auto carve = [this](const std::shared_ptr<Node>& node) { drawPath(node); };
    while (true) {
        // The pull: the boulder behind the walker comes onto the walker's cell.
        const int bx = wx - dx;
        const int by = wy - dy;
        // The boulder's old cell is cleared with event -1, and its entry in rocks_ follows it.
        placeEvent(bx, by, -1);
        placeMisc(wx, wy, BOULDER);
        for (std::size_t i = 0; i + 1 < rocks_.size(); i += 2) {
            if (rocks_[i] == bx && rocks_[i + 1] == by) {
                rocks_[i] = wx;
                rocks_[i + 1] = wy;
                break;
            }
        }
        wx += dx;
        wy += dy;
        // The cell the walker steps back onto gets floor, because getMoves may have found it on
        // uncarved PATH.
        Area::placeTile(wx, wy, floor);
        // Stops at 320 pulls, or from 80 pulls on once the rocks are far enough from the plates; n
        // counts the pulls after the first.
        if (n >= 320 || (n >= 80 && farAway(rocks_, px, py))) {
            break;
        }
        ++n;
        moves.clear();
        {
            // First only the pulls over cells already carved.
            BlockingFor carvedOnly(PATH);
            getMoves(rocks_, moves, wx, wy);
        }
        // Pulls through uncarved cells are sought with chance 1 / (2n), e.g. 0.5 at n = 1 and 0.1
        // at n = 5, or when no carved-only pull exists. The second call appends, so carved-only
        // pulls are then listed twice and drawn more often.
        if (roomRandom() < 1.0 / (2 * n) || moves.empty()) {
            getMoves(rocks_, moves, wx, wy);
        }
        // A pull whose walk cannot be carved is dropped, and another one drawn: a pull made
        // without its walk could leave a room that cannot be solved.
        bool pulled = false;
        while (!moves.empty()) {
            // k always picks the start of a whole record: 12 entries make 3 pulls, and a draw of
            // 0.7 gives floor(2.1) * 4 = 8.
            const auto k = static_cast<std::size_t>(std::floor(roomRandom() * static_cast<double>(moves.size() / 4))) * 4;
            const int mx = moves[k];
            const int my = moves[k + 1];
            const int mdx = moves[k + 2];
            const int mdy = moves[k + 3];
            // Carves the walk from the walker to the stand cell; the walker takes the pull only
            // when that walk exists.
            if (pathfind(wx, wy, mx, my, *this, carve)) {
                wx = mx;
                wy = my;
                dx = mdx;
                dy = mdy;
                pulled = true;
                break;
            }
            platform::trace("boulder room: no walk to a pull found; the pull is dropped");
            // Every copy of the failed pull is removed, scanning from the back so that erasing
            // keeps the indices still to be checked valid.
            for (std::size_t j = moves.size(); j >= 4; j -= 4) {
                if (moves[j - 4] == mx && moves[j - 3] == my && moves[j - 2] == mdx && moves[j - 1] == mdy) {
                    moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(j - 4),
                                moves.begin() + static_cast<std::ptrdiff_t>(j));
                }
            }
        }
        if (!pulled) {
            n = -1;
            break;
        }
    }
    startX_ = wx;
    startY_ = wy;
    pulls_ = n;
    return n >= 80;
}

// Resets every chunk to floorTile, so a new attempt starts from a blank room.
void BlockPuzzle::fill() {
    const std::int32_t cell = Tile::at(floorTile).pack(0);
    for (auto& chunk : chunks) {
        chunk->clear(cell);
    }
}

// The 9 by 9 block at 12..20 starts as PATH, and 12 distinct walls land at random in it. They
// spare row 16 from column 15 rightwards and the two cells above the middle plate, where the first
// pull goes. The play then starts from plates centred at (16, 16).
bool BlockPuzzle::build() {
    const Tile& path = Tile::at(PATH);
    const Tile& wall = Tile::at(WALL);
    for (int y = 12; y <= 20; ++y) {
        for (int x = 12; x <= 20; ++x) {
            setTile(x, y, path);
        }
    }
    for (int placed = 0; placed < 12;) {
        const auto a = static_cast<int>(std::floor(roomRandom() * 9));
        const auto b = static_cast<int>(std::floor(roomRandom() * 9));
        if ((b == 4 && a >= 3) || (a == 4 && (b == 2 || b == 3)) || wall.is(getTile(a + 12, b + 12))) {
            continue;
        }
        setTile(a + 12, b + 12, wall);
        ++placed;
    }
    return placeRocks(16, 16);
}

void BlockPuzzle::generate() {
    initTiles();
    // A reverse play stuck before 80 pulls starts the room again, a bounded number of times;
    // after that the shorter play is kept: every pull of it was a legal one, so the room can
    // still be solved.
    bool made = false;
    int gy = 15;
    const Tile& floor = Tile::at(FLOOR);
    for (int attempt = 0; attempt < MAX_TRIES && !made; ++attempt) {
        if (attempt > 0) {
            fill();
        }
        const bool longEnough = build();
        // A short play is dropped unless this is the last attempt; a failed walk to the gate also
        // leads to another attempt.
        if (!longEnough && attempt + 1 < MAX_TRIES) {
            continue;
        }
        // The gate row: the first row above the carved cells of the three middle columns.
        gy = 15;
        // gy ends on the first row, going up from 15, where none of columns 15 to 17 is floor:
        // with floor at (16, 15), (16, 14) and (15, 13), gy is 12.
        while (floor.is(getTile(15, gy)) || floor.is(getTile(16, gy)) || floor.is(getTile(17, gy))) {
            --gy;
        }
        // A way from above the middle plate to below the gate, around the plates.
        BlockingFor plates(plateTile());
        made = pathfind(16, 15, 16, gy + 1, *this, [this](const std::shared_ptr<Node>& n) { drawPath(n); }, true);
    }
    if (!made) {
        platform::trace("boulder room: no way to the gate found; the room is kept as it is");
    }
    finish(gy);
}

void BlockPuzzle::finish(int gy) {
    const Tile& floor = Tile::at(FLOOR);
    const Tile& path = Tile::at(PATH);
    // Uncarved PATH becomes WALL. The two cells beside the one below the gate then go back to PATH
    // unless they are already floor.
    replace(path, Tile::at(WALL));
    for (int x : {15, 17}) {
        if (!floor.is(getTile(x, gy + 1))) {
            setTile(x, gy + 1, path);
        }
    }
    createWalls(WALL, 2, PATH, 0.3, 0.5, 0.0);
    setTile(16, gy, Tile::at(GATE_BOTTOM));
    setTile(16, gy - 1, Tile::at(GATE_TOP));
    ex = 16;
    ey = gy;
    // weights has 52 entries: 2 and 1 at indices 0 and 1, zeros after them, then 1, 0, 2 at
    // indices 49 to 51.
    std::vector<double> weights{2, 1};
    weights.resize(49, 0);
    weights.insert(weights.end(), {1, 0, 2});
    drawObjects(weights, Tile::UPPER_ST);

    const std::vector<double> decor = {1, 1, 3, 3.25, 3.5, 3.5, 3.5, 5.5, 5.5, 5.75};
    const std::vector<double> ground = {1, 2, 3, 4};
    for (int y = 0; y < cellHeight(); ++y) {
        for (int x = 0; x < cellWidth(); ++x) {
            if (!path.is(getTile(x, y))) {
                continue;
            }
            // A PATH cell becomes floor with a decoration when the draw is below 0.75; otherwise
            // it gets one of four ground tiles, with water for draw 3.
            if (roomRandom() < 0.75) {
                Area::placeTile(x, y, floor);
                const int i = Main::drawCDF(decor);
                const int t = Tile::UPPER_ST + 49 + i;
                const Tile& object = Tile::at(t);
                // A vertical object takes two cells: tile t on the cell above and t + 1 on the
                // cell itself.
                if (object.placement == Tile::VERT) {
                    Area::placeTile(x, y - 1, object);
                    Area::placeTile(x, y, Tile::at(t + 1));
                } else {
                    Area::placeTile(x, y, object);
                }
            } else {
                const int v = Main::drawCDF(ground);
                Area::placeTile(x, y, Tile::at(v == 3 ? WATER : Tile::AUTOTILE_ST + 8 + v));
            }
        }
    }
    drawFloor(floor, {6, 4, 2}, Tile::AUTOTILE_ST + 6);
}

std::shared_ptr<platform::DisplayObject> BlockPuzzle::getOverlay(AreaRenderer& /*view*/) {
    return std::make_shared<Lights>(10, 0.25, 0.125, 2);
}

// Roads here are laid against this room's own FLOOR and WATER tiles.
void BlockPuzzle::placeRoad(int x, int y, int tile) {
    QuestRoads::placeRoad(*this, x, y, tile, FLOOR, WATER);
}

bool BlockPuzzle::isPath(std::int32_t cell) const {
    return QuestRoads::isPath(cell, FLOOR);
}

// The base class handles m first. A push sends the boulder away from the leader: a leader at (5,
// 7) and a boulder at (6, 7) give the target (7, 7). A target outside the room or blocked leaves
// everything as it is.
void BlockPuzzle::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Location::handleMisc(m, followers, x, y);
    if (m == OPEN_GATE) {
        exit(followers);
        return;
    }
    if (m != BOULDER || !followers) {
        return;
    }
    int px = 0;
    int py = 0;
    followers->leaderCell(px, py);
    const int tx = 2 * x - px;
    const int ty = 2 * y - py;
    if (!inside(tx, ty) || Tile::isBlocking(getTile(tx, ty), *this)) {
        return;
    }
    auto view = followers->view();
    const int boulder = firstMiscId() + BOULDER;
    // With a view the move goes through the view; without one it is made on the area itself.
    if (view) {
        view->placeEvent(x, y, -1);
        view->placeEvent(tx, ty, boulder);
    } else {
        placeEvent(x, y, -1);
        placeEvent(tx, ty, boulder);
    }
    Main::playSFX("push");
    const Tile& plate = Tile::at(plateTile());
    // Any push that ends off a plate closes the gate. On a plate, the other plates within two
    // columns in the same row go to a and then b, with a later find overwriting b. The gate opens
    // only when both a and b carry a boulder, comparing the event field with the boulder id plus
    // one.
    if (!plate.is(getTile(tx, ty))) {
        closeExit(followers);
        return;
    }
    int a[2] = {-1, -1};
    int b[2] = {-1, -1};
    for (int ox : {tx - 1, tx - 2, tx + 1, tx + 2}) {
        if (!plate.is(getTile(ox, ty))) {
            continue;
        }
        if (a[0] == -1) {
            a[0] = ox;
            a[1] = ty;
        } else {
            b[0] = ox;
            b[1] = ty;
        }
    }
    const auto boulderOn = [this, boulder](const int* c) {
        return c[0] != -1 && Tile::unpackEvent(getTile(c[0], c[1])) == boulder + 1;
    };
    if (boulderOn(a) && boulderOn(b)) {
        openExit(followers);
    }
}

void BlockPuzzle::shake(const std::shared_ptr<Followers>& followers) {
    // The callback holds the renderer weakly, so a view that is gone by the end of the shake is
    // skipped. The sound plays even without a view.
    auto view = followers ? followers->view() : nullptr;
    if (view && view->tiles) {
        std::weak_ptr<AreaRenderer> weak = view;
        Shake::start(view->tiles, 20, 10, [weak] {
            if (auto v = weak.lock()) {
                v->refreshChunks();
            }
        });
    }
    Main::playSFX("earthquake");
}

void BlockPuzzle::openExit(const std::shared_ptr<Followers>& followers) {
    // When the gate is already open nothing happens, so there is no second shake.
    if (Tile::unpackEvent(getTile(ex, ey)) == firstMiscId() + OPEN_GATE + 1) {
        return;
    }
    setTile(ex, ey, Tile::at(OPEN_BOTTOM));
    setTile(ex, ey - 1, Tile::at(OPEN_TOP));
    placeMisc(ex, ey, OPEN_GATE);
    shake(followers);
}

void BlockPuzzle::closeExit(const std::shared_ptr<Followers>& followers) {
    // Only an open gate closes: its tiles change back and the room shakes.
    if (Tile::unpackEvent(getTile(ex, ey)) != firstMiscId() + OPEN_GATE + 1) {
        return;
    }
    setTile(ex, ey, Tile::at(GATE_BOTTOM));
    setTile(ex, ey - 1, Tile::at(GATE_TOP));
    shake(followers);
}

void BlockPuzzle::exit(const std::shared_ptr<Followers>& /*followers*/) {
    std::shared_ptr<Area> next;
    // From stage 2 on, onEnd runs and the party goes on to a Disco room. Before that, a new
    // boulder room of the next stage follows, with the same callbacks.
    if (ct >= 2) {
        if (onEnd) {
            onEnd();
        }
        next = Disco::make(events);
    } else {
        next = make(events, onEnd, onLeave, ct + 1);
    }
    Main::playSFX("travel");
    if (Main::instance) {
        Main::instance->enterArea(next, next->startX(), next->startY());
    }
}

void BlockPuzzle::leave() {
    if (onLeave) {
        onLeave();
    }
}

void BlockPuzzle::renderMisc(int m, DrawList& list, ChunkData* /*data*/, int x, int y) {
    if (m == BOULDER) {
        // The boulder is drawn a quarter cell higher than its cell, at 32 pixels to a cell.
        list.push_back(x * 32 + 0.5);
        list.push_back((y - 0.25) * 32 + 0.5);
        list.push_back(Main::ITEM_ST + static_cast<int>(Item::list.size() + Book::list.size()) + 14);
    }
}

}  // namespace ysmar::world::quest
