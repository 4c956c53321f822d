// Road networks under scripted draws: the budget and branch chance, the main road's retries,
// branch walkers, removal of walkers that leave, and the ends reported as heads.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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
using Cells = std::vector<std::pair<int, int>>;

// Records the road cells and the ends reported.
class RoadLocation : public Location {
public:
    using Location::Location;
    Cells roads;
    Cells heads;
    Cells edges;
    std::vector<int> headTiles;
    void placeRoad(int x, int y, int tile) override {
        roads.emplace_back(x, y);
        Location::placeRoad(x, y, tile);
    }
    void handleHead(int x, int y, int tile) override {
        heads.emplace_back(x, y);
        headTiles.push_back(tile);
    }
    void handleHeadEdge(int x, int y, int tile) override {
        edges.emplace_back(x, y);
        Location::handleHeadEdge(x, y, tile);
    }
};

// A scripted start, then a fixed pseudo-random stream (or a failure when strict).
class RoadDraws {
public:
    explicit RoadDraws(std::vector<double> script, bool strict = true)
        : script_(std::move(script)), strict_(strict), scope_([this] { return next(); }) {}
    std::size_t used() const { return next_; }

private:
    double next() {
        if (next_ < script_.size()) {
            return script_[next_++];
        }
        ++next_;
        if (strict_) {
            ADD_FAILURE() << "draw " << next_ << " past the script";
            return 0.0;
        }
        return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    }
    std::vector<double> script_;
    bool strict_;
    std::mt19937_64 engine_{12345};
    std::size_t next_ = 0;
    platform::Random::ScopedSource scope_;
};

class LocationRoadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::resetStatics();
        installCatalogue();
    }
    static std::shared_ptr<RoadLocation> area(int w = 1, int h = 1) {
        return std::make_shared<RoadLocation>(tiles::GRASS, w, h);
    }
};

TEST_F(LocationRoadsTest, BudgetIsTheAreaTimesTheDensity) {
    struct Case {
        int x;
        int y;
        int dx;
        int dy;
        double branch;
        double density;
        int budget;
    };
    const Case cases[] = {
        {2, 32, 10, 0, 60, 0.1, 1638},          // the default network on 16 x 4 chunks
        {100, 0, 0, 10, 5, 1.0 / 64, 256},      // a river
    };
    for (const Case& c : cases) {
        auto a = area(16, 4);
        RoadDraws draws({}, false);
        a->placeRoads(tiles::PATH, c.x, c.y, c.dx, c.dy, false, c.branch, c.density);
        // Each spreading step draws a cell or loses a walker through the edge.
        const auto steps = static_cast<int>(a->roads.size() - 1 + a->edges.size());
        if (a->heads.size() > a->edges.size()) {
            EXPECT_EQ(steps, c.budget);
        } else {
            EXPECT_LE(steps, c.budget) << "every walker left early";
        }
        EXPECT_EQ(a->roads.front(), std::pair(c.x, c.y));
        EXPECT_TRUE(Tile::at(tiles::PATH).is(a->getTile(c.x, c.y)));
    }
}

TEST_F(LocationRoadsTest, BranchChanceIsTheWeightOverTheBudget) {
    const double q = 60.0 / 1638;
    // The first spreading step takes walker 0 (heading left from the entry). Branching turns
    // it to (0, 10), the perturbation makes (0, 11) and the step goes down; without the
    // branch it heads (-9, 0) and steps left.
    struct Case {
        std::vector<double> script;
        std::pair<int, int> second;
    };
    const Case cases[] = {
        {{0.0, q * (1 - 1e-12), 0.0, 0.5, 0.5}, {50, 33}},
        {{0.0, q * (1 + 1e-12), 0.0, 0.5}, {49, 32}},
    };
    for (const Case& c : cases) {
        auto a = area(16, 4);
        RoadDraws draws(c.script, false);
        a->placeRoads(tiles::PATH, 50, 32, 10, 0, false);
        ASSERT_GE(a->roads.size(), 2U);
        EXPECT_EQ(a->roads[1], c.second);
    }
}

TEST_F(LocationRoadsTest, SpreadingAppendsBranchesAndMovesTheLastWalkerIntoALeaver) {
    // Budget floor(256 x 2/256) = 2, branch chance 1 / 2.
    auto a = area();
    RoadDraws draws({
        0.9, 0.1, 0.9, 0.0, 0.99,  // walker 1 branches: (0, 10), perturbed (1, 10), steps down
        0.0, 0.9, 0.0, 0.0,        // walker 0: (-9, 0), steps off the left edge
    });
    a->placeRoads(tiles::PATH, 0, 5, 10, 0, false, 1, 2.0 / 256);
    EXPECT_EQ(draws.used(), 9U);
    EXPECT_EQ(a->roads, (Cells{{0, 5}, {0, 6}}));
    // The branch (appended third) took the leaver's place; the exit is clamped into the map.
    EXPECT_EQ(a->heads, (Cells{{0, 6}, {0, 5}, {0, 5}}));
    EXPECT_EQ(a->edges, (Cells{{-1, 5}}));
}

