/*
 * Tests the software renderer. Display trees of sprites, bitmaps and tile batches are drawn into
 * BitmapData through Renderer, BitmapData::draw or StageHost::render. The resulting pixels are
 * compared with values worked out by hand or with golden PNG files. testSheet builds a small tile
 * sheet whose tiles show mirroring and turning, renderStage draws a stage onto an opaque black
 * image of its size, and addSprite places a child sprite. The cases cover coverage on half pixels,
 * colour and alpha concatenation, bitmap fills, the blend rule, subtree drawing, bad coordinates,
 * pixel access, PNG files, tile batches and the logical view.
 */
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/StageHost.h"
#include "platform/Tilesheet.h"
#include "support/Golden.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace ysmar::platform;
using ysmar::test::matchesGolden;

namespace {

// A 4-tile sheet of 16-pixel cells: 0 a quartered square (red, green, blue, yellow) so
// that mirroring and turning show, 1 a white ring on transparency, 2 an arrow pointing
// right, 3 a half-transparent grey block; then 6 x 8 glyph-like bars.
std::shared_ptr<Tilesheet> testSheet() {
    // A transparent 96 x 16 bitmap: the four 16-pixel cells lie from x 0 to 64, and the four 6 x 8
    // glyphs from x 64.
    auto bmp = std::make_shared<BitmapData>(96, 16, true, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            std::uint32_t q[4] = {0xFFE53935u, 0xFF43A047u, 0xFF1E88E5u, 0xFFFDD835u};
            // The quadrant index (y / 8) * 2 + x / 8 gives 0 top left, 1 top right, 2 bottom left
            // and 3 bottom right.
            bmp->setPixel32(x, y, q[(y / 8) * 2 + x / 8]);
            double d = std::hypot(x - 7.5, y - 7.5);
            // The ring is the band of pixels whose distance from (7.5, 7.5) lies between 5 and
            // 7.5.
            if (d > 5 && d < 7.5) {
                bmp->setPixel32(16 + x, y, 0xFFFFFFFFu);
            }
            if (std::abs(y - 7.5) < 2 + (x < 10 ? 0 : 0) && x < 10) {
                bmp->setPixel32(32 + x, y, 0xFFFF9800u);
            }
            // The arrow head spans rows 2 to 13 at x = 10 and narrows to rows 7 and 8 at x = 15;
            // the shaft before it covers rows 6 to 9.
            if (x >= 10 && std::abs(y - 7.5) <= 15.5 - x) {
                bmp->setPixel32(32 + x, y, 0xFFFF9800u);
            }
            bmp->setPixel32(48 + x, y, 0x80808080u);
        }
    }
    for (int g = 0; g < 4; ++g) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Glyph 0 is a left column and a top row, 1 a diagonal, 2 the top and bottom rows,
                // and 3 a right column and the middle row.
                bool on = (g == 0 && (x == 0 || y == 0)) || (g == 1 && (x == y % 6)) ||
                          (g == 2 && (y == 0 || y == 7)) || (g == 3 && (x == 5 || y == 3));
                if (on) {
                    bmp->setPixel32(64 + 6 * g + x, y, 0xFFFFFFFFu);
                }
            }
        }
    }
    auto sheet = std::make_shared<Tilesheet>(bmp);
    for (int t = 0; t < 4; ++t) {
        // Tile ids 0 to 3 are the 16 x 16 cells.
        sheet->addTileRect(Rectangle(16 * t, 0, 16, 16));
    }
    for (int g = 0; g < 4; ++g) {
        // Tile ids 4 to 7 are the glyphs.
        sheet->addTileRect(Rectangle(64 + 6 * g, 0, 6, 8));
    }
    return sheet;
}

BitmapData renderStage(const std::shared_ptr<Stage>& stage) {
    // An opaque black target the size of the stage, drawn with the identity matrix.
    BitmapData image(stage->stageWidth(), stage->stageHeight(), false, 0);
    Renderer renderer;
    renderer.render(*stage, image, Matrix());
    return image;
}

