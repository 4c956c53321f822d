/*
 * Drives cutscene effects frame by frame through the SceneTest fixture and checks what each leaves
 * on the stage: fade alpha steps, backdrop slide and fade, darkness pulse and its sound's volume,
 * shake flashes and turning disco lights. Each test builds its targets on Main::instance->inner
 * and advances with frames(n). Where randomness matters, a Random ScopedSource pins the draws so
 * the asserted values are exact. Expected values are traced from per-frame steps, such as 1/48 of
 * alpha per frame for the fades.
 */
#include "cutscenes/SceneFixture.h"

#include "cutscenes/Darkness.h"
#include "cutscenes/DialogBackground.h"
#include "cutscenes/FadeInOut.h"
#include "cutscenes/ShakeFlash.h"
#include "platform/Random.h"
#include "world/quest/DiscoLights.h"

#include <cmath>

using ysmar::Main;
using ysmar::cutscenes::Darkness;
using ysmar::cutscenes::DialogBackground;
using ysmar::cutscenes::FadeInOut;
using ysmar::cutscenes::ShakeFlash;
using ysmar::platform::Random;
using ysmar::platform::Sprite;
using ysmar::test::SceneTest;

// Adds two helpers to SceneTest: a fresh stage sprite to serve as an effect target, and a count of
// music plays.
class Effects : public SceneTest {
protected:
    std::shared_ptr<Sprite> picture() {
        auto s = std::make_shared<Sprite>();
        // Parented to the stage's inner container so the effect runs under the same frames as a
        // scene; the returned pointer lets the test read alpha and visibility.
        Main::instance->inner->addChild(s);
        return s;
    }
    int musicPlays(const std::string& word) const {
        int n = 0;
        for (const auto& e : musicEvents()) {
            // Only Play events whose path contains the word are counted; the bool adds one per
            // match, so other event kinds never count.
            n += e.kind == ysmar::platform::SilentAudio::Event::Kind::Play && e.path.find(word) != std::string::npos;
        }
        return n;
    }
};

// Fade-in alone climbs 1/48 per frame from 0, so 1 frame gives 1/48 and 48 frames give 1. A
// hundred more frames show it stays there and leaves the window, the menu stack and the music as
// they were.
TEST_F(Effects, AFadeInWithoutFadeOutStopsOpaqueAndTouchesNothingElse) {
    auto target = picture();
    auto window = show(ysmar::ui::Window::create<ysmar::test::CountingWindow>(100, 50, 1));
    FadeInOut::start(target, true, false);
    EXPECT_EQ(target->alpha(), 0);
    frames(1);
    EXPECT_DOUBLE_EQ(target->alpha(), 1.0 / 48);
    frames(47);
    EXPECT_DOUBLE_EQ(target->alpha(), 1);
    frames(100);
    EXPECT_DOUBLE_EQ(target->alpha(), 1);
    EXPECT_TRUE(target->visible());
    EXPECT_TRUE(window->visible());
    EXPECT_EQ(Main::menus.size(), 1u);
    EXPECT_EQ(musicPlays("Cutscene5"), 0);
}

// Fade-out alone shows alpha 1 but steps down from 2 by 1/48 a frame, so frame 1 is 96/48 - 1/48 =
// 95/48. The milestones are frame 48 for the music, frame 72 for closing menus and frame 96 for
// alpha 0 and hiding. Each one is checked one frame before and then at its frame.
TEST_F(Effects, AFadeOutHoldsChangesTheMusicClosesTheWindowsAndHidesItsTarget) {
    auto target = picture();
    auto window = show(ysmar::ui::Window::create<ysmar::test::CountingWindow>(100, 50, 1));
    FadeInOut::start(target, false);
    EXPECT_EQ(target->alpha(), 1);
    frames(1);
    EXPECT_DOUBLE_EQ(target->alpha(), 95.0 / 48) << "above 1: shown fully opaque";
    frames(46);
    EXPECT_EQ(musicPlays("Cutscene5"), 0);
    frames(1);  // frame 48
    EXPECT_EQ(musicPlays("Cutscene5"), 1);
    frames(23);
    EXPECT_EQ(Main::menus.size(), 1u);
    frames(1);  // frame 72
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_EQ(window->asked, 1);
    frames(23);
    EXPECT_TRUE(target->visible());
    frames(1);  // frame 96
    EXPECT_FALSE(target->visible());
    EXPECT_EQ(target->alpha(), 0);
}

