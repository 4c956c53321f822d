// The coast, crypt and sky regions: the steps of their generators that are their own, on small
// hand-made maps with scripted draws, and their reactions and figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "cutscenes/Scene11.h"
#include "RegionChecks.h"
#include "model/CustomFollower.h"
#include "model/TestTables.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "shell/ShellFixture.h"
#include "support/OggWriter.h"
#include "support/TempDir.h"
#include "platform/StageHost.h"
#include "world/AreaRenderer.h"
#include "world/Beach.h"
#include "world/Fog.h"
#include "world/Lights.h"
#include "world/RegionSteps.h"
#include "world/Sky.h"
#include "world/TestWorld.h"
#include "world/Tile.h"
#include "world/Tomb.h"
#include "world/content/Events.h"

namespace ysmar::world {
namespace {

// The game's tile catalogue (the regions name tiles by their place in it) and the region
// statics worked out from it.
void installGameCatalogue() {
    platform::ByteArray bytes(platform::Files::readFile(test::contentDir() / "data" / "tiles"));
    Tile::init(bytes);
    Beach::WALL = Beach::WATER = -1;
    Tomb::WALL = Tomb::WATER = Tomb::PATH = -1;
    Sky::WALL = Sky::WATER = -1;
    // The statics are set by the first generate; the small maps here are never generated.
    Beach::WATER = Tile::AUTOTILE_ANIM_ST + 4;
    Beach::WALL = Tile::AUTOTILE_ST + 17;
    Tomb::WATER = Tile::AUTOTILE_ANIM_ST + 2;
    Tomb::WALL = Tile::AUTOTILE_ST + 5;
    Tomb::PATH = Tile::AUTOTILE_ST + 11;
    Sky::WATER = Tile::AUTOTILE_ANIM_ST;
    Sky::WALL = Tile::AUTOTILE_ST + 22;
}

// A scripted random source: the draws in order; a draw past the end fails the test.
class Draws {
public:
    explicit Draws(std::vector<double> draws)
        : draws_(std::move(draws)), scope_([this] {
              if (next_ >= draws_.size()) {
                  ADD_FAILURE() << "more draws than scripted (" << draws_.size() << ")";
                  return 0.5;
              }
              return draws_[next_++];
          }) {}
    std::size_t used() const { return next_; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
    platform::Random::ScopedSource scope_;
};

const Tile& tile(int id) { return Tile::at(id); }
int lower(const Area& area, int x, int y) { return Tile::unpackLower(area.getTile(x, y)); }
int layer1(const Area& area, int x, int y) { return Tile::unpackUpper(area.getTile(x, y), false); }
int eventByte(const Area& area, int x, int y) { return Tile::unpackEvent(area.getTile(x, y)); }

class CoastTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::resetStatics();
        test::installTables();
        installGameCatalogue();
    }
    void TearDown() override { Main::resetStatics(); }
};

// --- Beach ------------------------------------------------------------------------------------

TEST_F(CoastTest, BeachBandsTurnRockIntoSandAndSeaAndKeepTheRoadAndStrokes) {
    // 32 by 16 cells: rock up to column 8, the sand band 9 to 18, the sea from 19.
    Beach beach(2, 1);
    const int rock = Beach::WALL, sea = Beach::WATER;
    for (int x = 0; x < 32; ++x) {
        beach.setTile(x, 4, tile(Beach::PATH));  // the causeway, to the last column
    }
    beach.setTile(25, 9, tile(47));  // a sand stroke in the sea band
    beach.setTile(12, 9, tile(47));  // and one in the sand band
    // Rock carrying an object and an event still counts as rock: the cell is made afresh.
    beach.placeTile(10, 12, tile(Tile::UPPER_ST + 3));
    beach.placeEvent(10, 12, 5);
    beach.placeTile(20, 12, tile(Tile::UPPER_ST + 3));
    {
        Draws none({});
        beach.segregateWalls();
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            int want;
            if (x == 31) {
                want = sea;
            } else if (y == 4) {
                want = Beach::PATH;
            } else if ((x == 25 || x == 12) && y == 9) {
                want = 47;
            } else {
                want = x < 9 ? rock : x < 19 ? 47 : sea;
            }
            EXPECT_EQ(lower(beach, x, y), want) << x << "," << y;
        }
    }
    EXPECT_EQ(beach.getTile(10, 12), tile(47).pack(0));
    EXPECT_EQ(beach.getTile(20, 12), tile(sea).pack(0));
    EXPECT_EQ(beach.getTile(31, 4), tile(sea).pack(0));
}

