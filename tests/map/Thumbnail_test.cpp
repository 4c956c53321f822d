// The small picture of a location's terrain in the point information window.
#include <gtest/gtest.h>

#include <array>
#include <typeinfo>

#include "map/MapLocation.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "shell/Main.h"
#include "world/Fog.h"
#include "world/Lights.h"
#include "world/Snow.h"
#include "world/SyncLights.h"
#include "world/TestWorld.h"
#include "world/Torch.h"
#include "world/Waves.h"

namespace ysmar::map {
namespace {

class ThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override {
        // MapLocation::thumbs is a static cache kept across draws. It is cleared on both sides of
        // every test, so each test builds its own thumbnails.
        Main::resetStatics();
        test::installTables();
        test::installCatalogue();
        test::installCoreSheet();
        MapLocation::thumbs.clear();
    }
    void TearDown() override {
        MapLocation::thumbs.clear();
        Main::resetStatics();
    }

    // An information window of one colour holding the 76 by 76 picture frame at (4, 4),
    // drawn into as the window draws a point's icon.
    struct Window {
        std::shared_ptr<platform::Sprite> window = std::make_shared<platform::Sprite>();
        std::shared_ptr<platform::Sprite> icon = std::make_shared<platform::Sprite>();
        // The window is a 280 by 156 rectangle filled with `colour`, so any pixel the picture
        // leaves bare shows that colour.
        explicit Window(std::uint32_t colour) {
            window->graphics().beginFill(colour);
            window->graphics().drawRect(0, 0, 280, 156);
            window->graphics().endFill();
            icon->setX(4);
            icon->setY(4);
            window->addChild(icon);
        }
    };

    // The colour of a core-sheet picture at (px, py) inside its cell.
    static std::uint32_t corePixel(int id, int px, int py) {
        // The core sheet has 32 cells of 32 pixels to a row. For example, id 70 lies in column 6,
        // row 2, so its (px, py) is sheet pixel (192 + px, 64 + py).
        return Main::core_img->getPixel32((id % 32) * 32 + px, (id / 32) * 32 + py);
    }
};

template <class T>
bool is(const std::shared_ptr<platform::DisplayObject>& object) {
    // Passes for T or any class derived from it.
    return std::dynamic_pointer_cast<T>(object) != nullptr;
}

TEST_F(ThumbnailTest, EachTerrainGetsItsPictureAndItsEffectsInOrder) {
    using Check = bool (*)(const std::shared_ptr<platform::DisplayObject>&);
    auto sprite = [](const std::shared_ptr<platform::DisplayObject>& o) {
        // Requires the exact type Sprite, so a derived effect object does not pass as a plain
        // picture.
        return o && typeid(*o) == typeid(platform::Sprite);
    };
    struct Case {
        int terrain;
        std::vector<Check> children;
    };
    // For each terrain, the icon's children from back to front. Water comes before the picture for
    // terrains 3, 5 and 8, and the sky (9) has a background sprite before it.
    const std::vector<Case> cases{
        {0, {sprite}},
        {1, {sprite}},
        {2, {sprite, is<world::Torch>}},
        {3, {is<world::Waves>, sprite}},
        {4, {sprite}},
        {5, {is<world::Waves>, sprite, is<world::Fog>}},
        {6, {sprite, is<world::Fog>}},
        {7, {sprite, is<world::Snow>}},
        {8, {is<world::Waves>, sprite}},
        {9, {sprite, sprite, is<world::Lights>}},
        {10, {sprite}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.terrain);
        Window w(0xFF203040);
        MapLocation::drawLocation(c.terrain, *w.icon, 3, 3);
        ASSERT_EQ(w.icon->numChildren(), static_cast<int>(c.children.size()));
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            EXPECT_TRUE(c.children[i](w.icon->getChildAt(static_cast<int>(i)))) << "child " << i;
        }
        // The picture is child 1 whenever water or the sky background sits behind it, otherwise
        // child 0.
        const int at = c.terrain == 9 ? 1 : (c.terrain == 3 || c.terrain == 5 || c.terrain == 8 ? 1 : 0);
        const auto picture = std::static_pointer_cast<platform::Sprite>(w.icon->getChildAt(at));
        EXPECT_DOUBLE_EQ(picture->x(), 3.5);
        // With the icon drawn at (3, 3), the picture lands at x 3.5 and y −26.5. The sky's picture
        // is 136 tall instead of 100, so its y is −46.5.
        EXPECT_DOUBLE_EQ(picture->y(), c.terrain == 9 ? 3 - 49.5 : 3 - 29.5);
        // The thumbnail is cached under its terrain number; every terrain's thumbnail is 70 wide.
        const auto& thumb = MapLocation::thumbs[static_cast<std::size_t>(c.terrain)];
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->height(), c.terrain == 9 ? 136 : 100);
        EXPECT_EQ(thumb->width(), 70);
    }
}

