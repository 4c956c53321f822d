// The field, woods, bog and volcano regions: their road rules, their looks and what a
// generated map of each always holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RegionChecks.h"
#include "platform/Assets.h"
#include "platform/Random.h"
#include "support/TempDir.h"
#include "world/AreaRenderer.h"
#include "world/Bog.h"
#include "world/Field.h"
#include "world/Fog.h"
#include "world/Lights.h"
#include "world/Overgrown.h"
#include "world/Volcano.h"
#include "world/Woods.h"
#include "world/content/Events.h"

namespace ysmar::test {
namespace {

using world::Tile;

// The built tile catalogue: the regions name their tiles by its order.
void loadBuiltCatalogue() {
    platform::Assets::setRoot(contentDir());
    Tile::init();
    platform::Assets::resetRoot();
}

std::shared_ptr<world::Events> emptyRecord() {
    return std::make_shared<world::Events>([](world::Events::GroupList&) {});
}

struct Region {
    std::string name;
    std::function<std::shared_ptr<world::Location>()> make;
    // The tiles the region's rules are written in, valid after its first generate.
    std::function<int()> road;   // the tile of its roads or passages
    std::function<int()> water;  // its rivers' tile
};

std::vector<Region> regions() {
    return {
        {"Field", [] { return std::make_shared<world::Field>(); }, [] { return world::Field::PATH; },
         [] { return world::Field::WATER; }},
        {"Woods", [] { return std::make_shared<world::Woods>(); }, [] { return world::Woods::PATH; },
         [] { return world::Woods::WATER; }},
        {"Bog", [] { return std::make_shared<world::Bog>(); }, [] { return world::Bog::PATH; },
         [] { return world::Bog::WATER; }},
        {"Volcano", [] { return std::make_shared<world::Volcano>(); }, [] { return world::Volcano::PASSAGE; },
         [] { return world::Volcano::WATER; }},
    };
}

class Grassland : public ::testing::Test {
protected:
    void SetUp() override { loadBuiltCatalogue(); }

    // A region generated under a seed, with a content record that only collects heads.
    static std::shared_ptr<world::Location> generated(const Region& region, unsigned seed) {
        platform::Random::seed(seed);
        auto area = region.make();
        area->events = emptyRecord();
        area->generate();
        return area;
    }

