/*
 * Checks how portraits are cut from a sheet of 100 by 100 cells, numbered row by row, and drawn
 * plain, mirrored, scaled or cropped. The fixture replaces the sheet picture with a synthetic one
 * in which each cell has its own grey level and its left half is darker. Each test paints through
 * a sprite's graphics, rasterizes it into a transparent 200 by 200 image and reads pixel levels
 * back.
 */
#include "cutscenes/SceneFixture.h"

#include "screens/YsmarInfo.h"

using ysmar::platform::BitmapData;
using ysmar::platform::Sprite;
using ysmar::ui::YsmarInfo;

namespace {

// A 300 by 200 sheet: cell n is filled with grey level 10 x n, its left half darker
// (half the level), so that mirroring shows.
BitmapData sheet300() {
    BitmapData b(300, 200, true, 0);
    for (int n = 0; n < 6; ++n) {
        // There are three cells per row, so cell 4 sits at column 1, row 1, whose corner is (100,
        // 100).
        const int x = (n % 3) * 100, y = (n / 3) * 100;
        // For example, cell 4 gives v = 160 and half = 80, and cell 1 gives 70 and 35.
        const std::uint32_t v = 40 + 30 * n, half = v / 2;
        b.fillRect({double(x), double(y), 50, 100}, 0xFF000000 | (half << 16) | (half << 8) | half);
        b.fillRect({double(x + 50), double(y), 50, 100}, 0xFF000000 | (v << 16) | (v << 8) | v);
    }
    return b;
}

// The low byte is the blue channel, which equals the grey level because all three channels are
// filled alike.
std::uint32_t level(const BitmapData& image, int x, int y) {
    return image.getPixel32(x, y) & 0xFF;
}

}  // namespace

class Portraits : public ysmar::test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        addPicture("data/ysmars.png", sheet300());
        dropSheets();
    }
    BitmapData draw(const std::function<void(ysmar::platform::Graphics&)>& paint) {
        auto s = std::make_shared<Sprite>();
        paint(s->graphics());
        BitmapData image(200, 200, true, 0);
        image.draw(*s);
        return image;
    }
};

TEST_F(Portraits, CellsAreNumberedRowByRow) {
    EXPECT_EQ(YsmarInfo::column(4), 1);
    EXPECT_EQ(YsmarInfo::row(4), 1);
    EXPECT_EQ(YsmarInfo::ysmars->tileRect(4).x, 100);
    EXPECT_EQ(YsmarInfo::ysmars->tileRect(4).y, 100);
    auto image = draw([](auto& g) { YsmarInfo::drawYsmar(g, {0, 0, 4}); });
    EXPECT_EQ(level(image, 10, 10), (40u + 120) / 2);
    EXPECT_EQ(level(image, 60, 10), 40u + 120);
}

TEST_F(Portraits, MirroredScaledAndCroppedCells) {
    auto rev = draw([](auto& g) { YsmarInfo::drawYsmarRev(g, 10, 20, 4); });
    EXPECT_EQ(level(rev, 20, 30), 40u + 120) << "the bright half on the left";
    EXPECT_EQ(level(rev, 100, 30), (40u + 120) / 2);
    // The mirrored cell covers x 10 to 109, so column 111 is left transparent.
    EXPECT_EQ(rev.getPixel32(111, 30) >> 24, 0u);

    for (bool mirrored : {false, true}) {
        // At half scale the 100 by 100 cell becomes a 50 by 50 square from (10, 10) to (59, 59).
        // Cell 5 is dark at 95 and bright at 190.
        auto half = draw([&](auto& g) { YsmarInfo::drawYsmarScaled(g, 10, 10, 5, 0.5, mirrored); });
        const std::uint32_t dark = (40 + 150) / 2, bright = 40 + 150;
        EXPECT_EQ(level(half, 12, 30), mirrored ? bright : dark);
        EXPECT_EQ(level(half, 58, 30), mirrored ? dark : bright);
        EXPECT_EQ(half.getPixel32(60, 30) >> 24, 0u) << "a 50 by 50 square";
        EXPECT_EQ(half.getPixel32(30, 60) >> 24, 0u);
        EXPECT_NE(half.getPixel32(30, 59) >> 24, 0u);
    }

    auto cropped = draw([](auto& g) { YsmarInfo::drawYsmarCropped(g, 20, 40, 1); });
    EXPECT_EQ(cropped.getPixel32(20, 10) >> 24, 0xFFu) << "the window starts 30 rows above y";
    EXPECT_EQ(cropped.getPixel32(20, 9) >> 24, 0u);
    EXPECT_EQ(cropped.getPixel32(89, 60) >> 24, 0xFFu);
    EXPECT_EQ(cropped.getPixel32(90, 60) >> 24, 0u) << "70 columns wide";
    // x 20 is window column 0, which is cell column 5 of cell 1 and lies in its dark half. x 65 is
    // offset 45, which is cell column 50, the first bright one.
    EXPECT_EQ(level(cropped, 20, 40), (40u + 30) / 2) << "cell column 5";
    EXPECT_EQ(level(cropped, 65, 40), 40u + 30) << "cell column 50";
}
