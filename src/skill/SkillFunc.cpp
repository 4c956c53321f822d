/*
 * Turns each skill id into a battle action: the table at the end holds one callable per id, built
 * from parameterised factories and plain effect functions. Each effect is called with the skill,
 * the battle, the user's team, the user's index and an optional target. Most effects read the user
 * from its team by that index and scale their result by the user's skill strength from getSKL
 * against the target's defence. Every hit goes through damage, which rolls a spread, applies the
 * evil-alignment bonus and the element modifier, and may turn a reflected share back on the user.
 * Several effects reorder a team in place, and random draws come from Skill::random in the order
 * the code runs, so moving a call changes which draw feeds which roll.
 */
#include "skill/SkillFunc.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "model/DamageOverTime.h"
#include "model/EType.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "skill/Reach.h"
#include "skill/Skill.h"
#include "skill/Targets.h"

namespace ysmar::skill {

namespace {

using targets::forLiving;
using targets::living;

// hit(f, x): the skill's standard hit with its own weapon kind and element.
double hit(const Skill& s, Follower& u, Follower& f, double x) {
    // Returns only what the target lost; damage reflected back onto the user is not included.
    return SkillFunc::damage(s, x, s.weapon, s.type, u, f);
}

// stun(f, n): the base is doubled before the roll.
void stun(const Skill& s, Follower& u, Follower& f, int n) {
    // S over the target's defence scales the rolled base, and adding 0.5 before floor rounds to
    // the nearest turn. Example: S 10, def 5, n 1 gives roll(2) between 1.6 and 2.4, so 3.2 to
    // 4.8, which adds 3 to 5 stunned turns.
    const double S = SkillFunc::getSKL(s, u);
    f.stunned += static_cast<int>(std::floor(S / f.def * SkillFunc::roll(2.0 * n) + 0.5));
}

// The weapon the skill uses: the selected melee weapon for melee skills, else the ranged one.
const Equipment* weaponOf(const Skill& s, const Follower& u) {
    // selectedWeapon may give null when nothing is equipped; withWeapon checks for that before any
    // blow.
    return u.selectedWeapon(s.weapon == Skill::MELEE_WEAPON ? 1 : 2);
}

// A status counter that must never go below 0: the battle only counts it down while it is
// above 0, and a follower whose `hidden` stays negative could never be targeted again.
void addHidden(Follower& f, int amount) {
    f.hidden = std::max(0, f.hidden + amount);
}

// The user pays 2 hit points, never going below 0; a dead user pays nothing.
void decayUser(Follower& u) {
    if (living(u)) {
        u.hp = std::max(0.0, Follower::round(u.hp - 2));
    }
}

double dotAmount(double lost, double k, double x) {
    // A factor of 0 deals nothing, so it leaves nothing to repeat either.
    return x > 0 ? lost * 1.5 * k / x : 0.0;
}

// One hit of factor x, a tenth of it (scaled by k) repeated for `ticks` turns when it is
// worth keeping.
void hitOverTime(const Skill& s, Follower& u, Follower& f, double x, double k, int ticks) {
    // dotAmount divides by x, so the per-turn amount follows what the hit actually took, not the
    // factor. Example: factor 2.4 takes 12 hit points with k 0.08, giving 12 × 1.5 × 0.08 / 2.4 =
    // 0.6 per tick.
    const double q = dotAmount(hit(s, u, f, x), k, x);
    // Amounts of 0.01 or less are dropped so that weak hits add no entry to the list.
    if (q > 0.01) {
        f.damage_over_time.emplace_back(ticks, q);
    }
}

// The stun first, then the hit when the skill has one.
void stunHit(const Skill& s, Follower& u, Follower& f, int n, double x) {
    // The stun draws its random number before the hit's, so this order decides which draw each
    // roll gets. With x 0 the effect is a pure stun and makes no damage draw.
    stun(s, u, f, n);
    if (x > 0) {
        hit(s, u, f, x);
    }
}

// Calls fn for every living enemy the user at index i reaches.
template <typename Fn>
void forReach(Battle& b, Team& A, int i, int reach, Fn fn) {
    Team& E = b.getEnemy(A);
    // Only the first n positions of the enemy team are visited, with n from reachCount. A dead
    // follower still takes up its place there, so it is skipped, not replaced by the next one.
    const std::size_t n = reachCount(reach, i, E.size());
    for (std::size_t p = 0; p < n; ++p) {
        const FollowerPtr f = E[p];
        if (living(*f)) {
            fn(*f);
        }
    }
}

// Raising pulls a stat towards its species' value faster the further below it is; lowering
// pushes it away faster the further above it is, never below 2. Both return the change.
double raiseStat(double& stat, double base, double g) {
    const double old = stat;
    // The gap to the species value is an exponent of 1.25. Example with g 1 and base 10: stat 10
    // gains 1, stat 6 gains 1.25^4 ≈ 2.44, stat 14 gains only about 0.41.
    stat = Follower::round(stat + std::pow(1.25, base - stat) * g);
    // The change is measured after rounding, so it is what the stat really moved.
    return stat - old;
}

double lowerStat(double& stat, double base, double g) {
    const double old = stat;
    // Example with g 1 and base 10: stat 10 drops to 9, while stat 3 loses only 1.25^-7 ≈ 0.21,
    // and the max then holds it at 2 at the least.
    const double w = stat - std::pow(1.25, stat - base) * g;
    stat = Follower::round(std::max(w, 2.0));
    return old - stat;
}

}  // namespace

// --- Building blocks --------------------------------------------------------------------

double SkillFunc::getSKL(const Skill& s, const Follower& f) {
    // Delegates to Skill::getSKL, so every effect here reads the user's strength the same way.
    return Skill::getSKL(s, f);
}

double SkillFunc::roll(double x) {
    const double hi = x * 1.2;
    // The range is symmetric around x, with the lower bound clamped at 0. Example: x 2.5 gives
    // values from 2 to 3.
    const double lo = std::max(0.0, x - (hi - x));
    const double r = Skill::random();
    // One draw, mapped linearly from lo to hi.
    return lo + r * (hi - lo);
}

double SkillFunc::damage(const Skill& s, double x, int weapon, int type, Follower& u, Follower& f) {
    // The loss is measured from the hit points before the hit, so the return value covers
    // everything dealDamage took.
    const double h0 = f.hp;
    double a = x;
    // Only the factor grows for an evil owner; a user with no owner always hits at x.
    if (u.owner != nullptr && u.owner->alignment == FollowerType::EVIL) {
        a = 1.5 * x;
    }
    const bool ranged = weapon == Skill::RANGED_WEAPON;
    // The modifier depends on the attacking element, the user, the target's species and whether
    // the blow is ranged. It scales the amount and is also passed on to dealDamage.
    const double m = EType::getModifier(type, u, *f.type, ranged);
    // The roll comes before getSKL and before any reflection draw, which fixes this hit's place in
    // the random sequence.
    const double v = roll(a);
    const double S = getSKL(s, u);
    const bool reflected = f.dealDamage(S / f.def * v * m, m);
    if (reflected) {
        const double r = Skill::random();
        const int lr = Skill::getSkillLevel(Skill::REFLECT, f);
        // The exponent grows with the target's skill and its REFLECT level. Example: skl 20 and
        // level 1 give 20 × 0.5 × 2 × 0.015 = 0.3; a draw of 0.5 gives 1 − 0.5^0.3 ≈ 0.19 of the
        // roll sent back.
        const double back = (1 - std::pow(r, f.skl * 0.5 * (lr + 1) * 0.015)) * v;
        // The returned blow is weighed against the user's own species and defence, not the
        // target's.
        const double m2 = EType::getModifier(type, u, *u.type, ranged);
        u.dealDamage(S / u.def * back * m2, m2);
    }
    return h0 - f.hp;
}

double SkillFunc::diminishSKL(double x) {
    // Negative input counts as 0. Example: 8 stays 8 and 16 gives about 13.45, so doubling the
    // strength gains only about 68 percent more.
    return 8 * std::pow(std::max(0.0, x) * 0.125, 0.75);
}

void SkillFunc::heal(double x, double power, Follower& f) {
    const double v = roll(x);
    // The healer's strength passes through diminishSKL while the roll scales the result linearly.
    f.heal(diminishSKL(power) * v);
}

double SkillFunc::boost_skl(double x, double power, Follower& f) {
    // The gain is divided by the current skill, so a follower that is already skilled gains less
    // from the same power.
    const double g = roll(x) * power / f.skl;
    return raiseStat(f.skl, f.type->getSKL(f), g);
}

double SkillFunc::boost_def(double x, double power, Follower& f) {
    const double g = roll(x) * power / f.def;
    return raiseStat(f.def, f.type->getDEF(f), g);
}

double SkillFunc::lower_skl(double x, double power, Follower& f) {
    // Divided by the defence, also when the skill is lowered: a sturdy target resists both.
    const double g = roll(x) * power / f.def;
    // The species value from getSKL anchors how fast the stat falls.
    return lowerStat(f.skl, f.type->getSKL(f), g);
}

double SkillFunc::lower_def(double x, double power, Follower& f) {
    const double g = roll(x) * power / f.def;
    return lowerStat(f.def, f.type->getDEF(f), g);
}

void SkillFunc::weap_stun(const Skill& s, Follower& user, Follower& target, int n) {
    stun(s, user, target, n);
}

void SkillFunc::moveToFront(const FollowerPtr& f, Team& list) {
    const auto it = std::find(list.begin(), list.end(), f);
    if (it != list.end()) {
        // Rotating only the range up to f's slot keeps every follower behind f where it stands.
        std::rotate(list.begin(), it, it + 1);
    }
}

// --- Factories ----------------------------------------------------------------------------

SkillFunc::Effect SkillFunc::direct_damage(double x) {
    return [x](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t != nullptr) {
            // A null target makes the effect do nothing; the user's index is trusted to be valid
            // in A.
            hit(s, *A[static_cast<std::size_t>(i)], *t, x);
        }
    };
}