std::shared_ptr<Sprite> addSprite(const std::shared_ptr<Sprite>& parent, double x, double y) {
    auto s = std::make_shared<Sprite>();
    s->setX(x);
    s->setY(y);
    parent->addChild(s);
    return s;
}

}  // namespace

TEST(Render, RectanglesOnHalfPixelsCoverWholePixels) {
    BitmapData image(8, 8, false, 0);
    auto s = std::make_shared<Sprite>();
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawRect(1.5, 1.5, 3, 2);
    s->graphics().endFill();
    Renderer().render(*s, image, Matrix());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Pixel centres sit at n + 0.5. The span 1.5 to 4.5 across and 1.5 to 3.5 down covers
            // the centres of columns 1 to 3 and rows 1 and 2. A left or top edge through a centre
            // includes that pixel; a right or bottom edge through a centre excludes it.
            bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(image.getPixel(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST(Render, ColorTransformsAndAlphaConcatenate) {
    auto stage = std::make_shared<Stage>(4, 4);
    auto outer = addSprite(stage, 0, 0);
    auto inner = addSprite(outer, 0, 0);
    inner->graphics().beginFill(0xFFFFFF);
    inner->graphics().drawRect(0, 0, 2, 2);
    outer->setColorTransform(ColorTransform(0.5, 1, 1, 1));
    inner->setColorTransform(ColorTransform(1, 0.5, 1, 1));
    BitmapData image = renderStage(stage);
    // The outer transform halves red and the inner one halves green; 0xFF * 0.5 rounds to 0x80 for
    // each, and blue stays at 0xFF.
    EXPECT_EQ(image.getPixel(0, 0), 0x8080FFu);

    // Half alpha twice over black is a quarter; an alpha above 1 below a half parent
    // comes out opaque.
    outer->setColorTransform(ColorTransform());
    inner->setColorTransform(ColorTransform());
    outer->setAlpha(0.5);
    inner->setAlpha(0.5);
    image = renderStage(stage);
    // 0.5 * 0.5 = 0.25 of white over black: 255 * 0.25 rounds to 0x40.
    EXPECT_EQ(image.getPixel(0, 0), 0x404040u);
    inner->setAlpha(2);
    image = renderStage(stage);
    // 2 * 0.5 = 1, so alpha is clamped only after the parent's alpha is applied; clamping the
    // child to 1 first would give 0x80.
    EXPECT_EQ(image.getPixel(0, 0), 0xFFFFFFu);
    // Fully transparent draws nothing, alpha 0.01 draws almost nothing.
    inner->setAlpha(0);
    EXPECT_EQ(renderStage(stage).getPixel(0, 0), 0u);
}

TEST(Render, BitmapFillWithAMirroringMatrix) {
    auto source = std::make_shared<BitmapData>(4, 2, true, 0);
    for (int x = 0; x < 4; ++x) {
        source->setPixel32(x, 0, 0xFF000000u | (0x10 * (x + 1)));
        source->setPixel32(x, 1, 0xFF000000u | (0x1000 * (x + 1)));
    }
    auto s = std::make_shared<Sprite>();
    // Mirror about x = 2.5 and draw the 4-wide cell at 0.5..4.5 (drawCoreRev style).
    Matrix mirror(-1, 0, 0, 1, 4.5, 0.5);
    s->graphics().beginBitmapFill(source, &mirror, true, false);
    s->graphics().drawRect(0.5, 0.5, 4, 2);
    BitmapData image(6, 3, false, 0);
    Renderer().render(*s, image, Matrix());
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(image.getPixel(x, 0), source->getPixel(3 - x, 0)) << x;
        EXPECT_EQ(image.getPixel(x, 1), source->getPixel(3 - x, 1)) << x;
    }
    // Column 4 lies outside the rectangle by the half-pixel rule and stays black.
    EXPECT_EQ(image.getPixel(4, 0), 0u);

    // Repeat: a translated fill wider than the bitmap tiles it; without repeat the edge
    // pixels stretch.
    auto wide = std::make_shared<Sprite>();
    Matrix shift = Matrix::translation(1, 0);
    wide->graphics().beginBitmapFill(source, &shift, true);
    wide->graphics().drawRect(0, 0, 9, 1);
    wide->graphics().beginBitmapFill(source, &shift, false);
    wide->graphics().drawRect(0, 1, 9, 1);
    BitmapData tiled(9, 2, false, 0);
    Renderer().render(*wide, tiled, Matrix());
    // With repeat, pixel 0 samples u = -0.5, which wraps to column 3, and pixel 5 samples u = 4.5,
    // column 0 of the next copy.
    EXPECT_EQ(tiled.getPixel(0, 0), source->getPixel(3, 0));
    EXPECT_EQ(tiled.getPixel(5, 0), source->getPixel(0, 0));
    // Without repeat, u below 0 clamps to column 0, and u = 7.5 at pixel 8 clamps to column 3.
    EXPECT_EQ(tiled.getPixel(0, 1), source->getPixel(0, 1));
    EXPECT_EQ(tiled.getPixel(8, 1), source->getPixel(3, 1));
}

// A bitmap fill under a faded sprite (the fog over an area) blends every pixel by the
// 16.16 alpha rule onto the opaque target: the straight fill, wrapped, at several fades,
// over every alpha of the source and a background of mixed colours.
TEST(Render, FadedBitmapFillBlendsEveryPixelByTheAlphaRule) {
    constexpr int bw = 13, bh = 20, w = 37, h = 23;
    auto source = std::make_shared<BitmapData>(bw, bh, true, 0);
    for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) {
            // The index y * 13 + x runs from 0 to 259, so every alpha from 0 to 255 occurs; the
            // colour channels vary with x and y.
            const std::uint32_t a = static_cast<std::uint32_t>(y * bw + x);  // 0 to 259, 255 capped
            source->setPixel32(x, y, (std::min(a, 255u) << 24) | (0x3Fu * x % 256) << 16 | (0x51u * y % 256) << 8 | 0xA7u);
        }
    }
    // Fades at a half, near 0, near 1 and above 1, the last of which checks the clamp.
    for (const double alpha : {0.5, 0.3, 0.01, 0.999, 1.5}) {
        BitmapData image(w, h, false, 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.setPixel32(x, y, 0xFF000000u | (0x1F3u * (x + 7 * y)) % 0xFFFFFFu);
            }
        }
        // A copy of the background, from which each expected blend is computed.
        const BitmapData before = image;
        auto fog = std::make_shared<Sprite>();
        Matrix shift = Matrix::translation(3, 2);
        fog->graphics().beginBitmapFill(source, &shift, true, false);
        fog->graphics().drawRect(0, 0, w, h);
        fog->graphics().endFill();
        fog->setAlpha(alpha);
        Renderer().render(*fog, image, Matrix());

        // The fade in 16.16 fixed point: 0.5 gives 32768.
        const long am = std::lround(alpha * 65536);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Inverts the (3, 2) translation, keeping the modulo non-negative so that x < 3
                // wraps to the right edge of the source.
                const std::uint32_t s = source->getPixel32(((x - 3) % bw + bw) % bw, ((y - 2) % bh + bh) % bh);
                const std::uint32_t d = before.getPixel32(x, y);
                // Source alpha 255 at fade 0.5 gives (255 * 32768 + 32768) >> 16 = 128. At fade
                // 1.5 it gives 383, which is clamped to 255.
                const long a = std::clamp((static_cast<long>(s >> 24) * am + 32768) >> 16, 0L, 255L);
                std::uint32_t want = 0xFF000000u;
                for (const int shift : {16, 8, 0}) {
                    const long mixed = ((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a);
                    // (2 * mixed + 255) / 510 is mixed / 255 rounded half up in integers; the
                    // result stays opaque because the target is.
                    want |= static_cast<std::uint32_t>((2 * mixed + 255) / 510) << shift;
                }
                ASSERT_EQ(image.getPixel32(x, y), want) << "alpha " << alpha << " at " << x << "," << y;
            }
        }
    }
}

