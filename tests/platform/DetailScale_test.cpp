/*
 * Tests detail scaling on the stage host. When detail scaling is on, the host renders the 320 by
 * 224 logical screen at the whole-number part of the window's scale instead of one image pixel per
 * logical pixel. Its placement still covers the same part of the window either way. The tests
 * check the chosen render scale and that a picture drawn at half size keeps its detail only at the
 * larger scale. They also check that a logical pixel lands on the matching block of image pixels
 * and that a tile enlarged by a whole number becomes exact blocks of its pixels.
 */
#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "platform/StageHost.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ysmar::platform;

namespace {

// A window of the given size showing a 320 by 224 logical screen at `scale`, centred.
struct Window {
    StageHost host;
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();

    // The inner sprite is scaled and centred like DemoScene::layout does it, but with the scale
    // given directly; detail scaling is then switched on or off as the case asks.
    Window(int w, int h, double scale, bool detail) : host(w, h) {
        host.stage()->addChild(inner);
        inner->setScaleX(scale);
        inner->setScaleY(scale);
        inner->setX((w - 320 * scale) / 2);
        inner->setY((h - 224 * scale) / 2);
        host.setLogicalView(inner, 320, 224);
        host.setDetailScaling(detail);
    }
};

// One-pixel black and white stripes, shown at half size: only an image finer than the
// logical screen can keep them.
std::shared_ptr<Sprite> stripesAtHalfSize() {
    // An opaque black 8 by 8 bitmap with white columns at even x; the fill matrix halves it and
    // moves it to (10, 10), so each 1-pixel stripe covers half a logical pixel across the 4 by 4
    // rectangle.
    auto stripes = std::make_shared<BitmapData>(8, 8, false, 0xFF000000);
    for (int x = 0; x < 8; x += 2) {
        stripes->fillRect({double(x), 0, 1, 8}, 0xFFFFFFFF);
    }
    auto s = std::make_shared<Sprite>();
    Matrix half(0.5, 0, 0, 0.5, 10, 10);
    s->graphics().beginBitmapFill(stripes, &half);
    s->graphics().drawRect(10, 10, 4, 4);
    s->graphics().endFill();
    return s;
}

}  // namespace

TEST(DetailScale, TheImageFollowsTheWindowsWholeNumberScaleOnlyWhenAsked) {
    struct Case {
        int w, h;
        double scale;
        bool detail;
        int renderScale;
    };
    // The expected render scale is the window's scale rounded down, or 1 with detail off: 4.8125
    // gives 4, 3.09375 gives 3, and 1.5 gives 1.
    for (const Case& c : {Case{640, 448, 2, false, 1}, Case{640, 448, 2, true, 2}, Case{480, 336, 1.5, true, 1},
                          Case{1920, 1080, 4.8125, true, 4}, Case{1000, 700, 3.09375, true, 3},
                          Case{320, 224, 1, true, 1}}) {
        Window win(c.w, c.h, c.scale, c.detail);
        EXPECT_EQ(win.host.renderScale(), c.renderScale) << c.w << "x" << c.h;
        FrameImage image = win.host.render();
        EXPECT_EQ(image.width, 320 * c.renderScale);
        EXPECT_EQ(image.height, 224 * c.renderScale);
        Placement p = win.host.placement();
        EXPECT_DOUBLE_EQ(p.width, 320 * c.scale) << "the image still fills the same part of the window";
    }
    Window capped(1920, 1080, 4.8125, true);
    // The second argument of setDetailScaling caps the render scale, so the cap of 2 wins over the
    // 4 this window would otherwise get.
    capped.host.setDetailScaling(true, 2);
    EXPECT_EQ(capped.host.renderScale(), 2);
}

TEST(DetailScale, AHalfSizePictureKeepsItsStripesAtTheLargerSize) {
    Window plain(640, 448, 2, false);
    plain.inner->addChild(stripesAtHalfSize());
    FrameImage small = plain.host.render();
    // At render scale 1 each image pixel spans two stripes, so neighbouring pixels (10, 10) and
    // (11, 10) come out equal.
    std::uint32_t a = small.pixels[10 * small.width + 10], b = small.pixels[10 * small.width + 11];
    EXPECT_EQ(a, b) << "at one pixel per logical pixel every other stripe is lost";

    Window detailed(640, 448, 2, true);
    detailed.inner->addChild(stripesAtHalfSize());
    FrameImage large = detailed.host.render();
    ASSERT_EQ(large.width, 640);
    // At render scale 2 logical (10, 10) maps to image (20, 20); image columns 20 and 21 each hold
    // one stripe, and column 22 repeats the colour of 20.
    std::uint32_t c = large.pixels[20 * large.width + 20], d = large.pixels[20 * large.width + 21];
    EXPECT_NE(c, d) << "twice the size: one image pixel per stripe";
    EXPECT_EQ(large.pixels[20 * large.width + 22], c);
}