SkillFunc::Effect SkillFunc::stun_damage(double x, int n) {
    return [x, n](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t == nullptr) {
            return;
        }
        stunHit(s, *A[static_cast<std::size_t>(i)], *t, n, x);
    };
}

SkillFunc::Effect SkillFunc::damage_over_time(double x, double k, int ticks) {
    return [x, k, ticks](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t == nullptr) {
            return;
        }
        hitOverTime(s, *A[static_cast<std::size_t>(i)], *t, x, k, ticks);
    };
}

SkillFunc::Effect SkillFunc::aoe_damage_over_time(double x, int reach, double k, int ticks) {
    return [x, reach, k, ticks](const Skill& s, Battle& b, Team& A, int i, FollowerPtr) {
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        // The target argument is ignored: every reached enemy takes its own hit and its own damage
        // over time.
        forReach(b, A, i, reach, [&](Follower& f) { hitOverTime(s, *u, f, x, k, ticks); });
    };
}

namespace {
// The effect, then the user pays for it with its own hit points.
SkillFunc::Effect withDecay(SkillFunc::Effect inner) {
    return [inner](const Skill& s, Battle& b, Team& A, int i, FollowerPtr t) {
        // The user is read before the effect runs. It pays even when the inner effect found no
        // target and did nothing.
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        inner(s, b, A, i, t);
        decayUser(*u);
    };
}
}  // namespace