TEST_F(CoastTest, BeachFixFloorsDrawsOnlyForPlainGroundAndKeepsWhatLiesOnIt) {
    Beach beach(1, 1);  // all rock
    // Row 0: road, sand with an object and an event, a face, sea, a sand detail, sand.
    beach.setTile(0, 0, tile(Beach::PATH));
    beach.setTile(1, 0, tile(47));
    beach.placeTile(1, 0, tile(Tile::UPPER_ST + 100));
    beach.placeEvent(1, 0, 7);
    beach.setTile(2, 0, tile(52));
    beach.setTile(3, 0, tile(Beach::WATER));
    beach.setTile(4, 0, tile(Tile::AUTOTILE_ST + 18));
    beach.setTile(5, 0, tile(46));
    beach.setTile(6, 0, tile(48));
    const auto object = beach.getTile(1, 0);
    // One draw per ground cell (ids up to 47); a variant takes a second one.
    Draws draws({0.2, 0.9, 0.0, 0.95, 0.99});
    beach.fixFloors();
    EXPECT_EQ(draws.used(), 5u);
    EXPECT_EQ(lower(beach, 0, 0), 47);  // the road becomes sand
    EXPECT_EQ(lower(beach, 1, 0), 48);
    EXPECT_EQ(layer1(beach, 1, 0), Tile::UPPER_ST + 100);
    EXPECT_EQ(eventByte(beach, 1, 0), Tile::unpackEvent(object));
    EXPECT_EQ(lower(beach, 2, 0), 52);
    EXPECT_EQ(lower(beach, 3, 0), Beach::WATER);
    EXPECT_EQ(lower(beach, 4, 0), Tile::AUTOTILE_ST + 18);
    EXPECT_EQ(lower(beach, 5, 0), 51);
    EXPECT_EQ(lower(beach, 6, 0), 48);  // a variant already
    EXPECT_EQ(lower(beach, 0, 1), Beach::WALL);
}

TEST_F(CoastTest, BeachHeadsOnlyAtRoadEndsAndPathsAreRoad) {
    Beach beach(1, 1);
    beach.events = std::make_shared<Events>([](Events::GroupList&) {});
    beach.handleHead(3, 4, Beach::PATH);
    beach.handleHead(5, 6, Beach::WATER);
    EXPECT_EQ(beach.events->heads, (std::vector<int>{3, 4}));
    EXPECT_TRUE(beach.isPath(tile(0).pack(0)));
    EXPECT_FALSE(beach.isPath(tile(47).pack(0)));
}

// A headless game: the encounter replaces the view.
class BeachEncounterTest : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        std::filesystem::create_directories(assets.path() / "sound");
        test::writeOgg(assets.path() / "sound/travel.ogg", 0.1);
        listed.push_back("sound/travel.ogg");
        writeManifest();
        startMain();
        frames(1);
        test::installTables();
        installGameCatalogue();
        test::makeParty(1);  // the water master is met with a party
    }
};

TEST_F(BeachEncounterTest, MiscZeroOpensTheEncounterOnceAndOnlyWithoutSigns) {
    struct Case {
        int nSign;
        int misc;
        bool opens;
    };
    for (const Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{3, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "signs " << c.nSign << " misc " << c.misc);
        auto beach = Location::make<Beach>(nullptr, 1, 1);
        beach->events = std::make_shared<Events>([](Events::GroupList&) {});
        beach->events->nSign = c.nSign;
        beach->placeTile(4, 5, tile(Tile::UPPER_ST + 100));
        beach->placeEvent(4, 5, 9);
        const auto before = beach->getTile(4, 5);
        const auto view = Main::instance->getView();
        beach->handleMisc(c.misc, nullptr, 4, 5);
        if (c.opens) {
            auto scene = std::dynamic_pointer_cast<cutscenes::Scene11>(Main::instance->getView());
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(scene->area, beach);
            EXPECT_EQ(beach->getTile(4, 5), Tile::packEvent(before, 0));  // tiles stay
            bool travel = false;
            for (const auto& e : audio->events()) {
                travel = travel || (!e.music && e.path.find("travel") != std::string::npos);
            }
            EXPECT_TRUE(travel);
            frames(60);  // the mosaic ends
        } else {
            EXPECT_EQ(Main::instance->getView(), view);
            // A sign turns to its next tip; anything else stays as it was.
            EXPECT_NE(eventByte(*beach, 4, 5), 0);
            if (c.nSign == 0) {
                EXPECT_EQ(beach->getTile(4, 5), before);
            }
        }
    }
}