    static int lower(const world::Area& area, int x, int y) { return Tile::unpackLower(area.getTile(x, y)); }
    static int layer1(const world::Area& area, int x, int y) { return Tile::unpackUpper(area.getTile(x, y), false); }
};

// --- Road rules ---------------------------------------------------------------------------------

// One cell before and after placeRoad: lower tile, layer-1 tile and event byte.
struct RoadCase {
    const char* what;
    int region;    // index into regions()
    int before;    // lower tile: 0 grass/passage, -1 the region's water, -2 its road, -3 rock
    int tile;      // the road tile drawn: -1 water, -2 road, 1 the second network's tile
    int after;     // expected lower tile, coded as before
    bool bridge;   // expected bridge on layer 1
    bool kept;     // the event byte stays
};

TEST_F(Grassland, RoadsBridgeWaterAndKeepPaths) {
    const auto all = regions();
    for (const auto& r : all) {
        generated(r, 1);  // sets the region's tile statics
    }
    const std::vector<RoadCase> cases = {
        {"field path over grass", 0, 0, -2, -2, false, false},
        {"field path over water", 0, -1, -2, -1, true, true},
        {"field river over the path", 0, -2, -1, -1, false, false},
        {"woods path over water", 1, -1, -2, -1, true, true},
        {"woods second network over water", 1, -1, 1, -1, true, true},
        {"woods second network over the path", 1, -2, 1, -2, false, true},
        {"woods river over the path", 1, -2, -1, -2, false, true},
        {"woods second network over grass", 1, 0, 1, 1, false, false},
        {"woods river over water", 1, -1, -1, -1, false, false},
        {"bog second network over water", 2, -1, 1, -1, true, true},
        {"bog second network over the path", 2, -2, 1, -2, false, true},
        {"volcano passage through rock", 3, -3, -2, 0, false, false},
        {"volcano passage over lava", 3, -1, -2, -1, true, true},
        {"volcano lava over a passage", 3, 0, -1, -1, false, false},
    };
    for (const auto& c : cases) {
        const Region& r = all[static_cast<std::size_t>(c.region)];
        auto decode = [&](int code) {
            switch (code) {
                case -1: return r.water();
                case -2: return r.road();
                case -3: return world::Volcano::WALL;
                default: return code;
            }
        };
        auto area = r.make();
        area->events = emptyRecord();
        area->setTile(4, 3, Tile::at(decode(c.before)));
        area->placeEvent(4, 3, 6);
        area->placeRoad(4, 3, decode(c.tile));
        const std::int32_t now = area->getTile(4, 3);
        EXPECT_EQ(Tile::unpackLower(now), decode(c.after)) << c.what;
        EXPECT_EQ(Tile::unpackUpper(now, false) == Tile::BRIDGE, c.bridge) << c.what;
        EXPECT_EQ(Tile::unpackEvent(now) == 7, c.kept) << c.what;
    }
}

TEST_F(Grassland, OnlyRoadEndsBecomeHeads) {
    for (const auto& r : regions()) {
        generated(r, 1);
        auto area = r.make();
        area->events = emptyRecord();
        area->handleHead(5, 6, r.water());
        area->handleHeadEdge(9, -1, r.water());
        EXPECT_TRUE(area->events->heads.empty()) << r.name << ": a river end became a head";
        area->handleHead(5, 6, r.road());
        area->handleHeadEdge(300, 70, r.road());
        EXPECT_EQ(area->events->heads, (std::vector<int>{5, 6, 255, 63})) << r.name;
    }
    // The second network of the woods and the bog reports heads as well; the volcano's
    // network is drawn in its passage tile.
    auto woods = std::make_shared<world::Woods>();
    woods->events = emptyRecord();
    woods->handleHead(1, 2, 1);
    EXPECT_EQ(woods->events->heads, (std::vector<int>{1, 2}));
    auto volcano = std::make_shared<world::Volcano>();
    volcano->events = emptyRecord();
    volcano->handleHead(1, 2, 45);
    EXPECT_TRUE(volcano->events->heads.empty());
}

TEST_F(Grassland, PathsAreWhatKeepsBlockingObjectsOff) {
    const auto all = regions();
    for (const auto& r : all) {
        generated(r, 1);
    }
    struct Case {
        int region;
        int lower;
        bool bridged;
        bool path;
    };
    const std::vector<Case> cases = {
        {0, world::Field::PATH, false, true},  {0, 0, false, false},   {0, 1, false, false},
        {0, world::Field::WATER, true, true},  {1, 1, false, true},    {1, world::Woods::PATH, false, true},
        {1, 0, false, false},                  {2, 1, false, true},    {2, world::Bog::WATER, true, true},
        {3, 0, false, true},                   {3, 45, false, false},  {3, world::Volcano::WATER, true, true},
        {3, world::Volcano::WALL, false, false},
    };
    for (const auto& c : cases) {
        auto area = all[static_cast<std::size_t>(c.region)].make();
        std::int32_t cell = Tile::at(c.lower).pack(0);
        if (c.bridged) {
            cell = Tile::at(Tile::BRIDGE).pack(cell);
        }
        EXPECT_EQ(area->isPath(cell), c.path) << all[static_cast<std::size_t>(c.region)].name << " lower " << c.lower
                                              << (c.bridged ? " bridged" : "");
    }
}

// --- Generated maps ------------------------------------------------------------------------------

// Over a few seeds: every head stands on a road cell that can be walked (river ends give none),
// every bridge spans the region's water, and no temporary tile outlives generate.
TEST_F(Grassland, GeneratedMapsKeepTheirRules) {
    for (const auto& r : regions()) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const auto area = generated(r, seed);
            const auto& heads = area->events->heads;
            ASSERT_GE(heads.size(), 4u) << r.name << " seed " << seed;
            for (std::size_t i = 0; i + 1 < heads.size(); i += 2) {
                const std::int32_t cell = area->getTile(heads[i], heads[i + 1]);
                EXPECT_FALSE(Tile::isBlocking(cell, *area, true))
                    << r.name << " seed " << seed << ": head at " << heads[i] << ", " << heads[i + 1];
                if (r.name == "Field") {
                    EXPECT_TRUE(area->isPath(cell)) << "seed " << seed << ": head off the path";
                }
            }
            int bridges = 0;
            for (int y = 0; y < area->cellHeight(); ++y) {
                for (int x = 0; x < area->cellWidth(); ++x) {
                    const int l = lower(*area, x, y);
                    if (layer1(*area, x, y) == Tile::BRIDGE) {
                        ++bridges;
                        EXPECT_EQ(l, r.water()) << r.name << " seed " << seed << ": bridge at " << x << ", " << y;
                    }
                    if (r.name == "Woods" || r.name == "Bog") {
                        ASSERT_NE(l, world::Overgrown::SECOND_PATH) << r.name << " seed " << seed << " at " << x << ", " << y;
                    }
                    if (r.name == "Volcano") {
                        ASSERT_NE(l, world::Volcano::PASSAGE) << "seed " << seed << " at " << x << ", " << y;
                    }
                }
            }
            EXPECT_GT(bridges, 0) << r.name << " seed " << seed << ": the road never crossed a river";
        }
    }
}