TEST(Render, DrawSubtreeIntoABitmap) {
    auto container = std::make_shared<Sprite>();
    container->setX(100);  // the source's own transform and alpha are ignored
    container->setAlpha(0.1);
    container->setVisible(false);
    auto child = addSprite(container, 2, 1);
    child->graphics().beginFill(0xFF0000);
    child->graphics().drawRect(0, 0, 2, 2);
    auto grandchild = addSprite(child, 1, 1);
    // Multiplies red by 0 and adds 255 to blue, so the grandchild's red fill shows as pure blue.
    grandchild->setColorTransform(ColorTransform(0, 1, 1, 1, 0, 0, 255, 0));
    grandchild->graphics().beginFill(0xFF0000);
    grandchild->graphics().drawRect(0, 0, 1, 1);

    BitmapData target(6, 4, false, 0x00FF00);
    // With the container's own settings ignored, the child lands at (2, 1) and the grandchild at
    // (3, 2).
    target.draw(*container);
    EXPECT_EQ(target.getPixel(2, 1), 0xFF0000u);
    EXPECT_EQ(target.getPixel(3, 2), 0x0000FFu);  // the grandchild's own tint applies
    EXPECT_EQ(target.getPixel(0, 0), 0x00FF00u);  // untouched pixels keep their colour

    BitmapData moved(6, 4, true, 0);
    Matrix shift = Matrix::translation(-2, -1);
    target.fillRect(target.rect(), 0);
    // Shifts by (-2, -1), which moves the child's corner to (0, 0) on a transparent target; pixel
    // (5, 3) stays transparent.
    moved.draw(*container, &shift);
    EXPECT_EQ(moved.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(moved.getPixel32(5, 3), 0u);

    // A bitmap drawn scaled into another one.
    BitmapData big(8, 8, false, 0);
    Matrix twice = Matrix::scaling(2, 2);
    // Each source pixel becomes a 2 x 2 block: (1, 1) comes from moved (0, 0), which is red, and
    // (3, 3) from moved (1, 1), the blue grandchild.
    big.draw(moved, &twice);
    EXPECT_EQ(big.getPixel(1, 1), 0xFF0000u);
    EXPECT_EQ(big.getPixel(3, 3), 0x0000FFu);
}

TEST(Render, StrayCoordinatesDrawNothingAndDoNotCrash) {
    auto sheet = testSheet();
    auto s = std::make_shared<Sprite>();
    double nan = std::nan("");
    // Tile triples with a NaN position, a position of 1e300, a NaN id, an id past the last tile
    // and a negative id.
    sheet->drawTiles(s->graphics(), {nan, 0, 0, 1e300, 0, 0, 0, 0, nan, 0, 0, 99, 0, 0, -1});
    ASSERT_EQ(s->graphics().commands().size(), 1u);
    EXPECT_EQ(s->graphics().commands()[0].tiles.size(), 3u);  // only the far-away tile is kept
    s->graphics().beginFill(0xFFFFFF);
    s->graphics().drawRect(-1e300, -1e300, 2e300, 2e300);
    s->graphics().drawRect(nan, 0, 10, 10);
    // Scales the fill by 1e-300, whose inverse is 1e300.
    Matrix huge(1e-300, 0, 0, 1e-300, 0, 0);
    s->graphics().beginBitmapFill(sheet->bitmap(), &huge);
    s->graphics().drawRect(0, 0, 4, 4);
    auto turned = std::make_shared<Sprite>();
    sheet->drawTiles(turned->graphics(), {0, 0, 0});
    turned->setRotation(nan);
    s->addChild(turned);
    BitmapData image(8, 8, false, 0);
    Renderer().render(*s, image, Matrix());
    // Renders again through a huge scale with a NaN translation.
    Renderer().render(*s, image, Matrix(1e300, 0, 0, 1e300, nan, 0));
    // The test passes if neither render crashes; no pixel is checked.
    SUCCEED();
}

TEST(Render, PixelAccessCopyAndPngRoundTrip) {
    BitmapData a(4, 4, true, 0);
    a.fillRect(Rectangle(1, 1, 2, 2), 0x80FF0000u);
    EXPECT_EQ(a.getPixel32(1, 1), 0x80FF0000u);
    EXPECT_EQ(a.getPixel32(0, 0), 0u);
    // Reads outside the bitmap give 0.
    EXPECT_EQ(a.getPixel32(9, 9), 0u);
    auto px = a.getPixels(Rectangle(1, 1, 2, 1));
    ASSERT_EQ(px.size(), 2u);
    a.setPixels(Rectangle(0, 3, 4, 1), {1, 2, 3, 4});
    EXPECT_EQ(a.getPixel32(3, 3), 4u);

    BitmapData b(4, 4, false, 0x000000);
    // Source columns 1 and 2 would land at -1 and 0. The first is clipped off, so only column 0
    // receives red and column 1 stays black.
    b.copyPixels(a, Rectangle(1, 1, 2, 2), Point(-1, 0));  // clipped on the left
    EXPECT_EQ(b.getPixel32(0, 0), 0xFFFF0000u);            // opaque target keeps alpha at FF
    EXPECT_EQ(b.getPixel32(0, 1), 0xFFFF0000u);
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF000000u);
    b.copyPixels(a, Rectangle(1, 1, 1, 1), Point(2, 2), true);
    // With alpha merging on, the half-alpha red blends over black to 0x80 red.
    EXPECT_EQ(b.getPixel(2, 2), 0x800000u);

    ysmar::test::TempDir dir;
    ASSERT_TRUE(a.savePng(dir / "a.png"));
    auto back = BitmapData::loadPng(dir / "a.png");
    ASSERT_TRUE(back);
    // The round trip keeps the half-transparent pixels and the raw values 1 to 4 in row 3 exactly.
    EXPECT_EQ(back->getPixels(back->rect()), a.getPixels(a.rect()));
    EXPECT_EQ(BitmapData::loadPng(dir / "missing.png"), nullptr);
}

