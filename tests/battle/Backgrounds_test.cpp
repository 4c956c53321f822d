// Battle backgrounds: the picture sheet's layout, each location's effect and where it lies
// against the team layers, the shared snow and the dark places.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "battle/ScreenFixture.h"
#include "world/Fog.h"
#include "world/Lights.h"
#include "world/Snow.h"
#include "world/Torches.h"
#include "world/Waves.h"

using namespace ysmar;

namespace {

using Backgrounds = test::ScreenTest;

// The expected rectangles put pictures 0 to 13 on a grid of 320 by 160, four to a row. Picture 5
// sits at row 1, column 1, which is (320, 160), and picture 13 at row 3, column 1, which is (320,
// 480). Pieces 14 to 16 fill that last row from x 640 on, and five pieces 17 wide stack at x 1263,
// 32 apart. That makes 14 + 3 + 5 = 22 tiles.
TEST_F(Backgrounds, TheSheetCutsFourteenPicturesThenTheSmallPieces) {
    const auto sheet = BattleRenderer::cutBackgrounds(std::make_shared<platform::BitmapData>(1280, 640, true, 0));
    ASSERT_EQ(sheet->tileCount(), 22);
    const auto r = [&](int id) { return sheet->tileRect(id); };
    EXPECT_EQ(r(5).x, 320);
    EXPECT_EQ(r(5).y, 160);
    EXPECT_EQ(r(13).x, 320);
    EXPECT_EQ(r(13).y, 480);
    EXPECT_EQ(r(14).x, 640);
    EXPECT_EQ(r(14).width, 160);
    EXPECT_EQ(r(15).x, 800);
    EXPECT_EQ(r(16).x, 960);
    EXPECT_EQ(r(16).width, 303);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(r(17 + j).x, 1263);
        EXPECT_EQ(r(17 + j).y, 480 + 32 * j);
        EXPECT_EQ(r(17 + j).width, 17);
    }
    platform::Sprite s;
    // Drawing tile 17 at (0, 5) records one tile command whose data is the position moved by half
    // a pixel, then the id: {0.5, 5.5, 17}.
    BattleRenderer::drawBackground(s.graphics(), 17, 0, 5);
    const auto& tiles = s.graphics().commands().back().tiles;
    EXPECT_EQ(tiles, (std::vector<double>{0.5, 5.5, 17}));
}

// Each listed location gives a screen of three children. An effect that goes behind the figures
// takes index 0 and pushes the team1 layer to 1; otherwise team1 stays at 0 and the effect comes
// last at 2.
TEST_F(Backgrounds, EachLocationAddsItsEffectInFrontOfOrBehindTheFigures) {
    struct Case {
        int location;
        const std::type_info& effect;
        bool behind;
    };
    const Case cases[] = {{BattleRenderer::CAVE, typeid(world::Lights), false},
                          {BattleRenderer::DUNGEON, typeid(world::Torches), true},
                          {BattleRenderer::BEACH, typeid(world::Waves), true},
                          {BattleRenderer::WOODS, typeid(world::Lights), false},
                          {BattleRenderer::BOG, typeid(world::Fog), false},
                          {BattleRenderer::TOMB, typeid(world::Fog), false},
                          {BattleRenderer::ICE, typeid(world::Snow), false},
                          {BattleRenderer::VOLCANO, typeid(world::Lights), true}};
    for (const auto& c : cases) {
        auto screen = BattleRenderer::create(battle, c.location, nullptr);
        ASSERT_EQ(screen->numChildren(), 3) << c.location;
        const auto effect = screen->getChildAt(c.behind ? 0 : 2);
        EXPECT_EQ(typeid(*effect), c.effect) << c.location;
        EXPECT_EQ(screen->getChildAt(c.behind ? 1 : 0), screen->team1) << c.location;
    }
    // The field adds no effect and keeps only its two layers, while the sky adds two on top, fog
    // at 2 and lights at 3.
    auto field = BattleRenderer::create(battle, BattleRenderer::FIELD, nullptr);
    EXPECT_EQ(field->numChildren(), 2);
    auto sky = BattleRenderer::create(battle, BattleRenderer::SKY, nullptr);
    ASSERT_EQ(sky->numChildren(), 4);
    EXPECT_EQ(typeid(*sky->getChildAt(2)), typeid(world::Fog));
    EXPECT_EQ(typeid(*sky->getChildAt(3)), typeid(world::Lights));
}

// The second icy screen takes over the first one's snow: it is the same object, now parented to
// the second screen and moved back to (0, 0). This leaves the first screen with only two children.
TEST_F(Backgrounds, IcyFightsShareOneSnowStartingAgainAtTheOrigin) {
    auto first = BattleRenderer::create(battle, BattleRenderer::ICE, nullptr);
    auto snow = BattleRenderer::snow;
    snow->setX(40);
    snow->setY(9);
    auto second = BattleRenderer::create(battle, BattleRenderer::ICE, nullptr);
    EXPECT_EQ(BattleRenderer::snow, snow);
    EXPECT_EQ(snow->parent(), second);
    EXPECT_EQ(snow->x(), 0);
    EXPECT_EQ(snow->y(), 0);
    EXPECT_EQ(first->numChildren(), 2);
}

TEST_F(Backgrounds, TheLastTwoPlacesFightInTheDark) {
    // Only places 39 and 42 add a fourth child: a sprite whose first drawing command has alpha 0.5
    // and whose bounds are 161 high. Place 40, between them, stays at three children.
    for (const auto& [place, dark] : {std::pair{39, true}, std::pair{42, true}, std::pair{40, false}}) {
        map::MapLocation::cur_location = place;
        auto screen = BattleRenderer::create(battle, BattleRenderer::BOG, nullptr);
        EXPECT_EQ(screen->numChildren(), dark ? 4 : 3) << place;
        if (dark) {
            const auto overlay = std::dynamic_pointer_cast<platform::Sprite>(screen->getChildAt(3));
            ASSERT_NE(overlay, nullptr);
            EXPECT_EQ(overlay->graphics().commands().front().alpha, 0.5);
            EXPECT_EQ(overlay->graphics().bounds().height, 161);
        }
    }
}

}  // namespace
