/*
 * Moves the party as a column of sprites along a trail of cells: path holds x, y pairs, interp is
 * the leader's fractional position in pairs, and each earlier child lags one pair behind, the last
 * child being the leader. Keys and clicks extend the trail through move and clickCell, the latter
 * via a windowed breadth-first pathfind. enter_frame then advances interp a quarter pair per frame
 * and bumps cells on arrival, which runs the one-shot onBump handler and the cell's event.
 * trimTrail keeps only the pairs the column still needs, shifting interp to match.
 */
#include "world/Followers.h"

#include <algorithm>
#include <cmath>

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Dequeue.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Steps.h"

namespace ysmar::world {

Followers::Followers(const std::shared_ptr<AreaRenderer>& view, int x, int y) : area_(view) {
    // A hitX of -1 means no pending target; the trail starts as the single pair of the start cell.
    hitX = -1;
    interp = 0;
    path = {x, y};
}

std::shared_ptr<Followers> Followers::create(const std::shared_ptr<AreaRenderer>& view, const Party& party, int x,
                                             int y) {
    auto walker = std::make_shared<Followers>(view, x, y);
    walker->build(party, x, y);
    return walker;
}

void Followers::build(const Party& party, int x, int y) {
    onBump = nullptr;
    // Iterating the party backwards with addChild leaves its first living member as the last
    // child, the leader that getX, getY and the view follow; dead members get no sprite.
    for (auto it = party.rbegin(); it != party.rend(); ++it) {
        if ((*it)->hp == 0) {
            continue;
        }
        auto sprite = makeSprite(**it);
        sprite->setX((x + 0.5) * 32);
        sprite->setY((y + 0.5) * 32);
        addChild(sprite);
    }
    if (auto v = view()) {
        v->setCenter((x + 0.5) * 32, (y + 0.5) * 32);
    }
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Followers::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &Followers::destroy);
    // Lifts the whole column 8 pixels above the cell centres.
    setY(-8);
}

Followers::~Followers() {
    // Unhooks the mouse listener from whichever view init registered it with.
    platform::Event e(platform::Event::REMOVED_FROM_STAGE);
    destroy(e);
}

std::shared_ptr<platform::Sprite> Followers::makeSprite(const Follower& follower) const {
    auto sprite = std::make_shared<platform::Sprite>();
    if (follower.type) {
        follower.type->drawRev(sprite->graphics(), -15.5, -15.5);
    }
    return sprite;
}

std::shared_ptr<Area> Followers::model() const {
    auto v = view();
    return v ? v->area : nullptr;
}

void Followers::setFollowers(const Party& party) {
    Main::removeAllChildren(*this);
    int i = 0;
    for (const auto& follower : party) {
        if (follower->hp == 0) {
            continue;
        }
        auto sprite = makeSprite(*follower);
        // With two or more pairs (size above 3), member i sits i pairs behind the leader on the
        // trail, held at its start; otherwise everyone stands on the first cell.
        if (path.size() > 3) {
            handleMove(*sprite, std::max(0.0, interp - i));
        } else {
            sprite->setX((path[0] + 0.5) * 32);
            sprite->setY((path[1] + 0.5) * 32);
        }
        // Inserting at 0 puts each later member below the earlier ones, so the first living member
        // ends last, as in build.
        addChildAt(sprite, 0);
        ++i;
    }
}

void Followers::init(platform::Event& e) {
    // Clearing first keeps a repeated stage entry from registering twice; listening_ remembers the
    // view so destroy unhooks from that same view.
    destroy(e);
    if (auto v = view()) {
        v->addEventListener(platform::MouseEvent::MOUSE_UP, this, &Followers::click);
        listening_ = v;
    }
    addEventListener(platform::Event::ENTER_FRAME, this, &Followers::enter_frame);
}

void Followers::destroy(platform::Event&) {
    if (auto v = listening_.lock()) {
        v->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &Followers::click);
    }
    listening_.reset();
    removeEventListener(platform::Event::ENTER_FRAME, this, &Followers::enter_frame);
}

