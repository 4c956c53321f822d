#include <gtest/gtest.h>

#include "world/ChunkData.h"
#include "world/Torch.h"
#include "WorldFixture.h"

namespace ysmar::world {
namespace {

using test::WorldTest;
namespace tiles = test::tiles;

class TileRenderTest : public WorldTest {
protected:
    // The four quarter numbers drawn for the autotile at cell (x, y).
    std::vector<int> quarters(const Area& area, int id, int x, int y) {
        DrawListSet set(1);
        Tile::renderTile(id, area, x >> 4, y >> 4, x & 15, y & 15, set);
        std::vector<int> q;
        for (std::size_t i = 2; i < set[0].size(); i += 3) {
            q.push_back((static_cast<int>(set[0][i]) - Main::AUTO_TILE_ST) % 24);
        }
        return q;
    }
};

// Each neighbour case of the quarter table, for a path cell in the middle of a grass chunk.
TEST_F(TileRenderTest, AutotileQuartersFollowTheEightNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> same;  // offsets of the neighbours holding the same tile
        std::vector<int> expected;              // top left, top right, bottom left, bottom right
    };
    const std::vector<Case> cases = {
        {"isolated", {}, {0, 1, 2, 3}},
        {"surrounded", {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}, {20, 17, 14, 11}},
        {"edges without corners", {{0, -1}, {-1, 0}, {1, 0}, {0, 1}}, {4, 5, 6, 7}},
        {"left only", {{-1, 0}}, {12, 13, 22, 23}},
        {"right only", {{1, 0}}, {8, 9, 18, 19}},
        {"up only", {{0, -1}}, {16, 21, 18, 23}},
        {"down only", {{0, 1}}, {8, 13, 10, 15}},
        {"shore (all but the row below)", {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}}, {20, 17, 22, 19}},
        {"diagonals alone count for nothing", {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto area = grassArea();
        area->setTile(8, 8, tile(tiles::PATH));
        for (auto [dx, dy] : c.same) {
            area->setTile(8 + dx, 8 + dy, tile(tiles::PATH));
        }
        EXPECT_EQ(quarters(*area, tiles::PATH, 8, 8), c.expected) << c.name;
    }
}

TEST_F(TileRenderTest, OutsideTheAreaCountsAsTheSameTile) {
    auto area = grassArea();
    area->setTile(0, 0, tile(tiles::PATH));
    // Left, up and upper left lie outside: joined there, open to the right and below.
    EXPECT_EQ(quarters(*area, tiles::PATH, 0, 0), (std::vector<int>{20, 21, 22, 23}));
    area->setTile(15, 15, tile(tiles::PATH));
    EXPECT_EQ(quarters(*area, tiles::PATH, 15, 15), (std::vector<int>{8, 9, 10, 11}));
    // Across a chunk border the neighbour is read from the next chunk.
    auto wide = grassArea(2, 1);
    wide->setTile(15, 5, tile(tiles::PATH));
    wide->setTile(16, 5, tile(tiles::PATH));
    EXPECT_EQ(quarters(*wide, tiles::PATH, 15, 5), (std::vector<int>{8, 9, 18, 19}));
}

TEST_F(TileRenderTest, AutoJoiningTilesJoinAnyLowerAutotile) {
    auto area = grassArea();
    area->setTile(8, 8, tile(tiles::SAND));
    area->setTile(7, 8, tile(tiles::WATER));
    area->setTile(9, 8, tile(tiles::GRASS));
    EXPECT_EQ(quarters(*area, tiles::SAND, 8, 8), (std::vector<int>{12, 13, 22, 23}));
    // A plain autotile joins only itself.
    area->setTile(8, 8, tile(tiles::PATH));
    EXPECT_EQ(quarters(*area, tiles::PATH, 8, 8), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TileRenderTest, GraphicsOfAnimatedAndUpperAutotiles) {
    auto area = grassArea();
    auto graphic = [&](int id, std::size_t lists) {
        DrawListSet set(lists);
        Tile::renderTile(id, *area, 0, 0, 3, 3, set);
        std::vector<int> first;
        for (auto& l : set) {
            first.push_back((static_cast<int>(l[2]) - Main::AUTO_TILE_ST) / 24);
        }
        return first;
    };
    EXPECT_EQ(graphic(tiles::PATH, 1), std::vector<int>{0});
    EXPECT_EQ(graphic(tiles::CLIFF, 1), std::vector<int>{2});
    // Animated autotiles own three graphics, one per frame list.
    EXPECT_EQ(graphic(tiles::WATER, 3), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(graphic(tiles::LAVA, 3), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(graphic(tiles::BRIDGE, 1), std::vector<int>{9});
    // A plain tile is one 32-pixel picture at the cell's corner.
    DrawListSet set(1);
    Tile::renderTile(tiles::ROCK, *area, 0, 0, 2, 5, set);
    EXPECT_EQ(set[0], (DrawList{64.5, 160.5, static_cast<double>(Main::TILE_ST + tiles::ROCK)}));
}

TEST_F(TileRenderTest, BridgesSpanBlockingGroundAndOnlyBridges) {
    auto area = grassArea();
    const auto water = tile(tiles::WATER).pack(0);
    EXPECT_TRUE(Tile::isBlocking(water, *area));
    EXPECT_FALSE(Tile::isBlocking(tile(tiles::BRIDGE).pack(water), *area));
    EXPECT_TRUE(Tile::isBlocking(tile(tiles::FLOWER).pack(water), *area));
    EXPECT_TRUE(Tile::isBlocking(tile(tiles::TREE).pack(0), *area));
    EXPECT_TRUE(Tile::isBlocking(tile(tiles::PILLAR).pack(tile(tiles::BRIDGE).pack(water)), *area));
    EXPECT_FALSE(Tile::isBlocking(tile(tiles::CANOPY).pack(0), *area));
    // Events block unless ignored.
    const auto withEvent = Tile::packEvent(0, 1);
    EXPECT_TRUE(Tile::isBlocking(withEvent, *area));
    EXPECT_FALSE(Tile::isBlocking(withEvent, *area, true));
}

TEST_F(TileRenderTest, ObjectsStayOffOccupiedCells) {
    EXPECT_FALSE(Tile::isBlockingObject(0));
    EXPECT_TRUE(Tile::isBlockingObject(tile(tiles::FLOWER).pack(0)));
    EXPECT_FALSE(Tile::isBlockingObject(tile(tiles::CANOPY).pack(0)));
    EXPECT_TRUE(Tile::isBlockingObject(tile(tiles::PILLAR).pack(0)));
    EXPECT_TRUE(Tile::isBlockingObject(tile(tiles::ROCK).pack(0)));
    EXPECT_FALSE(Tile::isBlockingObject(tile(tiles::CLIFF).pack(0)));  // a cliff still takes objects
    EXPECT_TRUE(Tile::isBlockingObject(tile(tiles::WATER).pack(0)));
    EXPECT_TRUE(Tile::isBlockingObject(Tile::packEvent(0, 3)));
}

TEST_F(TileRenderTest, ACellGoesIntoItsLists) {
    auto area = grassArea();
    auto above = std::make_shared<platform::Sprite>();
    ChunkData data(above);
    // Water under a bridge, with a canopy on top: the water animates, the bridge lies in the
    // lower list over it, the canopy goes above the party.
    const auto cell = tile(tiles::CANOPY).pack(tile(tiles::BRIDGE).pack(tile(tiles::WATER).pack(0)));
    area->getChunk(0, 0)->tiles[4 * 16 + 4] = cell;
    Tile::render(cell, *area, 0, 0, 4, 4, data);
    EXPECT_EQ(data.anim[0].size(), 12u);
    EXPECT_EQ(data.anim[2].size(), 12u);
    EXPECT_EQ(data.lower[0].size(), 12u);  // the bridge's four quarters
    EXPECT_EQ(data.upper[0], (DrawList{128.5, 128.5, static_cast<double>(Main::TILE_ST + tiles::CANOPY)}));
    EXPECT_TRUE(data.glow[0].empty());

    // Glowing embers with a torch: the glow list and a torch sprite above.
    ChunkData more(above);
    const auto embers = Tile::list[static_cast<std::size_t>(Tile::TORCH_OFF)]->pack(tile(tiles::EMBERS).pack(0));
    Tile::render(embers, *area, 0, 0, 1, 2, more);
    EXPECT_EQ(more.glow[0], (DrawList{32.5, 64.5, static_cast<double>(Main::TILE_ST + tiles::GLOW)}));
    ASSERT_EQ(above->numChildren(), 1);
    auto torch = std::dynamic_pointer_cast<Torch>(above->getChildAt(0));
    ASSERT_TRUE(torch);
    EXPECT_DOUBLE_EQ(torch->x(), 39.5);
    EXPECT_DOUBLE_EQ(torch->y(), 59);

    // A transparent lower tile is skipped.
    struct Sky : Area {
        Sky() : Area(1, 1, 0) {}
        int transparentTile() const override { return test::tiles::ROCK; }
    } sky;
    ChunkData none(above);
    Tile::render(tile(tiles::ROCK).pack(0), sky, 0, 0, 0, 0, none);
    EXPECT_TRUE(none.lower[0].empty());
}

}  // namespace
}  // namespace ysmar::world
