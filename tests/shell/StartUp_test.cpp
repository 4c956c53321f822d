#include "battle/BattleRenderer.h"
#include "shell/ShellFixture.h"

using ysmar::Main;
using ysmar::test::ShellTest;

TEST_F(ShellTest, StartsInFullScreenUnlessTheSettingSaysOtherwise) {
    startMain();
    EXPECT_TRUE(Main::fullscreen_mode);
    EXPECT_TRUE(host->stage()->isFullScreen());
}

TEST_F(ShellTest, AStoredWindowedSettingStartsInAWindow) {
    store->set("fullscreen", false);
    startMain();
    EXPECT_FALSE(Main::fullscreen_mode);
    EXPECT_FALSE(host->stage()->isFullScreen());
}

TEST_F(ShellTest, MissingSettingsKeepTheirDefaultsAndPresentOnesApply) {
    startMain();
    EXPECT_EQ(Main::BGM_VOL, 1);
    EXPECT_EQ(Main::SFX_VOL, 1);
    EXPECT_EQ(ysmar::BattleRenderer::FRAME_RATE, 36);
    EXPECT_EQ(Main::SHOW_HELP, 0);
    TearDown();
    SetUp();
    store->set("bgm_vol", 0.25);
    store->set("battle_speed", 16);
    store->set("help", 4);
    startMain();
    EXPECT_EQ(Main::BGM_VOL, 0.25);
    EXPECT_EQ(ysmar::BattleRenderer::FRAME_RATE, 16);
    EXPECT_EQ(Main::SHOW_HELP, 4);
}

TEST_F(ShellTest, SettersStoreTheirKeyAtOnce) {
    startMain();
    Main::setFullscreen(false);
    EXPECT_EQ(store->getBool("fullscreen"), false);
    EXPECT_FALSE(host->stage()->isFullScreen());
    Main::setSpeed(48);
    EXPECT_EQ(store->getInt("battle_speed"), 48);
    Main::setHelp(2);
    EXPECT_EQ(store->getInt("help"), 2);
}

TEST_F(ShellTest, TheSplashFadesInOverTwelveFrames) {
    startMain();
    EXPECT_EQ(Main::instance->inner->colorTransform().redMultiplier, 0);
    frames(6);
    EXPECT_NEAR(Main::instance->inner->colorTransform().redMultiplier, 0.5, 1e-12);
    frames(6);
    EXPECT_EQ(Main::instance->inner->colorTransform().redMultiplier, 1);
}