SkillFunc::Effect SkillFunc::decay_stun_damage(double x, int n) {
    // The stun and hit run first, and the user pays 2 hit points only afterwards.
    return withDecay(stun_damage(x, n));
}

SkillFunc::Effect SkillFunc::decay_damage(double x) {
    return withDecay(direct_damage(x));
}

SkillFunc::Effect SkillFunc::aoe_damage(double x, int reach) {
    return [x, reach](const Skill& s, Battle& b, Team& A, int i, FollowerPtr) {
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        // Each reached enemy draws its own roll, so damage differs from one enemy to the next.
        forReach(b, A, i, reach, [&](Follower& f) { hit(s, *u, f, x); });
    };
}

SkillFunc::Effect SkillFunc::aoe_stun_damage(double x, int n, int reach) {
    return [x, n, reach](const Skill& s, Battle& b, Team& A, int i, FollowerPtr) {
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        forReach(b, A, i, reach, [&](Follower& f) { stunHit(s, *u, f, n, x); });
    };
}

namespace {
// The target and the two enemies behind it, by position; nothing when t is not an enemy.
template <typename Fn>
void forChain(Battle& b, Team& A, const FollowerPtr& t, Fn fn) {
    Team& E = b.getEnemy(A);
    // A target from the user's own team is not found among the enemies, so nothing happens.
    const auto it = std::find(E.begin(), E.end(), t);
    if (t == nullptr || it == E.end()) {
        return;
    }
    const auto p = static_cast<std::size_t>(it - E.begin());
    // At most three places from the target onward. Example: a target at position 4 of 5 enemies
    // hits only itself, and dead followers in range are skipped without the chain reaching
    // further.
    for (std::size_t q = p; q < p + 3 && q < E.size(); ++q) {
        const FollowerPtr f = E[q];
        if (living(*f)) {
            fn(*f);
        }
    }
}
}  // namespace

SkillFunc::Effect SkillFunc::chain_damage(double x) {
    return [x](const Skill& s, Battle& b, Team& A, int i, FollowerPtr t) {
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        forChain(b, A, t, [&](Follower& f) { hit(s, *u, f, x); });
    };
}

