/*
 * Carves a dungeon out of wall. It lays random-walk corridors (a main one from the entry to the
 * right edge plus a second network from a random cell) and rectangular rooms with one corner
 * notched out, then gives the walls faces with torches and decorations, adds objects and styles
 * the floors. Corridor walkers are kept as flat four-int records in one vector. Floor styling is
 * two passes that must stay in order: placeFloors puts temporary STAIR_TMP dividers across narrow
 * corridors and flood-fills ground with one of four styles, and fixFloors paints the ground left
 * over and turns each divider into floor or stairs.
 */
#include "world/Dungeon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "world/RegionDraws.h"
#include "world/RegionReach.h"
#include "world/RegionSteps.h"
#include "world/content/Events.h"

namespace ysmar::world {

// The constructor passes the same code that generate gives WALL.
Dungeon::Dungeon() : Location(Tile::AUTOTILE_ST + 12) {}

int Dungeon::lowerAt(int x, int y) const {
    return Tile::unpackLower(getTile(x, y));
}

// Only the corridor code counts as path; room floor does not.
bool Dungeon::isPath(std::int32_t cell) const {
    return Tile::unpackLower(cell) == PATH;
}

// Ground here is the corridor, the room floor and the temporary divider; every other lower code
// counts as not floor.
bool Dungeon::notFloor(std::int32_t cell) const {
    const int code = Tile::unpackLower(cell);
    return code != PATH && code != FLOOR && code != STAIR_TMP;
}

void Dungeon::placeRoad(int x, int y, int tile) {
    Location::placeRoad(x, y, tile);
}

// Only walks of tile 0 place heads; placeCorridors calls this for each walker still inside the map
// when its budget runs out.
void Dungeon::handleHead(int x, int y, int tile) {
    if (tile == 0 && events) {
        events->placeHead(*this, x, y);
    }
}

void Dungeon::generate() {
    // The wall code is set on the first generate and then shared by every dungeon.
    if (WALL == -1) {
        WALL = Tile::AUTOTILE_ST + 12;
    }
    // The main corridor starts at the entry heading right (dx 1). The second call starts a network
    // at a random cell with no straight run.
    placeCorridors(PATH, startX(), startY(), 1, 0, true);
    const int x = RegionSteps::randomBelow(cellWidth());
    const int y = RegionSteps::randomBelow(cellHeight());
    placeCorridors(PATH, x, y, 1, 0, false);
    // The first sixteen rooms go anywhere, overwriting wall and joining whatever they overlap. The
    // 128 checked tries land only where the whole room, notch aside, is still bare wall.
    placeRooms(FLOOR, PATH, WALL, 5, 20, 16);
    placeRooms(FLOOR, PATH, WALL, 5, 20, 128, true);
    // createWalls calls placeWallEvents with each position it reports, and placeWallEvents
    // decorates the cell above that position.
    createWalls(WALL, WALL_TILE, FLOOR, 0.05, 0.05, 0.05, [this](int fx, int fy) { placeWallEvents(fx, fy); });
    drawObjects({6, 1, 0.5}, Tile::UPPER_ST);
    drawObjects({6, 1}, Tile::UPPER_ST + 55);
    drawObjects({6, 2, 2, 2, 2, 1, 0, 1, 0, 0, 0, 2, 0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, Tile::UPPER_ST + 71);
    // placeFloors must run before fixFloors, because it leaves STAIR_TMP dividers and unpainted
    // ground that fixFloors resolves.
    placeFloors();
    fixFloors();
    // Groups stand only at corridor ends the party can reach: a branch whose first cell was
    // never dug and that no room joins stays sealed in the wall, and a divider may close a
    // corridor's last cell.
    region::keepReachableHeads(*this, region::reachableCells(*this, [this](std::int32_t cell) {
        return Tile::isBlocking(cell, *this, true);
    }));
}

// --- Corridors ------------------------------------------------------------------------------

void Dungeon::placeCorridors(int tile, int x, int y, int dx, int dy, bool main, double branchWeight,
                             double density) {
    const int w = cellWidth();
    const int h = cellHeight();
    // Four ints a walker: the last cell drawn and its unit direction.
    std::vector<int> walkers{x, y, -dx, -dy, x, y, dx, dy};
    std::vector<int> exits;
    // Both records start on (x, y), one heading (dx, dy) and one the opposite way, so with dx 1
    // the network grows both left and right.
    placeRoad(x, y, tile);
    // n is the step budget and q the chance per step to branch or turn, so over a full budget
    // branchWeight is the expected count. For example, a 64 by 48 map with density 0.25 gives n
    // 768, and branchWeight 8 gives q about 0.0104.
    int n = static_cast<int>(std::floor(w * h * density));
    const double q = branchWeight / n;

    if (main) {
        // Walker 1, the second record, runs straight on to the right edge.
        while (true) {
            const int ddx = walkers[6];
            const int ddy = walkers[7];
            const int nx = walkers[4] + ddx;
            const int ny = walkers[5] + ddy;
            // The main corridor runs right along its row and ends at the right edge; a direction
            // that would leave the map elsewhere ends it there too instead of looping.
            if (nx >= w || !inside(nx, ny)) {
                break;
            }
            placeRoad(nx, ny, tile);
            walkers[4] = nx;
            walkers[5] = ny;
            // Each straight step of the main corridor spends from the same budget the random walk
            // below uses.
            --n;
            if (region::draw() < q) {
                // A branch record starts one cell to the side, heading away. Going right (1, 0)
                // with s 1 gives (nx, ny + 1) heading (0, 1). That first cell is not drawn here;
                // the walk draws from the following cell on.
                const int s = region::draw() >= 0.5 ? 1 : -1;
                const int sx = nx - s * ddy;
                const int sy = ny + s * ddx;
                if (inside(sx, sy)) {
                    walkers.insert(walkers.end(), {sx, sy, -s * ddy, s * ddx});
                }
            }
        }
    }

    for (int i = 0; i < n;) {
        ++i;
        // Each step moves one walker picked at random; k indexes records, and at is the first of
        // its four ints.
        const int k = RegionSteps::randomBelow(static_cast<double>(walkers.size()) * 0.25);
        const std::size_t at = static_cast<std::size_t>(k) * 4;
        int wdx = walkers[at + 2];
        int wdy = walkers[at + 3];
        const bool turned = region::draw() < q;
        // The direction rotates a quarter turn: (1, 0) becomes (0, 1) for s 1 and (0, -1) for s
        // -1.
        if (turned) {
            const int s = region::draw() >= 0.5 ? 1 : -1;
            const int tdx = -s * wdy;
            const int tdy = s * wdx;
            wdx = tdx;
            wdy = tdy;
        }
        const int nx = walkers[at] + wdx;
        const int ny = walkers[at + 1] + wdy;
        if (inside(nx, ny)) {
            placeRoad(nx, ny, tile);
            // A turn forks the walk: the chosen walker keeps its old cell and direction, and a new
            // record starts at the turned cell.
            if (turned) {
                walkers.insert(walkers.end(), {nx, ny, wdx, wdy});
            } else {
                walkers[at] = nx;
                walkers[at + 1] = ny;
                walkers[at + 2] = wdx;
                walkers[at + 3] = wdy;
            }
        } else {
            // A walker leaving the map is removed by moving the last record into its slot, which
            // reorders the records. The outside cell is kept as an exit.
            std::copy(walkers.end() - 4, walkers.end(), walkers.begin() + static_cast<std::ptrdiff_t>(at));
            walkers.resize(walkers.size() - 4);
            exits.push_back(nx);
            exits.push_back(ny);
            if (walkers.empty()) {
                break;
            }
        }
    }

    // Walkers still inside when the budget runs out mark their last cell as a corridor end; exits,
    // which lie outside the map, go to handleHeadEdge.
    const std::size_t alive = walkers.size() / 4;
    for (std::size_t i = 0; i < alive; ++i) {
        handleHead(walkers[i * 4], walkers[i * 4 + 1], tile);
    }
    for (std::size_t i = 0; i + 1 < exits.size(); i += 2) {
        handleHeadEdge(exits[i], exits[i + 1], tile);
    }
}

// --- Rooms ----------------------------------------------------------------------------------

bool Dungeon::checkEmpty(int x0, int y0, int x1, int y1, int nx0, int ny0, int nx1, int ny1, int tile) {
    // bare is the wall tile alone in an otherwise empty cell, so a cell with a corridor, floor or
    // any added layer fails the test. The result is true only when every cell of the half-open
    // room outside the inclusive notch equals it.
    const std::int32_t bare = region::tileAt(tile).pack(0);
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            const bool inNotch = x >= nx0 && x <= nx1 && y >= ny0 && y <= ny1;
            if (!inNotch && getTile(x, y) != bare) {
                return false;
            }
        }
    }
    return true;
}

