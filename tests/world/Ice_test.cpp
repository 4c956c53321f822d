// The ice region on the game's own tile catalogue: the generated map, the second snow, the
// heads of its passages and the three cave entrances.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RegionChecks.h"
#include "TestWorld.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "platform/Files.h"
#include "shell/ShellFixture.h"
#include "support/TempDir.h"
#include "world/Ice.h"
#include "world/content/Events.h"

namespace ysmar::test {
namespace {

using world::Ice;
using world::Tile;

// A map point that counts its entries.
class CountingPoint : public map::MapPoint {
public:
    // The point carries a fixed name and the LOCATION type at coordinates 0, 0; enter() only bumps
    // the counter, so a test can read how many times the entrance fired.
    CountingPoint() : MapPoint("Crystal Caves", "", LOCATION, 0, 0) {}
    void enter() override { ++entered; }
    int entered = 0;
};

class IceTest : public ShellTest {
protected:
    // Each test loads the real tile catalogue from the content directory, so tile ids such as 60,
    // 61 and AUTOTILE_ST + 20 refer to actual catalogue entries.
    void SetUp() override {
        ShellTest::SetUp();
        platform::ByteArray bytes(platform::Files::readFile(contentDir() / "data" / "tiles"));
        Tile::init(bytes);
        // Ice::WALL is static and shared by every test; setting it to -1 here lets the generation
        // test show that generate() itself sets it back to AUTOTILE_ST + 20.
        Ice::WALL = -1;
    }
    static std::shared_ptr<world::Events> noContent() {
        // The group callback adds nothing, so the events object holds only what the ice code
        // itself records, such as passage heads.
        return std::make_shared<world::Events>([](world::Events::GroupList&) {});
    }
    // An ice area generated under a seed, without placing content.
    static std::shared_ptr<Ice> generated(unsigned seed) {
        auto ice = world::Location::make<Ice>(nullptr);
        ice->events = noContent();
        // Seeding the shared random source just before generate() makes each seed give the same
        // map on every run.
        platform::Random::seed(seed);
        ice->generate();
        return ice;
    }
};

TEST_F(IceTest, NewAreaBuildsTheIceForTerrainSevenOnSolidWall) {
    // Terrain 7 must give an Ice area; before any generation, every cell checked here is plain
    // wall with an empty upper part.
    auto area = map::MapLocation::newArea(7, nullptr);
    auto ice = std::dynamic_pointer_cast<Ice>(area);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->getType(), 7);
    EXPECT_EQ(ice->width, 16);
    EXPECT_EQ(ice->height, 4);
    EXPECT_EQ(ice->getTile(100, 30), Tile::at(Tile::AUTOTILE_ST + 20).pack(0));
}

TEST_F(IceTest, GenerateLeavesNoPassageTileAndRestoresTheWallPlacement) {
    for (unsigned seed : {1U, 2U, 3U}) {
        auto ice = generated(seed);
        EXPECT_EQ(Ice::WALL, Tile::AUTOTILE_ST + 20);
        EXPECT_EQ(Tile::at(Ice::WALL).placement, Tile::AUTOTILE_OBJECTS);
        EXPECT_GE(ice->events->heads.size(), 4U) << "two networks, at least two ends each";
        int passages = 0;
        int first = 0;
        int second = 0;
        int faces = 0;
        int wallObjects = 0;
        for (int y = 0; y < ice->cellHeight(); ++y) {
            for (int x = 0; x < ice->cellWidth(); ++x) {
                const std::int32_t cell = ice->getTile(x, y);
                // Lower id 0 is the passage tile (isPath below accepts it), so after generation
                // none may remain.
                passages += Tile::unpackLower(cell) == 0;
                first += Tile::at(61).is(cell);
                second += Tile::at(60).is(cell);
                // The twelve lower ids 62 to 73 are the wall front faces.
                faces += Tile::unpackLower(cell) >= 62 && Tile::unpackLower(cell) <= 73;
                // The second set of objects never goes on the wall.
                const int object = Tile::unpackUpper(cell, false) - Tile::UPPER_ST;
                wallObjects += Tile::unpackLower(cell) == Ice::WALL &&
                               (object == 117 || object == 119 || object == 123 || object == 127);
            }
        }
        EXPECT_EQ(passages, 0) << "seed " << seed;
        EXPECT_GT(faces, 0) << "seed " << seed << ": the wall masses have front faces";
        EXPECT_EQ(wallObjects, 0) << "seed " << seed;
        // About half of the plain snow turns into the second snow.
        EXPECT_GT(second, 1000) << "seed " << seed;
        // With first and second snow counted over the whole map, the share of second snow must lie
        // between 0.45 and 0.55.
        EXPECT_NEAR(static_cast<double>(second) / (first + second), 0.5, 0.05) << "seed " << seed;
        // The entry stands on open snow.
        EXPECT_FALSE(Tile::isBlocking(ice->getTile(ice->startX(), ice->startY()), *ice, true)) << "seed " << seed;
    }
}

TEST_F(IceTest, FixFloorDrawsOnlyForPlainSnowAndKeepsTheRestOfTheCell) {
    auto ice = world::Location::make<Ice>(nullptr);
    const int detail = Tile::AUTOTILE_ST + 21;
    // Row 0: snow, snow, a snow detail, snow under an object, snow.
    ice->setTile(0, 0, Tile::at(61));
    ice->setTile(1, 0, Tile::at(61));
    ice->setTile(2, 0, Tile::at(detail));
    ice->setTile(3, 0, Tile::at(61));
    ice->placeTile(3, 0, Tile::at(Tile::UPPER_ST + 106));
    ice->setTile(4, 0, Tile::at(61));
    // Draws go to cells 0, 1, 3 and 4 in that order: 0.49 turns cell 0 into snow 60 and 0.5 leaves
    // cell 1 as 61, so only draws below 0.5 convert; 0.0 converts cell 3 under its object and 0.99
    // leaves cell 4.
    ScriptedUniform draws({0.49, 0.5, 0.0, 0.99}, 0.99);
    ice->fixFloor();
    EXPECT_EQ(draws.used(), 4U) << "one draw per snow cell, none for the wall or the detail";
    EXPECT_EQ(ice->getTile(0, 0), Tile::at(60).pack(0));
    EXPECT_EQ(ice->getTile(1, 0), Tile::at(61).pack(0));
    EXPECT_EQ(ice->getTile(2, 0), Tile::at(detail).pack(0));
    EXPECT_TRUE(Tile::at(60).is(ice->getTile(3, 0)));
    EXPECT_TRUE(Tile::at(Tile::UPPER_ST + 106).is(ice->getTile(3, 0)));
    EXPECT_EQ(ice->getTile(4, 0), Tile::at(61).pack(0));
}

TEST_F(IceTest, OnlyPassageEndsBecomeHeadsAndPassagesKeepBlockingObjectsOff) {
    auto ice = world::Location::make<Ice>(nullptr);
    ice->events = noContent();
    // A cell of passage tile 0 becomes a head and records x, y and the tile; the snow cell at (5,
    // 6) adds nothing.
    ice->handleHead(3, 4, 0);
    ice->handleHead(5, 6, 61);
    ice->handleHeadEdge(-1, 70, 0);
    // The edge call supplies the single entry after the first head's three.
    EXPECT_EQ(ice->events->heads, (std::vector<int>{3, 4, 0, 63}));
    EXPECT_TRUE(ice->isPath(Tile::at(0).pack(0)));
    // A passage cell stays a path even when an upper object sits on it.
    EXPECT_TRUE(ice->isPath(Tile::at(Tile::UPPER_ST + 106).pack(Tile::at(0).pack(0))));
    EXPECT_FALSE(ice->isPath(Tile::at(61).pack(0)));
}

class IceEntranceTest : public IceTest {
protected:
    void SetUp() override {
        IceTest::SetUp();
        // Progress starts from 0, so the flag checks below see only what the entrances set.
        map::MapPoint::progress = 0;
        // Counting points in place of the map's 62, whatever an earlier test loaded.
        std::vector<std::shared_ptr<map::MapPoint>> points;
        // Slot 51 of this list is the point that crystalEntries() reads.
        for (int i = 0; i < 62; ++i) {
            points.push_back(std::make_shared<CountingPoint>());
        }
        map::MapPoint::list = std::move(points);
        // The encounters are met with a party.
        test::installTables();
        test::makeParty(1);
        ice = world::Location::make<Ice>(nullptr);
        ice->events = noContent();
        // Cells (10, 20), (11, 20) and (12, 20) become snow carrying misc events 0, 1 and 2,
        // matching the index later passed to handleMisc.
        for (int m = 0; m < 3; ++m) {
            ice->setTile(10 + m, 20, Tile::at(61));
            ice->placeEvent(10 + m, 20, ice->firstMiscId() + m);
        }
    }
    int crystalEntries() const { return static_cast<CountingPoint&>(*map::MapPoint::list[51]).entered; }
    std::shared_ptr<Ice> ice;
};

TEST_F(IceEntranceTest, EncounterEntrancesLoseTheirEventAndKeepTheirTiles) {
    for (int m : {0, 1}) {
        // Misc 0 and 1 are the encounters: each is met with the party, plays "travel", and leaves
        // a bare snow cell without its event.
        ice->handleMisc(m, nullptr, 10 + m, 20);
        EXPECT_EQ(ice->getTile(10 + m, 20), Tile::at(61).pack(0)) << "misc " << m;
    }
    EXPECT_TRUE(played("travel"));
    EXPECT_EQ(crystalEntries(), 0);
    EXPECT_EQ(ice->ropeX, -1);
}

TEST_F(IceEntranceTest, TheCrystalEntranceStaysAndSetsTheReturnCellEachUse) {
    const std::int32_t before = ice->getTile(12, 20);
    // Using the crystal entrance twice must enter the point twice; the event stays on the cell.
    ice->handleMisc(2, nullptr, 12, 20);
    ice->handleMisc(2, nullptr, 12, 20);
    EXPECT_EQ(crystalEntries(), 2);
    int shift = 4;  // story flag 7 lies above the stage and the fields before it
    for (int i = 0; i < 7; ++i) {
        shift += map::MapPoint::flag_size[static_cast<std::size_t>(i)];
    }
    EXPECT_EQ((map::MapPoint::getProgress() >> shift) & 1, 1);
    // The return cell is the one just below the entrance, (12, 21).
    EXPECT_EQ(ice->ropeX, 12);
    EXPECT_EQ(ice->ropeY, 21);
    EXPECT_EQ(ice->getTile(12, 20), before);
    EXPECT_FALSE(played("travel"));
}

TEST_F(IceEntranceTest, AnAreaWithSignsShowsOnlyTheSign) {
    // With signs present, handleMisc only advances the sign, so no encounter, no entry and no
    // progress change happen.
    ice->events->nSign = 3;
    for (int m : {0, 2}) {
        ice->handleMisc(m, nullptr, 10 + m, 20);
    }
    EXPECT_EQ(crystalEntries(), 0);
    EXPECT_EQ(map::MapPoint::getProgress(), 0);
    EXPECT_EQ(ice->ropeX, -1);
    EXPECT_FALSE(played("travel"));
    EXPECT_NE(Tile::unpackEvent(ice->getTile(10, 20)), 0) << "the sign stays, turned to the next tip";
}

// Plain ice, then the three entrance hooks (the ice-cream keeper, the Ice Lord and the
// crystal caves) with a quarter of the seeds each.
TEST(RegionSweep, Ice) {
    checkRegion(7, 5, regionSeeds());
}

TEST(RegionSweep, IceEntrances) {
    for (int templateId : {9, 15, 35}) {
        // Templates 9, 15 and 35 are swept under terrain 7, each with a quarter of the seed count.
        checkRegion(7, templateId, regionSeeds() / 4);
    }
}

TEST(RegionGolden, Ice) {
    checkRegionGolden(7, 35, 7, "region_ice");
}

}  // namespace
}  // namespace ysmar::test