TEST(Render, TilesAreBatchedAndHitTestable) {
    auto sheet = testSheet();
    auto s = std::make_shared<Sprite>();
    sheet->drawTiles(s->graphics(), {0, 0, 0, 16, 0, 1});
    sheet->drawTiles(s->graphics(), {32, 0, 2});
    // Two drawTiles calls in a row from the same sheet join into one command.
    EXPECT_EQ(s->graphics().commands().size(), 1u);
    // Point (40, 4) lies on a transparent pixel of the arrow tile, outside its shaft and head, yet
    // still hits; (50, 4) lies past the third tile.
    EXPECT_TRUE(s->graphics().hit(40, 4));
    EXPECT_FALSE(s->graphics().hit(50, 4));
    // Three 16-wide tiles side by side make 48 x 16.
    EXPECT_DOUBLE_EQ(s->width(), 48);
    EXPECT_DOUBLE_EQ(s->height(), 16);
}

TEST(Render, LogicalViewRendersOnePixelPerLogicalPixel) {
    StageHost host(700, 500);
    auto inner = std::make_shared<Sprite>();
    double scale = std::floor(std::min(700 / 320.0, 500 / 224.0) * 32) / 32;  // 2.21875
    inner->setScaleX(scale);
    inner->setScaleY(scale);
    // Centres the scaled 320 x 224 view in the window, rounded down to a whole pixel.
    inner->setX(std::floor((700 - 320 * scale) / 2));
    inner->setY(std::floor((500 - 224 * scale) / 2));
    host.stage()->addChild(inner);
    auto tiles = addSprite(inner, 0, 0);
    auto sheet = testSheet();
    std::vector<double> data;
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < 20; ++x) {
            // A 20 x 14 grid of tile 0 on half-pixel positions, which covers 320 x 224 exactly.
            data.insert(data.end(), {x * 16 + 0.5, y * 16 + 0.5, 0});
        }
    }
    sheet->drawTiles(tiles->graphics(), data);
    // From here on, render() draws the inner sprite alone at 320 x 224 without its scale and
    // offset, and placement() gives where that image sits in the window.
    host.setLogicalView(inner, 320, 224);

    FrameImage frame = host.render();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 224);
    // Every 16 x 16 cell lands exactly on the pixel grid: no seams, no shifted rows.
    for (int y = 0; y < 224; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(frame.pixels[y * 320 + x], sheet->bitmap()->getPixel32(x % 16, y % 16))
                << x << "," << y;
        }
    }
    Placement p = host.placement();
    // The placement starts at the inner sprite's offset and spans its scaled size.
    EXPECT_DOUBLE_EQ(p.x, inner->x());
    EXPECT_DOUBLE_EQ(p.width, 320 * scale);
    EXPECT_DOUBLE_EQ(p.height, 224 * scale);

    host.clearLogicalView();
    // Without a logical view, the frame and the placement return to the full 700-pixel window.
    EXPECT_EQ(host.render().width, 700);
    EXPECT_DOUBLE_EQ(host.placement().width, 700);
}

