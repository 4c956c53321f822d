/*
 * Generates the lost woods and runs the statue event. Generation retries the forest until
 * clearings are recorded, paints clearings again, adds rivers, and joins the recorded clearings
 * into a tree of paths rooted at the start. It then sets the statue on a far clearing and builds
 * the guide light's waypoints from the statue's chain of ancestors. islands exists only during
 * generation. When the area is saved, the light's record comes before the quest record, and read
 * takes them in that order.
 */
#include "world/quest/Woods1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cutscenes/Scene1.h"
#include "cutscenes/Scene15.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Chunk.h"
#include "world/Followers.h"
#include "world/Lights.h"
#include "world/RegionSteps.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "world/quest/Field1.h"
#include "world/quest/Island.h"
#include "world/quest/QuestRoads.h"
#include "world/quest/WillWisp.h"

namespace ysmar::world::quest {

const std::string Woods1::intro =
    "This place is like a maze! How will I ever find Aia in these woods? Maybe that glowing light will guide me...";

void Woods1::initTiles() {
    // Unlike the volcano, this sets the ids again on every call once the catalogue is known.
    if (Tile::AUTOTILE_ST != -1) {
        PATH = Tile::AUTOTILE_ST + 2;
        WATER = Tile::AUTOTILE_ANIM_ST;
        WALL = Tile::AUTOTILE_ST + 4;
    }
}

Woods1::Woods1() : Quest(Tile::AUTOTILE_ST + 4) {
    initTiles();
}

void Woods1::clearMap() {
    // Resets every chunk to the packed fill tile before a forest is drawn again.
    const std::int32_t cell = Tile::at(floorTile).pack(0);
    for (auto& chunk : chunks) {
        chunk->clear(cell);
    }
}

bool Woods1::drawIslands() {
    const Tile& wall = Tile::at(WALL);
    const Tile& floor = Tile::at(FLOOR);
    std::vector<int> scratch;
    drawRandom(
        startX(), startY(), 100, wall, floor, scratch,
        [this](int x, int y, const Tile& f, bool b) { return _isFloor(x, y, f, b); },
        [this](int x, int y, const Tile& t) { placeTile(x, y, t); }, nullptr, false);
    // Each draw starts a fresh list; addIsland records the centre of each clearing that the
    // surrounded test accepts.
    islands = std::make_unique<std::vector<std::shared_ptr<Island>>>();
    const auto surrounded = [this](int x, int y, const Tile& f, bool b) { return isSurrounded(x, y, f.id, b); };
    drawFloor(wall, {2, 1}, FLOOR, 0.038, 0, -1, surrounded, nullptr,
              [this](const Tile& t, const std::vector<int>& cells) { addIsland(t.id, cells); }, 100);
    return !islands->empty();
}

void Woods1::generate() {
    initTiles();
    // The statue needs an island: a forest without one is drawn again.
    for (int redraw = 0; !drawIslands(); ++redraw) {
        if (redraw == MAX_REDRAWS) {
            platform::trace("woods quest: the forest keeps no island; the statue stands in a clearing of its own");
            islands->push_back(std::make_shared<Island>(cellWidth() / 2.0, startY()));
            break;
        }
        clearMap();
    }
    const Tile& wall = Tile::at(WALL);
    const auto surrounded = [this](int x, int y, const Tile& f, bool b) { return isSurrounded(x, y, f.id, b); };
    // This pass only paints clearings; it records no islands.
    drawFloor(wall, {2, 1}, FLOOR, 0.038, 0, -1, surrounded, nullptr,
              [this](const Tile& t, const std::vector<int>& cells) { placeIsland(t.id, cells); }, 100);
    RegionSteps::rivers(*this, WATER, 2);
    drawFloor(wall, {8, 1}, WATER);
    createIslandPaths();
    // The island list is dropped once the paths and statue are placed.
    islands = nullptr;
    const Tile& floor = Tile::at(FLOOR);
    drawFloor(floor, {8, 1}, WATER);
    drawObjects({12, 1, 1, 1, 1, 1, 1, 1, 1, 10, 0, 10, 0, 1, 1, 0, 0, 5, 0, 0, 5, 40, 0, 0, 0, 20, 0, 0, 0, 40},
                Tile::UPPER_ST);
    drawObjects({12, 1}, Tile::UPPER_ST + 74);
    drawFloor(floor, {8, 2, 3, 1, 2}, Tile::AUTOTILE_ST);
}

bool Woods1::isle_distance(const Island& a, const Island& b) const {
    // Compares Manhattan distance in cells from the start cell. Returning true when b is nearer
    // sorts the farthest first, and stable_sort keeps ties in order.
    const auto d = [this](const Island& i) { return std::abs(i.cx - startX()) + std::abs(i.cy - startY()); };
    return d(b) < d(a);
}

void Woods1::createIslandPaths() {
    auto& list = *islands;
    std::stable_sort(list.begin(), list.end(),
                     [this](const std::shared_ptr<Island>& a, const std::shared_ptr<Island>& b) {
                         return isle_distance(*a, *b);
                     });
    auto root = std::make_shared<Island>(startX(), startY());
    std::shared_ptr<Island> statue;
    while (!list.empty()) {
        // Islands are popped nearest first into the tree. Once nine or fewer remain in the list,
        // the statue goes to the first of those popped, and each later one takes it over with
        // chance 0.25, so a farther clearing often wins.
        auto g = list.back();
        list.pop_back();
        root->insert(g);
        if (list.size() < 9 && (!statue || platform::Random::next() < 0.25)) {
            statue = g;
        }
    }
    // The statue island gets an empty child list before the paths are made.
    statue->children = std::make_unique<std::vector<std::shared_ptr<Island>>>();
    root->createPaths(*this, nullptr);

    int x = Island::cellOf(statue->cx);
    int y = Island::cellOf(statue->cy);
    // A river may cross the statue's island after the island was made: the path reaches
    // the centre over a bridge, and the statue's mark on the first layer would take the
    // bridge's place and leave the party in front of water. There the centre is path.
    if (Tile::unpackLower(getTile(x, y)) == WATER) {
        setTile(x, y, Tile::at(PATH));
    }
    Area::placeTile(x, y, Tile::at(Tile::UPPER_ST + 133));
    // Misc 0 marks the statue cell; handleMisc treats it as the touch.
    placeMisc(x, y, 0);
    // Bridges count as path: the way to the statue may arrive over one.
    const auto pathAt = [this](int px, int py) { return inside(px, py) && isPath(getTile(px, py)); };
    // When a path meets the centre from the side, the statue's two halves stand above and below,
    // and the light's stop is that path cell. Otherwise they stand left and right, and the stop is
    // above, or below if the cell above is not path.
    if (pathAt(x - 1, y) || pathAt(x + 1, y)) {
        placeStatue(x, y - 1);
        placeStatue(x, y + 1);
        x = pathAt(x - 1, y) ? x - 1 : x + 1;
    } else {
        placeStatue(x - 1, y);
        placeStatue(x + 1, y);
        y = pathAt(x, y - 1) ? y - 1 : y + 1;
    }
    std::vector<int> points{x, y};
    int last = x;
    for (auto a = statue->parent.lock(); a; a = a->parent.lock()) {
        const int ax = Island::cellOf(a->cx);
        const int ay = Island::cellOf(a->cy);
        // Only ancestors right of column 50 and at least 20 columns left of the last kept point
        // are kept. With last 180, an ancestor at 170 is skipped, and one at 150 is kept and
        // becomes last.
        if (ax > 50 && ax < last - 20) {
            points.push_back(ax);
            points.push_back(ay);
            last = ax;
        }
    }
    // The light starts one and a half cells right of the start cell, at its vertical centre.
    wisp = std::make_shared<WillWisp>(startX() * 32 + 48, startY() * 32 + 16, points);
}

void Woods1::placeStatue(int x, int y) {
    Area::placeTile(x, y - 1, Tile::at(Tile::UPPER_ST + 75));
    Area::placeTile(x, y, Tile::at(Tile::UPPER_ST + 76));
}

void Woods1::drawPath(const std::shared_ptr<Node>& node) {
    for (const Node* n = node.get(); n != nullptr; n = n->parent.get()) {
        placeRoad(n->x, n->y, PATH);
    }
}

void Woods1::placeIsland(int tile, const std::vector<int>& cells) {
    const Tile& t = Tile::at(tile);
    // cells holds x, y pairs; an odd last entry is ignored.
    for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
        Area::placeTile(cells[i], cells[i + 1], t);
    }
}

