/*
 * Checks AreaPicture::render against the world's own drawing and its downscaling. At scale 32 each
 * chunk slice must equal ChunkRenderer's output pixel for pixel. Smaller valid scales must hold
 * the rounded mean colour of the full picture's pixels each one covers, and the flat sheet maps
 * each tile kind to one colour. All three tests share sampleArea.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "areas/AreaPicture.h"
#include "platform/BitmapData.h"
#include "platform/Renderer.h"
#include "world/ChunkRenderer.h"

namespace ysmar::world {
namespace {

using areas::AreaPicture;
using test::WorldTest;
namespace tiles = test::tiles;

class AreaPictureTest : public WorldTest {
protected:
    // Two chunks side by side: a path, a pond, rock, a flower and an event in the first, plain
    // grass with one rock in the second.
    std::shared_ptr<Area> sampleArea() {
        // Two chunks of 16 by 16 cells, one row, with a single event.
        auto area = grassArea(2, 1, test::makeEvents({2}));
        for (int x = 0; x < 10; ++x) {
            // A row of path across y = 3 in the first chunk.
            area->setTile(x, 3, tile(tiles::PATH));
        }
        for (int y = 6; y < 9; ++y) {
            for (int x = 2; x < 6; ++x) {
                // A 4 by 3 pond at x 2 to 5, y 6 to 8.
                area->setTile(x, y, tile(tiles::WATER));
            }
        }
        area->setTile(9, 9, tile(tiles::ROCK));
        // placeTile sets the flower over the grass already there.
        area->placeTile(1, 1, tile(tiles::FLOWER));
        area->placeEvent(12, 12, 0);
        // The second chunk begins at x = 16, so this rock is its only change.
        area->setTile(20, 5, tile(tiles::ROCK));
        return area;
    }
};

TEST_F(AreaPictureTest, AtFullSizeEveryChunkIsTheChunkRenderersOwnDrawing) {
    auto area = sampleArea();
    // At scale 32, 32 by 16 cells give 1024 by 512 pixels, each chunk a 512 square.
    const auto picture = AreaPicture::render(*area, 32);
    ASSERT_EQ(picture->width(), 1024);
    ASSERT_EQ(picture->height(), 512);
    for (int cx = 0; cx < 2; ++cx) {
        auto chunk = ChunkRenderer::create(cx, 0, area->getChunk(cx, 0), *area);
        auto root = std::make_shared<platform::Sprite>();
        root->addChild(chunk);
        // The above layer is drawn after the chunk, as render must also do for the slices to
        // match.
        root->addChild(chunk->above);
        // Opaque black ground, the same base the comparison expects in the picture.
        platform::BitmapData direct(512, 512, false, 0xFF000000);
        platform::Renderer().render(*root, direct, platform::Matrix());
        int differing = 0;
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                // The chunk's slice of the picture starts at cx * 512.
                differing += picture->getPixel32(cx * 512 + x, y) != direct.getPixel32(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "chunk " << cx;
    }
}

TEST_F(AreaPictureTest, SmallerScalesTakeTheMeanOfThePixelsTheyCover) {
    auto area = sampleArea();
    const auto full = AreaPicture::render(*area, 32);
    for (int scale : {1, 4, 16}) {
        const auto small = AreaPicture::render(*area, scale);
        // One small pixel per 32 / scale full pixels each way.
        ASSERT_EQ(small->width(), 32 * scale);
        ASSERT_EQ(small->height(), 16 * scale);
        const int step = 32 / scale;
        // Samples every third row and fifth column rather than all pixels.
        for (int py = 0; py < small->height(); py += 3) {
            for (int px = 0; px < small->width(); px += 5) {
                int sum[3] = {0, 0, 0};
                for (int y = py * step; y < (py + 1) * step; ++y) {
                    for (int x = px * step; x < (px + 1) * step; ++x) {
                        const std::uint32_t p = full->getPixel32(x, y);
                        sum[0] += (p >> 16) & 0xFF;
                        sum[1] += (p >> 8) & 0xFF;
                        sum[2] += p & 0xFF;
                    }
                }
                const int n = step * step;
                // Each channel is averaged with halves rounded up, and alpha is forced opaque. At
                // scale 4, step 8 gives n = 64, so 32 is added before dividing.
                const std::uint32_t mean = 0xFF000000u | ((sum[0] + n / 2) / n) << 16 | ((sum[1] + n / 2) / n) << 8 |
                                           (sum[2] + n / 2) / n;
                ASSERT_EQ(small->getPixel32(px, py), mean) << "scale " << scale << " at " << px << ", " << py;
            }
        }
    }
    EXPECT_FALSE(AreaPicture::validScale(3));
    EXPECT_FALSE(AreaPicture::validScale(64));
    // With scale 3 the width is 32, as for scale 1.
    EXPECT_EQ(AreaPicture::render(*area, 3)->width(), 32) << "an invalid scale draws a pixel a cell";
}

TEST_F(AreaPictureTest, TheFlatSheetGivesEveryTileOneColourOfItsOwn) {
    auto area = sampleArea();
    // The flat sheet is off until useFlatSheet is called.
    EXPECT_FALSE(AreaPicture::flatSheetInUse());
    AreaPicture::useFlatSheet();
    EXPECT_TRUE(AreaPicture::flatSheetInUse());
    // At scale 1 each cell is one pixel, so (x, y) are cell coordinates.
    const auto picture = AreaPicture::render(*area, 1);
    const auto at = [&](int x, int y) { return picture->getPixel32(x, y); };
    EXPECT_EQ(at(9, 9), at(20, 5)) << "rock and rock";
    EXPECT_NE(at(9, 9), at(0, 0)) << "rock and grass";
    EXPECT_EQ(at(0, 0), at(31, 15)) << "grass in both chunks";
    // Both ends of the path row must match even where their drawn quarters differ.
    EXPECT_EQ(at(0, 3), at(9, 3)) << "a path reads as one colour whatever its quarters";
    EXPECT_NE(at(0, 3), at(0, 0));
    EXPECT_NE(at(3, 7), at(0, 0)) << "water";
    EXPECT_NE(at(1, 1), at(0, 0)) << "a flower over grass";
    EXPECT_NE(at(12, 12), at(0, 0)) << "an event";
}

}  // namespace
}  // namespace ysmar::world
