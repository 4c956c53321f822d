// The ambient effects: water waves, torches and lights, the light flash, snow, fog and drift.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/Random.h"
#include "platform/StageHost.h"
#include "shell/Main.h"
#include "world/Drift.h"
#include "world/Fog.h"
#include "world/LightAnim.h"
#include "world/Lights.h"
#include "world/Snow.h"
#include "world/SyncLights.h"
#include "world/Tile.h"
#include "world/Torch.h"
#include "world/Waves.h"

namespace ysmar::world {
namespace {

// A stage of the logical size with the game's statics reset around each test.
struct Stage {
    // Drawn objects live on this stage. Frames are stepped by advancing it.
    platform::StageHost host{320, 224};
    // Main's statics are reset on both sides, so ct, menus and scale from another test cannot leak
    // in.
    Stage() { Main::resetStatics(); }
    ~Stage() {
        // Children are dropped before the reset, so no effect reads fresh statics while still on
        // stage.
        host.stage()->removeChildren();
        Main::resetStatics();
    }
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> object) {
        host.stage()->addChild(object);
        return object;
    }
    // Bumps Main::ct, the clock the effects read. Tests that set ct by hand call advanceFrame
    // directly so the clock stays put.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            host.advanceFrame();
            ++Main::ct;
        }
    }
};

// The picture id drawn last into a sprite's graphics.
int lastPicture(const platform::Sprite& s) {
    const auto& cmds = s.graphics().commands();
    // Returns -1 when nothing is drawn or the last command holds no full triple.
    return cmds.empty() || cmds.back().tiles.size() < 3 ? -1 : static_cast<int>(cmds.back().tiles[2]);
}

TEST(Waves, TenCellsInThreeFramesSwitchedOnTheCommonClock) {
    Stage st;
    auto waves = st.show(Waves::create());
    for (const auto& frame : waves->anim) {
        // Forty triples per animation picture.
        EXPECT_EQ(frame->graphics().commands().front().tiles.size(), 40u * 3);
    }
    EXPECT_TRUE(waves->anim[0]->visible());
    EXPECT_FALSE(waves->anim[1]->visible());
    // The frame ids of one quarter are 24 apart.
    const auto& t0 = waves->anim[0]->graphics().commands().front().tiles;
    const auto& t2 = waves->anim[2]->graphics().commands().front().tiles;
    // Two quarters' steps of 24 apart, as the third picture is compared with the first.
    EXPECT_EQ(t2[2] - t0[2], 48);
    // A count of zero draws nothing.
    EXPECT_EQ(Waves::create(0)->anim[0]->graphics().commands().size(), 0u);
    Main::ct = 11;
    st.host.advanceFrame();
    EXPECT_TRUE(waves->anim[1]->visible());
    // The switches come every 12 ticks, 11, 23, 35, 47 and 59, and run 1, 2, 1, 0, 1: back and
    // forth over the three pictures.
    for (const auto& [ct, frame] : {std::pair{23, 2}, std::pair{35, 1}, std::pair{47, 0}, std::pair{59, 1}}) {
        Main::ct = ct;
        st.host.advanceFrame();
        EXPECT_TRUE(waves->anim[static_cast<std::size_t>(frame)]->visible()) << ct;
    }
    EXPECT_EQ(Waves::frameAt(12), -1);
}

TEST(Torch, TheFlameRunsFourPicturesFourFramesEach) {
    Stage st;
    auto torch = st.show(Torch::create(10, 20));
    // The flame shows picture 17 from creation, before any frame.
    EXPECT_EQ(lastPicture(*torch->torch), 17);
    // Counting creation as frame 0, each picture holds four frames: 17 on 0 to 3, 18 on 4 to 7,
    // and so on, with 17 again on frame 16.
    const int expected[] = {17, 17, 17, 18, 18, 18, 18, 19, 19, 19, 19, 20, 20, 20, 20, 17};
    for (int f = 1; f <= 16; ++f) {
        st.frames(1);
        EXPECT_EQ(lastPicture(*torch->torch), expected[f - 1]) << f;
    }
    auto unlit = Torch::create(0, 0, false);
    // An unlit torch has no flame child and draws picture 21 itself.
    EXPECT_EQ(unlit->numChildren(), 0);
    EXPECT_EQ(lastPicture(*unlit), 21);
}