TEST_F(ThumbnailTest, ThePictureIsTheCompositionSeenFromThirtyPixelsAboveTheCorner) {
    Window w(0xFF000000);
    MapLocation::drawLocation(3, *w.icon, 3, 3);
    const auto& thumb = MapLocation::thumbs[3];
    const int U = Main::TILE_ST + world::Tile::UPPER_ST;
    // Above the sand, left of the palm tree: nothing, so the water shows through.
    EXPECT_EQ(thumb->getPixel32(5, 5) >> 24, 0u);
    // Thumbnail (10, 80) is (x + 10, y + 50) of the composition: the palm's bottom-left
    // cell, drawn at (x + 6, y + 38) over the sand.
    EXPECT_EQ(thumb->getPixel32(10, 80), corePixel(U + 104, 4, 12));
    // (2, 80) is (x + 2, y + 50): sand of the first floor row, left of the palm.
    EXPECT_EQ(thumb->getPixel32(2, 80), corePixel(Main::TILE_ST + 47, 2, 18));
}

TEST_F(ThumbnailTest, TheWaterStopsAtThePicturesRightEdgeAndLaterThumbnailsReuseThePicture) {
    for (const int terrain : {3, 5, 8}) {
        SCOPED_TRACE(terrain);
        // The information window draws the picture before the icon joins the window.
        Window w(0xFF112233);
        // The icon is taken off the window and put back after drawing, in the same order the
        // information window uses.
        w.window->removeChild(w.icon);
        MapLocation::drawLocation(terrain, *w.icon, 3, 3);
        w.window->addChild(w.icon);
        platform::BitmapData image(280, 156, false, 0xFF000000);
        const platform::Matrix m;
        image.draw(*w.window, &m);
        // The picture ends at 4 + 3.5 + 70; the water strip would run on to 4 + 3 + 96.
        for (int x = 78; x < 104; ++x) {
            ASSERT_EQ(image.getPixel32(x, 20), 0xFF112233u) << "water at x " << x;
        }
        const auto thumb = MapLocation::thumbs[static_cast<std::size_t>(terrain)];
        Window again(0xFF445566);
        MapLocation::drawLocation(terrain, *again.icon, 3, 3);
        // A second window gets the same cached bitmap object rather than a newly built one.
        EXPECT_EQ(MapLocation::thumbs[static_cast<std::size_t>(terrain)], thumb);
    }
}