// --- Tomb -------------------------------------------------------------------------------------

TEST_F(CoastTest, TombRoadsNeverOverwriteTheMainRoadAndBridgeTheStream) {
    Tomb tomb(1, 1);  // all wall
    const int water = Tomb::WATER, path = Tomb::PATH;
    tomb.placeRoad(1, 1, water);  // the stream
    tomb.placeRoad(2, 1, path);   // the main road
    tomb.placeEvent(2, 1, 3);
    const auto road = tomb.getTile(2, 1);
    tomb.placeRoad(2, 1, 0);      // a passage reaching the road
    tomb.placeRoad(2, 1, water);  // and the stream
    EXPECT_EQ(tomb.getTile(2, 1), road);
    tomb.placeRoad(1, 1, path);  // the road crosses the stream on a bridge
    EXPECT_EQ(lower(tomb, 1, 1), water);
    EXPECT_EQ(layer1(tomb, 1, 1), Tile::BRIDGE);
    tomb.placeRoad(3, 1, water);
    tomb.placeRoad(3, 1, 0);  // so does a passage
    EXPECT_EQ(lower(tomb, 3, 1), water);
    EXPECT_EQ(layer1(tomb, 3, 1), Tile::BRIDGE);
    // Elsewhere the cell is made afresh.
    tomb.placeTile(4, 1, tile(Tile::UPPER_ST + 50));
    tomb.placeRoad(4, 1, 0);
    EXPECT_EQ(tomb.getTile(4, 1), tile(0).pack(0));
    // Paths: passages, the paved road (also as a detail stroke) and bridges.
    EXPECT_TRUE(tomb.isPath(tomb.getTile(4, 1)));
    EXPECT_TRUE(tomb.isPath(tomb.getTile(2, 1)));
    EXPECT_TRUE(tomb.isPath(tomb.getTile(1, 1)));
    EXPECT_FALSE(tomb.isPath(tile(1).pack(0)));
    EXPECT_FALSE(tomb.isPath(tile(water).pack(0)));
    // Every road end but the stream's is a head.
    tomb.events = std::make_shared<Events>([](Events::GroupList&) {});
    tomb.handleHead(1, 2, water);
    tomb.handleHead(3, 4, path);
    tomb.handleHead(5, 6, 0);
    EXPECT_EQ(tomb.events->heads, (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(CoastTest, TombFacesCarryTorchesAndDecorations) {
    const int torch = Tile::TORCH, left = Tile::UPPER_ST + 98, right = Tile::UPPER_ST + 99;
    struct Case {
        int y;
        int upperFace;  // lower tile of (x, y - 1)
        std::vector<double> draws;
        int want;  // upper tile of (x, y - 1), 0 for none
    };
    const std::vector<Case> cases{
        {0, 8, {}, 0},                   // the top row: nothing, no draw
        {5, 8, {0.05}, torch},           // a plain upper face takes a torch
        {5, 2, {0.5, 0.05, 0.3}, left},  // no torch: a decoration
        {5, 6, {0.5, 0.05, 0.5}, right},
        {5, 4, {0.5, 0.5}, 0},
        {5, 10, {0.05, 0.7}, right},  // the middle variant never takes a torch
        {5, 10, {0.2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " face " << c.upperFace << " draws " << c.draws.size());
        Tomb tomb(1, 1);
        if (c.y > 0) {
            tomb.setTile(3, c.y - 1, tile(c.upperFace));
        }
        tomb.setTile(3, c.y, tile(c.upperFace + 1));
        Draws draws(c.draws);
        tomb.placeWallEvents(3, c.y);
        EXPECT_EQ(draws.used(), c.draws.size());
        if (c.y > 0) {
            const auto upper = tomb.getTile(3, c.y - 1);
            EXPECT_EQ(Tile::unpackUpper(upper, false) + Tile::unpackUpper(upper, true), c.want);
            EXPECT_EQ(lower(tomb, 3, c.y - 1), c.upperFace);
        }
        EXPECT_EQ(tomb.getTile(3, c.y), tile(c.upperFace + 1).pack(0));
    }
}

TEST_F(CoastTest, RoadEndsCutOffFromTheEntryTakeNoGroup) {
    Tomb tomb(1, 3);  // all wall; the entry is (2, 32)
    tomb.events = std::make_shared<Events>([](Events::GroupList&) {});
    for (int x = 2; x <= 10; ++x) {
        tomb.setTile(x, 32, tile(1));
    }
    tomb.setTile(3, 33, tile(Tomb::WATER));
    tomb.placeTile(3, 33, tile(Tile::BRIDGE));  // over the stream
    tomb.setTile(12, 32, tile(1));              // behind the wall at (11, 32)
    tomb.setTile(6, 31, tile(1));
    tomb.placeTile(6, 31, tile(Tile::UPPER_ST + 55));  // an object on the road end
    tomb.events->heads = {10, 32, 12, 32, 5, 30, 3, 33, 6, 31, 2, 32};
    RegionSteps::dropUnreachableHeads(tomb);
    EXPECT_EQ(tomb.events->heads, (std::vector<int>{10, 32, 3, 33, 2, 32}));
}

// --- Sky --------------------------------------------------------------------------------------

TEST_F(CoastTest, SkyRoadsArePathsOnCloudAndBridgesOverTheVoid) {
    Sky sky(1, 1);  // all empty sky
    const int cloud = Sky::WALL;
    sky.placeRoad(2, 2, cloud);  // discs write cloud
    EXPECT_EQ(lower(sky, 2, 2), cloud);
    sky.placeTile(2, 2, tile(Tile::UPPER_ST + 4));
    sky.placeRoad(2, 2, Sky::EMPTY);  // a path on cloud keeps what lies on the cell
    EXPECT_EQ(lower(sky, 2, 2), 0);
    EXPECT_EQ(layer1(sky, 2, 2), Tile::UPPER_ST + 4);
    sky.placeRoad(2, 2, Sky::EMPTY);  // and stays a path
    EXPECT_EQ(lower(sky, 2, 2), 0);
    sky.placeRoad(3, 2, Sky::EMPTY);  // over the void: a bridge
    EXPECT_EQ(lower(sky, 3, 2), Sky::EMPTY);
    EXPECT_EQ(layer1(sky, 3, 2), Tile::BRIDGE + 1);
    sky.setTile(4, 2, tile(Sky::WALL_TILE + 1));
    sky.placeRoad(4, 2, Sky::EMPTY);  // over a face too
    EXPECT_EQ(lower(sky, 4, 2), Sky::WALL_TILE + 1);
    EXPECT_EQ(layer1(sky, 4, 2), Tile::BRIDGE + 1);
    EXPECT_TRUE(sky.isPath(sky.getTile(3, 2)));
    EXPECT_TRUE(sky.isPath(sky.getTile(2, 2)));
    EXPECT_FALSE(sky.isPath(tile(cloud).pack(0)));
    EXPECT_FALSE(Tile::isBlocking(sky.getTile(3, 2), sky));  // the bridge carries the party
    EXPECT_TRUE(Tile::isBlocking(tile(Sky::EMPTY).pack(0), sky));
    // isTile refuses a cell that already holds the tile in its layer.
    EXPECT_EQ(sky.isTile(tile(0), 2, 2), nullptr);
    EXPECT_EQ(sky.isTile(tile(cloud), 2, 2), &tile(cloud));
    EXPECT_EQ(sky.isTile(tile(Tile::BRIDGE + 1), 3, 2), nullptr);
}

TEST_F(CoastTest, SkyFixFloorsRimsPatchesTouchingPlainTilesAlsoDiagonally) {
    // A 16 by 16 cloud with painted cells; '#' cloud, '.' empty sky, 'f' a face, 'd' a
    // detail, 'w' a pool. Only neighbours inside the map count.
    const std::vector<std::string> map{
        "d##############d",  //  corners: all their in-map neighbours are cloud
        "################",  //
        "##.#############",  //
        "###d####d#######",  //  (3,3) touches the sky at (2,2) only diagonally (up-left)
        "#########.######",  //  (8,3) only down-right
        "######.#########",  //
        "#######w#####d##",  //  (7,6) only up-left; (13,6) a patch of two, see (14,6)
        "##############d#",  //  (14,7) only via (15,8) down-right, (13,6) and (14,6) stay
        "#d#############.",  //  (1,8) touches (0,9)'s face only diagonally (down-left)
        "f##########dd###",  //  (11,9), (12,9): (12,9) touches (13,10) down-right
        "#############.##",  //
        "###d############",  //  (3,11) touches (4,10)? no: a cloud; stays
        "####d###########",  //  (4,12): (5,13) sky down-right
        "#####.####d#####",  //  (10,13) up-right neighbour (11,12) is cloud; stays
        "d#########d##.##",  //  (0,14) on the left edge, all cloud around; (10,14) stays
        "d##############d",  //  (0,15), (15,15): corners
    };
    // Cells expected to become cloud.
    const std::vector<std::pair<int, int>> rimmed{{3, 3}, {8, 3}, {7, 6}, {14, 7}, {1, 8}, {12, 9}, {4, 12}};
    Sky sky(1, 1);
    const int detail = Tile::AUTOTILE_ST + 4;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char c = map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const int id = c == '#'   ? Sky::WALL
                           : c == '.' ? Sky::EMPTY
                           : c == 'f' ? Sky::WALL_TILE
                           : c == 'w' ? Sky::WATER
                                      : detail;
            sky.setTile(x, y, tile(id));
        }
    }
    sky.placeTile(7, 6, tile(Tile::UPPER_ST + 4));  // what lies on a rimmed cell stays
    std::vector<std::int32_t> cells;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            cells.push_back(sky.getTile(x, y));
        }
    }
    {
        Draws none({});
        Sky::fixFloors(sky, Sky::WALL);
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            auto want = cells[static_cast<std::size_t>(y * 16 + x)];
            for (const auto& [rx, ry] : rimmed) {
                if (rx == x && ry == y) {
                    want = tile(Sky::WALL).pack(want);
                }
            }
            EXPECT_EQ(sky.getTile(x, y), want) << x << "," << y;
        }
    }
    EXPECT_EQ(layer1(sky, 7, 6), Tile::UPPER_ST + 4);
}

