#pragma once

// The checks every generated region passes, over many seeds, with the game's own tables read
// from the built content folder (THALORIC_CONTENT_DIR; the checks skip the test when it holds
// no tables). A region is reached through map::MapLocation::newArea, the game's one table of
// regions; a stand-in or a quest area through a maker of its own. A region's tests:
//
//   TEST(RegionSweep, Field) { test::checkRegion(0, 0, test::regionSeeds()); }  // terrain 0, field1
//   TEST(RegionGolden, Field) { test::checkRegionGolden(0, 0, 7, "region_field"); }
//
// and once, to write the picture: THALORIC_UPDATE_GOLDEN=1 ctest -R RegionGolden.Field

#include <functional>
#include <memory>
#include <string>

namespace ysmar::world {
class Area;
class Events;
}  // namespace ysmar::world

namespace ysmar::test {

// Seeds a sweep runs: 1000, or 25 in the sanitizer build, where -O0 is slow.
// THALORIC_REGION_SEEDS in the environment overrides both (for a quick run while editing).
int regionSeeds();

// Builds an area from a fresh content record, generated and filled.
using AreaMaker = std::function<std::shared_ptr<world::Area>(std::shared_ptr<world::Events>)>;

// For each seed s = 1 .. seeds: seeds the random source with s, makes a fresh record of
// template templateId (0 to 42) and builds newArea(terrain, record). Checks, with gtest
// EXPECTs that name the terrain, the template and the failing seed:
//   - the area exists (newArea has the terrain) and its start cell is walkable;
//   - every cell holding an event (enemy group members, items, chests, fountains, signs,
//     misc objects) lies on a cell whose tiles do not block and is reachable from the start,
//     walking over 4-neighbours whose tiles do not block (events may be stepped on, as the
//     walker does); in an area without signs a blocking misc object may instead sit in a
//     blocking cell beside a reachable one (the party bumps into it);
//   - every road head the region reported for its last map lies inside the area and, unless
//     its cell blocks (a head with no room for a group gets none), is reachable;
//   - for the first five seeds, the same seed builds the same cells, rope and groups again.
// At most a few failures are reported per seed, and the sweep stops after ten failing seeds.
void checkRegion(int terrain, int templateId, int seeds);
// The same checks over an area of the caller's making; name appears in the messages.
void checkAreas(const std::string& name, const AreaMaker& make, int templateId, int seeds);

// Builds the area at the seed as checkRegion does and draws it whole with the area picture
// tool's renderer, one pixel a cell over flat colour swatches (no art involved), compared
// exactly with tests/world/golden/<goldenName>.png; THALORIC_UPDATE_GOLDEN=1 rewrites it.
void checkRegionGolden(int terrain, int templateId, unsigned seed, const std::string& goldenName);
void checkAreaGolden(const AreaMaker& make, int templateId, unsigned seed, const std::string& goldenName);

}  // namespace ysmar::test