void Dungeon::placeRooms(int floor, int corridor, int wall, int min, int max, int count, bool check) {
    const int w = cellWidth();
    const int h = cellHeight();
    for (int t = 0; t < count; ++t) {
        // With min 5 and max 20, a side is floor(draw * 15 + 5).
        const int rw = static_cast<int>(std::floor(region::draw() * (max - min) + min));
        const int rh = static_cast<int>(std::floor(region::draw() * (max - min) + min));
        const int x0 = RegionSteps::randomBelow(w - rw);
        const int y0 = RegionSteps::randomBelow(h - rh);
        const int x1 = x0 + rw;
        const int y1 = y0 + rh;
        const int cx = static_cast<int>(std::floor(region::draw() * rw + x0));
        const int cy = static_cast<int>(std::floor(region::draw() * rh + y0));
        // The notch, a corner left out of the room; its bounds are inclusive, the room's are
        // half-open.
        int nx0 = cx;
        int nx1 = x1;
        // With x0 10 and rw 8 (x1 18), cx 12 lies in the left half (below 14), so the notch spans
        // columns 10 to 12, while cx 15 would give 15 to 18. The same choice on y makes the notch
        // the room corner nearest (cx, cy), leaving an L-shaped room.
        if (cx < x0 + rw / 2) {
            nx0 = x0;
            nx1 = cx;
        }
        int ny0 = cy;
        int ny1 = y1;
        if (cy < y0 + rh / 2) {
            ny0 = y0;
            ny1 = cy;
        }
        if (check && !checkEmpty(x0, y0, x1, y1, nx0, ny0, nx1, ny1, wall)) {
            continue;
        }

        // connected becomes true when the room overlaps existing floor, or when any of its cells
        // is or borders a corridor; carving goes on either way.
        bool connected = false;
        for (int x = x0; x < x1; ++x) {
            for (int y = y0; y < y1; ++y) {
                if (x >= nx0 && x <= nx1 && y >= ny0 && y <= ny1) {
                    continue;
                }
                const int c = lowerAt(x, y);
                if (c == floor) {
                    connected = true;
                    continue;
                }
                // Only wall becomes floor, with setTile replacing the whole cell; corridor cells
                // inside the room stay corridor.
                if (c == wall) {
                    setTile(x, y, region::tileAt(floor));
                }
                if (!connected) {
                    connected = c == corridor || (x > 0 && lowerAt(x - 1, y) == corridor) ||
                                (y > 0 && lowerAt(x, y - 1) == corridor) ||
                                (x < w - 1 && lowerAt(x + 1, y) == corridor) ||
                                (y < h - 1 && lowerAt(x, y + 1) == corridor);
                }
            }
        }
        if (connected) {
            continue;
        }

        // A room that touches nothing digs a straight corridor from one of its cells to the
        // first corridor or the map edge.
        int px = 0;
        int py = 0;
        // The digging start is any room cell that is no longer wall; a draw that lands on a notch
        // cell left as wall is repeated.
        do {
            px = static_cast<int>(std::floor(region::draw() * rw + x0));
            py = static_cast<int>(std::floor(region::draw() * rh + y0));
        } while (lowerAt(px, py) == wall);
        static constexpr int kDx[4] = {1, -1, 0, 0};
        static constexpr int kDy[4] = {0, 0, 1, -1};
        // The corridor runs straight in one of four directions and writes PATH over whatever it
        // crosses, until it meets a corridor cell or leaves the map.
        const int d = RegionSteps::randomBelow(4);
        while (true) {
            px += kDx[d];
            py += kDy[d];
            if (!inside(px, py) || lowerAt(px, py) == corridor) {
                break;
            }
            setTile(px, py, region::tileAt(PATH));
        }
    }
}