TEST(DetailScale, ImageAndPlacementKeepTheLogicalScreensPlaceInTheWindow) {
    Window win(640, 448, 2, true);
    auto mark = std::make_shared<Sprite>();
    mark->graphics().beginFill(0xFF0000);
    mark->graphics().drawRect(100, 50, 1, 1);
    mark->graphics().endFill();
    win.inner->addChild(mark);
    FrameImage image = win.host.render();
    // The 1 by 1 logical mark at (100, 50) becomes the 2 by 2 block at image (200, 100), and row
    // 102 lies just below it; masking off alpha compares colour only.
    for (int y : {100, 101}) {
        for (int x : {200, 201}) {
            EXPECT_EQ(image.pixels[y * image.width + x] & 0xFFFFFF, 0xFF0000u);
        }
    }
    EXPECT_NE(image.pixels[102 * image.width + 200] & 0xFFFFFF, 0xFF0000u);
}

TEST(DetailScale, TilesEnlargedByAWholeNumberBecomeBlocksOfTheirPixels) {
    auto bmp = std::make_shared<BitmapData>(4, 3, true, 0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // One half-transparent pixel, the rest opaque and all different.
            std::uint32_t alpha = x == 2 && y == 1 ? 0x80u : 0xFFu;
            // The byte shifted by 16 grows with x and the low byte with y, so every pixel differs
            // and any misplaced copy shows.
            bmp->setPixel32(x, y, (alpha << 24) | (std::uint32_t(40 * x + 20) << 16) | std::uint32_t(60 * y + 10));
        }
    }
    auto sheet = std::make_shared<Tilesheet>(bmp);
    sheet->addTileRect({0, 0, 4, 3});
    struct Case {
        int scale;
        double x, y;  // logical position of the tile
        bool mirror;
    };
    // The cases are scale 2 at a half-pixel position, the same case mirrored, and scale 3 at whole
    // positions; the image offset is c.x * c.scale truncated, so 10.5 * 2 = 21 and 10 * 3 = 30.
    for (const Case& c : {Case{2, 10.5, 20.5, false}, Case{2, 10.5, 20.5, true}, Case{3, 10, 20, false}}) {
        Window win(320 * c.scale, 224 * c.scale, c.scale, true);
        auto s = std::make_shared<Sprite>();
        s->graphics().drawTiles(sheet, {c.x, c.y, 0}, false, c.mirror ? Tilesheet::TILE_MIRROR_X : 0);
        win.inner->addChild(s);
        FrameImage image = win.host.render();
        ASSERT_EQ(image.width, 320 * c.scale);
        const int ox = static_cast<int>(c.x * c.scale), oy = static_cast<int>(c.y * c.scale);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Mirroring reads source column 3 - x, so image column x shows the tile's opposite
                // column.
                const std::uint32_t src = bmp->getPixel32(c.mirror ? 3 - x : x, y);
                for (int dy = 0; dy < c.scale; ++dy) {
                    for (int dx = 0; dx < c.scale; ++dx) {
                        const std::uint32_t got =
                            image.pixels[(oy + c.scale * y + dy) * image.width + ox + c.scale * x + dx];
                        // Opaque pixels must be copied exactly, while the half-transparent one is
                        // blended onto the black behind it, giving an opaque colour that differs
                        // from the source.
                        if ((src >> 24) == 0xFF) {
                            EXPECT_EQ(got, src) << x << "," << y << " at scale " << c.scale;
                        } else {
                            EXPECT_NE(got, src);
                            EXPECT_EQ(got >> 24, 0xFFu) << "blended onto the black ground";
                        }
                    }
                }
            }
        }
        // The pixels just above the tile, just left of it, and just right of it (4 * scale past
        // its start) stay black, so the blocks do not spill over.
        EXPECT_EQ(image.pixels[(oy - 1) * image.width + ox] & 0xFFFFFF, 0u) << "nothing above the tile";
        EXPECT_EQ(image.pixels[oy * image.width + ox - 1] & 0xFFFFFF, 0u) << "nothing left of it";
        EXPECT_EQ(image.pixels[oy * image.width + ox + 4 * c.scale] & 0xFFFFFF, 0u) << "nor right of it";
    }
}