void Woods1::addIsland(int tile, const std::vector<int>& cells) {
    const std::size_t n = cells.size() / 2;
    if (n == 0) {
        return;
    }
    placeIsland(tile, cells);
    double sx = 0;
    double sy = 0;
    // The centre is the mean cell: cells (2, 3) and (4, 5) give (3, 4).
    for (std::size_t i = 0; i < n; ++i) {
        sx += cells[2 * i];
        sy += cells[2 * i + 1];
    }
    islands->push_back(std::make_shared<Island>(sx / static_cast<double>(n), sy / static_cast<double>(n)));
}

bool Woods1::isSurrounded(int x, int y, int tile, bool /*flag*/) const {
    // Cells within two of the map's edge never count. Elsewhere, all nine cells of the 3×3 block
    // must be the tile.
    if (!(x > 1 && x < cellWidth() - 2 && y > 1 && y < cellHeight() - 2)) {
        return false;
    }
    const Tile& t = Tile::at(tile);
    for (int j = y - 1; j <= y + 1; ++j) {
        for (int i = x - 1; i <= x + 1; ++i) {
            if (!t.is(getTile(i, j))) {
                return false;
            }
        }
    }
    return true;
}

void Woods1::enter(const std::shared_ptr<Followers>& /*followers*/) {
    if (state != 0) {
        return;
    }
    state = 1;
    Main::openMenuLater(cutscenes::Scene1::talk(cutscenes::Scene1::playerSpeaker(), intro));
}

