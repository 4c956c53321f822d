#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "platform/Random.h"
#include "world/Location.h"

namespace ysmar::world {
namespace {

using test::ScriptedUniform;
using test::WorldTest;
namespace tiles = test::tiles;

// Twelve plain lower tiles of the test catalogue stand for the cliff pieces and the wall faces.
constexpr int CLIFF = 20;
constexpr int FACES = 20;
constexpr int WALL = 2;
constexpr int THIN = 3;

class LocationCliffsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        area = std::make_shared<Location>(tiles::GRASS, 1, 1);
    }

    // One chunk of grass.
    std::shared_ptr<Location> area;

    // Rows y0..y1 of columns x0..x1: '.' for grass, 0-9 A B for tile base + k, 'W' the wall,
    // 't' the thin tile, '?' anything else.
    std::vector<std::string> rows(int base, int x0, int y0, int x1, int y1) const {
        std::vector<std::string> out;
        for (int y = y0; y <= y1; ++y) {
            std::string row;
            for (int x = x0; x <= x1; ++x) {
                const int id = Tile::unpackLower(area->getTile(x, y));
                if (id == tiles::GRASS) {
                    row += '.';
                } else if (id >= base && id < base + 12) {
                    row += "0123456789AB"[id - base];
                } else if (id == WALL) {
                    row += 'W';
                } else if (id == THIN) {
                    row += 't';
                } else {
                    row += '?';
                }
            }
            out.push_back(row);
        }
        return out;
    }

    // Every cell word of the area.
    std::vector<std::int32_t> cells() const {
        std::vector<std::int32_t> out;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                out.push_back(area->getTile(x, y));
            }
        }
        return out;
    }

    void fill(int x0, int y0, int x1, int y1, int id) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                area->setTile(x, y, tile(id));
            }
        }
    }
};

// A fit that takes every tile as it is except in the refused cells.
Location::Fit fitExcept(std::set<std::pair<int, int>> refused = {}) {
    return [refused = std::move(refused)](const Tile& t, int x, int y) -> const Tile* {
        return refused.count({x, y}) != 0 ? nullptr : &t;
    };
}

// --- Cliff rings ---------------------------------------------------------------------------------

struct RingCase {
    const char* name;
    std::vector<double> draws;  // x0, y0, then the step draws; 0.9 for every draw after them
    std::size_t used;           // draws the tracing takes
    int width;
    int height;
    double jitter;
    int x0, y0;  // the window shown
    std::vector<std::string> expected;
};