double Followers::getX() const {
    // Cell to pixel centre: cell 3 gives (3 + 0.5) * 32 = 112.
    return numChildren() > 0 ? getChildAt(numChildren() - 1)->x() : (path[0] + 0.5) * 32;
}

double Followers::getY() const {
    return numChildren() > 0 ? getChildAt(numChildren() - 1)->y() : (path[1] + 0.5) * 32;
}

void Followers::leaderCell(int& x, int& y) const {
    if (numChildren() > 0) {
        x = static_cast<int>(std::floor(getX() / 32));
        y = static_cast<int>(std::floor(getY() / 32));
        return;
    }
    // No follower shown: the trail's current cell stands for the party.
    const int a = std::clamp(static_cast<int>(std::floor(interp)), 0, pairs() - 1);
    x = path[static_cast<std::size_t>(2 * a)];
    y = path[static_cast<std::size_t>(2 * a + 1)];
}

void Followers::click(platform::MouseEvent& e) {
    // Clicks are ignored while any menu is open; stage coordinates become view-local pixels, then
    // cells by division by 32.
    if (!Main::menus.empty()) {
        return;
    }
    auto v = view();
    if (!v) {
        return;
    }
    const auto local = v->globalToLocal({e.stageX, e.stageY});
    clickCell(static_cast<int>(std::floor(local.x / 32)), static_cast<int>(std::floor(local.y / 32)));
}

void Followers::clickCell(int tx, int ty) {
    auto area = model();
    // A failed search leaves no pending target.
    hitX = -1;
    if (!area || !area->inside(tx, ty)) {
        return;
    }
    // An impassable target is approached to Manhattan distance 1, so the arrival bump reaches it;
    // a passable one must be reached exactly.
    const int dist = canMove(tx, ty, *area) ? 0 : 1;
    const int a = static_cast<int>(std::floor(interp));
    int sx, sy;
    // While the leader is between pair a and a + 1, the new route starts at a + 1 and the trail is
    // cut after it, so the step in progress finishes; with no pair after a it starts at a.
    // Example: size 6 and interp 1.5 give a 1, 6 is not below 6, so the start is pair 2.
    if (path.size() < static_cast<std::size_t>(2 * a + 4)) {
        sx = path[static_cast<std::size_t>(2 * a)];
        sy = path[static_cast<std::size_t>(2 * a + 1)];
    } else {
        sx = path[static_cast<std::size_t>(2 * a + 2)];
        sy = path[static_cast<std::size_t>(2 * a + 3)];
        path.resize(static_cast<std::size_t>(2 * a + 4));
    }
    // The search stays within 6 columns and 4 rows of the start.
    pathfind(
        tx, ty, sx, sy, dist, *area,
        [this, tx, ty](const std::shared_ptr<Node>& node) {
            hitX = tx;
            hitY = ty;
            trimTrail();
            // trimTrail runs first, so o is the start pair's index after trimming; each node is
            // written depth pairs past o by following parents, stopping at the parentless start
            // node, whose pair is already at o.
            const std::size_t o = path.size() - 2;
            path.resize(o + 2 * static_cast<std::size_t>(node->depth) + 2);
            for (auto n = node; n && n->parent; n = n->parent) {
                path[o + 2 * static_cast<std::size_t>(n->depth)] = n->x;
                path[o + 2 * static_cast<std::size_t>(n->depth) + 1] = n->y;
            }
        },
        6, 4);
}

void Followers::handleMove(platform::DisplayObject& sprite, double t) const {
    const int p = pairs();
    if (p < 2) {
        sprite.setX((path[0] + 0.5) * 32);
        sprite.setY((path[1] + 0.5) * 32);
        return;
    }
    // t counts pairs along the trail, clamped to the last pair. Example: 4 pairs and t 1.5 give c
    // 1, a 0.5, halfway between pairs 1 and 2; t 5 gives c 2, a 1, on pair 3.
    const int c = static_cast<int>(std::floor(std::min(t, static_cast<double>(p - 2))));
    const double a = std::min(t - c, 1.0);
    const auto i = static_cast<std::size_t>(2 * c);
    sprite.setX(((1 - a) * path[i] + a * path[i + 2] + 0.5) * 32);
    sprite.setY(((1 - a) * path[i + 1] + a * path[i + 3] + 0.5) * 32);
}