// With fade-out left on, the fade-in runs into the fade-out: the window is hidden by frame 48, the
// music changes 48 frames later, and the target is hidden 48 frames after that.
TEST_F(Effects, AFadeInWithFadeOutHidesTheBottomWindowAndRunsOn) {
    auto target = picture();
    auto window = show(ysmar::ui::Window::create<ysmar::test::CountingWindow>(100, 50, 1));
    FadeInOut::start(target, true);
    frames(48);
    EXPECT_FALSE(window->visible());
    frames(48);
    EXPECT_EQ(musicPlays("Cutscene5"), 1);
    frames(48);
    EXPECT_FALSE(target->visible());
}

// The backdrop starts at x 320 and slides 15 px a frame, so 20 frames reach 320 - 15 * 20 = 20,
// where it stops. Once the box begins closing, alpha falls 0.1 per frame, and after 10 frames the
// backdrop has left its parent.
TEST_F(Effects, ABackdropSlidesInBesideItsBoxAndFadesWhenTheBoxCloses) {
    auto box = show(ysmar::cutscenes::Scene1::talk(12, "Look there."));
    auto bg = DialogBackground::create(0, box);
    Main::instance->inner->addChildAt(bg, 0);
    EXPECT_EQ(bg->x(), 320);
    EXPECT_EQ(bg->y(), 44);
    frames(1);
    EXPECT_EQ(bg->x(), 305);
    frames(19);
    EXPECT_EQ(bg->x(), 20);
    frames(5);
    EXPECT_EQ(bg->x(), 20);
    EXPECT_EQ(bg->alpha(), 1);
    box->beginClose();
    frames(1);
    EXPECT_DOUBLE_EQ(bg->alpha(), 0.9);
    frames(9);
    EXPECT_EQ(bg->parent(), nullptr);
}

// Closing after 2 frames does not stop the slide: 5 frames in all give x = 320 - 75 = 245, while
// the 3 frames since the close leave alpha 1 - 0.3 = 0.7.
TEST_F(Effects, ABackdropWhoseBoxClosesEarlyKeepsSlidingWhileItFades) {
    auto box = show(ysmar::cutscenes::Scene1::talk(12, "Quick."));
    auto bg = DialogBackground::create(3, box);
    Main::instance->inner->addChildAt(bg, 0);
    frames(2);
    box->beginClose();
    frames(3);
    EXPECT_EQ(bg->x(), 320 - 15 * 5);
    EXPECT_DOUBLE_EQ(bg->alpha(), 0.7);
}

TEST_F(Effects, BackdropPicturesShowTheMiddleOfAScreenOrABattleBackgroundWithLights) {
    // Picture 3 of a two-column sheet: column 1, row 1; rows 32 to 191 of it.
    auto screen = DialogBackground::create(3, nullptr);
    // The first drawing command carries the bitmap fill; its matrix halves the sheet and shifts
    // the chosen cell into view, offset by 3.
    const auto& fill = screen->graphics().commands().front();
    ASSERT_TRUE(fill.bitmapFill);
    EXPECT_EQ(fill.bitmapMatrix.a, 0.5);
    EXPECT_EQ(fill.bitmapMatrix.tx, 3 - 320 / 2.0);
    EXPECT_EQ(fill.bitmapMatrix.ty, 3 - (224 + 32) / 2.0);
    EXPECT_EQ(screen->numChildren(), 0);

    // Index -1 selects a battle background and adds two children: the lights, and the mask that
    // clips them.
    auto disco = DialogBackground::create(-1, nullptr);
    const auto& beach = disco->graphics().commands().front();
    EXPECT_EQ(beach.bitmapMatrix.tx, 3 - 320 / 2.0) << "battle background 1: column 1, row 0";
    EXPECT_EQ(beach.bitmapMatrix.ty, 3);
    ASSERT_EQ(disco->numChildren(), 2);
    auto lights = std::dynamic_pointer_cast<ysmar::world::quest::DiscoLights>(disco->getChildAt(0));
    ASSERT_TRUE(lights);
    EXPECT_EQ(lights->scaleX(), 0.5);
    EXPECT_EQ(lights->x(), 83);
    EXPECT_EQ(lights->mask(), disco->getChildAt(1));

    // Drawn, the lights stay inside the picture: nothing shows right of the frame.
    ysmar::platform::BitmapData image(320, 224, true, 0);
    image.draw(*disco);
    // Reads the alpha byte: set at (83, 43), clear at x 200 and at y 120.
    EXPECT_NE(image.getPixel32(83, 43) >> 24, 0u);
    EXPECT_EQ(image.getPixel32(200, 43) >> 24, 0u);
    EXPECT_EQ(image.getPixel32(83, 120) >> 24, 0u);
}