// Records the road networks a region draws, with the heads known when each starts.
template <class R>
class RoadRecorder : public R {
public:
    struct Call {
        int tile, x, y, dx, dy;
        bool main;
        std::vector<int> heads;
    };
    std::vector<Call> calls;

    void placeRoads(int tile, int x, int y, int dx, int dy, bool main, double branchWeight, double density,
                    int rightLimit) override {
        calls.push_back({tile, x, y, dx, dy, main, this->events->heads});
        R::placeRoads(tile, x, y, dx, dy, main, branchWeight, density, rightLimit);
    }
};

// The second network starts at one of the heads that the rivers and the main road left, and
// runs in a direction of 5 to 9 by 5 to 9; the rivers and the main road are drawn first.
template <class R>
void checkSecondNetwork(const char* name, int rivers, int tile) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        platform::Random::seed(seed);
        auto area = std::make_shared<RoadRecorder<R>>();
        area->events = emptyRecord();
        area->generate();
        const auto& calls = area->calls;
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(rivers + 2)) << name;
        for (int i = 0; i < rivers; ++i) {
            EXPECT_EQ(calls[i].y, 0) << name;
            EXPECT_EQ(calls[i].dx, 0) << name;
            EXPECT_EQ(calls[i].dy, 10) << name;
        }
        const auto& road = calls[static_cast<std::size_t>(rivers)];
        EXPECT_TRUE(road.main) << name;
        EXPECT_TRUE(road.heads.empty()) << name << ": a river end became a head";
        const auto& second = calls.back();
        EXPECT_EQ(second.tile, tile) << name;
        EXPECT_FALSE(second.main) << name;
        EXPECT_GE(second.dx, 5) << name;
        EXPECT_LE(second.dx, 9) << name;
        EXPECT_GE(second.dy, 5) << name;
        EXPECT_LE(second.dy, 9) << name;
        bool atHead = false;
        for (std::size_t i = 0; i + 1 < second.heads.size(); i += 2) {
            atHead = atHead || (second.heads[i] == second.x && second.heads[i + 1] == second.y);
        }
        EXPECT_TRUE(atHead) << name << " seed " << seed << ": the second network starts at " << second.x << ", "
                            << second.y << ", no head of the first";
        EXPECT_GT(area->events->heads.size(), second.heads.size()) << name << ": the second network left no head";
    }
}

TEST_F(Grassland, SecondNetworkStartsAtAHeadOfTheFirst) {
    checkSecondNetwork<world::Woods>("Woods", 2, 1);
    checkSecondNetwork<world::Bog>("Bog", 2, 1);
    checkSecondNetwork<world::Volcano>("Volcano", 3, 0);
}