SkillFunc::Effect SkillFunc::chain_stun_damage(double x, int n) {
    return [x, n](const Skill& s, Battle& b, Team& A, int i, FollowerPtr t) {
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        forChain(b, A, t, [&](Follower& f) { stunHit(s, *u, f, n, x); });
    };
}

SkillFunc::Effect SkillFunc::hide(int n) {
    return [n](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        Follower& u = *A[static_cast<std::size_t>(i)];
        // With no target the user hides itself.
        Follower& h = t != nullptr ? *t : u;
        const int L = Skill::getSkillLevel(s, u);
        // The recharge of the hidden follower plus n, scaled by half of level plus one and rounded
        // up. Example: recharge 4, n 2, level 2 gives 6 × 3 × 0.5 = 9; a negative total leaves
        // hidden unchanged through addHidden.
        addHidden(h, static_cast<int>(std::ceil((s.getRecharge(h) + n) * (L + 1) * 0.5)));
    };
}

SkillFunc::Effect SkillFunc::heal_one(double x) {
    return [x](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t != nullptr) {
            // The strength is the user's, but the healing goes to the target.
            heal(x, getSKL(s, *A[static_cast<std::size_t>(i)]), *t);
        }
    };
}

SkillFunc::Effect SkillFunc::heal_all(double x) {
    return [x](const Skill& s, Battle&, Team& A, int i, FollowerPtr) {
        // S is read once, so every ally heals with the same strength and only the rolls differ.
        const double S = getSKL(s, *A[static_cast<std::size_t>(i)]);
        forLiving(A, [&](Follower& f) { heal(x, S, f); });
    };
}

SkillFunc::Effect SkillFunc::drain(double x) {
    return [x](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t == nullptr) {
            return;
        }
        Follower& u = *A[static_cast<std::size_t>(i)];
        // The user heals by what the target lost, so a reflected part of the hit gives nothing
        // back.
        u.heal(hit(s, u, *t, x));
    };
}

SkillFunc::Effect SkillFunc::drain_aoe(double x, int reach) {
    return [x, reach](const Skill& s, Battle& b, Team& A, int i, FollowerPtr) {
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        forReach(b, A, i, reach, [&](Follower& f) { u->heal(hit(s, *u, f, x)); });
    };
}

SkillFunc::Effect SkillFunc::charge(double x, int n) {
    Effect inner = stun_damage(x, n);
    return [inner](const Skill& s, Battle& b, Team& A, int i, FollowerPtr t) {
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        // After the move the user stands at index 0, which is why the inner effect is called with
        // 0 instead of i.
        moveToFront(u, A);
        inner(s, b, A, 0, t);
    };
}

namespace {
void boostOne(const Skill& s, double a, double d, double S, Follower& h) {
    if (a > 0) {
        SkillFunc::boost_skl(a, S, h);
    }
    if (d > 0) {
        SkillFunc::boost_def(d, S, h);
    }
    (void)s;
}

void lowerOne(double a, double d, double S, Follower& t) {
    if (a > 0) {
        SkillFunc::lower_skl(a, S, t);
    }
    if (d > 0) {
        SkillFunc::lower_def(d, S, t);
    }
}
}  // namespace

SkillFunc::Effect SkillFunc::boost_one(double a, double d) {
    return [a, d](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        Follower& u = *A[static_cast<std::size_t>(i)];
        // A null target boosts the user itself.
        boostOne(s, a, d, getSKL(s, u), t != nullptr ? *t : u);
    };
}

SkillFunc::Effect SkillFunc::boost_all(double a, double d) {
    return [a, d](const Skill& s, Battle&, Team& A, int i, FollowerPtr) {
        const double S = getSKL(s, *A[static_cast<std::size_t>(i)]);
        // Allies are passed to forLiving; the user's strength is read once before the loop.
        forLiving(A, [&](Follower& f) { boostOne(s, a, d, S, f); });
    };
}

SkillFunc::Effect SkillFunc::lower_one(double a, double d) {
    return [a, d](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t != nullptr) {
            lowerOne(a, d, getSKL(s, *A[static_cast<std::size_t>(i)]), *t);
        }
    };
}

SkillFunc::Effect SkillFunc::lower_all(double a, double d) {
    return [a, d](const Skill& s, Battle& b, Team& A, int i, FollowerPtr) {
        const double S = getSKL(s, *A[static_cast<std::size_t>(i)]);
        // Lowering uses the enemy team of A.
        forLiving(b.getEnemy(A), [&](Follower& f) { lowerOne(a, d, S, f); });
    };
}

