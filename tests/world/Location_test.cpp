// The generator toolkit on small areas with scripted random draws: strokes, objects, the
// placement tests, boundary growth, replacement and discs.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "shell/Main.h"
#include "world/Location.h"
#include "world/Tile.h"

namespace ysmar::test {
namespace {

using world::Location;
using world::Tile;

// A catalogue with every object shape, the stroke-stopping hedges and placement variants.
namespace lt {
constexpr int GRASS = 0;
constexpr int ROCK = 1;        // blocking lower tile
constexpr int V1 = 2;          // floor variants V1..V5 = 2..6
constexpr int CLIFFROCK = 7;   // blocking lower tile that still takes objects
constexpr int BUSH = 8;        // layer 1
constexpr int STATUE = 9;      // layer 1, blocking
constexpr int VERT = 10;       // 10-11
constexpr int HORIZ = 12;      // 12-13
constexpr int SQUARE = 14;     // 14-17
constexpr int HRECT = 18;      // 18-23
constexpr int VRECT = 24;      // 24-29
constexpr int BIG = 30;        // 30-38
constexpr int HEDGE = 39;      // layer 1, first big-autotile kind
constexpr int HEDGE_END = 40;  // layer 1, last big-autotile kind
constexpr int CANOPY = 41;     // layer 2
constexpr int CANOPY_LOW = 42;   // layer 1, variant of CANOPY
constexpr int BUSH_HIGH = 43;    // layer 2, variant of BUSH
constexpr int STATUE_HIGH = 44;  // layer 2, blocking, variant of STATUE
constexpr int PATH = 45;       // lower autotile
constexpr int WATER = 46;      // animated, blocking
constexpr int BRIDGE = 47;     // upper autotile
}  // namespace lt

void installLocationCatalogue() {
    platform::ByteArray bytes;
    auto rec = [&](int layer, bool blocking, int placement, int offset = 0) {
        writeTileRecord(bytes, layer, blocking, placement, offset);
    };
    rec(0, false, Tile::NORMAL);  // GRASS
    rec(0, true, Tile::NORMAL);   // ROCK
    for (int v = 0; v < 5; ++v) {
        rec(0, false, Tile::NORMAL);
    }
    rec(0, true, Tile::AUTOTILE_OBJECTS);  // CLIFFROCK
    rec(1, false, Tile::NORMAL);           // BUSH
    rec(1, true, Tile::NORMAL);            // STATUE
    for (int start : {Tile::VERT, Tile::HORIZ, Tile::SQUARE, Tile::HRECT, Tile::VRECT, Tile::BIG_SQUARE}) {
        const int parts = start == Tile::VERT || start == Tile::HORIZ ? 2
                          : start == Tile::SQUARE                     ? 4
                          : start == Tile::BIG_SQUARE                 ? 9
                                                                      : 6;
        for (int j = 0; j < parts; ++j) {
            rec(1, false, start + j);
        }
    }
    rec(1, false, Tile::BIG_AUTO);            // HEDGE
    rec(1, false, Tile::BIG_AUTO + 11);       // HEDGE_END
    rec(2, false, Tile::NORMAL);              // CANOPY
    rec(1, false, Tile::REPLACE, -1);         // CANOPY_LOW
    rec(2, false, Tile::REPLACE, lt::BUSH - lt::BUSH_HIGH);
    rec(2, true, Tile::REPLACE, lt::STATUE - lt::STATUE_HIGH);
    rec(0, false, Tile::AUTOTILE);       // PATH
    rec(0, true, Tile::AUTOTILE_ANIM);   // WATER
    rec(1, false, Tile::AUTOTILE);       // BRIDGE
    bytes.setPosition(0);
    Tile::init(bytes);
}

const Tile& tile(int id) {
    return Tile::at(id);
}

// A location whose road cells count as paths (blocking objects keep off them).
class PathLocation : public Location {
public:
    using Location::Location;
    bool isPath(std::int32_t cell) const override { return Tile::unpackLower(cell) == lt::PATH; }
};

class LocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::resetStatics();
        installLocationCatalogue();
    }
    void TearDown() override { installCatalogue(); }

