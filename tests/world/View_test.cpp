#include <gtest/gtest.h>

#include "platform/Stage.h"
#include "world/AreaRenderer.h"
#include "world/ChunkRenderer.h"
#include "world/SyncLights.h"
#include "WorldFixture.h"

namespace ysmar::world {
namespace {

using test::WorldTest;
namespace tiles = test::tiles;

class ViewTest : public WorldTest {
protected:
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(320, 224);

    static int visibleFrame(const ChunkRenderer& r) {
        for (int f = 0; f < 3; ++f) {
            if (r.anim[static_cast<std::size_t>(f)]->visible()) {
                return f;
            }
        }
        return -1;
    }
    static std::vector<std::pair<int, int>> shown(const AreaRenderer& view) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < view.floor->numChildren(); ++i) {
            auto r = std::static_pointer_cast<ChunkRenderer>(view.floor->getChildAt(i));
            out.emplace_back(r->chunk_x, r->chunk_y);
            EXPECT_EQ(view.above->getChildAt(i), r->above);  // same index in both layers
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ViewTest, StillChunksCostNothingPerFrameAnimatedOnesSwitchFrames) {
    auto area = grassArea();
    const auto before = platform::EventDispatcher::enterFrameListenerCount();
    auto still = ChunkRenderer::create(0, 0, area->getChunk(0, 0), *area);
    stage->addChild(still);
    EXPECT_FALSE(still->animated());
    EXPECT_EQ(still->numChildren(), 0);
    EXPECT_FALSE(still->graphics().empty());
    EXPECT_EQ(platform::EventDispatcher::enterFrameListenerCount(), before);

    area->setTile(9, 9, tile(tiles::WATER));
    Main::ct = 20;
    auto moving = ChunkRenderer::create(0, 0, area->getChunk(0, 0), *area);
    stage->addChild(moving);
    ASSERT_TRUE(moving->animated());
    ASSERT_EQ(moving->numChildren(), 4);  // the three frames, then the lower list
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(moving->getChildAt(i), moving->anim[static_cast<std::size_t>(i)]);
    }
    EXPECT_TRUE(moving->graphics().empty());
    EXPECT_EQ(platform::EventDispatcher::enterFrameListenerCount(), before + 1);
    // Created at t = 20: frame 0 until the switch point at 23, then the common cycle.
    std::vector<int> seen;
    for (int ct = 20; ct < 20 + 48; ++ct) {
        Main::ct = ct;
        platform::Event e(platform::Event::ENTER_FRAME);
        moving->enter_frame(e);
        seen.push_back(visibleFrame(*moving));
    }
    EXPECT_EQ(seen[2], 0);
    EXPECT_EQ(seen[3], 2);   // t = 23
    EXPECT_EQ(seen[15], 1);  // t = 35
    EXPECT_EQ(seen[27], 0);  // t = 47
    EXPECT_EQ(seen[39], 1);  // t = 11
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 24 - 3);  // 20 to 22 still show frame 0
    // Off the stage it stops listening.
    stage->removeChild(moving);
    EXPECT_EQ(platform::EventDispatcher::enterFrameListenerCount(), before);

    // A glow tile gives a pulsing sprite on top.
    area->setTile(3, 3, tile(tiles::EMBERS));
    auto glowing = ChunkRenderer::create(0, 0, area->getChunk(0, 0), *area);
    ASSERT_EQ(glowing->numChildren(), 5);
    EXPECT_TRUE(std::dynamic_pointer_cast<SyncLights>(glowing->getChildAt(4)));
}

TEST_F(ViewTest, RefreshAndPlaceEvent) {
    auto area = grassArea(1, 1, test::makeEvents({2}));
    area->setTile(9, 9, tile(tiles::WATER));
    area->placeSign(4, 4, 6);
    auto r = ChunkRenderer::create(0, 0, area->getChunk(0, 0), *area);
    stage->addChild(r);
    const auto before = platform::EventDispatcher::enterFrameListenerCount();
    EXPECT_FALSE(r->events->graphics().empty());
    // Clearing the event keeps the tiles and empties the events layer.
    r->placeEvent(*area, 4, 4, -1);
    EXPECT_EQ(area->getTile(4, 4), tile(tiles::GRASS).pack(0));
    EXPECT_EQ(r->events->graphics().commands().front().tiles.size(), 0u);
    // Refreshed with water still there: still one listener.
    r->refresh(*area);
    EXPECT_TRUE(r->animated());
    EXPECT_EQ(platform::EventDispatcher::enterFrameListenerCount(), before);
    // Once the water is gone the chunk stops animating.
    area->setTile(9, 9, tile(tiles::GRASS));
    r->refresh(*area);
    EXPECT_FALSE(r->animated());
    EXPECT_EQ(r->numChildren(), 0);
    EXPECT_EQ(platform::EventDispatcher::enterFrameListenerCount(), before - 1);
    // Torches are rebuilt on refresh, not added twice.
    area->placeTile(2, 2, *Tile::list[static_cast<std::size_t>(Tile::TORCH)]);
    r->refresh(*area);
    r->refresh(*area);
    EXPECT_EQ(r->above->numChildren(), 3);  // events, upper list, one torch
}