SkillFunc::Effect SkillFunc::song(double a, double d) {
    Effect up = boost_all(a, d);
    // The enemies are lowered by 0.8 of the boost. Example: song(0.25, 0.25) raises allies by
    // factors of 0.25 and lowers enemies by 0.2.
    Effect down = lower_all(0.8 * a, 0.8 * d);
    return [up, down](const Skill& s, Battle& b, Team& A, int i, FollowerPtr t) {
        // Allies are boosted before enemies are lowered, so the boost's draws come first.
        up(s, b, A, i, t);
        down(s, b, A, i, t);
    };
}

SkillFunc::Effect SkillFunc::summon(int speciesId) {
    return [speciesId](const Skill& s, Battle&, Team& A, int i, FollowerPtr) {
        // An invalid species id makes the skill do nothing, with no random draw.
        if (!FollowerType::valid(speciesId)) {
            return;
        }
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        const double S = getSKL(s, *u);
        // Example: S 32 gives 32^0.7 ≈ 11.31, so the summon gets the user's level plus 0; a weaker
        // S gives a lower level, clamped to the range 0 to MAX_LEVEL.
        int lvl = static_cast<int>(std::floor(std::pow(S, 0.7) - 11 + u->level));
        lvl = std::clamp(lvl, 0, FollowerType::MAX_LEVEL);
        auto f = std::make_shared<Follower>(u->owner, FollowerType::list[static_cast<std::size_t>(speciesId)],
                                            lvl);
        // The summon goes to the front of the user's side, which moves the user from i to i + 1
        // after this line.
        A.insert(A.begin(), f);
        // The turn counters are set from the new follower's own priority so that it joins the turn
        // order.
        f->nextTurn = f->maxNextTurn = f->getPriority();
    };
}

namespace {
// (S / (S + def))^(hp / x): the chance of an instant kill, higher against a weak target.
double killChance(double S, const Follower& t, double x) {
    // Example: S 10 against def 10 gives a base of 0.5; with hp equal to x the chance is 0.5, and
    // with hp twice x it is 0.25. A target at 0 hp gives a chance of 1.
    return std::pow(S / (S + t.def), t.hp / x);
}
}  // namespace

SkillFunc::Effect SkillFunc::decapitate(double x) {
    return [x](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t == nullptr) {
            return;
        }
        const double c = killChance(getSKL(s, *A[static_cast<std::size_t>(i)]), *t, x);
        const double r = Skill::random();
        if (r < c) {
            // Only hit points are set; no damage path runs, so reflection cannot apply.
            t->hp = 0;
        }
    };
}

SkillFunc::Effect SkillFunc::steal_soul(double x) {
    return [x](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t == nullptr) {
            return;
        }
        const FollowerPtr u = A[static_cast<std::size_t>(i)];
        const double c = killChance(getSKL(s, *u), *t, x);
        const double r = Skill::random();
        if (r < c) {
            // The user takes the target's species, then its level, then what set copies from it,
            // and is fully healed only after that; the target dies last.
            u->setType(t->type);
            u->setLevel(t->level);
            u->set(*t);
            u->fullHeal();
            t->hp = 0;
        }
    };
}

SkillFunc::Effect SkillFunc::mana_drain(double x) {
    return [x](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t == nullptr) {
            return;
        }
        Follower& u = *A[static_cast<std::size_t>(i)];
        const double S = getSKL(s, u);
        const int q =
            static_cast<int>(std::floor(std::min(static_cast<double>(t->mp), S / t->def * roll(x)) + 0.5));
        u.recharge(q);
        // The user gains exactly what the target loses, since both use the same q.
        t->useMana(q);
    };
}

SkillFunc::Effect SkillFunc::topple(double x, int n) {
    return [x, n](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t == nullptr) {
            return;
        }
        Follower& u = *A[static_cast<std::size_t>(i)];
        stun(s, u, *t, n);
        // The factor grows with the target's maximum hit points. Example: x 2.8 against 28 max hp
        // gives 5.6; the stun draws first.
        hit(s, u, *t, x * t->max_hp / 14);
    };
}

SkillFunc::Effect SkillFunc::rage(double x) {
    return [x](const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
        if (t == nullptr) {
            return;
        }
        Follower& u = *A[static_cast<std::size_t>(i)];
        // At full health the factor is 0.4x and at 20 percent it is 2x. Example: x 8.9 gives 3.56
        // at full health and 17.8 at one fifth.
        hit(s, u, *t, (1.2 - u.hp / u.max_hp) * 2 * x);
    };
}

// --- Effects without parameters -------------------------------------------------------------

void SkillFunc::passive_skill(const Skill&, Battle&, Team&, int, FollowerPtr) {}

