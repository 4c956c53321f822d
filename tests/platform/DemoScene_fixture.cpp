/*
 * Builds the demo scene used by the headless driver tests. It first generates a tile sheet: four
 * 32-pixel tiles drawn pixel by pixel, then one 8 by 9 cell per glyph. The scene itself is a
 * ground of 10 by 7 tiles, four bushes, a title panel, a ring and a turning brick, all children of
 * one inner sprite that becomes the host's logical view. The constructor adds inner_ to the stage,
 * fits it with layout, and then listens for frames, which turn the spinner, and for stage resizes,
 * which run layout again. The destructor removes both listeners, clears the logical view and
 * detaches inner_, undoing what the constructor set up.
 */
#include "platform/DemoScene.h"

#include "platform/BitmapData.h"
#include "platform/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ysmar::test {

using namespace platform;

namespace {

// 5 x 7 letter shapes, one row per byte, bit 4 the leftmost column.
const std::uint8_t kFont[][7] = {
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
};

// A cheap deterministic hash for speckles.
std::uint32_t noise(int x, int y) {
    // Unsigned arithmetic wraps, so the products never overflow into undefined behaviour; the
    // callers only test small remainders of the result (n % 7, n % 5, n % 4) to scatter sparse
    // speckles.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

}  // namespace

std::shared_ptr<Tilesheet> DemoScene::makeSheet() {
    int glyphs = static_cast<int>(std::strlen(kGlyphs));
    // The width is 128 pixels for the four tiles plus 8 per glyph: with the 11 glyphs of kGlyphs
    // that is 128 + 88 = 216, by 32 high, with every pixel starting as 0.
    auto bmp = std::make_shared<BitmapData>(128 + 8 * glyphs, 32, true, 0);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint32_t n = noise(x, y);
            // Grass.
            bmp->setPixel32(x, y, (n % 7 == 0) ? 0xFF2E7D32u : 0xFF43A047u);
            // Brick: rows of 16 x 8 bricks with 1-pixel mortar, every other row shifted.
            int bx = (x + ((y / 8) % 2) * 8) % 16;
            bool mortar = y % 8 == 7 || bx == 15;
            bmp->setPixel32(32 + x, y, mortar ? 0xFFBDBDBDu : ((n % 5 == 0) ? 0xFF8D3B2Fu : 0xFFA8493Au));
            // Water with wave marks.
            bool wave = (y % 8 == 3) && ((x + y) % 8 < 4);
            bmp->setPixel32(64 + x, y, wave ? 0xFF90CAF9u : 0xFF1E63C8u);
            // A round bush on a transparent ground, with a soft rim.
            double d = std::hypot(x - 15.5, y - 17.5);
            std::uint32_t bush =
                d < 11 ? ((n % 4 == 0) ? 0xFF1B5E20u : 0xFF2E7D32u) : (d < 13 ? 0x801B5E20u : 0);
            bmp->setPixel32(96 + x, y, bush);
        }
    }
    for (int g = 0; g < glyphs; ++g) {
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                // 0x10 >> col tests bit 4 for column 0 down to bit 0 for column 4, so the leftmost
                // column comes from bit 4.
                if (kFont[g][row] & (0x10 >> col)) {
                    bmp->setPixel32(128 + 8 * g + col + 1, row, 0xFFFFFFFFu);
                    // Each glyph sits one pixel right of its cell's edge and its shadow one more
                    // pixel right and down; the shadow reaches row 7, which is why the glyph rects
                    // below are 9 rows high.
                    bmp->setPixel32(128 + 8 * g + col + 2, row + 1, 0xFF000000u);  // drop shadow
                }
            }
        }
    }
    auto sheet = std::make_shared<Tilesheet>(bmp);
    for (int t = 0; t < 4; ++t) {
        // Tile ids follow the order of addTileRect calls: 0-3 for these tiles, then 4 onward for
        // the glyphs, which textTiles relies on.
        sheet->addTileRect(Rectangle(32 * t, 0, 32, 32));
    }
    for (int g = 0; g < glyphs; ++g) {
        sheet->addTileRect(Rectangle(128 + 8 * g, 0, 8, 9));
    }
    return sheet;
}

std::vector<double> DemoScene::textTiles(const char* text, double x, double y) {
    std::vector<double> out;
    // x advances 7 for every character, spaces and unknown letters included, so these leave a gap;
    // a glyph's id is 4 plus its index in kGlyphs, so 'E' at index 2 becomes tile 6.
    for (const char* c = text; *c; ++c, x += 7) {
        const char* at = std::strchr(kGlyphs, *c);
        if (*c != ' ' && at) {
            out.insert(out.end(), {x, y, double(4 + (at - kGlyphs))});
        }
    }
    return out;
}

