/*
 * Runs the generation script shared by the woods and the bog, and provides road handlers that take
 * the region's own path and water tile ids. generate draws the rivers before any road, so
 * placeRoad can turn a later road step over water into a bridge. The second network is drawn after
 * the main road because it starts from one of that road's heads. isPath treats both networks and
 * the bridges as path.
 */
#include "world/Overgrown.h"

#include "world/content/Events.h"
#include "world/Location.h"
#include "world/RegionSteps.h"
#include "world/Tile.h"

namespace ysmar::world {

void Overgrown::generate(Location& area, int path, int water, const Script& script) {
    RegionSteps::rivers(area, water, 2);
    // Heads right with weight 10, as a main road, using the script's branch weight and cell
    // budget.
    area.placeRoads(path, area.startX(), area.startY(), 10, 0, true, script.roadBranch, script.roadDensity);
    RegionSteps::secondNetwork(area, SECOND_PATH);

    const Tile& grass = Tile::at(0);
    area.drawFloor(grass, {8, 1}, Tile::AUTOTILE_ST + 4);
    area.drawFloor(grass, script.water, water);
    area.drawObjects(script.objects, Tile::UPPER_ST);
    area.replace(Tile::at(SECOND_PATH), grass);
    area.drawFloor(grass, script.variants, Tile::AUTOTILE_ST);
}

void Overgrown::placeRoad(Location& area, int x, int y, int tile, int path, int water) {
    const int lower = Tile::unpackLower(area.getTile(x, y));
    if (lower == path) {
        return;
    }
    // A river step over water writes water again; only other roads become bridges.
    if (tile != water && lower == water) {
        area.placeTile(x, y, Tile::at(Tile::BRIDGE));
    } else {
        // The qualified call runs Location's own placeRoad, even where placeRoad is overridden.
        area.Location::placeRoad(x, y, tile);
    }
}

void Overgrown::handleHead(Location& area, int x, int y, int tile, int water) {
    if (tile != water && area.events) {
        area.events->placeHead(area, x, y);
    }
}

bool Overgrown::isPath(std::int32_t cell, int path) {
    const int lower = Tile::unpackLower(cell);
    // A bridge is recognised by its upper layer, whatever lies below it.
    return lower == SECOND_PATH || lower == path || Tile::unpackUpper(cell, false) == Tile::BRIDGE;
}

}  // namespace ysmar::world
