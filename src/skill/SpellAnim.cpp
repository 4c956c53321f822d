/*
 * Builds the battle animations shown when a god casts a spell, as Anim callables that take the
 * spell, the god and the target's figure, and fills the per-id table anim_func for spell ids 0 ..
 * 25. Factories capture projectile numbers, colours and sound flags by value and return closures.
 * Each closure hands the visual work to SkillAnim, ProjectileLinear or LightAnim and usually plays
 * a sound. chain wraps another animation and replays it on the figures on either side of the
 * target in the renderer.
 */
#include "skill/SpellAnim.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/Projectile.h"
#include "skill/SkillAnim.h"
#include "world/LightAnim.h"

namespace ysmar::skill {

namespace {

using Figure = SpellAnim::Figure;

// A linear projectile from (the target's x, y) straight onto the target, then sound n when asked.
SpellAnim::Anim ontoTarget(int n, double y, bool sound) {
    // The projectile starts at the target's own x and the given y. Its kind is offset n from
    // Main::PROJECTILE_ST.
    return [n, y, sound](const Spell&, const Ysmar&, const Figure& target) {
        if (target == nullptr) {
            return;
        }
        SkillAnim::addToView(
            target, std::make_shared<ProjectileLinear>(Main::PROJECTILE_ST + n, target->x(), y, target));
        if (sound) {
            SkillAnim::playSFXInstant(n);
        }
    };
}

}  // namespace

// Every animation but no_anim and advance needs the target's figure; without
// one (a caller that has none) they show nothing.

void SpellAnim::no_anim(const Spell&, const Ysmar&, const Figure&) {}

void SpellAnim::advance(const Spell&, const Ysmar&, const Figure&) {
    // Only plays a sound and never reads the figure, so a null target does no harm here.
    Main::playSFX("travel");
}

SpellAnim::Anim SpellAnim::projectile(int n, bool sound) {
    // Falls from above the top edge.
    return ontoTarget(n, -16, sound);
}

SpellAnim::Anim SpellAnim::projectile_up(int n) {
    // Rises from the bottom.
    return ontoTarget(n, 180, true);
}

void SpellAnim::daze(const Spell&, const Ysmar&, const Figure& target) {
    if (target == nullptr) {
        return;
    }
    // SkillAnim::daze receives only the target figure; its other two arguments are null.
    SkillAnim::daze(nullptr, target, nullptr);
    SkillAnim::playSFXInstant(12);
}

SpellAnim::Anim SpellAnim::magic(std::uint32_t color, double alpha) {
    return [color, alpha](const Spell&, const Ysmar&, const Figure& target) {
        if (target == nullptr) {
            return;
        }
        // The colour is passed to LightAnim as an int, and the light goes on the target's side as
        // isFirstTeam gives it.
        SkillAnim::addToView(target, world::LightAnim::create(target->isFirstTeam, 15, static_cast<int>(color), alpha));
        Main::playSFX("magic");
    };
}

SpellAnim::Anim SpellAnim::chain(Anim anim, int n) {
    return [anim, n](const Spell& spell, const Ysmar& god, const Figure& target) {
        // Needs the figure's follower to pick its side, and two parent steps up to reach the
        // BattleRenderer. If either is missing, or the figure is not found among its side's
        // children, nothing plays.
        if (target == nullptr || target->follower == nullptr) {
            return;
        }
        const auto layer = target->parent();
        const auto view =
            std::dynamic_pointer_cast<BattleRenderer>(layer != nullptr ? layer->parent() : nullptr);
        if (view == nullptr) {
            return;
        }
        // A follower owned by the battle's player is looked up in team1 and any other in team2.
        // With no battle, every figure is looked up in team2.
        const bool first = view->battle != nullptr && target->follower->owner == view->battle->player;
        const auto& side = first ? view->team1 : view->team2;
        const int i = side != nullptr ? side->getChildIndex(target) : -1;
        if (i < 0) {
            return;
        }
        anim(spell, god, target);
        // A neighbour that is not a FollowerRenderer reaches anim as null, which the animations
        // this file builds ignore.
        if (i > 0) {
            anim(spell, god, std::dynamic_pointer_cast<FollowerRenderer>(side->getChildAt(i - 1)));
        }
        if (i + 1 < side->numChildren()) {
            anim(spell, god, std::dynamic_pointer_cast<FollowerRenderer>(side->getChildAt(i + 1)));
        }
        // The sound plays once after every hit, and the wrapped animations in the table are built
        // with their own sound off.
        SkillAnim::playSFXInstant(n);
    };
}

void SpellAnim::sacrifice(const Spell&, const Ysmar&, const Figure& target) {
    if (target == nullptr) {
        return;
    }
    SkillAnim::self_destruct(nullptr, target, nullptr);
    SkillAnim::playSFXInstant(13);
}

SpellAnim::Anim SpellAnim::projectile_fade(int n, bool sound) {
    return [n, sound](const Spell&, const Ysmar&, const Figure& target) {
        if (target == nullptr) {
            return;
        }
        // Runs SkillAnim's projectile_fade with its sound off and the target as both figure
        // arguments, then plays sound n here when asked.
        SkillAnim::projectile_fade(n, false)(nullptr, target, target);
        if (sound) {
            SkillAnim::playSFXInstant(n);
        }
    };
}

namespace {
std::vector<SpellAnim::Anim> buildSpellAnimTable() {
    using A = SpellAnim;
    std::vector<A::Anim> t;
    // One entry per spell id, matching Spell::COUNT of 26; the number ending each line below is
    // that entry's id.
    t.reserve(26);
    t.push_back(A::projectile_fade(24));                       // 0
    t.push_back(A::projectile(16));                            // 1
    t.push_back(&A::advance);                                  // 2
    t.push_back(A::projectile(14));                            // 3
    t.push_back(A::projectile(12));                            // 4
    t.push_back(&A::advance);                                  // 5
    t.push_back(A::projectile_up(27));                         // 6
    t.push_back(A::magic(0xF0F0B4, 0.75));                     // 7
    t.push_back(&A::no_anim);                                  // 8
    t.push_back(A::magic(0x888888, 1.0));                      // 9
    t.push_back(A::projectile(21));                            // 10
    t.push_back(A::projectile(12));                            // 11
    t.push_back(&A::daze);                                     // 12
    t.push_back(&A::daze);                                     // 13
    t.push_back(A::magic(0x53C300, 1.0));                      // 14
    t.push_back(A::projectile(15));                            // 15
    t.push_back(A::projectile(21));                            // 16
    t.push_back(A::projectile(21));                            // 17
    t.push_back(A::projectile(14));                            // 18
    t.push_back(A::chain(A::projectile_fade(26, false), 26));  // 19
    t.push_back(A::magic(0x00FF00, 1.0));                      // 20
    t.push_back(&A::sacrifice);                                // 21
    t.push_back(A::magic(0x300060, 1.0));                      // 22
    t.push_back(A::chain(A::projectile(8, false), 8));         // 23
    t.push_back(A::projectile(22));                            // 24
    t.push_back(A::projectile_fade(8));                        // 25
    return t;
}
}  // namespace

// Built once during static initialization.
const std::vector<SpellAnim::Anim> SpellAnim::anim_func = buildSpellAnimTable();

}  // namespace ysmar::skill