// --- Faces ----------------------------------------------------------------------------------

void Dungeon::placeWallEvents(int x, int y) {
    // Decorations go on the cell above the reported position, so row 0 gets none.
    if (y == 0) {
        return;
    }
    // Over a lower code below 31, one draw places a torch at 10% and adds nothing more, or tile 97
    // at the next 5%. A separate 10% draw then adds 98 or 99 at even odds, also where the code is
    // 31 or more.
    if (lowerAt(x, y - 1) < 31) {
        const double r = region::draw();
        if (r < 0.1) {
            placeTile(x, y - 1, region::tileAt(Tile::TORCH));
            return;
        }
        if (r < 0.15) {
            placeTile(x, y - 1, region::tileAt(Tile::UPPER_ST + 97));
        }
    }
    if (region::draw() < 0.1) {
        placeTile(x, y - 1, region::tileAt(region::draw() < 0.5 ? Tile::UPPER_ST + 98 : Tile::UPPER_ST + 99));
    }
}

// --- Floor styles ---------------------------------------------------------------------------

void Dungeon::fillFloor(int x, int y, int style) {
    const int w = cellWidth();
    const int h = cellHeight();
    // Breadth-first fill over the four neighbours of plain ground (lower code up to FLOOR). A cell
    // may be queued more than once, and the test when it is taken out skips any that is no longer
    // plain ground.
    std::deque<std::pair<int, int>> queue{{x, y}};
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop_front();
        if (lowerAt(cx, cy) > FLOOR) {
            continue;
        }
        // Style s paints FLOOR_ST + 2s, or the next code one time in ten; style 2 gives FLOOR_ST +
        // 4 or + 5.
        placeTile(cx, cy, region::tileAt(FLOOR_ST + 2 * style + (region::draw() < 0.1 ? 1 : 0)));
        if (cx >= 1 && lowerAt(cx - 1, cy) <= FLOOR) {
            queue.emplace_back(cx - 1, cy);
        }
        if (cy > 0 && lowerAt(cx, cy - 1) <= FLOOR) {
            queue.emplace_back(cx, cy - 1);
        }
        if (cx < w - 1 && lowerAt(cx + 1, cy) <= FLOOR) {
            queue.emplace_back(cx + 1, cy);
        }
        if (cy < h - 1 && lowerAt(cx, cy + 1) <= FLOOR) {
            queue.emplace_back(cx, cy + 1);
        }
    }
}

