/*
 * Tests the battle-screen skill animations by stepping a headless stage one frame at a time. The
 * Screen fixture builds a battle view with figures for two allies and three enemies. Each test
 * calls an animation entry, then checks what it adds to the view: positions, alpha, rotation, the
 * target's hit tint, and when the sprite is removed. The CurrentView fixture makes the view
 * current under a root Main object so that battle sound requests can be checked. Its destructor
 * resets Main's statics. Other tests check the colour lookup, the table sizes, the freeze while
 * Main::menus is non-empty, and which side light flashes are mirrored to.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "platform/HeadlessDriver.h"
#include "platform/StageHost.h"
#include "shell/Main.h"
#include "skill/Arena.h"
#include "skill/Projectile.h"
#include "skill/SkillAnim.h"
#include "skill/SpellAnim.h"
#include "skill/Spell.h"
#include "world/LightAnim.h"

using namespace ysmar;
using skill::SkillAnim;
using test::Arena;

namespace {

// A battle screen on a headless stage with the figures of the arena's teams, stepped frame by
// frame.
struct Screen {
    // Holds the battle and both teams whose followers become the figures.
    Arena arena;
    platform::StageHost host;
    // The driver steps the stage owned by host, so host must be declared and built first.
    platform::HeadlessDriver driver{host};
    std::shared_ptr<BattleRenderer> view;

    // The arena's teams are filled before the view is created, and the figures are added before
    // the driver opens the stage.
    Screen() {
        arena.add(arena.A());
        arena.add(arena.A());
        for (int i = 0; i < 3; ++i) {
            arena.add(arena.E());
        }
        view = BattleRenderer::create(arena.battle, 0, nullptr);
        for (std::size_t i = 0; i < arena.A().size(); ++i) {
            // Each figure gets its place in its team, and true marks the first side (false on the
            // second).
            view->team1->addChild(FollowerRenderer::create(view, arena.A()[i], static_cast<int>(i), true));
        }
        for (std::size_t i = 0; i < arena.E().size(); ++i) {
            view->team2->addChild(FollowerRenderer::create(view, arena.E()[i], static_cast<int>(i), false));
        }
        driver.open();
    }

    // Returns the i-th child of a team layer as a figure, or null if that child is not a
    // FollowerRenderer.
    std::shared_ptr<FollowerRenderer> figure(bool first, int i) const {
        return std::dynamic_pointer_cast<FollowerRenderer>(
            (first ? view->team1 : view->team2)->getChildAt(i));
    }
    // Children of the view besides its two team layers.
    int sprites() const { return view->numChildren() - 2; }
    void frame() { driver.step(1); }
};

}  // namespace

// The projectile covers a tenth of the distance per frame, so frame f puts it at user + (target -
// user) x f / 10. For example, with the user at 0 and the target at 100, frame 5 puts it at 50. It
// is invisible and tints the target on frames 10 to 12, and on frame 13 the tint clears and it
// leaves the view.
TEST(SkillAnim, ALinearProjectileFliesTintsForThreeFramesAndGoes) {
    Screen s;
    const auto user = s.figure(true, 0);
    const auto target = s.figure(false, 1);
    SkillAnim::anim_func[37](nullptr, user, target);  // projectile_linear(8), fire
    ASSERT_EQ(s.sprites(), 1);
    // Children 0 and 1 are the team layers, so the first animation sprite is child 2.
    const auto p = std::dynamic_pointer_cast<skill::ProjectileLinear>(s.view->getChildAt(2));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x(), user->x());
    for (int f = 1; f <= 9; ++f) {
        s.frame();
        EXPECT_NEAR(p->x(), user->x() + (target->x() - user->x()) * f / 10.0, 1e-9) << f;
        EXPECT_EQ(target->hit, 0xFFFFFFu) << f;
    }
    for (int f = 10; f <= 12; ++f) {
        s.frame();
        EXPECT_EQ(p->alpha(), 0) << f;
        EXPECT_EQ(target->hit, SkillAnim::colors[8]) << f;
        EXPECT_EQ(s.sprites(), 1) << f;
    }
    s.frame();  // 13
    EXPECT_EQ(target->hit, 0xFFFFFFu);
    EXPECT_EQ(s.sprites(), 0);
    EXPECT_EQ(p->parent(), nullptr);
}

// With enemies 1 and 2 dead the chain touches only enemy 0. The tint starts on frame 4, lasts
// three frames and clears with the sprite on frame 7.
TEST(SkillAnim, AChainWithDeadNeighboursHitsOnlyItsTarget) {
    Screen s;
    s.arena.E()[2]->hp = 0;
    s.arena.E()[1]->hp = 0;
    const auto user = s.figure(true, 0);
    const auto target = s.figure(false, 0);
    SkillAnim::anim_func[70](nullptr, user, target);  // chain(15)
    ASSERT_EQ(s.sprites(), 1);
    for (int f = 1; f <= 3; ++f) {
        s.frame();
        EXPECT_EQ(target->hit, 0xFFFFFFu) << f;
    }
    s.frame();  // 4: arrival
    EXPECT_EQ(target->hit, SkillAnim::colors[15]);
    s.frame();
    s.frame();
    EXPECT_EQ(s.sprites(), 1);
    s.frame();  // 7: tint cleared, gone
    EXPECT_EQ(target->hit, 0xFFFFFFu);
    EXPECT_EQ(s.sprites(), 0);

    // On a dead target without living neighbours there is nothing to show.
    s.arena.E()[0]->hp = 0;
    // Once the target itself is dead, calling the entry again adds no sprite.
    SkillAnim::anim_func[70](nullptr, user, target);
    EXPECT_EQ(s.sprites(), 0);
}

TEST(SkillAnim, SummonsFadeOverTheFirstFigureOfTheirSide) {
    Screen s;
    const auto user = s.figure(true, 1);
    SkillAnim::anim_func[48](nullptr, user, nullptr);  // projectile_fade(24)
    ASSERT_EQ(s.sprites(), 1);
    const auto p = std::dynamic_pointer_cast<skill::ProjectileFade>(s.view->getChildAt(2));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->target, s.figure(true, 0));
    const double alphas[] = {0.2, 0.4, 0.6, 0.8, 1.0, 0.8, 0.6, 0.4, 0.2};
    for (double a : alphas) {
        s.frame();
        EXPECT_NEAR(p->alpha(), a, 1e-12);
    }
    for (int f = 10; f <= 12; ++f) {
        s.frame();
    }
    EXPECT_EQ(s.sprites(), 1);
    s.frame();
    EXPECT_EQ(s.sprites(), 0);
}

TEST(SkillAnim, ASwingTurnsNineDegreesAFrame) {
    Screen s;
    const auto user = s.figure(true, 0);
    const auto target = s.figure(false, 0);           // at the same height, to the right
    SkillAnim::anim_func[74](nullptr, user, target);  // projectile_swing(3)
    const auto p = std::dynamic_pointer_cast<skill::ProjectileSwing>(s.view->getChildAt(2));
    ASSERT_NE(p, nullptr);
    // A target level with the user and to its right starts the swing at -90 degrees. Nine frames
    // later it is at -9, which is 81 / 9 = 9 degrees a frame.
    EXPECT_DOUBLE_EQ(p->rotation(), -90);
    for (int f = 1; f <= 9; ++f) {
        s.frame();
    }
    EXPECT_NEAR(p->rotation(), -9, 1e-9);
}

TEST(SkillAnim, TintsOfTheProjectiles) {
    // Ids below PROJECTILE_ST have no tint (white); offset 27 is still tinted and offset 28 gives
    // 0.
    EXPECT_EQ(SkillAnim::getColor(Main::PROJECTILE_ST - 1), 0xFFFFFFu);
    EXPECT_EQ(SkillAnim::getColor(Main::PROJECTILE_ST + 27), 0x80FFFFu);
    EXPECT_EQ(SkillAnim::getColor(Main::PROJECTILE_ST + 28), 0u);
    EXPECT_EQ(SkillAnim::anim_func.size(), 99u);
    EXPECT_EQ(skill::SpellAnim::anim_func.size(), 26u);
}

namespace {

// The battle screen as the current view of a root object that is not on any stage.
struct CurrentView {
    Screen screen;
    CurrentView() {
        // Main is given an inner sprite that holds the view, which is the chain the test expects
        // BattleRenderer::current() to find.
        Main::instance = std::make_shared<Main>();
        Main::instance->inner = std::make_shared<platform::Sprite>();
        Main::instance->addChild(Main::instance->inner);
        Main::instance->inner->addChild(screen.view);
    }
    // Resets Main's statics so that later tests do not find this instance.
    ~CurrentView() { Main::resetStatics(); }
};

}  // namespace

// Only one sound survives a frame, the highest priority one, and here the priority equals the id
// passed to playSFX. A later request with equal priority does not replace the first one. The
// view's ENTER_FRAME handler clears the slot to "" and -1, and ids with no sound (30, -1) leave it
// empty.
TEST(SkillAnim, OneBattleSoundAFrameTheHighestFirstAmongEquals) {
    CurrentView c;
    const auto& view = c.screen.view;
    ASSERT_EQ(BattleRenderer::current(), view);
    SkillAnim::playSFX(3);   // "sword"
    SkillAnim::playSFX(13);  // "dark"
    SkillAnim::playSFX(7);
    EXPECT_EQ(view->sfx, "dark");
    EXPECT_EQ(view->priority, 13);
    SkillAnim::_playSFX("magic", 13);  // equal: the first request stays
    EXPECT_EQ(view->sfx, "dark");
    platform::Event frame(platform::Event::ENTER_FRAME);
    view->enter_frame(frame);
    EXPECT_EQ(view->sfx, "");
    EXPECT_EQ(view->priority, -1);
    SkillAnim::playSFX(30);  // no such sound
    SkillAnim::playSFX(-1);
    EXPECT_EQ(view->priority, -1);
}

TEST(SkillAnim, ProjectilesFreezeWhileAWindowIsOpen) {
    Screen s;
    const auto user = s.figure(true, 0);
    const auto target = s.figure(false, 0);
    SkillAnim::anim_func[37](nullptr, user, target);
    const auto p = s.view->getChildAt(2);
    s.frame();
    const double x = p->x();
    // Main::menus is shared state, so it is cleared again below before the test ends.
    Main::menus.push_back(nullptr);  // the online service's busy marker counts as open
    s.frame();
    s.frame();
    // While the list is non-empty, two frames leave the projectile where it was; once the list is
    // cleared the next frame moves it again.
    EXPECT_EQ(p->x(), x);
    Main::menus.clear();
    s.frame();
    EXPECT_NE(p->x(), x);
}

TEST(SkillAnim, LightFlashesLieOverTheSideTheyBelongTo) {
    Screen s;
    const auto user = s.figure(true, 0);
    const auto target = s.figure(false, 0);
    // Collects the view's children that are light flashes, in child order, so the indices below
    // follow the order the flashes were created.
    auto flashes = [&s] {
        std::vector<std::shared_ptr<world::LightAnim>> out;
        for (const auto& c : s.view->children()) {
            if (auto f = std::dynamic_pointer_cast<world::LightAnim>(c)) {
                out.push_back(f);
            }
        }
        return out;
    };
    SkillAnim::daze(nullptr, user, target);   // the user's own (first) side, as drawn
    SkillAnim::storm(nullptr, user, target);  // the other side: mirrored over 320 pixels
    // The colour's middle byte over 255 becomes the green multiplier, and 0.5 becomes the flash's
    // max_a.
    SkillAnim::magic(0x53C300, 0.5)(nullptr, user, target);
    const auto f = flashes();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]->scaleX(), 1);
    EXPECT_EQ(f[1]->scaleX(), -1);
    EXPECT_EQ(f[1]->x(), 320);
    EXPECT_EQ(f[2]->max_a, 0.5);
    EXPECT_NEAR(f[2]->colorTransform().greenMultiplier, 0xC3 / 255.0, 1e-9);
    // The spells' magic lies over the target's (second) half.
    skill::SpellAnim::magic(0xFFFFFF, 0.75)(*skill::Spell::list[0], *s.arena.player, target);
    ASSERT_EQ(flashes().size(), 4u);
    EXPECT_EQ(flashes()[3]->scaleX(), -1);
    // After 13 frames every flash has finished and removed itself from the view.
    for (int i = 0; i < 13; ++i) {
        s.frame();
    }
    EXPECT_TRUE(flashes().empty());
}
