/*
 * Tests how map locations put their visited areas into the location block near the end of the game
 * record, bring them back on load without generating them again, refuse cut or damaged records
 * while leaving the game in play untouched, and build an area only on the first travel. Each test
 * uses the fixture's hand-made map, where point 0 is a shop and place i is point i + 1.
 * locationBlock writes the block on its own. recordWithBlock uses that block's length to find
 * where the block sits inside a full snapshot.
 */
#include <gtest/gtest.h>

#include "map/MapFixture.h"
#include "model/InvalidRecord.h"
#include "platform/ByteArray.h"

namespace ysmar::map {
namespace {

using test::PlainLocation;
using test::TerrainArea;

// Only the location block is written, into a fresh buffer, so its length and bytes can be matched
// against the tail of a full snapshot.
std::vector<std::uint8_t> locationBlock() {
    platform::ByteArray bytes;
    MapLocation::writeLocations(bytes);
    return bytes.bytes();
}

class LocationTest : public test::MapTest {
protected:
    // The record of the game in play and where its location block starts.
    struct Record {
        std::vector<std::uint8_t> bytes;
        std::size_t block = 0;
    };
    static Record recordWithBlock() {
        Record r;
        r.bytes = snapshot();
        // The block is taken to end four bytes before the record's end. For example, a 100-byte
        // record with a 10-byte block puts the block at offset 86.
        r.block = r.bytes.size() - 4 - locationBlock().size();
        return r;
    }
};

TEST_F(LocationTest, VisitedLocationsOfEveryKindOfTerrainComeBackFromTheSaveWithoutGeneration) {
    // Woods, field, beach, woods again (the same template as the first), tundra, sky.
    auto places = makeMap({4, 0, 3, 4, 7, 9});
    // Place 3 is never visited, so its area stays null, and it is absent from the block and from
    // the load.
    for (int i : {0, 1, 2, 4, 5}) {
        visit(*places[static_cast<std::size_t>(i)]);
    }
    // The party changed two of them: a rope cell, an event taken, a group beaten.
    places[1]->area->ropeX = 40;
    places[1]->area->ropeY = 9;
    places[2]->area->placeEvent(10, 10, 3);
    // One member leaves enemy group 1 of place 4, so the load must keep the shorter team and not
    // rebuild it from the template.
    places[4]->area->events->enemy_groups[1]->team.pop_back();
    // A location the story hid again is not saved; the one never visited (index 4) neither.
    places[5]->visible = false;
    EXPECT_NE(places[0]->area, places[3]->area);

    std::vector<std::vector<std::int32_t>> before;
    for (auto& p : places) {
        // A place without an area records an empty cell list, which keeps the indices of before in
        // line with places.
        before.push_back(p->area ? cells(*p->area) : std::vector<std::int32_t>{});
    }
    auto block = locationBlock();
    ASSERT_FALSE(block.empty());
    // The first byte counts the locations written. The visible visited places 0, 1, 2 and 4 are
    // points 1, 2, 3 and 5, so the count is 4 and the first point id is 1.
    EXPECT_EQ(block[0], 4);  // points 1, 2, 3 and 5
    EXPECT_EQ(block[1], 1);

    auto bytes = platform::ByteArray(snapshot());
    // The load must restore the saved cells and must not call generate, so the counter has to stay
    // at this value.
    const int generatedBefore = TerrainArea::generated;
    for (auto& p : places) {
        // Each restored area is then expected to be built exactly once, by the load itself.
        p->built = 0;
    }
    // Another game in play first, so that the load has something to replace.
    for (auto& p : places) {
        // Reset drops every area and hides every point, so whatever the load puts back comes from
        // the record.
        p->reset();
    }
    ASSERT_TRUE(Main::instance->load(bytes));

    EXPECT_EQ(TerrainArea::generated, generatedBefore);
    for (std::size_t i : {0u, 1u, 2u, 4u}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(places[i]->area);
        EXPECT_EQ(places[i]->built, 1);
        EXPECT_EQ(cells(*places[i]->area), before[i]);
        EXPECT_EQ(places[i]->area->getType(), places[i]->terrain);
    }
    EXPECT_FALSE(places[3]->area);
    EXPECT_FALSE(places[5]->area);
    EXPECT_EQ(places[1]->area->ropeX, 40);
    EXPECT_EQ(places[1]->area->ropeY, 9);
    // Place 0 never had a rope cell, and -1 marks that none is set.
    EXPECT_EQ(places[0]->area->ropeX, -1);
    EXPECT_EQ(places[4]->area->events->enemy_groups[1]->team.size(), 2u);
    EXPECT_EQ(places[4]->area->events->enemy_groups[0]->team.size(), 2u);
    // Shown again as the story shows them, the game writes the same block.
    for (auto& p : places) {
        // Reset hid every point. Showing all but place 5 again recreates the state of the first
        // write, so the block must match byte for byte.
        p->visible = p != places[5];
    }
    EXPECT_EQ(locationBlock(), block);
}

TEST_F(LocationTest, AGameWithNoVisitedLocationWritesAnEmptyBlock) {
    auto places = makeMap({0, 1});
    // An empty block is one zero count byte. A visited location that is hidden writes nothing
    // either.
    EXPECT_EQ(locationBlock(), std::vector<std::uint8_t>{0});
    visit(*places[1]);
    places[1]->visible = false;
    EXPECT_EQ(locationBlock(), std::vector<std::uint8_t>{0});
}

TEST_F(LocationTest, ARecordCutAnywhereInItsLocationsIsRefusedAndTheGameStaysAsItWas) {
    // A size of 1 gives 1 by 1 chunk areas, which keeps the record short for the loop over every
    // cut below.
    auto places = makeMap({0, 5, 8}, 1);
    visit(*places[0]);
    visit(*places[2]);
    places[2]->area->ropeX = 3;
    const auto record = recordWithBlock();
    // The game in play differs from the saved one.
    Main::gold = 7;
    // After the record is taken the game in play changes: the gold, a new area for place 1, and
    // place 2 shown again without an area.
    visit(*places[1]);
    const auto area0 = places[0]->area;
    const auto area1 = places[1]->area;
    places[2]->reset();
    places[2]->visible = true;
    const auto playing = snapshot();

    // Every prefix from the block's start up to one byte short of the whole record must be
    // refused.
    for (std::size_t cut = record.block; cut < record.bytes.size(); ++cut) {
        platform::ByteArray bytes(std::vector<std::uint8_t>(record.bytes.begin(),
                                                            record.bytes.begin() + static_cast<long>(cut)));
        ASSERT_FALSE(Main::instance->load(bytes)) << "cut at " << cut;
    }
    EXPECT_EQ(snapshot(), playing);
    // Comparing pointers shows that the refused loads neither replaced nor rebuilt the areas in
    // play.
    EXPECT_EQ(places[0]->area, area0);
    EXPECT_EQ(places[1]->area, area1);
    EXPECT_FALSE(places[2]->area);
    EXPECT_EQ(Main::gold, 7);

    platform::ByteArray whole(record.bytes);
    // The whole record loads. Place 2 gets its rope cell back, and place 1, whose area was built
    // only after the record was taken, loses it.
    ASSERT_TRUE(Main::instance->load(whole));
    EXPECT_EQ(places[2]->area->ropeX, 3);
    EXPECT_FALSE(places[1]->area);
}

TEST_F(LocationTest, ARecordNamingAPointThatIsNoLocationOrHoldingAnImpossibleCellIsRefused) {
    auto places = makeMap({0, 2}, 1);
    // Point 3 is a location whose region cannot be built.
    MapPoint::list.push_back(std::make_shared<MapLocation>("Unbuilt", "No region yet.", 10, 5, 0, 0));
    visit(*places[0]);
    const auto record = recordWithBlock();
    // With only place 0 visited, the block holds one location whose point id is 1.
    ASSERT_EQ(record.bytes[record.block], 1);
    ASSERT_EQ(record.bytes[record.block + 1], 1);
    const auto area = places[0]->area;
    Main::gold = 99;
    const auto playing = snapshot();

    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // The first three cases overwrite the point id with the shop (0), an index past the list (200)
    // and the unbuilt location (point 3). The last case puts 0xFF into a byte four bytes before
    // the record's last four.
    const std::vector<Case> cases{
        {"the shop", record.block + 1, 0},
        {"a point past the table", record.block + 1, 200},
        {"a location whose area cannot be built", record.block + 1, 3},
        {"a cell of no known tile", record.bytes.size() - 8, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto damaged = record.bytes;
        damaged[c.at] = c.value;
        platform::ByteArray bytes(damaged);
        EXPECT_FALSE(Main::instance->load(bytes));
        EXPECT_EQ(snapshot(), playing);
        EXPECT_EQ(places[0]->area, area);
    }
    // The hook itself tells what is wrong.
    platform::ByteArray none(std::vector<std::uint8_t>(64, 0));
    // Called directly, the reader throws InvalidRecord and does not return false. Offset 62 leaves
    // only two of the 64 bytes to read.
    EXPECT_THROW(MapLocation::readLocation(none, 0, Main::VERSION), InvalidRecord);
    EXPECT_THROW(MapLocation::readLocation(none, 62, Main::VERSION), InvalidRecord);
}

TEST_F(LocationTest, TheFirstTravelBuildsTheAreaOnceAndTheRopeCellServesOneEntry) {
    auto places = makeMap({4, 0});
    auto& place = *places[1];
    place.enter();
    ASSERT_TRUE(place.area);
    auto area = std::static_pointer_cast<TerrainArea>(place.area);
    EXPECT_EQ(place.built, 1);
    // Entering builds, generates and updates the area exactly once. cur_location holds the point
    // index, which is 1 here.
    EXPECT_EQ(area->generated, 1);
    EXPECT_EQ(area->updates, 1);
    EXPECT_EQ(MapLocation::cur_location, 1);
    ASSERT_TRUE(areaView());
    EXPECT_EQ(areaView()->area, place.area);
    int x = 0;
    int y = 0;
    walker()->leaderCell(x, y);
    // With no rope cell set, the leader stands on the area's start cell. For size 16 that is (1,
    // 32).
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 32));
    // The autosave was written with the area already built.
    auto saved = Main::loadFile("autosave");
    ASSERT_TRUE(saved);
    Main::uncompress(*saved);
    const auto& autosave = saved->bytes();
    // The autosave's location block sits at the same offset from its end, and its count byte of 1
    // shows the new area was saved.
    EXPECT_EQ(autosave[autosave.size() - 4 - locationBlock().size()], 1);