void Dungeon::placeFloors() {
    const int w = cellWidth();
    const int h = cellHeight();
    const Tile& divider = region::tileAt(STAIR_TMP);
    std::vector<int> seeds;
    // Of 2048 random probes, only those on plain ground are used.
    for (int probe = 0; probe < 2048; ++probe) {
        const int px = RegionSteps::randomBelow(w);
        const int py = RegionSteps::randomBelow(h);
        if (lowerAt(px, py) > FLOOR) {
            continue;
        }
        // The open run through the probe within a window of four cells, across and down.
        int c = 1;
        // c counts the open cells in a four-cell window through the probe: right first, up to px +
        // 3 and never into the last column, then left only as far as the window has room. With
        // cells 19 to 21 open and the probe at 20, the right scan adds 21 (c 2), gx is 18, and the
        // left scan adds 19 and stops at closed 18, so c is 3.
        for (int x = px + 1; x < std::min(px + 4, w - 1) && openAt(x, py); ++x) {
            ++c;
        }
        const int gx = std::max(0, px + c - 4);
        for (int j = 1; j < px - gx + 1 && openAt(px - j, py); ++j) {
            ++c;
        }
        int d = 1;
        for (int y = py + 1; y < std::min(py + 4, h - 1) && openAt(px, y); ++y) {
            ++d;
        }
        const int gy = std::max(0, py + d - 4);
        for (int j = 1; j < py - gy + 1 && openAt(px, py - j); ++j) {
            ++d;
        }

        // A probe on ground that is wide both ways, such as a room interior, or narrow both ways
        // places nothing.
        if (c > MAX_WIDTH && d <= MAX_WIDTH) {
            // A corridor running across: a column divider, floor seeds on either side.
            if (px != w - 1) {
                seeds.insert(seeds.end(), {px + 1, py});
            }
            if (px != 0) {
                seeds.insert(seeds.end(), {px - 1, py});
            }
            // The divider covers the probe, up to three open cells below it (never the last row)
            // and up to four above, stopping at the first closed cell.
            for (int y = py; y < std::min(py + 4, h - 1) && openAt(px, y); ++y) {
                placeTile(px, y, divider);
            }
            for (int k = 1; k < py - std::max(0, py - 4) + 1 && openAt(px, py - k); ++k) {
                placeTile(px, py - k, divider);
            }
        } else if (c <= MAX_WIDTH && d > MAX_WIDTH) {
            // A corridor running up and down: a row divider, seeds above and below.
            if (py != h - 1) {
                seeds.insert(seeds.end(), {px, py + 1});
            }
            if (py != 0) {
                seeds.insert(seeds.end(), {px, py - 1});
            }
            for (int x = px; x < std::min(px + 4, w - 1) && openAt(x, py); ++x) {
                placeTile(x, py, divider);
            }
            for (int k = 1; k < px - std::max(0, px - 4) + 1 && openAt(px - k, py); ++k) {
                placeTile(px - k, py, divider);
            }
        }
    }
    // Seeds are filled in the order they were found, each with a random style of four. A seed
    // whose lower code is no longer plain ground is skipped.
    for (std::size_t i = 0; i + 1 < seeds.size(); i += 2) {
        if (lowerAt(seeds[i], seeds[i + 1]) <= FLOOR) {
            const int style = RegionSteps::randomBelow(4);
            fillFloor(seeds[i], seeds[i + 1], style);
        }
    }
}