bool Followers::moveBack() {
    const int a = static_cast<int>(std::floor(interp));
    // At the first cell of the trail there is no cell to step back to.
    if (a <= 0 || a >= pairs()) {
        return false;
    }
    // Drops the pairs after the current one, then steps toward the previous pair: trail
    // (2,5),(3,5) with interp 1 moves by (-1, 0).
    path.resize(static_cast<std::size_t>(2 * a + 2));
    const auto i = static_cast<std::size_t>(2 * a);
    return move(path[i - 2] - path[i], path[i - 1] - path[i + 1]);
}

void Followers::trimTrail() {
    // Keeps the last numChildren + 1 pairs; dropping n ints is n / 2 pairs, so interp falls by n *
    // 0.5. Example: 3 children and size 12 give n 4, two pairs go and interp drops by 2.
    const int n = static_cast<int>(path.size()) - (2 * numChildren() + 2);
    if (n > 0) {
        path.erase(path.begin(), path.begin() + n);
        interp = std::max(0.0, interp - n * 0.5);
    }
}

bool Followers::move(int dx, int dy) {
    auto area = model();
    if (!area) {
        return false;
    }
    int x, y;
    // Steps from the leader's cell; a blocked cell gets a full bump instead, so its handler and
    // event still run without a move.
    leaderCell(x, y);
    x += dx;
    y += dy;
    if (!area->inside(x, y)) {
        return false;
    }
    if (!canMove(x, y, *area)) {
        bump(x, y);
        return false;
    }
    trimTrail();
    path.push_back(x);
    path.push_back(y);
    // The new pair is also the pending target, so arriving at it gives a full bump.
    hitX = x;
    hitY = y;
    return true;
}

void Followers::bump(int x, int y, bool passing) {
    auto area = model();
    if (!area) {
        return;
    }
    std::int32_t cell = area->getTile(x, y);
    // atEnd holds once the leader stands on the last pair: size 6 and interp 2 give 4 <= 4.
    const bool atEnd = static_cast<double>(path.size()) - 2 <= 2 * interp;
    if (!passing && atEnd && onBump) {
        // The handler is taken and cleared before the call, so it runs once and may install a new
        // one; the cell is read again since the handler may change it.
        auto handler = std::move(onBump);
        onBump = nullptr;
        handler(std::static_pointer_cast<Followers>(shared_from_this()), x, y, cell);
        cell = area->getTile(x, y);
    }
    // Event bytes count from 1, 0 meaning none.
    const int byte = Tile::unpackEvent(cell);
    if (byte != 0) {
        area->hitEvent(byte - 1, std::static_pointer_cast<Followers>(shared_from_this()), x, y);
    }
}

void Followers::moveFrame() {
    // A step takes four frames; child c trails the leader by n - 1 - c pairs, held at the trail's
    // start while that would be negative.
    interp += 0.25;
    const int n = numChildren();
    for (int c = 0; c < n; ++c) {
        handleMove(*getChildAt(c), std::max(0.0, interp - (n - 1 - c)));
    }
    if (n > 0) {
        if (auto v = view()) {
            v->setCenter(getX(), getY());
        }
    }
}

