/*
 * Holds what the quest areas share: a factory from quest id to area type, the reset of their
 * cached tile ids, the state byte saved ahead of the location's data, misc events found by event
 * byte, and map-drawing helpers. createPaths uses the helpers to draw a corridor from a start
 * circle to an end circle: a main band of floor that wavers around its starting row, up to two
 * side branches that may gain a room, then 8000 probes that roughen straight band edges wherever
 * canRoughen finds the open sides stay joined. exit records the leader's cell before leaving.
 */
#include "world/quest/Quest.h"

#include <algorithm>
#include <cmath>

#include "cutscenes/Scene1.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "platform/ByteArray.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "world/Chunk.h"
#include "world/Followers.h"
#include "world/Tile.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Disco.h"
#include "world/quest/Field1.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

namespace ysmar::world::quest {

Quest::Quest(int floor, int width, int height) : Location(floor, width, height) {}

std::shared_ptr<Area> Quest::create(int id, std::shared_ptr<Events> events) {
    switch (id) {
    case 13:
        return Location::make<Tomb1>(std::move(events));
    case 14:
        return Location::make<Sky1>(std::move(events));
    case 26:
        return Location::make<Cave1>(std::move(events));
    case 29:
        return Location::make<Field1>(std::move(events));
    case 30:
        return Location::make<Bog1>(std::move(events));
    case 37:
        return Location::make<Woods1>(std::move(events));
    case 39:
        return Location::make<Cave2>(std::move(events));
    case 40:
        return Location::make<Volcano1>(std::move(events));
    case 42:
        return Location::make<Tomb2>(std::move(events));
    default:
        return nullptr;
    }
}

void Quest::forgetTileIds() {
    // -1 marks an id as unset; Field1::initTiles, for one, sets it again only once AUTOTILE_ST is
    // known.
    Field1::PATH = Field1::WATER = -1;
    Cave1::WALL = Cave1::WATER = -1;
    Woods1::WALL = Woods1::PATH = Woods1::WATER = -1;
    Bog1::PATH = Bog1::WATER = -1;
    Tomb1::WALL = Tomb1::PATH = Tomb1::WATER = -1;
    Sky1::WALL = Sky1::WATER = -1;
    Tomb2::WALL = Tomb2::PATH = Tomb2::WATER = -1;
    Cave2::WALL = Cave2::WATER = -1;
    Volcano1::WALL = Volcano1::WATER = -1;
    Disco::WALL = Disco::WATER = -1;
    BlockPuzzle::WALL = BlockPuzzle::WATER = -1;
}

void Quest::write(platform::ByteArray& output) const {
    // Only the low 8 bits are kept: a state of 300 would load as 44.
    output.writeByte(state & 255);
    Location::write(output);
}

void Quest::read(platform::ByteArray& input, int version) {
    // Read in the order write wrote it, state first; the value is assigned after the location has
    // read its part.
    const int saved = input.readUnsignedByte();
    Location::read(input, version);
    state = saved;
}

int Quest::miscAt(int x, int y) const {
    if (!inside(x, y)) {
        return -1;
    }
    const int byte = Tile::unpackEvent(getTile(x, y));
    // Misc ids start at event byte firstMiscId() + 1: with firstMiscId() 5, byte 6 is misc 0 and
    // byte 3 gives -1.
    const int m = byte - 1 - firstMiscId();
    return byte != 0 && m >= 0 ? m : -1;
}

bool Quest::findMisc(int m, int& x, int& y) const {
    // Scans width * 16 by height * 16 cells column by column, so the first match is the westmost,
    // then the topmost; x and y stay unchanged when nothing matches.
    for (int cx = 0; cx < width * 16; ++cx) {
        for (int cy = 0; cy < height * 16; ++cy) {
            if (miscAt(cx, cy) == m) {
                x = cx;
                y = cy;
                return true;
            }
        }
    }
    return false;
}

void Quest::showRivalNote(const std::string& text) {
    std::string lines;
    // The text is broken at width 30 after its names are replaced, and the line count sizes the
    // box.
    const int n = ui::DialogBox::breakLines(lines, cutscenes::Scene1::replaceNames(text), 30);
    if (Main::instance && Main::instance->inner) {
        Main::instance->inner->addChild(ui::Window::create<ui::DialogBox>(lines, nullptr, true, 0, 30, n));
    }
}

bool Quest::partnerComplete(int point) {
    const auto& list = map::MapPoint::list;
    // An index outside the list, a point that is not a MapLocation, or an area that is not a Quest
    // gives false.
    if (point < 0 || list.size() <= static_cast<std::size_t>(point)) {
        return false;
    }
    auto loc = std::dynamic_pointer_cast<map::MapLocation>(list[static_cast<std::size_t>(point)]);
    auto partner = loc ? std::dynamic_pointer_cast<Quest>(loc->area) : nullptr;
    return partner && partner->isComplete();
}

bool Quest::redrawUntil(int tries, const std::function<bool()>& draw) {
    for (int attempt = 0;; ++attempt) {
        if (draw()) {
            return true;
        }
        // With tries = 3 the map is drawn, cleared, drawn, cleared and drawn; after the last
        // failure it is left as drawn and false is returned. A tries of 0 or 1 allows one draw.
        if (attempt + 1 >= tries) {
            return false;
        }
        const std::int32_t cell = Tile::at(floorTile).pack(0);
        for (auto& chunk : chunks) {
            chunk->clear(cell);
        }
    }
}

void Quest::wallBlock(int x, int y, int path, int wall) {
    // The path cell goes through placeTile; the three by four block of wall above it, rows y - 1
    // to y - 4, is written with setTile.
    placeTile(x, y, Tile::at(path));
    for (int i = 1; i <= 4; ++i) {
        for (int dx = -1; dx <= 1; ++dx) {
            setTile(x + dx, y - i, Tile::at(wall));
        }
    }
}

bool Quest::holds(int x, int y, int tile) const {
    // Unset ids such as -1 and cells off the map answer false instead of reaching Tile::at or
    // getTile.
    if (!inside(x, y) || tile < 0 || static_cast<std::size_t>(tile) >= Tile::list.size()) {
        return false;
    }
    return Tile::at(tile).is(getTile(x, y));
}

void Quest::drawCircle2(int floor, int path, int x, int y, int r, int toY) {
    drawCircle(floor, x, y, r);
    drawCircle(path, x, y, 2);
    // The road covers rows from the smaller of y and toY up to, but not including, the larger.
    for (int i = std::min(y, toY); i < std::max(y, toY); ++i) {
        placeRoad(x, i, path);
    }
    addCircle(x, y, y > toY ? 2 : 3);
}

void Quest::drawCircle3(int floor, int path, int x, int y, int r, bool east) {
    drawCircle(floor, x, y, r);
    drawCircle(path, x, y, 2);
    if (east) {
        // With r = 5 the road runs from x + 3 to x + 5 going east, or from x - 6 to x - 3 going
        // west.
        for (int i = x + 3; i <= x + r; ++i) {
            placeRoad(i, y, path);
        }
    } else {
        for (int i = x - r - 1; i <= x - 3; ++i) {
            placeRoad(i, y, path);
        }
    }
    addCircle(x, y, east ? 0 : 1);
}

int Quest::drawLine(int floor, int path, int x, int y, int pathY, int width) {
    // The band covers width rows within y to y + 3: width 1 is row y + 2, 2 adds y + 1, 3 adds y +
    // 3, and 4 or more adds y.
    placeRoad(x, y + 2, floor);
    if (width > 1) {
        placeRoad(x, y + 1, floor);
    }
    if (width > 2) {
        placeRoad(x, y + 3, floor);
    }
    if (width > 3) {
        placeRoad(x, y, floor);
    }
    // The path line follows the band one row per column; the extra cell joins its diagonal.
    int p = pathY;
    // The line moves one row per column back into rows y + 1 to y + 2: with y = 10 and pathY = 14,
    // p becomes 13 and roads go on (x - 1, 13) and (x, 13).
    if (p > y + 2) {
        --p;
        placeRoad(x - 1, p, path);
    } else if (p < y + 1) {
        ++p;
        placeRoad(x - 1, p, path);
    }
    placeRoad(x, p, path);
    return p;
}

namespace {

// A side branch of the main path: its band's top row, its path line, the row it heads for
// and whether its room is made.
struct Branch {
    bool active = false;
    int top = 0;
    int line = 0;
    int target = 0;
    bool room = false;
};

}  // namespace

void Quest::createPaths(int floor, int path, int wall, int width, bool split) {
    const int sx = startX();
    const int sy = startY();
    const int W = cellWidth();
    const int H = cellHeight();
    drawCircle3(floor, path, sx, sy, 5, true);

    const int endX = W - sx - 6;
    const int midX = W / 2;
    const int baseY = sy - 2;
    int y = sy - 2;
    int mainLine = sy;
    Branch above;  // the first branch, above the main path
    Branch below;  // the second, below it
    auto step = [&](Branch& b, bool isAbove, int x) {
        b.line = drawLine(floor, path, x, b.top, b.line, width);
        // A branch makes a room once, east of the middle and after passing its target row: at top
        // - 4 above the main band or top + 8 below it, radius 4, with a road back to its line.
        if (x > midX && !b.room && (isAbove ? b.top < b.target : b.top > b.target)) {
            b.room = true;
            drawCircle2(floor, path, x, isAbove ? b.top - 4 : b.top + 8, 4, b.line);
        }
        // In the last 64 columns the target becomes the main band's base row, drawing the branch
        // back towards it.
        if (x > endX - 64) {
            b.target = baseY;
        }
        const double r1 = platform::Random::next();
        // A branch far from its target moves towards it on half the draws: the branch above starts
        // with top 15 greater than its target, so both the first and the second case lower top
        // until it is within 3, after which it wanders around the target.
        if (r1 < 0.25 && b.top > b.target - 3) {
            --b.top;
        } else if (r1 < 0.5) {
            if (b.top < b.target + 3) {
                ++b.top;
            } else if (b.top > b.target - 3) {
                --b.top;
            }
        } else if (r1 > 0.96) {
            drawCircle(floor, x, b.line, 6);
            drawCircle(path, x, b.line, 2);
        }
    };

    int x = sx + 6;
    while (x <= endX) {
        const double r0 = platform::Random::next();
        // About one column in sixteen opens a branch, the one above first and then the one below;
        // once both are open, no more open.
        if (r0 > 0.9375) {
            if (!above.active) {
                above = Branch{true, y - 1, mainLine - 1, y - 16, false};
            } else if (!below.active) {
                below = Branch{true, y + 1, mainLine + 1, y + 16, false};
            }
        }
        if (above.active) {
            step(above, true, x);
        }
        if (below.active) {
            step(below, false, x);
        }
        // With split the main band leaves a gap where both branches run: take a branch.
        if (!(split && x >= 100 && x <= 175 && above.active && below.active)) {
            // While the main band is skipped, mainLine keeps its last row and the band resumes
            // from there.
            mainLine = drawLine(floor, path, x, y, mainLine, width);
        }
        ++x;
        // y keeps within baseY - 3 to baseY + 3; a draw under 0.25 with y at baseY - 3 falls to
        // the second case and increases y.
        if (r0 < 0.25 && y > baseY - 3) {
            --y;
        } else if (r0 < 0.5 && y < baseY + 3) {
            ++y;
        } else if (r0 > 0.96) {
            // Draws over 0.96 also widen the band into a radius 6 clearing around the line.
            drawCircle(floor, x, mainLine, 6);
            drawCircle(path, x, mainLine, 2);
        }
    }
    drawCircle3(floor, path, endX + 6, mainLine, 5, false);

    // Each probe that lands on floor shortens one vertical run of floor by the cell where it
    // meets the wall: the straight band edges become ragged. Written directly, not as roads.
    const Tile& wallTile = Tile::at(wall);
    // Probes fall in columns 0 to W - 3 and rows 0 to H - 3.
    for (int i = 0; i < 8000; ++i) {
        const int px = static_cast<int>(std::floor(platform::Random::next() * (W - 2)));
        int py = static_cast<int>(std::floor(platform::Random::next() * (H - 2)));
        if (!holds(px, py, floor)) {
            continue;
        }
        // Climb to the top cell of the floor run; if wall lies above, that cell is the candidate,
        // otherwise the bottom cell of the run is.
        while (holds(px, py - 1, floor)) {
            --py;
        }
        if (holds(px, py - 1, wall)) {
            if (canRoughen(px, py, floor, path)) {
                setTile(px, py, wallTile);
            }
            continue;
        }
        while (holds(px, py + 1, floor)) {
            ++py;
        }
        if (holds(px, py + 1, wall) && canRoughen(px, py, floor, path)) {
            setTile(px, py, wallTile);
        }
    }
}

bool Quest::canRoughen(int x, int y, int floor, int path) const {
    // The eight cells around (x, y), clockwise from the north-west corner; the even ones
    // are corners, the odd ones the four sides.
    constexpr int rx[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
    constexpr int ry[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
    bool open[8];
    for (int i = 0; i < 8; ++i) {
        open[i] = holds(x + rx[i], y + ry[i], floor) || holds(x + rx[i], y + ry[i], path);
    }
    // Around the ring each cell touches the next, so the open cells form runs; the open sides
    // stay joined once the cell is wall exactly when they all lie in one run.
    int runsWithSides = 0;
    for (int start = 0; start < 8; ++start) {
        if (!open[start] || open[(start + 7) % 8]) {
            continue;
        }
        // A run starts here; it counts when it holds a side.
        bool side = false;
        for (int i = start; open[i % 8] && i < start + 8; ++i) {
            side = side || (i % 2 == 1);
        }
        runsWithSides += side ? 1 : 0;
    }
    if (runsWithSides == 0) {
        // Either no open side at all, or the whole ring is open (no run start): joined.
        return true;
    }
    // Open north and south with walls between gives two runs with sides, so false: walling the
    // cell would cut them apart. North, north-east and east open is one run, so true.
    return runsWithSides == 1;
}

void Quest::exit(const std::shared_ptr<Followers>& followers, bool autosave) {
    if (followers && followers->numChildren() > 0) {
        const auto leader = followers->getChildAt(followers->numChildren() - 1);
        // The leader's pixel position in 32-pixel cells: x 100 gives cell 3.
        ropeX = static_cast<int>(std::floor(leader->x() / 32));
        ropeY = static_cast<int>(std::floor(leader->y() / 32));
    }
    Main::playSFX("travel");
    if (Main::instance) {
        Main::instance->leaveArea(autosave);
    }
}

}  // namespace ysmar::world::quest