TEST(Lights, PulsesAndFlickers) {
    Stage st;
    auto sync = st.show(std::make_shared<SyncLights>(0.5));
    Main::ct = 0;
    st.host.advanceFrame();
    // At ct 0 the cosine is 1, so the alpha is full.
    EXPECT_DOUBLE_EQ(sync->alpha(), 1);
    Main::ct = 50;
    st.host.advanceFrame();
    // At ct 50 the angle is 50 / 16 = 3.125 radians, with amplitude and midpoint both 0.5.
    EXPECT_NEAR(sync->alpha(), 0.5 * std::cos(50 * 0.0625) + 0.5, 1e-12);
    // Every Random draw returns 0.75 while fixed is alive.
    platform::Random::ScopedSource fixed([] { return 0.75; });
    auto steady = st.show(std::make_shared<Lights>(10, 0));
    auto flicker = st.show(std::make_shared<Lights>(10, 0.5, 1.0));
    st.frames(3);
    EXPECT_EQ(steady->alpha(), 1);
    // The angle 2.25 equals three frames times the fixed draw of 0.75. With 0 as the second
    // argument the light stays at 1.
    EXPECT_NEAR(flicker->alpha(), 0.5 * std::cos(2.25) + 0.5, 1e-12);
}

TEST(LightAnim, RisesFallsAndGoesPausingUnderWindows) {
    Stage st;
    auto holder = st.show(std::make_shared<platform::Sprite>());
    auto flash = LightAnim::create(false);
    holder->addChild(flash);
    // Built facing left: mirrored and placed at the right edge, 320.
    EXPECT_EQ(flash->scaleX(), -1);
    EXPECT_EQ(flash->x(), 320);
    // It rises 0.15 a frame to 0.75, falls back to 0, then holds 0 for two more frames.
    const double alphas[] = {0.15, 0.3, 0.45, 0.6, 0.75, 0.6, 0.45, 0.3, 0.15, 0, 0, 0};
    for (int f = 0; f < 12; ++f) {
        st.frames(1);
        EXPECT_NEAR(flash->alpha(), alphas[f], 1e-12) << f;
        if (f == 4) {
            // Any entry on the menu stack, even null, counts as an open window. The alpha holds at
            // 0.75 through three frames and resumes at 0.6.
            Main::menus.push_back(nullptr);
            st.frames(3);
            EXPECT_NEAR(flash->alpha(), 0.75, 1e-12);
            Main::menus.clear();
        }
    }
    EXPECT_EQ(flash->parent(), holder);
    st.frames(1);
    // The frame after the last listed one takes it off its parent.
    EXPECT_EQ(flash->parent(), nullptr);
    // Without blue, moved 100 pixels along its facing.
    auto noBlue = LightAnim::create(false, 13, -1, 0.75, true);
    // Facing -1, so 320 - 100.
    EXPECT_EQ(noBlue->x(), 220);
    EXPECT_EQ(noBlue->colorTransform().blueMultiplier, 0);
}