TEST_F(Effects, DarknessFadesInWithItsSoundThenPulses) {
    Main::SFX_VOL = 0.8;
    auto channel = Main::playSFX("ghost", 0x3fffffff);
    ASSERT_TRUE(channel);
    auto dark = Darkness::create(0.3, 0x300060, -48, channel);
    // The channel is silenced by create itself, before any frame runs.
    EXPECT_EQ(channel->volume(), 0);
    EXPECT_EQ(dark->x(), 66);
    EXPECT_EQ(dark->y(), -10);
    EXPECT_EQ(dark->getChildAt(0)->x(), -80);
    Main::instance->inner->addChild(dark);
    frames(1);
    EXPECT_DOUBLE_EQ(dark->alpha(), 1.0 / 48);
    EXPECT_DOUBLE_EQ(dark->rotation(), 1);
    frames(23);
    EXPECT_DOUBLE_EQ(dark->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.4);
    frames(24);
    EXPECT_DOUBLE_EQ(dark->alpha(), 1);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.8);
    Random::ScopedSource half([] { return 0.5; });
    frames(1);
    EXPECT_DOUBLE_EQ(dark->ct(), 0.5);
    EXPECT_DOUBLE_EQ(dark->alpha(), std::cos(0.125 * 0.5) * 0.3 + 0.7);
    frames(40);
    EXPECT_GE(dark->alpha(), 1 - 2 * 0.3 - 1e-9);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.8);
}

// The fade's target is the sound's own level times SFX_VOL, 0.5 * 0.8 = 0.4, reached at the end of
// a 10-frame fade instead of 0.8.
TEST_F(Effects, DarknessBringsAQuieterSoundUpOnlyToItsOwnVolume) {
    Main::SFX_VOL = 0.8;
    Main::sound_volume["ghost"] = 0.5;
    auto channel = Main::playSFX("ghost", 0x3fffffff);
    auto dark = Darkness::create(0.3, 0x300060, -10, channel);
    Main::instance->inner->addChild(dark);
    frames(10);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.4);
}

// A fade length of 0 starts the pulse on the first frame, and a random draw of 0 gives alpha 1;
// the channel's volume stays 0.
TEST_F(Effects, DarknessWithoutAFadeInPulsesAtOnceAndKeepsItsSoundSilent) {
    auto channel = Main::playSFX("ghost", 0x3fffffff);
    auto dark = Darkness::create(0.5, 0x3060, 0, channel);
    Main::instance->inner->addChild(dark);
    Random::ScopedSource zero([] { return 0.0; });
    frames(1);
    EXPECT_DOUBLE_EQ(dark->alpha(), 1);
    EXPECT_EQ(channel->volume(), 0);
}

// The flash is added to the target and shown at the start, hidden on the first frame, then shown
// again only on frames whose draw is low. Once the shake ends, the callback has run once, the
// target is back at x 0 and the flash stays attached.
TEST_F(Effects, AShakeFlashFlashesForSingleFramesAndLeavesItsFlashBehind) {
    auto target = picture();
    auto flash = std::make_shared<Sprite>();
    int ended = 0;
    // Draws: the shake's step; then each frame the flash's chance (unless it is shown) and
    // the shake's step.
    std::vector<double> draws = {0.1, 0.9, 0.1, 0.1, 0.1};
    std::size_t at = 0;
    // Returns the listed draws in order, then 0.9 for every later draw so no further flash comes.
    Random::ScopedSource seq([&] { return at < draws.size() ? draws[at++] : 0.9; });
    ShakeFlash::start(target, 3, 4, [&] { ++ended; }, flash);
    EXPECT_EQ(flash->parent(), target);
    EXPECT_TRUE(flash->visible());
    frames(1);
    EXPECT_FALSE(flash->visible()) << "shown at the start: hidden in the first frame";
    frames(1);
    EXPECT_FALSE(flash->visible()) << "0.9: no flash";
    frames(1);
    EXPECT_TRUE(flash->visible()) << "0.1: a flash";
    EXPECT_TRUE(Main::menus.empty());
    frames(20);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(target->x(), 0);
    EXPECT_EQ(flash->parent(), target);
}

// At depth 0 the rotation gains 1 a frame and alpha stays 1; once the lights are off the stage
// they stop turning.
TEST_F(Effects, DiscoLightsWithoutDepthOnlyTurn) {
    auto lights = std::make_shared<ysmar::world::quest::DiscoLights>(0);
    Main::instance->inner->addChild(lights);
    frames(3);
    EXPECT_EQ(lights->alpha(), 1);
    EXPECT_EQ(lights->rotation(), 3);
    Main::instance->inner->removeChild(lights);
    frames(3);
    EXPECT_EQ(lights->rotation(), 3);
}