namespace {
// One blow of the weapon with the given element, and its stun when it has one.
void weaponHit(const Skill& s, Follower& u, Follower& t, const Equipment& w, int type) {
    // The weapon's own damage is the factor, and the skill's weapon kind decides whether the
    // element treats the blow as ranged.
    SkillFunc::damage(s, w.damage, s.weapon, type, u, t);
    // A weapon with no stun value adds no stun and draws no random number.
    if (w.stun > 0) {
        SkillFunc::weap_stun(s, u, t, w.stun);
    }
}

// Calls fn(user, target, weapon) when there is a target and the user holds the skill's weapon.
template <typename Fn>
void withWeapon(const Skill& s, Team& A, int i, const FollowerPtr& t, Fn fn) {
    Follower& u = *A[static_cast<std::size_t>(i)];
    const Equipment* w = weaponOf(s, u);
    // Without a target or without the matching weapon, nothing happens and no draw is made.
    if (t != nullptr && w != nullptr) {
        fn(u, *t, *w);
    }
}
}  // namespace

void SkillFunc::weapon_damage(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    withWeapon(s, A, i, t,
               [&](Follower& u, Follower& f, const Equipment& w) { weaponHit(s, u, f, w, s.type); });
}

void SkillFunc::enchant_weapon_damage(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    withWeapon(s, A, i, t, [&](Follower& u, Follower& f, const Equipment& w) {
        // First with the weapon's own element, then with the skill's.
        weaponHit(s, u, f, w, -2);
        // The second blow comes only when the first left the target alive.
        if (living(f)) {
            weaponHit(s, u, f, w, s.type);
        }
    });
}

void SkillFunc::triple_weap_damage(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    withWeapon(s, A, i, t, [&](Follower& u, Follower& f, const Equipment& w) {
        for (int k = 0; k < 3; ++k) {
            // A blow that kills ends the sequence, since later turns skip the dead target; each
            // blow draws its own roll.
            if (living(f)) {
                weaponHit(s, u, f, w, s.type);
            }
        }
    });
}

void SkillFunc::fly(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    Follower& u = *A[static_cast<std::size_t>(i)];
    // Example: recharge 5 hides the user for 2 more turns; a recharge below 3 leaves hidden
    // unchanged.
    addHidden(u, s.getRecharge(u) - 3);
    if (t != nullptr) {
        // The hit has a fixed factor of 2.8, and without a target the user only hides.
        hit(s, u, *t, 2.8);
    }
}

void SkillFunc::lure(const Skill& s, Battle& b, Team& A, int i, FollowerPtr t) {
    if (t == nullptr) {
        return;
    }
    Follower& u = *A[static_cast<std::size_t>(i)];
    moveToFront(t, b.getEnemy(A));
    // The move always happens, but the stun with base 2 needs skill level 2 or more.
    if (Skill::getSkillLevel(s, u) >= 2) {
        stun(s, u, *t, 2);
    }
}

void SkillFunc::roar(const Skill& s, Battle& b, Team& A, int i, FollowerPtr t) {
    if (t == nullptr) {
        return;
    }
    Follower& u = *A[static_cast<std::size_t>(i)];
    Team& E = b.getEnemy(A);
    // The target (the front enemy) goes to the back; the others move up one place.
    const auto it = std::find(E.begin(), E.end(), t);
    if (it != E.end()) {
        // Rotating from the target to the end leaves everyone before it in place.
        std::rotate(it, it + 1, E.end());
    }
    // Only above level 1 does the roar also deal a hit, with factor 1.
    if (Skill::getSkillLevel(s, u) > 1) {
        hit(s, u, *t, 1);
    }
}

void SkillFunc::shuffle(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    if (t == nullptr) {
        return;
    }
    const FollowerPtr u = A[static_cast<std::size_t>(i)];
    if (Skill::getSkillLevel(s, *u) >= 2) {
        const double S = getSKL(s, *u);
        // Both heals use the user's strength, and the user heals before the target.
        heal(0.1, S, *u);
        heal(0.1, S, *t);
    }
    const auto it = std::find(A.begin(), A.end(), t);
    // The user and the target swap places. A target not found on the user's side is not moved,
    // though it may still have been healed above.
    if (it != A.end()) {
        *it = u;
        A[static_cast<std::size_t>(i)] = t;
    }
}

void SkillFunc::self_destruct(const Skill& s, Battle& b, Team& A, int i, FollowerPtr t) {
    const FollowerPtr u = A[static_cast<std::size_t>(i)];
    // The user is read before the blast, and its hit points drop to 0 whatever the blast did.
    destruct_aoe(s, b, A, i, t);
    u->hp = 0;
}