// A branch leaves the main road a step beside it. That first cell is drawn as road at once:
// left as it was, a pond, a stroke or an object drawn later (or the volcano's rock) cut the
// branch and the head at its end off from the road.
TEST_F(Grassland, BranchesStayJoinedToTheMainRoad) {
    for (const auto& r : regions()) {
        generated(r, 1);
        auto area = r.make();
        area->events = emptyRecord();
        // Every draw 0.9: the road runs straight right along row 32, a budget of one cell
        // makes the branch chance 60, and each branch heads down (s = +1) and is never
        // picked, as the budget is spent.
        platform::Random::ScopedSource constant([] { return 0.9; });
        area->placeRoads(r.road(), 2, 32, 10, 0, true, 60, 1.0 / 16384);
        const auto& heads = area->events->heads;
        ASSERT_EQ(heads.size(), 2u * (255 - 2) + 4) << r.name;
        for (int x = 3; x < 256; ++x) {
            const std::int32_t cell = area->getTile(x, 33);
            ASSERT_TRUE(area->isPath(cell)) << r.name << ": the branch start at " << x << ", 33 is not road";
            ASSERT_FALSE(Tile::isBlocking(cell, *area)) << r.name << " at " << x;
        }
    }
}

// A field's cliff ring never cuts its path: where the ring crosses the path its piece gives
// way to its walkable variant (stairs), and a ring whose trace meets a bridge or water draws
// nothing at all.
TEST_F(Grassland, FieldCliffsCrossThePathOnStairs) {
    generated(regions()[0], 1);
    struct Case {
        const char* what;
        int x, y;
        int lower;    // the lower tile put at (x, y)
        bool bridge;  // with a bridge over it
        bool drawn;
    };
    // With every draw 0.5 and no jitter the ring runs straight round (118, 22) to (138, 42).
    const int top = Tile::UPPER_ST + 33;
    const std::vector<Case> cases = {
        {"path across the top edge", 125, 22, world::Field::PATH, false, true},
        {"path inside the ring", 125, 30, world::Field::PATH, false, true},
        {"bridge on the right edge", 138, 30, world::Field::WATER, true, false},
        {"water on the bottom edge", 130, 42, world::Field::WATER, false, false},
    };
    for (const auto& c : cases) {
        auto field = std::make_shared<world::Field>();
        field->events = emptyRecord();
        field->setTile(c.x, c.y, Tile::at(c.lower));
        if (c.bridge) {
            field->placeTile(c.x, c.y, Tile::at(Tile::BRIDGE));
        }
        platform::Random::ScopedSource half([] { return 0.5; });
        field->drawCliff(Tile::UPPER_ST + 32, 20, 20, 0,
                         [&](const Tile& t, int x, int y) { return field->canPlace(t, x, y); });
        EXPECT_EQ(layer1(*field, 118, 22) == Tile::UPPER_ST + 32, c.drawn) << c.what;
        EXPECT_EQ(layer1(*field, 121, 22) == top, c.drawn) << c.what;
        EXPECT_FALSE(Tile::isBlocking(field->getTile(c.x, c.y), *field) && c.lower == world::Field::PATH) << c.what;
    }
    // The stairs are the top edge's own variant.
    ASSERT_TRUE(Tile::at(top).replace);
    EXPECT_FALSE(Tile::at(top).replace->blocking);
}

// The rings are traced with the outer corner and the edge, whose stairs let a road through; an
// inner corner has none, so where one falls on a road the road stays open there. Every field has
// a few such cells: they are traced once an area, and no cliff piece ever blocks a road.
TEST_F(Grassland, CliffsNeverCutARoadAndTheirGapsAreTracedOnceAnArea) {
    const Region field = regions()[0];
    const std::string line = "Tile Error: drawCliff ";
    int traced = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        testing::internal::CaptureStderr();
        const auto area = generated(field, seed);
        const std::string err = testing::internal::GetCapturedStderr();
        int lines = 0;
        for (auto at = err.find(line); at != std::string::npos; at = err.find(line, at + 1)) {
            ++lines;
        }
        EXPECT_LE(lines, 1) << "seed " << seed;
        traced += lines;
        for (int y = 0; y < area->cellHeight(); ++y) {
            for (int x = 0; x < area->cellWidth(); ++x) {
                const std::int32_t cell = area->getTile(x, y);
                const int upper = layer1(*area, x, y);
                if (area->isPath(cell) && upper >= Tile::UPPER_ST + 32 && upper < Tile::UPPER_ST + 44) {
                    EXPECT_FALSE(Tile::at(upper).blocking) << "seed " << seed << " at " << x << ", " << y;
                }
            }
        }
    }
    EXPECT_GT(traced, 0) << "the seeds meet inner corners on roads";
}