TEST_F(ViewTest, CentringClampsAndShowsTheChunksAround) {
    auto view = AreaRenderer::create(grassArea(4, 2));
    EXPECT_EQ(view->floor->numChildren(), 0);  // nothing before the first centring
    view->setCenter(0, 0);
    EXPECT_DOUBLE_EQ(view->x(), 0);
    EXPECT_DOUBLE_EQ(view->y(), 0);
    EXPECT_EQ(shown(*view), (std::vector<std::pair<int, int>>{{0, 0}}));
    view->setCenter(600, 100);
    EXPECT_EQ(shown(*view), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
    EXPECT_DOUBLE_EQ(view->x(), -(600 - 168));
    view->setCenter(4 * 512 - 168, 1024 - 104);
    EXPECT_EQ(shown(*view), (std::vector<std::pair<int, int>>{{3, 1}}));
    view->setCenter(5000, 5000);  // clamped: the screen stops 16 pixels short of the far edges
    EXPECT_DOUBLE_EQ(view->x(), -(4 * 512 - 2 * 168));
    EXPECT_DOUBLE_EQ(view->y(), -(2 * 512 - 2 * 120));
    view->setCenter(1024, 512);
    EXPECT_EQ(shown(*view), (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    // Renderers are kept for the view's life: scrolling back reuses them.
    auto kept = view->chunks[0];
    view->setCenter(0, 0);
    EXPECT_EQ(view->floor->getChildAt(0), kept);
    // The background stays on screen.
    EXPECT_DOUBLE_EQ(view->background->x(), 0);
    // placeEvent on a chunk never shown makes its renderer, off display.
    view->placeEvent(60, 20, 3);
    EXPECT_TRUE(view->chunks[3 + 4]);
    EXPECT_EQ(view->floor->getChildIndex(view->chunks[3 + 4]), -1);
    EXPECT_EQ(Tile::unpackEvent(view->area->getTile(60, 20)), 4);
}

TEST_F(ViewTest, Overlays) {
    struct Foggy : Area {
        Foggy(bool centred) : Area(4, 4, 0), centred(centred) {}
        std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer&) override {
            fog = std::make_shared<platform::Sprite>();
            fog->addEventListener("updatePos", [this](platform::Event&) { ++updates; });
            return fog;
        }
        bool tileOverlayX() const override { return true; }
        bool centerOverlay() const override { return centred; }
        bool centred;
        std::shared_ptr<platform::Sprite> fog;
        int updates = 0;
    };
    auto centred = std::make_shared<Foggy>(true);
    auto view = AreaRenderer::create(centred);
    ASSERT_EQ(view->overlay, centred->fog);
    EXPECT_EQ(view->getChildIndex(centred->fog), 2);
    view->setCenter(700 + 168, 300);
    EXPECT_DOUBLE_EQ(view->overlay->x(), 640);  // repeats every 320 pixels across
    EXPECT_DOUBLE_EQ(view->overlay->y(), 300 - 120);
    EXPECT_EQ(centred->updates, 1);
    view->refreshChunks();
    EXPECT_EQ(centred->updates, 2);

    auto loose = std::make_shared<Foggy>(false);
    auto other = AreaRenderer::create(loose);
    EXPECT_FALSE(other->overlay);
    EXPECT_EQ(other->getChildIndex(loose->fog), 2);
    other->setCenter(900, 400);
    EXPECT_DOUBLE_EQ(loose->fog->x(), 0);
    EXPECT_EQ(loose->updates, 0);
}

}  // namespace
}  // namespace ysmar::world