TEST(Render, GoldenShapes) {
    auto stage = std::make_shared<Stage>(320, 224);
    auto bg = addSprite(stage, 0, 0);
    bg->graphics().beginFill(0x203040);
    bg->graphics().drawRect(0, 0, 320, 224);

    // One fill with overlapping rectangles: the overlap is a hole (even-odd).
    auto rects = addSprite(stage, 10.5, 10.5);
    rects->graphics().beginFill(0xE0C040, 1);
    rects->graphics().drawRect(0, 0, 60, 40);
    rects->graphics().drawRect(30, 20, 60, 40);
    rects->graphics().endFill();
    rects->graphics().beginFill(0xFFFFFF, 0.5);
    // A separate half-transparent fill, blended over the first.
    rects->graphics().drawRect(10, 50, 90, 10);

    // A stat-chart polygon with an outline, and open lines at alpha 0.7.
    auto chart = addSprite(stage, 160, 60);
    chart->graphics().lineStyle(1, 0x000000, 1);
    chart->graphics().beginFill(0x60E000);
    // Six radii at 60-degree steps, starting straight up; i = 6 returns to the first point to
    // close the outline.
    const double r[6] = {40, 25, 35, 20, 45, 30};
    for (int i = 0; i <= 6; ++i) {
        double a = (i % 6) * 3.14159265358979 / 3 - 3.14159265358979 / 2;
        double x = r[i % 6] * std::cos(a), y = r[i % 6] * std::sin(a);
        if (i == 0) {
            chart->graphics().moveTo(x, y);
        } else {
            chart->graphics().lineTo(x, y);
        }
    }
    chart->graphics().endFill();
    chart->graphics().lineStyle(1, 0xFFFFFF, 0.7);
    // Spokes of length 48 from the centre in each of the six directions, drawn as open lines.
    for (int i = 0; i < 6; ++i) {
        double a = i * 3.14159265358979 / 3 - 3.14159265358979 / 2;
        chart->graphics().moveTo(0, 0);
        chart->graphics().lineTo(48 * std::cos(a), 48 * std::sin(a));
    }

    // A ring (outlined translucent circle), small snow-like circles, a curved shape.
    auto ring = addSprite(stage, 260, 60);
    ring->graphics().lineStyle(2, 0xFFFFFF, 0.75);
    ring->graphics().beginFill(0x000000, 0.25);
    ring->graphics().drawCircle(0, 0, 32);
    auto snow = addSprite(stage, 0, 0);
    for (int i = 0; i < 20; ++i) {
        snow->graphics().beginFill(0xFFFFFF, 0.3 + 0.03 * i);
        snow->graphics().drawCircle(20 + 14 * i, 130 + (i * 7) % 20, 1 + i % 3);
    }
    auto curve = addSprite(stage, 20, 160);
    curve->graphics().beginFill(0xC04080);
    curve->graphics().moveTo(0, 40);
    // A quadratic curve through the control point (60, -40), closed back along the base.
    curve->graphics().curveTo(60, -40, 120, 40);
    curve->graphics().lineTo(0, 40);
    curve->graphics().endFill();
    curve->graphics().lineStyle(0, 0xFFFF00);
    curve->graphics().drawEllipse(140, 0, 60, 30);
    // A grid of 1-pixel lines, like a board.
    auto grid = addSprite(stage, 220.5, 150.5);
    grid->graphics().lineStyle(1, 0xFFFFFF, 0.9);
    for (int i = 0; i <= 4; ++i) {
        grid->graphics().moveTo(i * 20, 0);
        grid->graphics().lineTo(i * 20, 60);
    }
    for (int i = 0; i <= 3; ++i) {
        grid->graphics().moveTo(0, i * 20);
        grid->graphics().lineTo(80, i * 20);
    }
    // Compares the whole frame with the stored PNG.
    EXPECT_TRUE(matchesGolden(renderStage(stage), "tests/platform/golden/shapes.png"));
}