    // Back on the map and in again: the same area, updated again, nothing built.
    Main::instance->leaveArea(false);
    // Leaving the area sets cur_location back to -1.
    EXPECT_EQ(MapLocation::cur_location, -1);
    place.area->placeEvent(5, 5, -1);
    const auto kept = cells(*place.area);
    place.area->ropeX = 7;
    place.area->ropeY = 20;
    place.enter();
    EXPECT_EQ(place.built, 1);
    EXPECT_EQ(area->updates, 2);
    EXPECT_EQ(cells(*place.area), kept);
    walker()->leaderCell(x, y);
    // The next entry uses the rope cell (7, 20) and then clears only ropeX to -1. The next entry
    // after that falls back to the start cell.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7, 20));
    EXPECT_EQ(place.area->ropeX, -1);
    EXPECT_EQ(place.area->ropeY, 20);

    Main::instance->leaveArea(false);
    place.enter();
    walker()->leaderCell(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 32));
    EXPECT_EQ(place.built, 1);
}

TEST_F(LocationTest, ALocationWhoseAreaCannotBeBuiltKeepsThePartyOnTheMap) {
    makeMap({0});
    auto unbuilt = std::make_shared<MapLocation>("Unbuilt", "No region yet.", 10, 5, 0, 0);
    MapPoint::list.push_back(unbuilt);
    const auto view = Main::instance->getView();
    // Terrain 10 builds no area, so entering leaves the party on the map: no location, and the
    // same view object.
    unbuilt->enter();
    EXPECT_FALSE(unbuilt->area);
    EXPECT_EQ(MapLocation::cur_location, -1);
    EXPECT_EQ(Main::instance->getView(), view);
}