    // A 16 by 16 grass location.
    static std::shared_ptr<Location> small() { return std::make_shared<Location>(lt::GRASS, 1, 1); }

    // Draw r in [0, 1) that makes floor(r * n) give k.
    static double pick(int k, int n) { return (k + 0.5) / n; }

    // Every cell that differs from plain grass, row by row.
    static std::vector<std::pair<int, int>> changed(const Location& area) {
        std::vector<std::pair<int, int>> cells;
        const std::int32_t grass = tile(lt::GRASS).pack(0);
        for (int y = 0; y < area.cellHeight(); ++y) {
            for (int x = 0; x < area.cellWidth(); ++x) {
                if (area.getTile(x, y) != grass) {
                    cells.emplace_back(x, y);
                }
            }
        }
        return cells;
    }
};

// --- Strokes ------------------------------------------------------------------------------

TEST_F(LocationTest, IsFloorStopsAtHedgesTakenCellsAndEventsOfBlockingStrokes) {
    auto area = small();
    area->placeTile(1, 0, tile(lt::HEDGE));
    area->placeTile(2, 0, tile(lt::HEDGE_END));
    area->placeTile(3, 0, tile(lt::BUSH));
    area->setTile(4, 0, tile(lt::ROCK));
    area->placeEvent(5, 0, 0);
    const Tile& grass = tile(lt::GRASS);
    struct Case {
        int x;
        bool blocking;
        bool expected;
    };
    const Case cases[] = {
        {0, true, true},    // plain floor
        {1, false, false},  // big autotile on layer 1
        {2, false, false},
        {3, true, true},    // an ordinary layer-1 object does not stop strokes
        {4, false, false},  // another lower tile
        {5, true, false},   // an event stops a blocking stroke only
        {5, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(area->_isFloor(c.x, 0, grass, c.blocking), c.expected) << "x " << c.x << " blocking " << c.blocking;
    }
}

TEST_F(LocationTest, DrawRandomAlternatesAxesInCandidateOrder) {
    auto area = small();
    std::vector<int> scratch;
    std::vector<int> path;
    auto always = [](int, int, const Tile&, bool) { return true; };
    {
        // (5,5): left, up, right, down -> up; then left, right -> right; the third cell still
        // draws its pick, which changes nothing.
        ScriptedUniform draws({pick(1, 4), pick(1, 2), pick(0, 2)});
        area->drawRandom(5, 5, 3, tile(lt::GRASS), tile(lt::V1), scratch, always, nullptr, &path, true);
        EXPECT_EQ(draws.used(), 3U);
    }
    EXPECT_EQ(path, (std::vector<int>{5, 5, 5, 4, 6, 4}));
    EXPECT_TRUE(changed(*area).empty()) << "a recording walk draws nothing";

    // In the corner only right and down exist.
    path.clear();
    {
        ScriptedUniform draws({pick(0, 2), pick(0, 2)});
        area->drawRandom(0, 0, 2, tile(lt::GRASS), tile(lt::V1), scratch, always, nullptr, &path, true);
    }
    EXPECT_EQ(path, (std::vector<int>{0, 0, 1, 0}));
}

TEST_F(LocationTest, DrawRandomWithoutPassingNeighbourDrawsOnlyItsStart) {
    auto area = small();
    std::vector<int> scratch;
    std::vector<std::pair<int, int>> drawn;
    auto draw = [&](int x, int y, const Tile& t) {
        drawn.emplace_back(x, y);
        area->placeTile(x, y, t);
    };
    auto never = [](int, int, const Tile&, bool) { return false; };
    ScriptedUniform draws({});
    area->drawRandom(7, 7, 10, tile(lt::GRASS), tile(lt::V1), scratch, never, draw, nullptr, false);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{7, 7}}));
    EXPECT_EQ(draws.used(), 0U);
    EXPECT_TRUE(tile(lt::V1).is(area->getTile(7, 7)));
}