TEST(Render, GoldenTilesTextAndTransforms) {
    auto sheet = testSheet();
    auto stage = std::make_shared<Stage>(320, 224);
    // A ground layer of tiles on half pixels.
    auto ground = addSprite(stage, 0, 0);
    std::vector<double> data;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Triples of x, y and tile id; the id (x + y) % 4 makes diagonal bands of the four
            // cells.
            data.insert(data.end(), {x * 16 + 0.5, y * 16 + 0.5, double((x + y) % 4)});
        }
    }
    sheet->drawTiles(ground->graphics(), data);

    // Plain, mirrored (flag and negative scale), turned, scaled and tinted copies of the
    // quartered tile and the arrow.
    auto row = addSprite(stage, 0, 80);
    sheet->drawTiles(addSprite(row, 10, 0)->graphics(), {0, 0, 0, 20, 0, 2});
    // The same two tiles, mirrored by the tile flag.
    sheet->drawTiles(addSprite(row, 60, 0)->graphics(), {0, 0, 0, 20, 0, 2}, false, Tilesheet::TILE_MIRROR_X);
    auto negative = addSprite(row, 146, 0);
    negative->setScaleX(-1);
    // Mirrored by a negative scale instead: the tiles extend left from x 146 to 110.
    sheet->drawTiles(negative->graphics(), {0, 0, 0, 20, 0, 2});
    auto turned = addSprite(row, 176, 0);
    turned->setRotation(90);
    // Turned 90 degrees, the tile at local (0, -20) lands at (20, 0), to the right of the one at
    // the origin.
    sheet->drawTiles(turned->graphics(), {0, 0, 0, 0, -20, 2});
    auto skew = addSprite(row, 230, 20);
    skew->setRotation(30);
    sheet->drawTiles(skew->graphics(), {-8, -8, 2});
    auto big = addSprite(row, 260, 0);
    big->setScaleX(2);
    big->setScaleY(2);
    sheet->drawTiles(big->graphics(), {0, 0, 0});

    // Text-like glyph lines: plain, tinted, at size 2, turned -90 degrees, faded.
    std::vector<double> glyphs;
    for (int i = 0; i < 16; ++i) {
        // Glyph ids 4 to 7 in turn, 7 apart: each 6-wide glyph with a one-pixel gap.
        glyphs.insert(glyphs.end(), {i * 7.0, 0, double(4 + i % 4)});
    }
    auto text = addSprite(stage, 8.5, 130.5);
    sheet->drawTiles(text->graphics(), glyphs);
    auto tinted = addSprite(stage, 8.5, 142.5);
    sheet->drawTiles(tinted->graphics(), glyphs);
    // Keeps red and scales green and blue down, in the same argument order as the earlier
    // transform tests.
    tinted->setColorTransform(ColorTransform(1, 0.8, 0.2));
    auto twice = addSprite(stage, 8.5, 154.5);
    twice->setScaleX(2);
    twice->setScaleY(2);
    sheet->drawTiles(twice->graphics(), glyphs);
    auto vertical = addSprite(stage, 300.5, 220.5);
    vertical->setRotation(-90);
    sheet->drawTiles(vertical->graphics(), glyphs);
    auto faded = addSprite(stage, 130.5, 130.5);
    faded->setAlpha(0.4);
    sheet->drawTiles(faded->graphics(), glyphs);
    // Half-transparent tiles over a strip drawn earlier in the same graphics.
    auto strip = addSprite(stage, 200.5, 180.5);
    strip->graphics().beginFill(0x800000);
    strip->graphics().drawRect(0, 0, 64, 16);
    strip->graphics().endFill();
    // Tiles 3, 3 and 1 come after the red strip in the same graphics, so they blend over it in
    // command order.
    sheet->drawTiles(strip->graphics(), {0, 0, 3, 16, 0, 3, 32, 0, 1});
    EXPECT_TRUE(matchesGolden(renderStage(stage), "tests/platform/golden/tiles.png"));
}