TEST_F(ThumbnailTest, TheSkyHasItsBackgroundBehindAndAGlowOnThePicture) {
    Window w(0xFF000000);
    MapLocation::drawLocation(9, *w.icon, 3, 3);
    const auto sky = std::static_pointer_cast<platform::Sprite>(w.icon->getChildAt(0));
    // The sky background is placed at the picture's x and at y 3.5, and holds a Fog. The picture
    // holds SyncLights, and a third child, the lights, sits at (−24, −38).
    EXPECT_DOUBLE_EQ(sky->x(), 3.5);
    EXPECT_DOUBLE_EQ(sky->y(), 3.5);
    ASSERT_EQ(sky->numChildren(), 1);
    EXPECT_TRUE(is<world::Fog>(sky->getChildAt(0)));
    const auto picture = std::static_pointer_cast<platform::Sprite>(w.icon->getChildAt(1));
    ASSERT_EQ(picture->numChildren(), 1);
    EXPECT_TRUE(is<world::SyncLights>(picture->getChildAt(0)));
    const auto lights = w.icon->getChildAt(2);
    EXPECT_DOUBLE_EQ(lights->x(), -24);
    EXPECT_DOUBLE_EQ(lights->y(), -38);
}

TEST_F(ThumbnailTest, TheTileListBuildersLayTheirTilesRowByRow) {
    std::vector<double> list;
    // A 2 by 2 object starting at tile 100, placed at (10, 20), gives four x, y, tile triples.
    // They step 32 pixels across, then down, with tiles 100 to 103 in row order.
    MapLocation::drawObject(list, 2, 2, 100, 10, 20);
    EXPECT_EQ(list, (std::vector<double>{10, 20, 100, 42, 20, 101, 10, 52, 102, 42, 52, 103}));
    list.clear();
    // A floor repeats the one tile 7 over each of its 2 by 1 cells.
    MapLocation::drawFloor(list, 7, 0, 0, 2, 1);
    EXPECT_EQ(list, (std::vector<double>{0, 0, 7, 32, 0, 7}));
    list.clear();
    MapLocation::drawPath(list, 0, 0, 2);
    // A path is laid in 16-pixel quarter cells taken from the auto-tile base AUTO_TILE_ST + 48.
    // Its 36 values are twelve quarters, the last of them at (16, 80).
    const double b = Main::AUTO_TILE_ST + 48;
    ASSERT_EQ(list.size(), 36u);
    EXPECT_EQ(std::vector<double>(list.begin(), list.begin() + 12),
              (std::vector<double>{0, 0, b + 16, 16, 0, b + 21, 0, 16, b + 10, 16, 16, b + 15}));
    EXPECT_EQ(std::vector<double>(list.end() - 3, list.end()), (std::vector<double>{16, 80, b + 15}));
}

TEST_F(ThumbnailTest, TheCavesAndTheCrystalCaveDifferInTheirRocksAndStones) {
    const double U = Main::TILE_ST + world::Tile::UPPER_ST;
    // Both caves lay 16 tiles, starting with floor tile TILE_ST + 1 at the origin. The tenth
    // triple is the rock at (−6, 38) and the last is the stone at (58, 38): rock 51 and stone 56
    // for terrain 1, rock 52 and stone 58 for terrain 10.
    for (const auto& [terrain, rock, stone] : std::vector<std::array<double, 3>>{{1, 51, 56}, {10, 52, 58}}) {
        std::vector<double> list;
        MapLocation::composeLocation(static_cast<int>(terrain), list, 0, 0);
        ASSERT_EQ(list.size(), 16u * 3);
        EXPECT_EQ(std::vector<double>(list.begin(), list.begin() + 3), (std::vector<double>{0, 0, Main::TILE_ST + 1.0}));
        EXPECT_EQ(std::vector<double>(list.begin() + 27, list.begin() + 30), (std::vector<double>{-6, 38, U + rock}));
        EXPECT_EQ(std::vector<double>(list.end() - 3, list.end()), (std::vector<double>{58, 38, U + stone + 1}));
    }
}

TEST_F(ThumbnailTest, AnUnknownTerrainDrawsNothing) {
    Window w(0xFF000000);
    // Terrains 11 and −1 fall outside 0 to 10 and add no children.
    MapLocation::drawLocation(11, *w.icon, 3, 3);
    MapLocation::drawLocation(-1, *w.icon, 3, 3);
    EXPECT_EQ(w.icon->numChildren(), 0);
}

}  // namespace
}  // namespace ysmar::map