TEST_F(LocationRoadsTest, RiverReverseWalkerEndsAsAClampedEdgeHead) {
    auto a = area(16, 4);
    // Walker 0 heads (0, -10); perturbed to (1, -10), the step goes up and off the map.
    RoadDraws draws({0.0, 0.9, 0.0, 0.5}, false);
    a->placeRoads(tiles::WATER, 37, 0, 0, 10, false, 5, 1.0 / 64);
    ASSERT_FALSE(a->edges.empty());
    EXPECT_EQ(a->edges.front(), std::pair(37, -1));
    const std::size_t alive = a->heads.size() - a->edges.size();
    EXPECT_EQ(a->heads[alive], std::pair(37, 0));
    for (int t : a->headTiles) {
        EXPECT_EQ(t, tiles::WATER);
    }
}

TEST_F(LocationRoadsTest, MainRoadRetriesStepsOffTheTopAndBottomAndLosesTheirDrift) {
    struct Case {
        const char* name;
        int y;
        std::vector<double> script;
        Cells roads;
    };
    const Case cases[] = {
        // Row 0: the drift 0.49 gives v = 0.98^(1.1^8) > 0.5, dy -1; the step 0.95 x 11 goes up
        // and is retried. Without drift, 0.95 x 10 < 10 steps right; a kept dy of -1 would
        // have gone up again.
        {"top", 0, {0.49, 0.95, 0.9, 0.0, 0.9, 0.9, 0.95, 0.9, 0.9, 0.0}, {{0, 0}, {1, 0}, {2, 0}}},
        // Row 15: the drift 0.1 gives v small, dy +1; the step goes down and is retried.
        {"bottom", 15, {0.1, 0.95, 0.9, 0.0, 0.9, 0.9, 0.95, 0.9, 0.9, 0.0}, {{0, 15}, {1, 15}, {2, 15}}},
    };
    for (const Case& c : cases) {
        auto a = area();
        // Right limit 3: budget floor(16 x 3 x 0.05) = 2, branch chance 0; the road spends the
        // budget and ends when its step reaches column 3, so the script is every draw.
        RoadDraws draws(c.script);
        a->placeRoads(tiles::PATH, 0, c.y, 10, 0, true, 0, 0.05, 3);
        EXPECT_EQ(draws.used(), c.script.size()) << c.name;
        EXPECT_EQ(a->roads, c.roads) << c.name;
    }
}

TEST_F(LocationRoadsTest, MainRoadEndsAtTheRightLimitAndReportsItsLastCell) {
    // Budget floor(256 x 0.01) = 2 is spent by the road: no spreading. No branches.
    auto a = area();
    {
        platform::Random::ScopedSource constant([] { return 0.9; });
        a->placeRoads(tiles::PATH, 0, 8, 10, 0, true, 0, 0.01);
    }
    Cells row;
    for (int x = 0; x < 16; ++x) {
        row.emplace_back(x, 8);
    }
    EXPECT_EQ(a->roads, row);
    EXPECT_EQ(a->heads, (Cells{{0, 8}, {15, 8}}));
    EXPECT_TRUE(a->edges.empty());
}

TEST_F(LocationRoadsTest, MainRoadBranchesWaitUndrawnForTheSpreading) {
    // Branch chance 60 / 2: every road cell appends a branch one step below, not drawn.
    auto a = area();
    platform::Random::ScopedSource constant([] { return 0.9; });
    a->placeRoads(tiles::PATH, 0, 8, 10, 0, true, 60, 0.01);
    Cells expected{{0, 8}, {15, 8}};
    for (int x = 1; x < 16; ++x) {
        expected.emplace_back(x, 9);
        EXPECT_TRUE(Tile::at(tiles::GRASS).is(a->getTile(x, 9))) << x;
    }
    EXPECT_EQ(a->roads.size(), 16U);
    EXPECT_EQ(a->heads, expected);
}

TEST_F(LocationRoadsTest, AMainRoadNotHeadingRightIsDrawnAsAPlainNetwork) {
    // It could never reach the right limit; the walkers spread over the budget instead.
    auto a = area();
    RoadDraws draws({}, false);
    a->placeRoads(tiles::PATH, 8, 8, 0, 10, true);
    EXPECT_EQ(a->roads.size() - 1 + a->edges.size(), 25U) << "floor(256 x 0.1) steps";
}

TEST_F(LocationRoadsTest, PlaceRoadSetsTheWholeCell) {
    auto a = area();
    a->placeTile(3, 3, Tile::at(tiles::TREE));
    a->placeEvent(3, 3, 4);
    a->Location::placeRoad(3, 3, tiles::PATH);
    EXPECT_EQ(a->getTile(3, 3), Tile::at(tiles::PATH).pack(0));
}

TEST_F(LocationRoadsTest, HeadEdgeClampsIntoTheWholeArea) {
    auto a = area(2, 1);
    const Cells outside{{-1, 5}, {32, 5}, {4, -1}, {4, 16}, {40, 40}};
    for (auto [x, y] : outside) {
        a->handleHeadEdge(x, y, tiles::PATH);
    }
    EXPECT_EQ(a->heads, (Cells{{0, 5}, {31, 5}, {4, 0}, {4, 15}, {31, 15}}));
}

}  // namespace
}  // namespace ysmar::test