// --- Looks --------------------------------------------------------------------------------------

TEST_F(Grassland, ColoursTypesAndOverlays) {
    struct Case {
        const char* name;
        std::shared_ptr<world::Area> area;
        std::uint32_t color;
        int type;
        bool tileX;
    };
    const std::vector<Case> cases = {
        {"Field", std::make_shared<world::Field>(), 0xFFFFFF, 0, false},
        {"Woods", std::make_shared<world::Woods>(), 0xE6D2F7, 4, true},
        {"Bog", std::make_shared<world::Bog>(), 0xE6FFF7, 5, false},
        {"Volcano", std::make_shared<world::Volcano>(), 0xFFFFFF, 8, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.area->getColor(), c.color) << c.name;
        EXPECT_EQ(c.area->getType(), c.type) << c.name;
        EXPECT_EQ(c.area->tileOverlayX(), c.tileX) << c.name;
        EXPECT_FALSE(c.area->tileOverlayY()) << c.name;
    }
}

// The woods are seen through flickering light two screens wide, the bog through fog over
// the whole screen; fields and volcanoes have no overlay.
TEST_F(Grassland, WoodsShowLightAndBogsFog) {
    platform::Assets::setRoot(contentDir());
    auto woods = std::make_shared<world::Woods>();
    auto bog = std::make_shared<world::Bog>();
    auto field = std::make_shared<world::Field>();
    auto volcano = std::make_shared<world::Volcano>();
    world::AreaRenderer view(woods);
    const auto lights = std::dynamic_pointer_cast<world::Lights>(woods->getOverlay(view));
    ASSERT_TRUE(lights);
    EXPECT_DOUBLE_EQ(lights->p, 0.35);
    EXPECT_DOUBLE_EQ(lights->speed, 0.125);
    const auto fog = std::dynamic_pointer_cast<world::Fog>(bog->getOverlay(view));
    ASSERT_TRUE(fog);
    EXPECT_DOUBLE_EQ(fog->alpha(), 0.35);
    EXPECT_EQ(fog->_width, 320);
    EXPECT_EQ(fog->_height, 224);
    EXPECT_EQ(field->getOverlay(view), nullptr);
    EXPECT_EQ(volcano->getOverlay(view), nullptr);
    platform::Assets::resetRoot();
}

}  // namespace
}  // namespace ysmar::test

namespace ysmar::test {
namespace {

// Every region over many seeds, each with its first content template: everything the content
// uses and every head reachable from the start, nothing on a blocking cell, one seed one map.
TEST(RegionSweep, Field) {
    checkRegion(0, 0, regionSeeds());
}

TEST(RegionSweep, Woods) {
    checkRegion(4, 1, regionSeeds());
}

TEST(RegionSweep, Bog) {
    checkRegion(5, 11, regionSeeds());
}

TEST(RegionSweep, Volcano) {
    checkRegion(8, 12, regionSeeds());
}

// The regions' other content templates (signs, fewer enemies, more items), over fewer seeds.
TEST(RegionTemplates, Grassland) {
    struct Uses {
        int terrain;
        std::vector<int> templates;
    };
    const std::vector<Uses> uses = {
        {0, {8, 20, 29}},      // field2 to field4
        {4, {19, 37}},         // woods2, woods3
        {5, {16, 23, 30}},     // bog2 to bog4
        {8, {18, 28, 40}},     // volcano2 to volcano4
    };
    for (const auto& u : uses) {
        for (const int t : u.templates) {
            checkRegion(u.terrain, t, std::max(1, regionSeeds() / 10));
        }
    }
}

// One whole area of each region at a fixed seed.
TEST(RegionGolden, Field) {
    checkRegionGolden(0, 0, 7, "region_field");
}

TEST(RegionGolden, Woods) {
    checkRegionGolden(4, 1, 7, "region_woods");
}

TEST(RegionGolden, Bog) {
    checkRegionGolden(5, 11, 7, "region_bog");
}

TEST(RegionGolden, Volcano) {
    checkRegionGolden(8, 12, 7, "region_volcano");
}

}  // namespace
}  // namespace ysmar::test