TEST_F(LocationCliffsTest, RingsTracedFromScriptedDrawsMatchTheirPictures) {
    const std::vector<RingCase> cases{
        {"no jog: four outer corners and straight edges",
         {0.2, 0.2},
         12,
         5,
         4,
         0.0,
         1,
         1,
         {"........",  //
          ".011112.",  //
          ".3....4.",  //
          ".3....4.",  //
          ".3....4.",  //
          ".566667.",  //
          "........"}},
        {"a jog up on the top edge and one down on the bottom edge",
         {0.34, 0.31, 0.1, 0.9, 0.9, 0.4},
         8,
         4,
         3,
         0.5,
         4,
         3,
         {"..012",  //
          "018.4",  //
          "3...4",  //
          "3...4",  //
          "3.B67",  //
          "567.."}},
        {"the left edge ends left of the start and walks right to it",
         {0.34, 0.34, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.1},
         9,
         4,
         4,
         0.5,
         3,
         4,
         {"011112",  //
          "3....4",  //
          "5A...4",  //
          ".3...4",  //
          ".56667"}},
        {"the left edge ends under the top edge: the ring starts after the start",
         {0.34, 0.34, 0.1, 0.9, 0.9, 0.9, 0.9, 0.9, 0.4},
         9,
         4,
         4,
         0.5,
         4,
         3,
         {"..012",  //
          ".08.4",  //
          ".3..4",  //
          "08..4",  //
          "3...4",  //
          "56667"}},
        {"the left edge ends below a raised top edge and climbs to it",
         {0.34, 0.5, 0.1, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.4, 0.4, 0.9, 0.9},
         16,
         4,
         8,
         0.5,
         4,
         3,
         {"..012",  //
          "..3.4",  //
          "..3.4",  //
          "..3.4",  //
          "..3.4",  //
          ".08.4",  //
          ".3..4",  //
          "08..4",  //
          "3...4",  //
          "56667"}},
        {"the left edge ends above a lowered top edge, right of its last column",
         {0.4, 0.6, 0.4, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.4, 0.4, 0.4, 0.1},
         17,
         5,
         9,
         0.5,
         4,
         4,
         {"......",  //
          "..0112",  //
          "..5A.4",  //
          "..08.4",  //
          "..3..4",  //
          ".08..4",  //
          ".3...4",  //
          "08...4",  //
          "3....4",  //
          "566667"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        area = std::make_shared<Location>(tiles::GRASS, 1, 1);
        std::size_t taken = 0;
        {
            platform::Random::ScopedSource draws([&] { return taken < c.draws.size() ? c.draws[taken++] : (++taken, 0.9); });
            area->drawCliff(CLIFF, c.width, c.height, c.jitter, fitExcept());
        }
        EXPECT_EQ(taken, c.used) << "draws taken";
        const int w = static_cast<int>(c.expected[0].size());
        const int h = static_cast<int>(c.expected.size());
        EXPECT_EQ(rows(CLIFF, c.x0, c.y0, c.x0 + w - 1, c.y0 + h - 1), c.expected);
    }
}

TEST_F(LocationCliffsTest, ARefusedCellAnywhereAbandonsTheWholeRing) {
    const auto before = cells();
    // The first cell, a cell of the top edge, one of the bottom edge and a corner: each ends
    // the routine before anything is written. The ring is the jog-free one at (2, 2) to (7, 6).
    for (const std::pair<int, int>& refused : {std::pair{2, 2}, std::pair{5, 6}, std::pair{7, 6}, std::pair{3, 2}}) {
        SCOPED_TRACE(testing::Message() << "refused " << refused.first << ", " << refused.second);
        ScriptedUniform draws({0.2, 0.2}, 0.9);
        area->drawCliff(CLIFF, 5, 4, 0.0, fitExcept({refused}));
        EXPECT_EQ(cells(), before);
    }
    // A refused first cell ends the routine after the two position draws.
    ScriptedUniform draws({0.2, 0.2}, 0.9);
    area->drawCliff(CLIFF, 5, 4, 0.5, fitExcept({{2, 2}}));
    EXPECT_EQ(draws.used(), 2u);
}

TEST_F(LocationCliffsTest, ARefusedJogStepsAlongTheEdgeInstead) {
    // The jog up from (4, 2) is refused, so the top edge goes straight on: a plain ring.
    ScriptedUniform draws({0.2, 0.2, 0.1}, 0.9);
    area->drawCliff(CLIFF, 5, 4, 0.5, fitExcept({{4, 1}}));
    EXPECT_EQ(rows(CLIFF, 2, 1, 7, 6), (std::vector<std::string>{"......",  //
                                                                  "011112",  //
                                                                  "3....4",  //
                                                                  "3....4",  //
                                                                  "3....4",  //
                                                                  "566667"}));
}

TEST_F(LocationCliffsTest, APieceRefusedWhenLaidIsSkippedWithATraceLine) {
    const Tile& corner = tile(CLIFF + 2);
    Location::Fit fit = [&](const Tile& t, int, int) -> const Tile* { return &t == &corner ? nullptr : &t; };
    testing::internal::CaptureStderr();
    ScriptedUniform draws({0.2, 0.2}, 0.9);
    area->drawCliff(CLIFF, 5, 4, 0.0, fit);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tile Error: drawCliff 7, 2\n");
    EXPECT_EQ(rows(CLIFF, 2, 2, 7, 2), std::vector<std::string>{"01111."});
    EXPECT_EQ(rows(CLIFF, 7, 3, 7, 6), (std::vector<std::string>{"4", "4", "4", "7"}));
}

TEST_F(LocationCliffsTest, AnAutotileRingIsLaidWithTheTileItselfIntoTheExistingCells) {
    area->placeTile(4, 2, tile(tiles::FLOWER));
    area->placeEvent(7, 4, 3);
    int laidAsked = 0;
    Location::Fit fit = [&](const Tile& t, int, int) -> const Tile* {
        laidAsked += t.id != tiles::PATH ? 1 : 0;
        return &t;
    };
    ScriptedUniform draws({0.2, 0.2}, 0.9);
    area->drawCliff(tiles::PATH, 5, 4, 0.0, fit);
    EXPECT_EQ(laidAsked, 0);
    int ring = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool onRing = (x >= 2 && x <= 7 && (y == 2 || y == 6)) || (y >= 2 && y <= 6 && (x == 2 || x == 7));
            EXPECT_EQ(Tile::unpackLower(area->getTile(x, y)) == tiles::PATH, onRing) << x << ", " << y;
            ring += onRing ? 1 : 0;
        }
    }
    EXPECT_EQ(ring, 18);
    EXPECT_TRUE(tile(tiles::FLOWER).is(area->getTile(4, 2)));
    EXPECT_EQ(Tile::unpackEvent(area->getTile(7, 4)), 4);
}

