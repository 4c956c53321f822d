/*
 * Builds a lit cave with a river, walls and two doors, and links it to the boulder rooms. generate
 * carves the paths, walls off the start and the end point that addCircle's side 1 records, and
 * sets a two-tile door above each. handleMisc leaves through the entrance door; the far door opens
 * a BlockPuzzle whose callbacks hold the cave weakly. Solving the rooms turns the far door into an
 * exit with the rope point below it, and leaving them re-enters the cave one cell below the door.
 */
#include "world/quest/Cave1.h"

#include "shell/Main.h"
#include "world/Lights.h"
#include "world/RegionSteps.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/QuestRoads.h"

namespace ysmar::world::quest {

void Cave1::initTiles() {
    // From the catalogue in use: also for a cave read from a save, never drawn.
    if (Tile::AUTOTILE_ST != -1) {
        WATER = Tile::AUTOTILE_ANIM_ST + 2;
        WALL = Tile::AUTOTILE_ST + 5;
    }
}

// The base takes the same tile that initTiles gives WALL.
Cave1::Cave1() : Quest(Tile::AUTOTILE_ST + 5) {
    initTiles();
}

std::shared_ptr<platform::DisplayObject> Cave1::getOverlay(AreaRenderer& /*view*/) {
    return std::make_shared<Lights>(10, 0.25, 0.125, 2);
}

void Cave1::placeRoad(int x, int y, int tile) {
    QuestRoads::placeRoad(*this, x, y, tile, PATH, WATER);
}

void Cave1::handleHead(int x, int y, int tile) {
    QuestRoads::handleHead(*this, x, y, tile, WATER);
}

bool Cave1::isPath(std::int32_t cell) const {
    return QuestRoads::isPath(cell, PATH);
}

void Cave1::addCircle(int x, int y, int side) {
    // Side 1 moves the end point two cells above the circle and walls it in like the start; sides
    // 2 and 3 get an item; other sides get nothing.
    if (side == 1) {
        endX = x;
        endY = y - 2;
        wallBlock(endX, endY, PATH, WALL);
    } else if (side == 2 || side == 3) {
        placeItem(x, y, Events::catalogueCount() + 14);
    }
}

void Cave1::generate() {
    initTiles();
    RegionSteps::rivers(*this, WATER, 2);
    createPaths(FLOOR, PATH, WALL);
    const int sx = startX();
    const int sy = startY();
    // The start gets the same wallBlock as the end, and each door ends up three and four rows
    // above its point: sy - 3 and sy - 4 here, and endY - 1 and endY - 2 for the end, that is y -
    // 3 and y - 4 from the circle.
    wallBlock(sx, sy - 2, PATH, WALL);
    createWalls(WALL, 2, 1, 0.3, 0.5, 0.0);
    drawFloor(Tile::at(FLOOR), {8, 1, 1, 1}, Tile::AUTOTILE_ST + 8);
    drawFloor(Tile::at(FLOOR), {8, 1}, WATER);
    drawObjects({6, 1, 0.5}, Tile::UPPER_ST);
    drawObjects({6, 1, 1, 2, 2, 0.25, 0.25, 0, 0, 2, 0, 0.25, 0, 0, 0, 2}, Tile::UPPER_ST + 48);
    // Path markers become floor before the last floor pass, so that pass can reach former path
    // cells too.
    replace(Tile::at(PATH), Tile::at(FLOOR));
    drawFloor(Tile::at(FLOOR), {8, 4, 2}, Tile::AUTOTILE_ST + 6);
    // Doors are two tiles tall, bottom below top; the misc goes on the bottom tile.
    setTile(sx, sy - 3, Tile::at(DOOR_BOTTOM));
    setTile(sx, sy - 4, Tile::at(DOOR_TOP));
    placeMisc(sx, sy - 3, EXIT_DOOR);
    setTile(endX, endY - 1, Tile::at(DOOR_BOTTOM));
    setTile(endX, endY - 2, Tile::at(DOOR_TOP));
    placeMisc(endX, endY - 1, FAR_DOOR);
}

void Cave1::handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) {
    Quest::handleMisc(m, followers, x, y);
    if (m == EXIT_DOOR) {
        exit(followers);
    } else if (m == FAR_DOOR) {
        // The cave outlives the rooms behind the door: its map point owns it.
        std::weak_ptr<Area> weak = shared_from_this();
        // Once the rooms are solved the far door works like the entrance, and the rope leads to
        // the cell below it.
        auto onEnd = [weak, x, y] {
            if (auto cave = weak.lock()) {
                cave->placeMisc(x, y, EXIT_DOOR);
                cave->ropeX = x;
                cave->ropeY = y + 1;
            }
        };
        auto onLeave = [weak, x, y] {
            if (auto cave = weak.lock()) {
                Main::playSFX("travel");
                if (Main::instance) {
                    Main::instance->enterArea(cave, x, y + 1);
                }
            }
        };
        // Stage 0 by default; the party enters at the room's own start cell.
        auto puzzle = BlockPuzzle::make(events, onEnd, onLeave);
        Main::playSFX("travel");
        if (Main::instance) {
            Main::instance->enterArea(puzzle, puzzle->startX(), puzzle->startY());
        }
    }
}

}  // namespace ysmar::world::quest