void SkillFunc::revive(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    if (t == nullptr) {
        return;
    }
    const double S = getSKL(s, *A[static_cast<std::size_t>(i)]);
    // The target is reset before healing, and the heal uses the full factor of 1.
    t->reset(true);
    heal(1, S, *t);
}

void SkillFunc::recharge(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    if (t != nullptr) {
        // The restored mana is the skill's mana cost plus the user's level in it.
        t->recharge(s.mana + Skill::getSkillLevel(s, *A[static_cast<std::size_t>(i)]));
    }
}

void SkillFunc::reanimate(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    if (t == nullptr) {
        return;
    }
    const int L = Skill::getSkillLevel(s, *A[static_cast<std::size_t>(i)]);
    t->reset(true);
    // Only at level 1, and only when that list entry exists, does the species change; every other
    // level keeps the follower's own type.
    if (L == 1 && FollowerType::valid(48)) {
        t->setType(FollowerType::list[48]);
    }
    t->fullHeal();
    // The reanimated follower goes to the front of the user's side, which can shift the user's
    // index.
    moveToFront(t, A);
}

void SkillFunc::polymorph(const Skill& s, Battle&, Team& A, int i, FollowerPtr t) {
    if (t == nullptr) {
        return;
    }
    const double S = getSKL(s, *A[static_cast<std::size_t>(i)]);
    // Example: S equal to the target's defence gives a chance of 0.5. The draw is made even when
    // the species is not valid.
    const double c = S / (S + t->def);
    const double r = Skill::random();
    if (r < c && FollowerType::valid(FollowerType::SHEEP)) {
        t->setType(FollowerType::list[FollowerType::SHEEP]);
        t->fullHeal();
    }
}

void SkillFunc::swarm(const Skill& s, Battle&, Team& A, int i, FollowerPtr) {
    Follower& u = *A[static_cast<std::size_t>(i)];
    // The strength is diminished, halved, rounded, and 4 is added. Example: S 8 adds 8 to swarm.
    u.swarm += static_cast<int>(std::floor(diminishSKL(getSKL(s, u)) * 0.5 + 0.5)) + 4;
}

// --- Tables -------------------------------------------------------------------------------------

const SkillFunc::Effect SkillFunc::destruct_aoe = SkillFunc::aoe_damage(7.2, 100);