TEST_F(CoastTest, SkyViewFloatsOverABackdropUnderFogAndLight) {
    platform::StageHost host{320, 224};
    auto sky = Location::make<Sky>(nullptr, 1, 1);
    EXPECT_EQ(sky->transparentTile(), Sky::EMPTY);
    auto view = AreaRenderer::create(sky);
    // The backdrop: one sky-blue rectangle of the screen's size under an opaque fog.
    ASSERT_EQ(view->getChildAt(0), view->background);
    auto backdrop = std::dynamic_pointer_cast<platform::Sprite>(view->background);
    ASSERT_NE(backdrop, nullptr);
    const auto& fill = backdrop->graphics().commands();
    ASSERT_EQ(fill.size(), 1u);
    EXPECT_EQ(fill[0].color, 0x74A0C0u);
    EXPECT_EQ(fill[0].alpha, 1.0);
    EXPECT_EQ(fill[0].bounds, platform::Rectangle(0, 0, 320, 224));
    ASSERT_EQ(backdrop->numChildren(), 1);
    auto deepFog = std::dynamic_pointer_cast<Fog>(backdrop->getChildAt(0));
    ASSERT_NE(deepFog, nullptr);
    EXPECT_EQ(deepFog->alpha(), 1.0);
    // Over the map: a lighter fog, then the flickering light.
    auto overlay = std::dynamic_pointer_cast<platform::Sprite>(view->overlay);
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->numChildren(), 2);
    auto fog = std::dynamic_pointer_cast<Fog>(overlay->getChildAt(0));
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->alpha(), 0.75);
    EXPECT_EQ(fog->_width, 320);
    EXPECT_EQ(fog->_height, 224);
    auto light = std::dynamic_pointer_cast<Lights>(overlay->getChildAt(1));
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->p, 0.35);
    EXPECT_EQ(light->speed, 0.125);
    // The map layers float once the view is on the stage.
    const double x0 = view->tiles->x(), y0 = view->tiles->y();
    host.stage()->addChild(view);
    for (int i = 0; i < 20; ++i) {
        host.advanceFrame();
    }
    EXPECT_NE(view->tiles->x(), x0);
    EXPECT_NE(view->tiles->y(), y0);
    host.stage()->removeChildren();

    // The tomb: tinted and under a fog of its own.
    auto tomb = Location::make<Tomb>(nullptr, 1, 1);
    EXPECT_EQ(tomb->getColor(), 0xE0D1EEu);
    auto tombFog = std::dynamic_pointer_cast<Fog>(AreaRenderer::create(tomb)->overlay);
    ASSERT_NE(tombFog, nullptr);
    EXPECT_EQ(tombFog->alpha(), 0.5);
    EXPECT_EQ(tombFog->_height, 224);
}