void Followers::enter_frame(platform::Event&) {
    if (!Main::menus.empty()) {
        return;
    }
    auto self = shared_from_this();  // a bump may change the view and drop the walker
    const bool wasOnStage = stage() != nullptr;
    // The leader has pairs ahead while size - 2 exceeds 2 * interp: a 3-pair trail walks until
    // interp reaches 2.
    auto walking = [this] { return static_cast<double>(path.size()) - 2 > 2 * interp; };
    if (walking()) {
        moveFrame();
        // On a whole pair, the last pair gets a full bump if it is the pending target; any other
        // pair gets a passing bump, which fires its event but not onBump.
        if (interp == std::floor(interp)) {
            const auto a = static_cast<std::size_t>(interp);
            const int x = path[2 * a];
            const int y = path[2 * a + 1];
            if (!walking() && x == hitX && y == hitY) {
                bump(x, y);
                hitX = -1;
            } else {
                bump(x, y, true);
            }
        }
        return;
    }
    // A pending target left once walking stops is bumped now; the frame ends there if the bump
    // started a new walk, took the walker off stage or opened a menu.
    if (hitX >= 0) {
        const int x = hitX, y = hitY;
        hitX = -1;
        bump(x, y);
        if (walking() || (wasOnStage && !stage()) || !Main::menus.empty()) {
            return;
        }
    }
    // Directions are tried in kStepX/kStepY order and the first pressed one that moves starts the
    // step at once; a blocked try bumps, which may take the walker off stage, so that is checked
    // before the next.
    for (int i = 0; i < 4; ++i) {
        if (Main::key_dir[static_cast<std::size_t>(i)] > 0 && move(kStepX[i], kStepY[i])) {
            moveFrame();
            return;
        }
        if (wasOnStage && !stage()) {
            return;
        }
    }
}

bool Followers::canMove(int x, int y, const Area& area) {
    return !Tile::isBlocking(area.getTile(x, y), area);
}

bool Followers::pathfind(int tx, int ty, int sx, int sy, int dist, const Area& area, const Found& onFound, int rx,
                         int ry) {
    // A start on the target counts as found without calling onFound.
    if (sx == tx && sy == ty) {
        return true;
    }
    const int W = area.getTileWidth();
    const int H = area.getTileHeight();
    // Nodes never lie more than one step outside the window, so the visited marks cover the
    // window and its rim only: the cost does not depend on the area's size.
    const int x0 = sx - rx - 1, y0 = sy - ry - 1;
    // With rx 6, vw is 15 and x0 is sx - 7, so the rim cell sx + 7 maps to column 14.
    const int vw = 2 * rx + 3, vh = 2 * ry + 3;
    std::vector<char> visited(static_cast<std::size_t>(vw * vh), 0);
    auto mark = [&](int x, int y) -> char& {
        return visited[static_cast<std::size_t>((y - y0) * vw + (x - x0))];
    };
    // Without that tile in the catalogue nothing is held back.
    const Tile* held = Tile::list.size() > HELD_BACK_TILE ? Tile::list[HELD_BACK_TILE].get() : nullptr;
    Dequeue<std::shared_ptr<Node>> queue;
    queue.addLast(std::make_shared<Node>(sx, sy, nullptr));
    mark(sx, sy) = 1;
    std::shared_ptr<Node> heldBack[4];
    while (!queue.isEmpty()) {
        auto n = *queue.removeFirst();
        // The goal test runs before the window check, so a rim node can still be the answer.
        if (Node::abs(n->x - tx) + Node::abs(n->y - ty) <= dist) {
            if (onFound) {
                onFound(n);
            }
            return true;
        }
        // Nodes past MAX_DEPTH or outside the window are not expanded.
        if (n->depth > MAX_DEPTH || n->x < sx - rx || n->x > sx + rx || n->y < sy - ry || n->y > sy + ry) {
            continue;
        }
        int nHeld = 0;
        for (int d = 0; d < 4; ++d) {
            const int x = n->x + kStepX[d], y = n->y + kStepY[d];
            if (x < 0 || y < 0 || x >= W || y >= H) {
                continue;
            }
            char& seen = mark(x, y);
            if (seen || !canMove(x, y, area)) {
                continue;
            }
            seen = 1;
            auto next = std::make_shared<Node>(x, y, n);
            // Neighbours on the held-back tile are queued after this node's other neighbours, so
            // breadth-first ties go to other tiles first while those cells stay reachable.
            if (held && held->is(area.getTile(x, y))) {
                heldBack[nHeld++] = std::move(next);
            } else {
                queue.addLast(std::move(next));
            }
        }
        while (nHeld > 0) {
            queue.addLast(std::move(heldBack[--nHeld]));
        }
    }
    return false;
}

}  // namespace ysmar::world