namespace {
std::vector<SkillFunc::Effect> buildSkillTable() {
    using F = SkillFunc;
    // A position in the vector is the skill id, so entries must be pushed in order; the trailing
    // numbers mark the ids. Plain functions and factory results are stored alike as Effect.
    std::vector<F::Effect> t;
    // Exactly 99 entries follow, ids 0 to 98.
    t.reserve(99);
    t.push_back(&F::weapon_damage);                       // 0
    t.push_back(&F::weapon_damage);                       // 1
    t.push_back(&F::triple_weap_damage);                  // 2
    t.push_back(&F::triple_weap_damage);                  // 3
    t.push_back(&F::passive_skill);                       // 4
    t.push_back(F::stun_damage(2.6, 1));                  // 5
    t.push_back(F::direct_damage(3));                     // 6
    t.push_back(&F::passive_skill);                       // 7
    t.push_back(F::direct_damage(1.6));                   // 8
    t.push_back(F::stun_damage(2, 2));                    // 9
    t.push_back(&F::passive_skill);                       // 10
    t.push_back(F::heal_one(0.3));                        // 11
    t.push_back(F::hide(-2));                             // 12
    t.push_back(F::stun_damage(0, 4));                    // 13
    t.push_back(F::stun_damage(1.6, 1));                  // 14
    t.push_back(F::stun_damage(1, 2));                    // 15
    t.push_back(&F::lure);                                // 16
    t.push_back(F::direct_damage(2.6));                   // 17
    t.push_back(&F::roar);                                // 18
    t.push_back(F::direct_damage(2.2));                   // 19
    t.push_back(F::direct_damage(6.8));                   // 20
    t.push_back(F::stun_damage(4.6, 1));                  // 21
    t.push_back(F::charge(3.4, 0));                       // 22
    t.push_back(F::drain(4.8));                           // 23
    t.push_back(F::direct_damage(5.2));                   // 24
    t.push_back(F::topple(2.8, 1));                       // 25
    t.push_back(F::mana_drain(3));                        // 26
    t.push_back(F::boost_one(0, 4));                      // 27
    t.push_back(F::direct_damage(8.4));                   // 28
    t.push_back(F::rage(8.9));                            // 29
    t.push_back(&F::passive_skill);                       // 30
    t.push_back(&F::self_destruct);                       // 31
    t.push_back(F::aoe_stun_damage(0, 2, 100));           // 32
    t.push_back(F::song(0.25, 0.25));                     // 33
    t.push_back(F::boost_all(0.75, 0.75));                // 34
    t.push_back(&F::polymorph);                           // 35
    t.push_back(&F::shuffle);                             // 36
    t.push_back(F::direct_damage(3.4));                   // 37
    t.push_back(F::direct_damage(6.8));                   // 38
    t.push_back(F::stun_damage(4.6, 1));                  // 39
    t.push_back(F::direct_damage(5));                     // 40
    t.push_back(&F::enchant_weapon_damage);               // 41
    t.push_back(F::chain_damage(6));                      // 42
    t.push_back(F::direct_damage(0.5));                   // 43
    t.push_back(F::direct_damage(2.4));                   // 44
    t.push_back(F::direct_damage(10));                    // 45
    t.push_back(F::aoe_damage(6, 6));                     // 46
    t.push_back(F::stun_damage(2.2, 1));                  // 47
    t.push_back(F::summon(FollowerType::WALL));           // 48
    t.push_back(F::aoe_stun_damage(3.4, 1, 100));         // 49
    t.push_back(F::summon(FollowerType::GOLEM));          // 50
    t.push_back(&F::fly);                                 // 51
    t.push_back(F::hide(2));                              // 52
    t.push_back(F::stun_damage(2.8, 2));                  // 53
    t.push_back(F::chain_stun_damage(3.6, 2));            // 54
    t.push_back(F::aoe_stun_damage(0, 2, 3));             // 55
    t.push_back(F::boost_one(1.5, 1.5));                  // 56
    t.push_back(F::stun_damage(4, 2));                    // 57
    t.push_back(&F::enchant_weapon_damage);               // 58
    t.push_back(F::heal_all(0.5));                        // 59
    t.push_back(F::direct_damage(10));                    // 60
    t.push_back(&F::revive);                              // 61
    t.push_back(F::direct_damage(2.8));                   // 62
    t.push_back(F::direct_damage(6.8));                   // 63
    t.push_back(F::lower_one(1, 1));                      // 64
    t.push_back(F::aoe_damage(6, 6));                     // 65
    t.push_back(F::direct_damage(5.2));                   // 66
    t.push_back(&F::swarm);                               // 67
    t.push_back(F::direct_damage(1.8));                   // 68
    t.push_back(F::direct_damage(1.8));                   // 69
    t.push_back(F::chain_damage(1.8));                    // 70
    t.push_back(F::direct_damage(6.8));                   // 71
    t.push_back(&F::recharge);                            // 72
    t.push_back(F::aoe_damage(4, 100));                   // 73
    t.push_back(F::direct_damage(5.2));                   // 74
    t.push_back(F::decapitate(15));                       // 75
    t.push_back(F::damage_over_time(2.4, 0.08, 10));      // 76
    t.push_back(F::damage_over_time(0.5, 0.095, 20));     // 77
    t.push_back(F::damage_over_time(6, 0.1, 10));         // 78
    t.push_back(&F::enchant_weapon_damage);               // 79
    t.push_back(F::aoe_damage_over_time(3, 4, 0.3, 20));  // 80
    t.push_back(F::damage_over_time(1, 0.44, 5));         // 81
    t.push_back(F::aoe_damage(1, 5));                     // 82
    t.push_back(F::drain_aoe(1.4, 5));                    // 83
    t.push_back(F::aoe_damage(6, 6));                     // 84
    t.push_back(F::decay_stun_damage(1.8, 2));            // 85
    t.push_back(F::stun_damage(6, 1));                    // 86
    t.push_back(F::direct_damage(6.8));                   // 87
    t.push_back(&F::enchant_weapon_damage);               // 88
    t.push_back(F::aoe_damage(4, 100));                   // 89
    t.push_back(F::direct_damage(5.2));                   // 90
    t.push_back(F::decay_damage(9.6));                    // 91
    t.push_back(&F::reanimate);                           // 92
    t.push_back(F::decapitate(40));                       // 93
    t.push_back(F::stun_damage(0, 2));                    // 94
    t.push_back(F::stun_damage(3.2, 2));                  // 95
    t.push_back(F::direct_damage(8.4));                   // 96
    t.push_back(F::steal_soul(30));                       // 97
    t.push_back(&F::passive_skill);                       // 98
    return t;
}
}  // namespace

// destruct_aoe is defined earlier in this file, so it is built before this table, and
// self_destruct can call it as soon as the table is used.
const std::vector<SkillFunc::Effect> SkillFunc::skill_func = buildSkillTable();

}  // namespace ysmar::skill