// --- The figures of the tomb and the sky -------------------------------------------------------

TEST_F(CoastTest, TombAndSkyDrawTheirFigureAQuarterCellUpAndNoOtherMisc) {
    Tomb tomb(1, 1);
    Sky sky(1, 1);
    struct Case {
        Area* area;
        int species;
    };
    for (const Case c : {Case{&tomb, 103}, Case{&sky, 98}}) {
        SCOPED_TRACE(c.species);
        DrawList list;
        c.area->renderMisc(1, list, nullptr, 3, 4);
        c.area->renderMisc(9, list, nullptr, 3, 4);
        EXPECT_TRUE(list.empty());
        c.area->renderMisc(0, list, nullptr, 3, 4);
        EXPECT_EQ(list, (DrawList{96.5, 3.75 * 32 + 0.5, static_cast<double>(c.species + 48)}));
        // A user-designed species is drawn as its layers, at the same place.
        auto saved = FollowerType::list[static_cast<std::size_t>(c.species)];
        auto custom = std::make_shared<FollowerType>(*saved);
        custom->image = std::make_shared<CustomFollower>(0x21, 0x3);
        FollowerType::list[static_cast<std::size_t>(c.species)] = custom;
        DrawList layers, want;
        c.area->renderMisc(0, layers, nullptr, 3, 4);
        CustomFollower::drawCustom(96.5, 120.5, want, 0x21, 0x3);
        FollowerType::list[static_cast<std::size_t>(c.species)] = saved;
        EXPECT_EQ(layers, want);
        ASSERT_GE(layers.size(), 3u);
        EXPECT_EQ(layers[0], 96.5);
        EXPECT_EQ(layers[1], 120.5);
    }
}

}  // namespace
}  // namespace ysmar::world

namespace ysmar::test {
namespace {

// The encounter templates: the water master's beach, the lich's tomb and the celestial sky.
constexpr int kBeach = 3, kTomb = 6, kSky = 9;
constexpr int kBeachTemplate = 24, kTombTemplate = 32, kSkyTemplate = 31;

TEST(RegionSweep, Beach) {
    checkRegion(kBeach, kBeachTemplate, regionSeeds());
}

TEST(RegionSweep, Tomb) {
    checkRegion(kTomb, kTombTemplate, regionSeeds());
}

TEST(RegionSweep, Sky) {
    checkRegion(kSky, kSkyTemplate, regionSeeds());
}

TEST(RegionGolden, CoastRegions) {
    checkRegionGolden(kBeach, kBeachTemplate, 7, "region_beach");
    checkRegionGolden(kTomb, kTombTemplate, 7, "region_tomb");
    checkRegionGolden(kSky, kSkyTemplate, 7, "region_sky");
}

}  // namespace
}  // namespace ysmar::test