DemoScene::DemoScene(StageHost& host) : host_(host), inner_(std::make_shared<Sprite>()) {
    auto sheet = makeSheet();
    auto& stage = host_.stage();
    stage->addChild(inner_);

    // Ground: grass everywhere, a brick road, a pond.
    auto ground = std::make_shared<Sprite>();
    std::vector<double> tiles;
    for (int ty = 0; ty < 7; ++ty) {
        for (int tx = 0; tx < 10; ++tx) {
            // Row 4 is the brick road, columns 6 to 8 of rows 1 and 2 are the pond, and every
            // other cell is grass.
            int id = ty == 4 ? 1 : ((tx >= 6 && tx <= 8 && ty >= 1 && ty <= 2) ? 2 : 0);
            tiles.insert(tiles.end(), {tx * 32 + 0.5, ty * 32 + 0.5, double(id)});
        }
    }
    sheet->drawTiles(ground->graphics(), tiles);
    inner_->addChild(ground);

    // Bushes, one of them mirrored and one half faded.
    for (int i = 0; i < 4; ++i) {
        auto bush = std::make_shared<Sprite>();
        sheet->drawTiles(bush->graphics(), {0, 0, 3});
        bush->setX(20 + 40 * i);
        bush->setY(168);
        if (i == 1) {
            // Scaling x by -1 mirrors the bush about its left edge into the 32 pixels to its left,
            // so the next line moves it 32 right to fill its own cell again.
            bush->setScaleX(-1);
            bush->setX(bush->x() + 32);
        }
        if (i == 2) {
            bush->setAlpha(0.5);
        }
        inner_->addChild(bush);
    }

    // A title panel: translucent black, a white 1-pixel outline, gold text at double size.
    auto panel = std::make_shared<Sprite>();
    panel->graphics().beginFill(0x000000, 0.7);
    panel->graphics().drawRect(0.5, 0.5, 140, 40);
    panel->graphics().endFill();
    panel->graphics().lineStyle(1, 0xFFFFFF, 1);
    // The outline draws the same rectangle again after endFill, so it frames the filled area
    // without changing the fill.
    panel->graphics().drawRect(0.5, 0.5, 140, 40);
    panel->setX(12);
    panel->setY(12);
    auto title = std::make_shared<Sprite>();
    sheet->drawTiles(title->graphics(), textTiles("THALORIC", 0, 0));
    title->setScaleX(2);
    title->setScaleY(2);
    title->setX(14);
    title->setY(12);
    title->setColorTransform(ColorTransform(1, 0.85, 0.3));
    panel->addChild(title);
    inner_->addChild(panel);

    // A ring, a turning brick and a plain caption.
    auto ring = std::make_shared<Sprite>();
    ring->graphics().lineStyle(2, 0xFFFFFF, 0.75);
    ring->graphics().beginFill(0x000000, 0.25);
    ring->graphics().drawCircle(0, 0, 24);
    ring->graphics().endFill();
    ring->setX(250);
    ring->setY(60);
    inner_->addChild(ring);

    spinner_ = std::make_shared<Sprite>();
    // Drawing the tile at (-16, -16) centres the 32-pixel brick on the sprite's origin, so
    // rotation turns it about its middle, placed at the ring's centre (250, 60).
    sheet->drawTiles(spinner_->graphics(), {-16, -16, 1});
    spinner_->setX(250);
    spinner_->setY(60);
    spinner_->setRotation(30);
    inner_->addChild(spinner_);

    auto caption = std::make_shared<Sprite>();
    sheet->drawTiles(caption->graphics(), textTiles("TEST SCENE", 0, 0));
    caption->setX(200.5);
    caption->setY(208.5);
    inner_->addChild(caption);

    host_.setLogicalView(inner_, kWidth, kHeight);
    layout();
    frameListener_ = inner_->addEventListener(Event::ENTER_FRAME, this, &DemoScene::onFrame);
    resizeListener_ = stage->addEventListener(Event::RESIZE, this, &DemoScene::onResize);
}

DemoScene::~DemoScene() {
    inner_->removeEventListener(frameListener_);
    host_.stage()->removeEventListener(resizeListener_);
    host_.clearLogicalView();
    host_.stage()->removeChild(inner_);
}

void DemoScene::layout() {
    const auto& stage = host_.stage();
    // Takes the smaller of the two fit ratios, rounds it down to a 1/32 step with 1/32 as the
    // floor, then centres on whole pixels; for example a 1920 by 1080 stage gives min(6, 4.82)
    // rounded to 4.8125, a 1540 by 1078 screen, and offsets 190 and 1.
    double s = std::min(stage->stageWidth() / double(kWidth), stage->stageHeight() / double(kHeight));
    s = std::max(1.0 / 32, std::floor(s * 32) / 32);
    inner_->setScaleX(s);
    inner_->setScaleY(s);
    inner_->setX(std::floor((stage->stageWidth() - kWidth * s) / 2));
    inner_->setY(std::floor((stage->stageHeight() - kHeight * s) / 2));
}

void DemoScene::onFrame(Event&) {
    // Each frame adds 9 degrees, so the spinner makes a full turn every 40 frames.
    spinner_->setRotation(spinner_->rotation() + 9);
}

void DemoScene::onResize(Event&) {
    layout();
}

}  // namespace ysmar::test