void Dungeon::fixFloors() {
    const int w = cellWidth();
    const int h = cellHeight();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int code = lowerAt(x, y);
            if (code <= FLOOR) {
                // Plain ground that no fill reached gets FLOOR_ST + 6 or + 7, the same tiles
                // fillFloor paints for style 3.
                placeTile(x, y, region::tileAt(FLOOR_ST + 6 + (region::draw() < 0.1 ? 1 : 0)));
                continue;
            }
            if (code != STAIR_TMP) {
                continue;
            }
            // The left and upper neighbours; in column 0 and row 0 the next cell inwards.
            const int left = x == 0 ? lowerAt(1, y) : lowerAt(x - 1, y);
            const int up = y == 0 ? lowerAt(x, 1) : lowerAt(x, y - 1);
            if (left < STAIRS) {
                // A column across a corridor takes the floor style on its left.
                const Tile& style = region::tileAt(left);
                // The run painted reaches three cells past this one (never the last row) and four
                // before it. Cells of a longer divider are met later by the scan and painted from
                // their own neighbours.
                for (int yy = y; yy < std::min(y + 4, h - 1) && lowerAt(x, yy) == STAIR_TMP; ++yy) {
                    placeTile(x, yy, style);
                }
                for (int yy = y - 1; yy >= std::max(0, y - 4) && lowerAt(x, yy) == STAIR_TMP; --yy) {
                    placeTile(x, yy, style);
                }
            } else {
                // A row across a corridor: stairs one time in five, else the code above it. A
                // row at a corridor's end has wall above it; it becomes stairs rather than wall,
                // which would close the corridor (and, passed on row by row, even the entry).
                int code = region::draw() < 0.2 ? STAIRS : up;
                if (region::tileAt(code).blocking) {
                    code = STAIRS;
                }
                // One code serves the whole row run, so a row divider is all stairs or all the
                // same tile.
                const Tile& t = region::tileAt(code);
                for (int xx = x; xx < std::min(x + 4, w - 1) && lowerAt(xx, y) == STAIR_TMP; ++xx) {
                    placeTile(xx, y, t);
                }
                for (int xx = x - 1; xx >= std::max(0, x - 4) && lowerAt(xx, y) == STAIR_TMP; --xx) {
                    placeTile(xx, y, t);
                }
            }
        }
    }
}

}  // namespace ysmar::world
