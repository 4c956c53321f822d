/*
 * Builds the on-screen animation for each skill id as a callable taking the skill, the user's
 * figure and the target's figure, and stores them in `anim_func` in id order. Fixed animations are
 * plain functions, while the factories return closures that capture a projectile number and,
 * through `flight`, a maker that creates the projectile from user to target. Sprites are put on
 * the battle view, found as the figure's grandparent (figure → team layer → view), and nothing is
 * added when a figure is off a view. Sound requests go to the current BattleRenderer with the
 * sound id as priority, and `sound_effects` is indexed by the same numbers as projectiles, so a
 * projectile number also picks its sound.
 */
#include "skill/SkillAnim.h"

#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "shell/Shake.h"
#include "skill/Projectile.h"
#include "skill/Skill.h"
#include "world/LightAnim.h"

namespace ysmar::skill {

namespace {

using Figure = SkillAnim::Figure;

// Whether the figure stands in the view's first team layer.
bool firstTeam(const Figure& figure) {
    // On a battle view the answer comes from which layer holds the figure; off a view it falls
    // back to the figure's own isFirstTeam flag, and a null figure counts as not first team.
    const auto layer = figure != nullptr ? figure->parent() : nullptr;
    const auto view = std::dynamic_pointer_cast<BattleRenderer>(SkillAnim::viewOf(figure));
    if (view != nullptr) {
        return layer == view->team1;
    }
    return figure != nullptr && figure->isFirstTeam;
}

// Projectile number n is core-sheet tile PROJECTILE_ST + n, which is the offset `getColor`
// subtracts again.
int image(int n) {
    return Main::PROJECTILE_ST + n;
}

// Sends the projectile make(user, target) when there is a target (and make gives one), and
// plays sound n in any case.
template <typename Make>
SkillAnim::Anim flight(int n, Make make) {
    // The sound plays even when there is no target or the maker gives no projectile.
    return [n, make](const Skill*, const Figure& user, const Figure& target) {
        if (target != nullptr) {
            // A maker may return null (as `chain` does for a projectile that is not shown), and
            // then no sprite is added.
            if (const auto p = make(user, target)) {
                SkillAnim::addToView(user, p);
            }
        }
        SkillAnim::playSFX(n);
    };
}

// A flash of light over one half of the battlefield, on the user's battle view.
void flash(const Figure& user, bool forward, int frame = 13, std::int64_t tint = -1, double alpha = 0.75,
           bool last = false) {
    // tint is 64-bit so that it can carry both the default -1 and a 24-bit colour from `magic`;
    // every colour passed here fits in an int.
    SkillAnim::addToView(user, world::LightAnim::create(forward, frame, static_cast<int>(tint), alpha, last));
}

}  // namespace

// Indexed by projectile number, so numbers 0 … 27 have a tint and CRYSTAL (29) falls past the end.
const std::array<std::uint32_t, 28> SkillAnim::colors = {
    0xFF1111, 0xFF1111, 0xFF1111, 0xFF1111, 0xFF1111, 0xFF1111, 0xFF1111, 0xFF1111, 0xFF1111, 0xFF1111,
    0xFF1111, 0xFF1111, 0xFF1111, 0xFF1111, 0x333333, 0xFF1111, 0xFFFF11, 0x11FF11, 0x1133FF, 0xFF1111,
    0x11FF11, 0xFFFF11, 0xFFFF11, 0x333333, 0xFFFFFF, 0xFF1111, 0xFF1111, 0x80FFFF};

// Index is the sound id and also its priority, and it lines up with the projectile numbers: FIRE
// (8) is "fire" and HOLY (12) is "holy". The direct `_playSFX` calls below pass priorities
// matching these indices ("magic" 28, "earthquake" 29).
const std::array<std::string, 30> SkillAnim::sound_effects = {
    "arrow", "arrow", "earth", "sword", "sword",  "sword", "summon", "physical", "fire",  "water",
    "earth", "air",   "holy",  "dark",  "eye",    "elec",  "charge", "poison",   "ice",   "poison",
    "ghost", "holy",  "dark",  "dark",  "summon", "air",   "fire",   "air",      "magic", "earthquake"};

std::uint32_t SkillAnim::getColor(int id) {
    // Example: PROJECTILE_ST + 8 gives colors[8] = 0xFF1111, while PROJECTILE_ST + 30 is past the
    // table and gives 0.
    if (id < Main::PROJECTILE_ST) {
        return 0xFFFFFF;
    }
    const auto k = static_cast<std::size_t>(id - Main::PROJECTILE_ST);
    return k < colors.size() ? colors[k] : 0;
}

// Skips the battle view and its priority rule; ids out of range or with an empty name are ignored.
void SkillAnim::playSFXInstant(int id) {
    if (id >= 0 && id < static_cast<int>(sound_effects.size()) &&
        !sound_effects[static_cast<std::size_t>(id)].empty()) {
        Main::playSFX(sound_effects[static_cast<std::size_t>(id)]);
    }
}

void SkillAnim::_playSFX(const std::string& name, int priority) {
    // With no current battle renderer, the request is dropped.
    if (auto view = BattleRenderer::current()) {
        view->playSFX(name, priority);
    }
}

// The id doubles as the priority handed to `_playSFX`.
void SkillAnim::playSFX(int id) {
    if (id >= 0 && id < static_cast<int>(sound_effects.size()) &&
        !sound_effects[static_cast<std::size_t>(id)].empty()) {
        _playSFX(sound_effects[static_cast<std::size_t>(id)], id);
    }
}

// `no_anim` and `hide` both show and play nothing.
void SkillAnim::no_anim(const Skill*, const Figure&, const Figure&) {}

void SkillAnim::hide(const Skill*, const Figure&, const Figure&) {}

// `harden` and `shuffle` both play "travel" at priority 7, the same priority as "physical".
void SkillAnim::harden(const Skill*, const Figure&, const Figure&) {
    _playSFX("travel", 7);
}

void SkillAnim::shuffle(const Skill*, const Figure&, const Figure&) {
    _playSFX("travel", 7);
}

// `song` and `swarm` both play "song" at priority 7.
void SkillAnim::song(const Skill*, const Figure&, const Figure&) {
    _playSFX("song", 7);
}

void SkillAnim::swarm(const Skill*, const Figure&, const Figure&) {
    _playSFX("song", 7);
}

SkillAnim::Anim SkillAnim::projectile_linear(int n) {
    return flight(n, [n](const Figure& user, const Figure& target) {
        return std::make_shared<ProjectileLinear>(image(n), user->x(), user->y(), target);
    });
}

SkillAnim::Anim SkillAnim::projectile_curved(int n, double height) {
    return flight(n, [n, height](const Figure& user, const Figure& target) {
        return std::make_shared<ProjectileCurved>(image(n), user->x(), user->y(), target, height);
    });
}

SkillAnim::Anim SkillAnim::projectile_swing(int n) {
    return flight(n, [n](const Figure& user, const Figure& target) {
        return std::make_shared<ProjectileSwing>(image(n), user->x(), user->y(), target);
    });
}

// The reverse of `projectile_linear`: the projectile starts at the target and flies to the user.
SkillAnim::Anim SkillAnim::invlinear(int n) {
    return flight(n, [n](const Figure& user, const Figure& target) {
        return std::make_shared<ProjectileLinear>(image(n), target->x(), target->y(), user);
    });
}

// Unlike `Skill::getRecharge`, only RANGED_WEAPON picks slot 2 here; every other weapon kind uses
// slot 1. With no weapon in that slot, neither the projectile nor the sound appears.
void SkillAnim::weapon(const Skill* skill, const Figure& user, const Figure& target) {
    if (skill == nullptr || user == nullptr || user->follower == nullptr) {
        return;
    }
    const Follower& f = *user->follower;
    const bool ranged = skill->weapon == Skill::RANGED_WEAPON;
    const Equipment* w = f.selectedWeapon(ranged ? 2 : 1);
    if (w == nullptr) {
        return;
    }
    if (target != nullptr) {
        const int tile = image(w->projectile);
        std::shared_ptr<platform::DisplayObject> p;
        // A ranged weapon's projectile arcs with height UP (50); a melee weapon's projectile 5
        // flies straight, and any other melee projectile swings.
        if (ranged) {
            p = std::make_shared<ProjectileCurved>(tile, user->x(), user->y(), target, UP);
        } else if (w->projectile == 5) {
            p = std::make_shared<ProjectileLinear>(tile, user->x(), user->y(), target);
        } else {
            p = std::make_shared<ProjectileSwing>(tile, user->x(), user->y(), target);
        }
        SkillAnim::addToView(user, p);
    }
    // The weapon's projectile number doubles as the sound id, and it plays even without a target.
    playSFX(w->projectile);
}

SkillAnim::Anim SkillAnim::chain(int n) {
    return flight(n, [n](const Figure& user, const Figure& target) {
        // The chain is built first, so that `isShown` can decide whether it is added at all.
        auto p = std::make_shared<ProjectileChain>(image(n), user->x(), user->y(), target);
        return p->isShown() ? p : nullptr;
    });
}

SkillAnim::Anim SkillAnim::projectile_fade(int n, bool sound) {
    // With no target given, the first child of the user's own layer is used; if the user or layer
    // is null, or that child is not a FollowerRenderer, the fade is still created with a null
    // target.
    return [n, sound](const Skill*, const Figure& user, const Figure& given) {
        Figure target = given;
        if (target == nullptr) {
            // Summons and the like: the first figure of the user's own side.
            if (const auto layer = user != nullptr ? user->parent() : nullptr) {
                target = std::dynamic_pointer_cast<FollowerRenderer>(layer->getChildAt(0));
            }
        }
        SkillAnim::addToView(user, std::make_shared<ProjectileFade>(image(n), target));
        if (sound) {
            playSFX(n);
        }
    };
}

// The flash covers the half chosen by the user's team; the sound plays only when a skill is
// passed.
void SkillAnim::daze(const Skill* skill, const Figure& user, const Figure&) {
    flash(user, firstTeam(user));
    if (skill != nullptr) {
        playSFX(12);
    }
}

// The same flash frame as `daze`, but at full alpha and with the `last` flag set; the sound always
// plays.
void SkillAnim::daze2(const Skill*, const Figure& user, const Figure&) {
    flash(user, firstTeam(user), 13, -1, 1.0, true);
    playSFX(12);
}

// Flashes frame STORM over the half opposite to the one `daze` uses.
void SkillAnim::storm(const Skill*, const Figure& user, const Figure&) {
    flash(user, !firstTeam(user), STORM, -1, 1.0);
    _playSFX("magic", 28);
}

// The closure keeps the colour and alpha, flashes frame MAGIC over the opposite half and plays
// sound 25 ("air").
SkillAnim::Anim SkillAnim::magic(std::uint32_t color, double alpha) {
    return [color, alpha](const Skill*, const Figure& user, const Figure&) {
        flash(user, !firstTeam(user), MAGIC, color, alpha);
        playSFX(25);
    };
}

void SkillAnim::draining_vines(const Skill*, const Figure& user, const Figure&) {
    const auto layer = user != nullptr ? user->parent() : nullptr;
    const auto view = std::dynamic_pointer_cast<BattleRenderer>(SkillAnim::viewOf(user));
    if (layer != nullptr && view != nullptr) {
        // This is the `reachCount(5, i, size)` rule of Reach.h: a user at layer index 1 reaches
        // the first min(4, size) enemies, and at index 5 or later none.
        const int reach = 5 - layer->getChildIndex(user);
        const auto& other = layer == view->team1 ? view->team2 : view->team1;
        if (reach > 0 && other != nullptr) {
            const int n = std::min(reach, other->numChildren());
            for (int i = 0; i < n; ++i) {
                auto enemy = std::dynamic_pointer_cast<FollowerRenderer>(other->getChildAt(i));
                // Enemies at 0 hp get no projectile; each living one sends a SOUL projectile from
                // itself to the user.
                if (enemy != nullptr && enemy->follower != nullptr && enemy->follower->hp != 0) {
                    view->addChild(
                        std::make_shared<ProjectileLinear>(image(SOUL), enemy->x(), enemy->y(), user));
                }
            }
        }
    }
    flash(user, !firstTeam(user), MAGIC, 0x53C300, 0.75);
    _playSFX("magic", 28);
}

void SkillAnim::earthquake(const Skill*, const Figure& user, const Figure&) {
    const auto view = std::dynamic_pointer_cast<BattleRenderer>(SkillAnim::viewOf(user));
    if (view != nullptr) {
        // The opposing team's layer shakes, not the whole view.
        const auto& other = user->parent() == view->team1 ? view->team2 : view->team1;
        Shake::start(other, 10, 5);
    }
    flash(user, !firstTeam(user), MAGIC, 0xD06800, 1.0);
    _playSFX("earthquake", 29);
}

void SkillAnim::self_destruct(const Skill* skill, const Figure& user, const Figure&) {
    // The fire fade is aimed at the user itself.
    SkillAnim::addToView(user, std::make_shared<ProjectileFade>(image(FIRE), user));
    flash(user, !firstTeam(user), MAGIC, 0xF03000, 1.0);
    if (skill != nullptr) {
        playSFX(13);
    }
}

// One shared closure (FIST projectile, sound 7) reused by every "physical" entry of the table.
const SkillAnim::Anim SkillAnim::physical = SkillAnim::projectile_linear(SkillAnim::FIST);

namespace {
// Entry order is the skill id; every parameterised entry is its own factory
// call, except the shared `physical`.
std::vector<SkillAnim::Anim> buildAnimTable() {
    // 99 entries, one per Skill::COUNT record, with the trailing comment on each line giving the
    // skill id.
    std::vector<SkillAnim::Anim> t;
    t.reserve(99);
    t.push_back(&SkillAnim::weapon);                     // 0
    t.push_back(&SkillAnim::weapon);                     // 1
    t.push_back(&SkillAnim::weapon);                     // 2
    t.push_back(&SkillAnim::weapon);                     // 3
    t.push_back(&SkillAnim::no_anim);                    // 4
    t.push_back(SkillAnim::physical);                    // 5
    t.push_back(SkillAnim::physical);                    // 6
    t.push_back(&SkillAnim::no_anim);                    // 7
    t.push_back(SkillAnim::physical);                    // 8
    t.push_back(SkillAnim::physical);                    // 9
    t.push_back(&SkillAnim::no_anim);                    // 10
    t.push_back(SkillAnim::projectile_linear(21));       // 11
    t.push_back(&SkillAnim::no_anim);                    // 12
    t.push_back(SkillAnim::physical);                    // 13
    t.push_back(SkillAnim::physical);                    // 14
    t.push_back(SkillAnim::physical);                    // 15
    t.push_back(SkillAnim::projectile_linear(14));       // 16
    t.push_back(SkillAnim::physical);                    // 17
    t.push_back(SkillAnim::projectile_linear(14));       // 18
    t.push_back(SkillAnim::physical);                    // 19
    t.push_back(SkillAnim::projectile_linear(15));       // 20
    t.push_back(SkillAnim::physical);                    // 21
    t.push_back(SkillAnim::physical);                    // 22
    t.push_back(SkillAnim::invlinear(23));               // 23
    t.push_back(SkillAnim::physical);                    // 24
    t.push_back(SkillAnim::physical);                    // 25
    t.push_back(SkillAnim::invlinear(23));               // 26
    t.push_back(&SkillAnim::harden);                     // 27
    t.push_back(SkillAnim::projectile_linear(15));       // 28
    t.push_back(SkillAnim::physical);                    // 29
    t.push_back(&SkillAnim::no_anim);                    // 30
    t.push_back(&SkillAnim::self_destruct);              // 31
    t.push_back(SkillAnim::magic(0xF0F0B4, 0.75));       // 32
    t.push_back(&SkillAnim::song);                       // 33
    t.push_back(&SkillAnim::daze);                       // 34
    t.push_back(SkillAnim::projectile_fade(24));         // 35
    t.push_back(&SkillAnim::harden);                     // 36
    t.push_back(SkillAnim::projectile_linear(8));        // 37
    t.push_back(SkillAnim::projectile_linear(8));        // 38
    t.push_back(SkillAnim::projectile_linear(8));        // 39
    t.push_back(SkillAnim::projectile_curved(8));        // 40
    t.push_back(&SkillAnim::weapon);                     // 41
    t.push_back(SkillAnim::chain(26));                   // 42
    t.push_back(SkillAnim::projectile_linear(9));        // 43
    t.push_back(SkillAnim::projectile_curved(9));        // 44
    t.push_back(SkillAnim::projectile_linear(9));        // 45
    t.push_back(SkillAnim::magic(0x0080FF, 1.0));        // 46
    t.push_back(SkillAnim::projectile_curved(10));       // 47
    t.push_back(SkillAnim::projectile_fade(24));         // 48
    t.push_back(&SkillAnim::earthquake);                 // 49
    t.push_back(SkillAnim::projectile_fade(24));         // 50
    t.push_back(SkillAnim::projectile_linear(11));       // 51
    t.push_back(SkillAnim::projectile_linear(27));       // 52
    t.push_back(SkillAnim::projectile_linear(11));       // 53
    t.push_back(SkillAnim::chain(25));                   // 54
    t.push_back(&SkillAnim::daze2);                      // 55
    t.push_back(SkillAnim::projectile_linear(21));       // 56
    t.push_back(SkillAnim::projectile_linear(12));       // 57
    t.push_back(&SkillAnim::weapon);                     // 58
    t.push_back(&SkillAnim::daze);                       // 59
    t.push_back(SkillAnim::projectile_curved(12, 100));  // 60
    t.push_back(SkillAnim::projectile_linear(21));       // 61
    t.push_back(SkillAnim::projectile_curved(13));       // 62
    t.push_back(SkillAnim::projectile_linear(13));       // 63
    t.push_back(SkillAnim::projectile_linear(14));       // 64
    t.push_back(SkillAnim::magic(0x300060, 1.0));        // 65
    t.push_back(SkillAnim::physical);                    // 66
    t.push_back(&SkillAnim::song);                       // 67
    t.push_back(SkillAnim::projectile_curved(15, 100));  // 68
    t.push_back(SkillAnim::projectile_linear(15));       // 69
    t.push_back(SkillAnim::chain(15));                   // 70
    t.push_back(SkillAnim::projectile_linear(15));       // 71
    t.push_back(SkillAnim::projectile_linear(16));       // 72
    t.push_back(&SkillAnim::storm);                      // 73
    t.push_back(SkillAnim::projectile_swing(3));         // 74
    t.push_back(SkillAnim::projectile_swing(3));         // 75
    t.push_back(SkillAnim::projectile_linear(17));       // 76
    t.push_back(SkillAnim::projectile_linear(17));       // 77
    t.push_back(SkillAnim::projectile_linear(17));       // 78
    t.push_back(&SkillAnim::weapon);                     // 79
    t.push_back(SkillAnim::magic(0x00FF00, 1.0));        // 80
    t.push_back(SkillAnim::projectile_linear(17));       // 81
    t.push_back(SkillAnim::magic(0x53C300, 0.75));       // 82
    t.push_back(&SkillAnim::draining_vines);             // 83
    t.push_back(SkillAnim::magic(0xFA678A, 1.0));        // 84
    t.push_back(SkillAnim::projectile_linear(18));       // 85
    t.push_back(SkillAnim::projectile_linear(18));       // 86
    t.push_back(SkillAnim::projectile_linear(18));       // 87
    t.push_back(&SkillAnim::weapon);                     // 88
    t.push_back(&SkillAnim::storm);                      // 89
    t.push_back(SkillAnim::projectile_linear(19));       // 90
    t.push_back(SkillAnim::projectile_linear(19));       // 91
    t.push_back(SkillAnim::projectile_linear(22));       // 92
    t.push_back(SkillAnim::projectile_swing(3));         // 93
    t.push_back(SkillAnim::projectile_linear(14));       // 94
    t.push_back(SkillAnim::projectile_linear(20));       // 95
    t.push_back(SkillAnim::projectile_linear(20));       // 96
    t.push_back(SkillAnim::invlinear(23));               // 97
    t.push_back(&SkillAnim::no_anim);                    // 98
    return t;
}
}  // namespace

// Built during static initialisation, after `physical`, which is defined earlier in this file and
// is therefore already initialised when the table copies it.
const std::vector<SkillAnim::Anim> SkillAnim::anim_func = buildAnimTable();

// Null when the figure or its layer is null.
std::shared_ptr<platform::Sprite> SkillAnim::viewOf(const Figure& figure) {
    const auto layer = figure != nullptr ? figure->parent() : nullptr;
    return layer != nullptr ? layer->parent() : nullptr;
}

void SkillAnim::addToView(const Figure& figure, const std::shared_ptr<platform::DisplayObject>& sprite) {
    // When the figure is on no view, the sprite is dropped.
    if (auto view = viewOf(figure)) {
        view->addChild(sprite);
    }
}

}  // namespace ysmar::skill