TEST_F(LocationTest, ResetDropsTheAreaAndHidesThePoint) {
    auto places = makeMap({1, 6});
    visit(*places[0]);
    visit(*places[1]);
    // Reset affects only its own place, and the next travel builds a fresh area, so the built
    // count reaches 2.
    places[0]->reset();
    EXPECT_FALSE(places[0]->area);
    EXPECT_FALSE(places[0]->visible);
    EXPECT_TRUE(places[1]->area);
    // The next travel builds a new area.
    places[0]->visible = true;
    places[0]->enter();
    EXPECT_EQ(places[0]->built, 2);
}

TEST_F(LocationTest, TheInformationWindowLinesNameTheTerrain) {
    // The trailing true makes the point a QUEST instead of a LOCATION. The label is the terrain's
    // name, and the detail line is "TERRAIN: " followed by that name.
    MapLocation catacombs("The Catacombs", "Spirits.", 6, 13, 295, 251, true);
    EXPECT_EQ(catacombs.type, MapPoint::QUEST);
    EXPECT_EQ(catacombs.getLabel(), "Tomb");
    EXPECT_EQ(catacombs.getDetail(), "TERRAIN: Tomb");
    MapLocation hills("Grandyn Hills", "Hills.", 0, 0, 61, 110);
    EXPECT_EQ(hills.type, MapPoint::LOCATION);
    EXPECT_EQ(hills.getLabel(), "Field");
}

TEST_F(LocationTest, NewAreaOutsideTheTerrainsIsNull) {
    // Terrains -1 and 11 fall outside the known ones, and newArea returns null for both.
    EXPECT_FALSE(MapLocation::newArea(-1, nullptr));
    EXPECT_FALSE(MapLocation::newArea(11, nullptr));
}

}  // namespace
}  // namespace ysmar::map