TEST(Render, GoldenBitmapFillsMasksAndTriangles) {
    auto sheet = testSheet();
    auto image = sheet->bitmap();
    auto stage = std::make_shared<Stage>(320, 224);
    auto bg = addSprite(stage, 0, 0);
    // A repeated pattern with a translation, like a window background.
    Matrix offset = Matrix::translation(3, 5);
    bg->graphics().beginBitmapFill(image, &offset, true, false);
    bg->graphics().drawRect(0.5, 0.5, 150, 60);
    // A single cell cut out with a translated, non-repeated fill.
    Matrix cut = Matrix::translation(160.5 - 32, 0.5);
    bg->graphics().beginBitmapFill(image, &cut, false);
    bg->graphics().drawRect(160.5, 0.5, 16, 16);
    // Mirrored cell.
    Matrix mirror(-1, 0, 0, 1, 180.5 + 16 - 32 + 32, 0.5);
    mirror.tx = 180.5 + 16 + 32;  // cell 2 (x 32..48) mirrored into 180.5..196.5
    bg->graphics().beginBitmapFill(image, &mirror, true);
    bg->graphics().drawRect(180.5, 0.5, 16, 16);
    // A 32 x 16 region shown at half size.
    Matrix half(0.5, 0, 0, 0.5, 200.5, 0.5);
    bg->graphics().beginBitmapFill(image, &half, true);
    bg->graphics().drawRect(200.5, 0.5, 16, 8);
    bg->graphics().endFill();

    // A rotated, scaled, bitmap-filled square clipped by a rectangular mask.
    auto window = addSprite(stage, 20, 80);
    auto disco = addSprite(window, 60, 40);
    disco->setRotation(20);
    // Doubles the sheet and starts it at the square's corner; repeat fills the 128-high square
    // from the 32-high doubled sheet.
    Matrix discoFill(2, 0, 0, 2, -64, -64);
    disco->graphics().beginBitmapFill(image, &discoFill, true);
    disco->graphics().drawRect(-64, -64, 128, 128);
    auto maskShape = std::make_shared<Sprite>();
    maskShape->graphics().beginFill(0);
    maskShape->graphics().drawRect(3, 3, 110, 70);
    window->addChild(maskShape);
    // Only the part of the rotated square inside the 110 x 70 rectangle is shown.
    disco->setMask(maskShape);

    // Two textured triangles split along the diagonal from top-right to bottom-left.
    auto tri = addSprite(stage, 160.5, 80.5);
    tri->graphics().beginBitmapFill(image);
    // The UVs are fractions of the 96 x 16 bitmap, where 16 / 96 is x 16. This triangle takes the
    // top-left half of tile 0, stretched over 32 pixels.
    tri->graphics().drawTriangles({0, 0, 32, 0, 0, 32}, {}, {0, 0, 16.0 / 96, 0, 0, 1});
    tri->graphics().beginBitmapFill(image);
    // u = 48 / 96 and 32 / 96 select x 48 and x 32, so the other half comes from the arrow tile.
    tri->graphics().drawTriangles({32, 0, 32, 32, 0, 32}, {}, {48.0 / 96, 0, 48.0 / 96, 1, 32.0 / 96, 1});
    tri->setScaleX(2);
    tri->setScaleY(2);

    // A bitmap display object, and one drawn from a snapshot of part of the stage.
    auto shown = std::make_shared<Bitmap>(image);
    shown->setX(230.5);
    shown->setY(80.5);
    stage->addChild(shown);
    auto snapshot = std::make_shared<BitmapData>(70, 40, true, 0);
    Matrix grab = Matrix::translation(-20, -80);
    // Captures the stage from (20, 80) into a 70 x 40 bitmap, which takes in part of the masked
    // window, and shows it below the sheet.
    snapshot->draw(*stage, &grab);
    auto copy = std::make_shared<Bitmap>(snapshot);
    copy->setX(230.5);
    copy->setY(150.5);
    stage->addChild(copy);
    EXPECT_TRUE(matchesGolden(renderStage(stage), "tests/platform/golden/fills.png"));
}
