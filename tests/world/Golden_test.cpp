/*
 * Renders hand-built grass areas and compares each image with a golden PNG under
 * tests/world/golden. sampleArea paints one fixture area, and two tests draw it. The first draws
 * chunk (0, 0) alone, with its above layer stacked on it. The second draws the whole area view,
 * with a three-member party partway along a walk.
 */
#include <gtest/gtest.h>

#include "platform/Renderer.h"
#include "support/Golden.h"
#include "world/AreaRenderer.h"
#include "world/ChunkRenderer.h"
#include "world/Followers.h"
#include "WorldFixture.h"

namespace ysmar::world {
namespace {

using test::WorldTest;
namespace tiles = test::tiles;

class WorldGoldenTest : public WorldTest {
protected:
    // A chunk that shows every kind of drawing: a path of autotiles, a pond with a bridge,
    // glowing embers, first- and second-layer tiles, a group and a chest. (Torches draw pictures
    // of their own sheet and are checked where they are placed.)
    std::shared_ptr<Area> sampleArea(int w, int h) {
        auto area = grassArea(w, h, test::makeEvents({2}));
        for (int x = 0; x < 8; ++x) {
            area->setTile(x, 1, tile(tiles::PATH));
        }
        area->setTile(3, 2, tile(tiles::PATH));
        area->setTile(3, 3, tile(tiles::PATH));
        for (int y = 4; y < 7; ++y) {
            for (int x = 1; x < 6; ++x) {
                area->setTile(x, y, tile(tiles::WATER));
            }
        }
        // placeTile, not setTile, keeps the pond's water as the lower tile and lays the bridge
        // over it, as the flower, tree and canopy below are laid.
        area->placeTile(3, 4, tile(tiles::BRIDGE));
        area->placeTile(3, 5, tile(tiles::BRIDGE));
        area->placeTile(3, 6, tile(tiles::BRIDGE));
        area->setTile(6, 3, tile(tiles::EMBERS));
        area->placeTile(0, 3, tile(tiles::FLOWER));
        area->placeTile(7, 5, tile(tiles::TREE));
        // The canopy sits one cell above its tree, at (7, 4) over (7, 5).
        area->placeTile(7, 4, tile(tiles::CANOPY));
        area->placeEvent(5, 2, 0);
        area->placeEvent(6, 2, 1);
        area->placeSign(1, 7, 6);
        return area;
    }
};

TEST_F(WorldGoldenTest, AChunkWithAutotilesWaterUpperLayersAndEvents) {
    auto area = sampleArea(1, 1);
    auto chunk = ChunkRenderer::create(0, 0, area->getChunk(0, 0), *area);
    auto root = std::make_shared<platform::Sprite>();
    root->addChild(chunk);
    // Added after the chunk, the above layer is drawn over it, as the area view would show it.
    root->addChild(chunk->above);
    // An opaque black background makes pixels the chunk leaves empty compare the same every run.
    platform::BitmapData image(256, 256, false, 0xFF000000);
    platform::Renderer().render(*root, image, platform::Matrix());
    EXPECT_TRUE(test::matchesGolden(image, "tests/world/golden/chunk.png"));
}

TEST_F(WorldGoldenTest, TheAreaViewWithTheParty) {
    auto area = sampleArea(2, 2);
    makeParty(3);
    auto view = AreaRenderer::create(area);
    auto walker = Followers::create(view, Main::player_team, 4, 7);
    view->object->addChild(walker);
    // The party starts at (4, 7) and is sent to (9, 7). Fourteen frames leave it mid-walk, so
    // changing the count or the walk speed changes the golden.
    walker->clickCell(9, 7);
    for (int i = 0; i < 14; ++i) {
        platform::Event e(platform::Event::ENTER_FRAME);
        walker->enter_frame(e);
    }
    platform::BitmapData image(320, 224, false, 0xFF000000);
    platform::Renderer().render(*view, image, platform::Matrix());
    EXPECT_TRUE(test::matchesGolden(image, "tests/world/golden/area_view.png"));
}

}  // namespace
}  // namespace ysmar::world