// --- Wall tests ------------------------------------------------------------------------------------

TEST_F(LocationCliffsTest, IsWallCountsTheFacesTheModeSelects) {
    struct Case {
        int lower;
        double mode;
        bool wall;
    };
    const std::vector<Case> cases{
        {WALL, 0, true},        {WALL, -1, true},       {WALL, 0.5, true},
        {FACES, -1, true},      {FACES + 9, -1, true},  {FACES + 10, -1, false}, {FACES + 11, -1, false},
        {FACES + 10, 0, true},  {FACES + 11, 0, false}, {FACES + 11, 0.5, true}, {FACES + 12, 0.5, false},
        {FACES - 1, 0.5, false}, {THIN, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Location::isWall(tile(c.lower).pack(0), WALL, FACES, c.mode), c.wall)
            << "lower " << c.lower << " mode " << c.mode;
    }
    // Only the lower tile counts: a wall under an upper tile and an event is still a wall.
    EXPECT_TRUE(Location::isWall(Tile::packEvent(tile(tiles::FLOWER).pack(tile(WALL).pack(0)), 5), WALL, FACES, 0));
}

TEST_F(LocationCliffsTest, IsWallBottomWantsThreeRowsOrTheTopOfTheArea) {
    fill(1, 4, 1, 6, WALL);   // three rows: its bottom is (1, 6)
    fill(3, 5, 3, 6, WALL);   // two rows: no bottom
    fill(5, 0, 5, 0, WALL);   // one row at the top: a bottom
    fill(7, 0, 7, 1, WALL);   // two rows from the top: a bottom
    fill(9, 14, 9, 15, WALL);  // down to the last row: below reads as empty
    fill(9, 12, 9, 13, WALL);
    struct Case {
        int x, y;
        bool bottom;
    };
    for (const Case c : {Case{1, 6, true}, Case{1, 5, false}, Case{3, 6, false}, Case{5, 0, true}, Case{7, 1, true},
                         Case{7, 0, false}, Case{9, 15, true}, Case{0, 6, false}}) {
        EXPECT_EQ(area->isWallBottom(c.x, c.y, WALL, FACES, 0), c.bottom) << c.x << ", " << c.y;
    }
}

// --- createWalls ----------------------------------------------------------------------------------

TEST_F(LocationCliffsTest, AMassTwoRowsTallIsEatenIntoThinTilesWithoutFaces) {
    fill(2, 5, 6, 6, WALL);
    int faces = 0;
    ScriptedUniform draws({}, 0.0);
    area->createWalls(WALL, FACES, THIN, 0.5, 0.5, 0, [&](int, int) { ++faces; });
    EXPECT_EQ(rows(FACES, 1, 4, 7, 7), (std::vector<std::string>{".......",  //
                                                                   ".ttttt.",  //
                                                                   ".ttttt.",  //
                                                                   "......."}));
    EXPECT_EQ(faces, 0);
    EXPECT_EQ(draws.used(), 0u);
}