void Woods1::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    if (m != 0) {
        return;
    }
    // Removes the statue's event through the view when there is one, so the screen follows, and
    // from the area otherwise.
    auto view = followers ? followers->view() : nullptr;
    if (view) {
        view->placeEvent(x, y, -1);
    } else {
        placeEvent(x, y, -1);
    }
    // The rope is set on the statue, and the bit lets canLeave succeed from then on.
    ropeX = x;
    ropeY = y;
    state |= STATUE_TOUCHED;
    if (Main::instance) {
        cutscenes::Scene15::confront();
    }
}

bool Woods1::isPath(std::int32_t cell) const {
    return Tile::unpackLower(cell) == PATH || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

void Woods1::placeRoad(int x, int y, int tile) {
    const int lower = Tile::unpackLower(getTile(x, y));
    if (lower == PATH) {
        return;
    }
    // A road crossing water becomes a bridge on the upper layer, and isPath counts bridges, so the
    // way stays connected.
    if (tile != WATER && lower == WATER) {
        Area::placeTile(x, y, Tile::at(Tile::BRIDGE));
    } else {
        Location::placeRoad(x, y, tile);
    }
}

void Woods1::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

std::shared_ptr<platform::DisplayObject> Woods1::getOverlay(AreaRenderer& view) {
    if (wisp) {
        view.addChild(wisp);
    }
    return std::make_shared<Lights>(11, 0.35, 0.125, 2);
}

bool Woods1::pathfind(int x0, int y0, int x1, int y1) {
    return Field1::doPathfind(*this, x0, y0, x1, y1, PATH, FLOOR,
                              [this](const std::shared_ptr<Node>& node) { drawPath(node); });
}

void Woods1::write(platform::ByteArray& output) const {
    // The fallback record has the same shape WillWisp::read accepts: a position and one pair, the
    // start cell.
    if (wisp) {
        wisp->write(output);
    } else {
        // An area only allocated: a light waiting on the start cell.
        output.writeInt(startX() * 32 + 16);
        output.writeInt(startY() * 32 + 16);
        output.writeByte(2);
        output.writeByte(startX());
        output.writeByte(startY());
    }
    Quest::write(output);
}

void Woods1::read(platform::ByteArray& input, int version) {
    // The light is read and checked before the quest record, and wisp is replaced only after both
    // reads succeed.
    auto light = WillWisp::read(input, cellWidth() * 32, cellHeight() * 32);
    Quest::read(input, version);
    wisp = std::move(light);
}

}  // namespace ysmar::world::quest