TEST(Snow, FlakesStartFallAndLeave) {
    Stage st;
    platform::Random::ScopedSource fixed([] { return 0.5; });
    auto one = st.show(std::make_shared<Snow>(320, 224));
    st.frames(1);
    // With draws fixed at 0.5, one frame of the default snow adds exactly one flake, drawn as one
    // command.
    EXPECT_EQ(one->flakes.size(), 1u);
    EXPECT_EQ(one->graphics().commands().size(), 1u);
    auto busy = st.show(std::make_shared<Snow>(100, 1000, 5, 12));
    std::vector<std::size_t> counts;
    for (int f = 0; f < 4; ++f) {
        st.frames(1);
        counts.push_back(busy->flakes.size());
    }
    // Five new flakes a frame until the cap of 12 is reached.
    EXPECT_EQ(counts, (std::vector<std::size_t>{5, 10, 12, 12}));
    // A flake of radius 2 in a fall of height 160 goes once its y reaches 164.
    Snow low(320, 160, 0, 0);
    Flake f;
    f.radius = 2;
    f.y = 158;
    // Each call moves the flake 5 down: 158 becomes 163, still in the fall, and 163 becomes 168,
    // gone.
    EXPECT_TRUE(low.handleFlake(f));   // now 163
    EXPECT_FALSE(low.handleFlake(f));  // now 168
    auto none = st.show(std::make_shared<Snow>(320, 160, 1, 0));
    st.frames(2);
    // A cap of 0 never admits a flake.
    EXPECT_TRUE(none->flakes.empty());
}

TEST(Fog, DrawnAtOnceThenDriftingEverySecondFrame) {
    Stage st;
    std::vector<double> draws{0.25, 0.5, 0.75, 0.1};
    std::size_t next = 0;
    // The draws cycle 0.25, 0.5, 0.75, 0.1 from the first call on, so the constructor's values are
    // fixed.
    platform::Random::ScopedSource fixed([&] { return draws[next++ % draws.size()]; });
    auto fog = std::make_shared<Fog>(0.5);
    // The fog is drawn in the constructor, before it is shown or any frame runs.
    EXPECT_EQ(fog->graphics().commands().size(), 1u);
    EXPECT_EQ(fog->ct, 2);
    EXPECT_EQ(fog->tx, 65);
    EXPECT_EQ(fog->ty, 129);
    EXPECT_EQ(fog->alpha(), 0.5);
    EXPECT_EQ(fog->graphics().bounds().width, 320);
    EXPECT_EQ(fog->graphics().bounds().height, 160);
    auto other = std::make_shared<Fog>(0.5, 640);
    // Width 640 gives a wider sheet, 640 across instead of 320.
    EXPECT_EQ(other->tx, 193);  // 192, moved once by the first picture
    EXPECT_EQ(other->graphics().bounds().width, 640);
    st.show(fog);
    st.frames(1);
    // The first frame on stage leaves the offsets. The second moves tx and ty by one each.
    EXPECT_EQ(fog->tx, 65);
    st.frames(1);
    EXPECT_EQ(fog->tx, 66);
    EXPECT_EQ(fog->ty, 130);
}

TEST(Drift, GlidesOnATriangleAndStopsForGood) {
    Stage st;
    auto target = std::make_shared<platform::Sprite>();
    target->setX(10);
    target->setY(20);
    // Created before the target is shown, and drives it once on stage.
    auto drift = Drift::create(target);
    st.show(target);
    st.frames(1);
    // An offset of 0.039 rounds away at scale 1.
    EXPECT_EQ(target->x(), 10);  // offset 0.039
    for (int f = 2; f <= 64; ++f) {
        st.frames(1);
    }
    // The drift's clock advances 2 per frame: 64 frames give 128.
    EXPECT_EQ(drift->ct, 128);
    // 10 + 2.5 and 20 + 2.5 round up to 13 and 23.
    EXPECT_EQ(target->x(), 13);  // the offset is exactly 2.5 here
    EXPECT_EQ(target->y(), 23);
    st.frames(1);
    EXPECT_EQ(target->x(), 12);
    Main::scale = 2;
    st.frames(1);
    // At Main::scale 2 the position keeps the half pixel, 12.5.
    EXPECT_DOUBLE_EQ(target->x(), 12.5);
    // After end(), taking the target off stage and showing it again does not restart the drift: x
    // stays 12.5.
    drift->end();
    st.host.stage()->removeChild(target);
    st.show(target);
    st.frames(5);
    EXPECT_DOUBLE_EQ(target->x(), 12.5);
}

}  // namespace
}  // namespace ysmar::world