TEST_F(LocationCliffsTest, ColumnsAndStraightWallsGetTheirEndAndMiddleFaces) {
    fill(1, 2, 1, 6, WALL);     // a single column
    fill(4, 3, 10, 7, WALL);    // a straight wall
    fill(12, 10, 15, 13, WALL);  // a wall against the right border
    std::vector<std::pair<int, int>> faces;
    // Bottom-up: the border wall's middles first (x 13, 14, 15), then the straight wall's.
    ScriptedUniform draws({0.9, 0.1, 0.9, /**/ 0.9, 0.1, 0.9, 0.9, 0.1});
    area->createWalls(WALL, FACES, THIN, 0.5, 0.5, 0, [&](int x, int y) { faces.emplace_back(x, y); });
    EXPECT_EQ(draws.used(), 8u);
    EXPECT_EQ(rows(FACES, 0, 1, 15, 14), (std::vector<std::string>{
                                             "................",  //
                                             ".W..............",  //
                                             ".W..WWWWWWW.....",  //
                                             ".W..WWWWWWW.....",  //
                                             ".0..WWWWWWW.....",  //
                                             ".1..2686684.....",  //
                                             "....3797795.....",  //
                                             "................",  //
                                             "................",  //
                                             "............WWWW",  //
                                             "............WWWW",  //
                                             "............2686",  //
                                             "............3797",  //
                                             "................"}));
    const std::vector<std::pair<int, int>> expected{{12, 13}, {13, 13}, {14, 13}, {15, 13}, {4, 7},
                                                    {5, 7},   {6, 7},   {7, 7},   {8, 7},   {9, 7},
                                                    {10, 7},  {1, 6}};
    EXPECT_EQ(faces, expected);
}

TEST_F(LocationCliffsTest, TheModeChoosesTheSpecialFacesOfMiddles) {
    // mode 0.5: each middle draws its variant, then the special lower face (below 0.5), then
    // the special upper face (below the special chance).
    fill(2, 2, 4, 4, WALL);
    {
        ScriptedUniform draws({0.9, 0.1, 0.1});
        area->createWalls(WALL, FACES, THIN, 0.5, 0.5, 0.5);
        EXPECT_EQ(draws.used(), 3u);
    }
    EXPECT_EQ(rows(FACES, 2, 2, 4, 4), (std::vector<std::string>{"WWW", "2A4", "3B5"}));

    // mode 0: a middle over the thin tile takes the special pair, the lower face going into
    // the thin row below; the upper face stays the plain middle.
    area = std::make_shared<Location>(tiles::GRASS, 1, 1);
    fill(2, 2, 4, 4, WALL);
    fill(3, 5, 3, 5, THIN);
    {
        ScriptedUniform draws({0.9, 0.1});
        area->createWalls(WALL, FACES, THIN, 0.5, 0.5, 0);
        EXPECT_EQ(draws.used(), 2u);
    }
    EXPECT_EQ(rows(FACES, 2, 2, 4, 5), (std::vector<std::string>{"WWW", "264", "3A5", ".B."}));
}

TEST_F(LocationCliffsTest, ModeMinusOneWithoutSpecialChanceNeverWritesTheSpecialPair) {
    platform::Random::seed(7);
    // Ragged masses of every height over the whole chunk.
    for (int x = 0; x < 16; ++x) {
        const int top = static_cast<int>(platform::Random::next() * 8);
        const int bottom = top + static_cast<int>(platform::Random::next() * 8);
        fill(x, top, x, bottom, WALL);
    }
    area->createWalls(WALL, FACES, THIN, 0.5, 0.0, -1);
    int faces = 0;
    for (auto cell : cells()) {
        const int id = Tile::unpackLower(cell);
        EXPECT_TRUE(id != FACES + 10 && id != FACES + 11);
        faces += id >= FACES && id < FACES + 10 ? 1 : 0;
    }
    EXPECT_GT(faces, 0);
}

}  // namespace
}  // namespace ysmar::world