TEST_F(LocationTest, DrawFloorMakesTheStrokeCountOfItsWeights) {
    struct Case {
        std::vector<double> weights;
        int left;
        int right;
        int attempts;
    };
    const Case cases[] = {
        {{8, 1}, 0, -1, 77},
        {{8, 2, 2, 1, 2, 2}, 0, -1, 700},
        {{8, 1}, 100, 150, 15},  // floor(50 * 64 * 0.038 / 8)
    };
    for (const Case& c : cases) {
        auto area = std::make_shared<Location>(lt::GRASS);
        int tests = 0;
        int outside = 0;
        auto refuse = [&](int x, int y, const Tile&, bool) {
            ++tests;
            const int right = c.right == -1 ? area->cellWidth() : c.right;
            outside += x < c.left || x >= right || y < 0 || y >= area->cellHeight();
            return false;
        };
        int draws = 0;
        platform::Random::ScopedSource counting([&] {
            ++draws;
            return 0.999;
        });
        area->drawFloor(tile(lt::GRASS), c.weights, lt::V1, 0.038, c.left, c.right, refuse);
        EXPECT_EQ(tests, c.attempts);
        EXPECT_EQ(draws, 3 * c.attempts) << "a refused start draws kind, x and y";
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(LocationTest, DrawFloorStrokeOfLengthOneDrawsItsStartCell) {
    auto area = small();
    // One stroke (16 x 16 x 1/256 x 1 / 1): kind, x 5, y 9, length floor(0.5 x 2) = 1, and
    // the pick after the only cell.
    ScriptedUniform draws({0.5, pick(5, 16), pick(9, 16), 0.0, 0.3}, -1);
    area->drawFloor(tile(lt::GRASS), {1, 1}, lt::V1, 1.0 / 256, 0, -1, nullptr, nullptr, nullptr, 2);
    EXPECT_EQ(draws.used(), 5U);
    EXPECT_EQ(changed(*area), (std::vector<std::pair<int, int>>{{5, 9}}));
    EXPECT_TRUE(tile(lt::V1).is(area->getTile(5, 9)));
}

TEST_F(LocationTest, DrawFloorHandsOverOnlyStrokesOfFullLength) {
    // Length floor((0.0 + 0.5) x 6) = 3 from (5, 5): left, then nothing vertical passes on row 5.
    auto onRow5 = [](int x, int y, const Tile&, bool) { return y == 5 && x >= 4 && x <= 6; };
    auto anywhere = [](int, int, const Tile&, bool) { return true; };
    struct Case {
        Location::Test test;
        std::vector<std::vector<int>> paths;
    };
    const Case cases[] = {
        {onRow5, {}},
        {anywhere, {{5, 5, 4, 5, 4, 4}}},  // left, then up, then the pick after the last cell
    };
    for (const Case& c : cases) {
        auto area = small();
        std::vector<std::vector<int>> paths;
        ScriptedUniform draws({0.5, pick(5, 16), pick(5, 16), 0.0, 0.0, 0.0, 0.0}, 0.0);
        area->drawFloor(tile(lt::GRASS), {1, 1}, lt::V1, 1.0 / 256, 0, -1, c.test, nullptr,
                        [&](const Tile& t, const std::vector<int>& path) {
                            EXPECT_EQ(t.id, lt::V1);
                            paths.push_back(path);
                        },
                        6);
        EXPECT_EQ(paths, c.paths);
        EXPECT_TRUE(changed(*area).empty()) << "strokes handed over are not drawn";
    }
}

// --- Placement tests ----------------------------------------------------------------------

TEST_F(LocationTest, CanPlaceAndCanPlaceObjectChooseTileOrVariant) {
    auto area = std::make_shared<PathLocation>(lt::GRASS, 1, 1);
    // Row 0 holds one prepared cell per column.
    area->placeTile(1, 0, tile(lt::BUSH));
    area->placeTile(2, 0, tile(lt::CANOPY));
    area->setTile(3, 0, tile(lt::ROCK));
    area->setTile(4, 0, tile(lt::CLIFFROCK));
    area->placeEvent(5, 0, 0);
    area->setTile(6, 0, tile(lt::PATH));
    area->setTile(7, 0, tile(lt::V1));
    struct Case {
        int tile;
        int x;
        int object;  // canPlaceObject: the tile chosen, -1 none
        int place;   // canPlace
    };
    const Case cases[] = {
        {lt::BUSH, 0, lt::BUSH, lt::BUSH},
        // A taken first layer stops an object; canPlace falls back on the layer-2 variant.
        {lt::BUSH, 1, -1, lt::BUSH_HIGH},
        {lt::STATUE, 1, -1, lt::STATUE_HIGH},
        // A layer-2 tile skips the occupancy test; its own layer taken, its variant's free.
        {lt::CANOPY, 1, lt::CANOPY, lt::CANOPY},
        {lt::CANOPY, 2, lt::CANOPY_LOW, lt::CANOPY_LOW},
        {lt::BUSH, 2, lt::BUSH, lt::BUSH},
        // Blocking lower tiles: only those of the object kinds take objects.
        {lt::BUSH, 3, -1, -1},
        {lt::CANOPY, 3, lt::CANOPY, lt::CANOPY},
        {lt::BUSH, 4, lt::BUSH, -1},
        {lt::BUSH, 5, -1, -1},
        // Blocking tiles keep off paths, and so do their blocking variants.
        {lt::STATUE, 6, -1, -1},
        {lt::BUSH, 6, lt::BUSH, lt::BUSH},
        {lt::STATUE, 0, lt::STATUE, lt::STATUE},
        // A lower tile only goes onto tile 0.
        {lt::V1 + 1, 0, lt::V1 + 1, lt::V1 + 1},
        {lt::V1 + 1, 7, -1, -1},
    };
    for (const Case& c : cases) {
        const Tile* object = area->canPlaceObject(tile(c.tile), c.x, 0);
        const Tile* place = area->canPlace(tile(c.tile), c.x, 0);
        EXPECT_EQ(object ? object->id : -1, c.object) << "canPlaceObject tile " << c.tile << " at x " << c.x;
        EXPECT_EQ(place ? place->id : -1, c.place) << "canPlace tile " << c.tile << " at x " << c.x;
    }
    EXPECT_TRUE(tile(lt::GRASS).is(area->getTile(0, 0))) << "the tests write nothing";
    EXPECT_EQ(area->getTile(0, 0), tile(lt::GRASS).pack(0));
}

// --- Objects ------------------------------------------------------------------------------

TEST_F(LocationTest, DrawObjectsPlacesWholeShapesOrNothing) {
    struct Case {
        const char* name;
        int base;
        int x;
        int y;
        std::vector<std::pair<int, int>> cells;  // parts 0, 1, ... in reading order
    };
    const Case cases[] = {
        {"single", lt::BUSH, 15, 15, {{15, 15}}},
        {"vert", lt::VERT, 15, 14, {{15, 14}, {15, 15}}},
        {"vert at the bottom", lt::VERT, 3, 15, {}},
        {"horiz", lt::HORIZ, 14, 15, {{14, 15}, {15, 15}}},
        {"square", lt::SQUARE, 14, 3, {{14, 3}, {15, 3}, {14, 4}, {15, 4}}},
        {"square at x = W - 1", lt::SQUARE, 15, 3, {}},
        {"hrect", lt::HRECT, 13, 13, {{13, 13}, {14, 13}, {15, 13}, {13, 14}, {14, 14}, {15, 14}}},
        {"hrect at y = H - 2", lt::HRECT, 3, 14, {}},
        {"vrect", lt::VRECT, 13, 13, {{13, 13}, {14, 13}, {13, 14}, {14, 14}, {13, 15}, {14, 15}}},
        {"vrect at x = W - 2", lt::VRECT, 14, 3, {}},
        {"big square", lt::BIG, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
        {"big square at y = H - 2", lt::BIG, 1, 14, {}},
    };
    for (const Case& c : cases) {
        auto area = small();
        // One attempt: 16 x 16 x 1/256 x 1 / 1.
        ScriptedUniform draws({0.5, pick(c.x, 16), pick(c.y, 16)});
        area->drawObjects({1, 1}, c.base, 1.0 / 256);
        EXPECT_EQ(draws.used(), 3U) << c.name;
        auto expected = c.cells;
        std::sort(expected.begin(), expected.end(),
                  [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
        EXPECT_EQ(changed(*area), expected) << c.name;
        for (std::size_t j = 0; j < c.cells.size(); ++j) {
            const auto [x, y] = c.cells[j];
            EXPECT_TRUE(tile(c.base + static_cast<int>(j)).is(area->getTile(x, y))) << c.name << " part " << j;
        }
    }
}

TEST_F(LocationTest, DrawObjectsAbandonsAnObjectWithOneBlockedPartAndUsesVariants) {
    auto area = small();
    area->placeTile(4, 4, tile(lt::BUSH));      // under the last part of a square at (3, 3)
    area->placeTile(8, 8, tile(lt::CANOPY));    // a canopy here becomes its first-layer variant
    {
        ScriptedUniform draws({0.5, pick(3, 16), pick(3, 16)});
        area->drawObjects({1, 1}, lt::SQUARE, 1.0 / 256);
    }
    EXPECT_EQ(changed(*area), (std::vector<std::pair<int, int>>{{4, 4}, {8, 8}}));
    {
        // The kind is drawn over the running sums [1, 3]: 0.5 x 3 = 1.5 picks entry 1.
        ScriptedUniform draws({0.5, pick(8, 16), pick(8, 16)});
        area->drawObjects({3, 1, 2}, lt::CANOPY - 1, 1.0 / 256);
    }
    EXPECT_TRUE(tile(lt::CANOPY).is(area->getTile(8, 8)));
    EXPECT_TRUE(tile(lt::CANOPY_LOW).is(area->getTile(8, 8)));
}

TEST_F(LocationTest, DrawObjectsMakesOneAttemptPerSlotWithoutRetry) {
    auto area = std::make_shared<Location>(lt::GRASS);
    // floor(16384 x 0.038 x 9 / 8) = 700 attempts of three draws each.
    int draws = 0;
    platform::Random::ScopedSource counting([&] {
        ++draws;
        return 0.25;
    });
    area->drawObjects({8, 2, 2, 1, 2, 2}, lt::BUSH);
    EXPECT_EQ(draws, 2100);
    // Every attempt hits the same cell; only the first finds it free.
    EXPECT_EQ(changed(*area).size(), 1U);
}

// --- Growth and replacement -----------------------------------------------------------------

TEST_F(LocationTest, ExpandRandomGrowsOnlyExactCellsAtTheBorder) {
    auto area = small();
    for (int y = 0; y < 16; ++y) {
        for (int x = 8; x < 16; ++x) {
            area->setTile(x, y, tile(lt::ROCK));
        }
    }
    area->placeTile(7, 4, tile(lt::BUSH));
    area->placeEvent(7, 5, 0);
    // Interior grass, the border at (7, 3), a border cell with an object, one with an event,
    // and the corner (0, 0), whose outside neighbours do not count.
    ScriptedUniform draws({pick(3, 16), pick(3, 16), pick(7, 16), pick(3, 16), pick(7, 16), pick(4, 16),
                           pick(7, 16), pick(5, 16), pick(0, 16), pick(0, 16)});
    area->expandRandom(lt::GRASS, lt::V1, 5);
    EXPECT_EQ(draws.used(), 10U);
    EXPECT_EQ(area->getTile(7, 3), tile(lt::V1).pack(0));
    EXPECT_EQ(area->getTile(3, 3), tile(lt::GRASS).pack(0));
    EXPECT_EQ(area->getTile(0, 0), tile(lt::GRASS).pack(0));
    EXPECT_TRUE(tile(lt::BUSH).is(area->getTile(7, 4)));
    EXPECT_NE(Tile::unpackEvent(area->getTile(7, 5)), 0);
}

TEST_F(LocationTest, ReplaceWritesIntoTheLayerAndKeepsTheRest) {
    auto area = small();
    area->setTile(2, 2, tile(lt::V1));
    area->placeTile(2, 2, tile(lt::BUSH));
    area->setTile(3, 3, tile(lt::V1));
    area->setTile(4, 4, tile(lt::V1));
    area->replace(tile(lt::V1), tile(lt::V1 + 1));
    for (int xy : {2, 3, 4}) {
        EXPECT_TRUE(tile(lt::V1 + 1).is(area->getTile(xy, xy))) << xy;
    }
    EXPECT_TRUE(tile(lt::BUSH).is(area->getTile(2, 2)));
    EXPECT_EQ(changed(*area).size(), 3U);

    // Random replacement: x before y; a cell without the tile is left alone.
    ScriptedUniform draws({pick(3, 16), pick(3, 16), pick(4, 16), pick(3, 16)});
    area->replaceRandom(tile(lt::V1 + 1), tile(lt::V1 + 2), 2);
    EXPECT_TRUE(tile(lt::V1 + 2).is(area->getTile(3, 3)));
    EXPECT_TRUE(tile(lt::V1 + 1).is(area->getTile(4, 4)));
    EXPECT_EQ(area->getTile(4, 3), tile(lt::GRASS).pack(0));
}

// --- Discs --------------------------------------------------------------------------------

// Records every road cell drawn.
class RecordingLocation : public Location {
public:
    using Location::Location;
    std::vector<std::pair<int, int>> roads;
    void placeRoad(int x, int y, int t) override {
        roads.emplace_back(x, y);
        Location::placeRoad(x, y, t);
    }
};

TEST_F(LocationTest, DrawCircleDrawsHalfOpenColumnSpans) {
    struct Case {
        int r;
        std::vector<std::pair<int, int>> cells;  // relative to the centre, sorted
        std::size_t count;                      // for the larger discs only the count
    };
    const Case cases[] = {
        {-1, {}, 0},
        {0, {}, 0},
        {1, {{0, -1}, {0, 0}}, 2},
        {2,
         {{-2, -1}, {-2, 0}, {-1, -2}, {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1},
          {0, 0}, {0, 1}, {1, -2}, {1, -1}, {1, 0}, {1, 1}, {2, -1}, {2, 0}},
         16},
        {3, {}, 30},
    };
    for (const Case& c : cases) {
        auto area = std::make_shared<RecordingLocation>(lt::GRASS, 1, 1);
        area->drawCircle(lt::PATH, 8, 8, c.r);
        std::set<std::pair<int, int>> cells;
        for (auto [x, y] : area->roads) {
            cells.emplace(x - 8, y - 8);
        }
        EXPECT_EQ(area->roads.size(), c.count) << "r " << c.r << ": every cell once";
        EXPECT_EQ(cells.size(), c.count) << "r " << c.r;
        if (!c.cells.empty()) {
            EXPECT_EQ(std::vector(cells.begin(), cells.end()), c.cells) << "r " << c.r;
        }
        for (auto [x, y] : cells) {
            EXPECT_TRUE(x >= -c.r && x <= c.r && y >= -c.r && y < c.r) << "r " << c.r;
        }
    }
}

TEST_F(LocationTest, DrawLinesDrawsTheMirrorColumnOnlyForAnOffset) {
    auto area = std::make_shared<RecordingLocation>(lt::GRASS, 1, 1);
    area->drawLines(lt::PATH, 8, 8, 2, 0);
    EXPECT_EQ(area->roads, (std::vector<std::pair<int, int>>{{8, 6}, {8, 7}, {8, 8}, {8, 9}}));
    area->roads.clear();
    area->drawLines(lt::PATH, 8, 8, 1, 3);
    EXPECT_EQ(area->roads, (std::vector<std::pair<int, int>>{{11, 7}, {11, 8}, {5, 7}, {5, 8}}));
    area->roads.clear();
    area->drawLines(lt::PATH, 8, 8, 0, 3);
    EXPECT_TRUE(area->roads.empty());
}

}  // namespace
}  // namespace ysmar::test
