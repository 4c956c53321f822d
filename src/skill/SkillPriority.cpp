/*
 * Scores how useful each creature skill is for the battle AI right now, one function per kind of
 * effect, and fills the per-id table priority_func that maps every skill id to its score. Each
 * score builds a Ctx from the skill, the battle, the user's side and the user's index, rates
 * enemies or allies, and returns 0 when the skill should not be used now. Several functions also
 * set the shared static target to the creature they chose, so the caller must read it right after
 * the call and before another score runs. Factory functions return closures bound to a reach, and
 * the prebuilt static closures are reused both by the table and by composite scores such as drain,
 * decay, leach and steal_soul.
 */
#include "skill/SkillPriority.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "model/EType.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "skill/Reach.h"
#include "skill/Skill.h"
#include "skill/Targets.h"

namespace ysmar::skill {

namespace {

using targets::bestOf;
using targets::H;
using targets::hurt;
using targets::living;
using targets::sumOf;

// True only when the creature has an owner whose mode is DEFEND; a creature with no owner never
// counts as defending. The offensive scores return 0 in that case.
bool defending(const Follower& u) {
    return u.owner != nullptr && u.owner->mode == Ysmar::DEFEND;
}

// Plain division with no guard: each caller here checks the divisor for zero first, as
// recharge_priority and mana_drain_priority do.
double fraction(double a, double b) {
    return a / b;
}

// The values every score reads of the user and its skill.
struct Ctx {
    const Skill& skill;
    Battle& battle;
    Team& A;
    int index;
    Follower& u;
    Team& E;
    double S;
    int L;
    double V;

    // The user is looked up by index in its own team, so i must be a valid index of team. V is the
    // skill's value plus one, so a value of 0 still weighs 1.
    Ctx(const Skill& s, Battle& b, Team& team, int i)
        : skill(s),
          battle(b),
          A(team),
          index(i),
          u(*team[static_cast<std::size_t>(i)]),
          E(b.getEnemy(team)),
          S(Skill::getSKL(s, u)),
          L(Skill::getSkillLevel(s, u)),
          V(s.value + 1) {}

    double M(const Follower& t) const { return EType::getModifier(skill.type, u, *t.type); }
    // The standard single-hit score.
    double D(const Follower& t) const { return 2 * (S / t.def) * V * M(t) * H(t); }
};

using Best = targets::Best<SkillPriority>;

// The best of the kept creatures in the list by this score's rule.
template <typename Keep, typename Value>
double best(std::span<const FollowerPtr> list, Keep keep, Value value) {
    return bestOf<SkillPriority>(list, keep, value);
}

// Grows by a factor of 1.25 for every point of skl and of def the target holds above its type's
// base. For example, V 3, S 10 and def 5 with skl one above base and def at base give 6 * 1.25 =
// 7.5.
double lowerScore(const Ctx& c, const Follower& t) {
    return (c.V * c.S / t.def) * std::pow(1.25, t.skl - t.type->getSKL(t)) *
           std::pow(1.25, t.def - t.type->getDEF(t));
}

}  // namespace

bool SkillPriority::canTarget(const Follower& f) {
    return targets::canTarget(f);
}

bool SkillPriority::greater(double a, double b) {
    // Equal positive scores win half the time, so a choice among ties is random. Equal scores of
    // zero or below never win, so a 0 never displaces anything.
    return a > b || (a == b && a > 0 && platform::Random::next() < 0.5);
}

double SkillPriority::getSKL(const Skill& skill, const Follower& f) {
    return Skill::getSKL(skill, f);
}

double SkillPriority::melee_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // Scores only when the user stands at index 0, and only against the first enemy. target is set
    // to that enemy even when it cannot be targeted and the score is 0.
    if (defending(c.u) || i != 0 || c.E.empty()) {
        return 0;
    }
    target = c.E[0];
    return canTarget(*c.E[0]) ? c.D(*c.E[0]) : 0;
}

SkillPriority::Score SkillPriority::ranged_priority(int reach) {
    // The reach is captured by value, so each factory call yields an independent closure. Only the
    // enemies that inReach returns for this reach and index i are rated.
    return [reach](const Skill& s, Battle& b, Team& A, int i) -> double {
        Ctx c(s, b, A, i);
        if (defending(c.u)) {
            return 0;
        }
        return best(inReach(c.E, reach, i), canTarget, [&](const Follower& t) { return c.D(t); });
    };
}

namespace {
// Scores a weapon skill by the weapon the user has selected: selectedWeapon is asked with 1 for a
// MELEE_WEAPON skill and 2 for any other, and the weapon's range sets the reach. The base modifier
// is the one EType gives for type -2; an enchanted attack adds the skill type's own modifier on
// top.
double weaponScore(const Skill& s, Battle& b, Team& A, int i, bool enchanted) {
    Ctx c(s, b, A, i);
    if (defending(c.u)) {
        return 0;
    }
    const Equipment* w = c.u.selectedWeapon(s.weapon == Skill::MELEE_WEAPON ? 1 : 2);
    if (w == nullptr) {
        return 0;
    }
    const bool ranged = s.weapon == Skill::RANGED_WEAPON;
    return best(inReach(c.E, w->range, i), SkillPriority::canTarget, [&](const Follower& t) {
        double m = EType::getModifier(-2, c.u, *t.type, ranged);
        if (enchanted) {
            m += EType::getModifier(s.type, c.u, *t.type, ranged);
        }
        // Here each point of s.value adds only a quarter, so value 4 gives a factor of 2, where
        // the other scores would use V = 5. The weapon's damage and stun are added together.
        return 2 * (c.S / t.def) * (s.value * 0.25 + 1) * (w->damage + w->stun) * m * H(t);
    });
}
}  // namespace

double SkillPriority::attack_priority(const Skill& s, Battle& b, Team& A, int i) {
    return weaponScore(s, b, A, i, false);
}

double SkillPriority::enchant_attack_priority(const Skill& s, Battle& b, Team& A, int i) {
    return weaponScore(s, b, A, i, true);
}

SkillPriority::Score SkillPriority::aoe_priority(int reach) {
    return [reach](const Skill& s, Battle& b, Team& A, int i) -> double {
        Ctx c(s, b, A, i);
        if (defending(c.u)) {
            return 0;
        }
        // Every targetable enemy in reach adds half its single-hit score. Two equal targets tie
        // with one single hit, and three or more beat it.
        return sumOf(inReach(c.E, reach, i), canTarget, [&](const Follower& t) { return c.D(t) * 0.5; });
    };
}

double SkillPriority::heal_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // One heal scores 2 * V * hurt for the single best ally. heal_all_priority sums V * hurt over
    // every living ally, so it ties this score at two equally hurt allies and wins at three.
    return best(A, living, [&](const Follower& t) { return 2 * c.V * hurt(t); });
}

double SkillPriority::heal_all_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    return sumOf(A, living, [&](const Follower& t) { return c.V * hurt(t); });
}

double SkillPriority::recharge_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    Best best;
    for (const auto& t : A) {
        // Allies without a mana pool are skipped, and so is any ally other than the user whose
        // missing mana is below the skill's mana cost.
        if (!living(*t) || t->max_mp == 0) {
            continue;
        }
        double weight = 1;
        if (t.get() != &c.u) {
            if (t->max_mp - t->mp < s.mana) {
                continue;
            }
            // Recharging another ally is weighted by the user's own mana fraction. A user with no
            // pool weighs 1.
            weight = c.u.max_mp == 0 ? 1.0 : fraction(c.u.mp, c.u.max_mp);
        }
        // The score grows with the target's missing mana fraction: V 3, L 1, a target at 2 of 8
        // mana and weight 1 give 3 * 2 * 0.75 = 4.5.
        best.offer(c.V * (c.L + 1) * (1 - fraction(t->mp, t->max_mp)) * weight, t);
    }
    return best.best;
}

double SkillPriority::summon_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // Scores a flat V until the side holds Battle::MAX_SIZE creatures, and 0 from then on.
    return A.size() >= static_cast<std::size_t>(Battle::MAX_SIZE) ? 0 : c.V;
}

double SkillPriority::hide_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // Divided by the user's swarm plus one, so a user with swarm 0 gets the full 0.5 * V * (L + 1)
    // times H, and swarm 1 halves it.
    return c.V * (c.L + 1) * 0.5 * H(c.u) / (c.u.swarm + 1);
}

double SkillPriority::levitate_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // Keeps only a strictly higher score, so of equally scored allies the first in team order
    // stays the target. target is left untouched when no score exceeds 0.
    double best = 0;
    for (const auto& t : A) {
        if (living(*t)) {
            const double v = c.V * (c.L + 1) * 0.5 * H(*t);
            if (v > best) {
                best = v;
                target = t;
            }
        }
    }
    return best;
}

double SkillPriority::drain_priority(const Skill& s, Battle& b, Team& A, int i) {
    const Follower& u = *A[static_cast<std::size_t>(i)];
    // The reach-2 ranged score short_range, scaled by the user's missing health fraction.
    return 2 * short_range(s, b, A, i) * (1 - u.hp / u.max_hp);
}

double SkillPriority::decay_priority(const Skill& s, Battle& b, Team& A, int i) {
    const Follower& u = *A[static_cast<std::size_t>(i)];
    // A user at 2 health or less scores 0. Otherwise the reach-2 score is scaled by the user's
    // remaining health fraction, the reverse of drain.
    if (u.hp <= 2) {
        return 0;
    }
    return 2 * short_range(s, b, A, i) * (u.hp / u.max_hp);
}

double SkillPriority::leach_priority5(const Skill& s, Battle& b, Team& A, int i) {
    const Follower& u = *A[static_cast<std::size_t>(i)];
    // Built like drain, but on the reach-5 area score aoe5.
    return 2 * aoe5(s, b, A, i) * (1 - u.hp / u.max_hp);
}

double SkillPriority::lure_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    double best = 0;
    // Starts at position 1, so the enemy at the front is never chosen. Ties use >=, so the last of
    // equally scored enemies becomes the target, and a score of 0 is never kept.
    for (std::size_t p = 1; p < c.E.size(); ++p) {
        const Follower& t = *c.E[p];
        if (!canTarget(t)) {
            continue;
        }
        const double v = c.V * (c.L + 1) * 0.5 * H(t);
        if (v > 0 && v >= best) {
            best = v;
            target = c.E[p];
        }
    }
    return best;
}

double SkillPriority::roar_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    if (c.E.empty()) {
        return 0;
    }
    // target is the front enemy even when the score turns out 0. Example: front enemy at full
    // health with def 6, second at half health with def 3, V 2 and L 1 give 1 * (2 * 2 * 0.5 * 6 /
    // 3) / 0.5 = 8.
    target = c.E[0];
    if (c.E.size() == 1) {
        return 0;
    }
    const Follower& t0 = *c.E[0];
    const Follower& t1 = *c.E[1];
    // Both front enemies must have health above 0, which also keeps the divisor t1.hp nonzero.
    if (t1.hp > 0 && t0.hp > 0) {
        return (t0.hp / t0.max_hp) * (c.V * (c.L + 1) * 0.5 * t0.def / t1.def) / (t1.hp / t1.max_hp);
    }
    return 0;
}

double SkillPriority::shuffle_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    Best best;
    // bu is the user's missing health fraction.
    const double bu = 1 - c.u.hp / c.u.max_hp;
    for (std::size_t p = 0; p < A.size(); ++p) {
        const Follower& t = *A[p];
        if (!living(t) || &t == &c.u) {
            continue;
        }
        const double a = 1 - t.hp / t.max_hp;
        // For an ally ahead of the user, d is how much more hurt that ally is than the user; for
        // one behind, how much less. For example, a user missing 0.2 and an ally ahead missing 0.6
        // give d = 0.4.
        const double d = static_cast<int>(p) < i ? a - bu : bu - a;
        best.offer(c.V * d * (c.L + 1) * 0.5, A[p]);
    }
    return best.best;
}

double SkillPriority::charge_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    if (defending(c.u) || c.E.empty()) {
        return 0;
    }
    target = c.E[0];
    const Follower& t = *c.E[0];
    if (!canTarget(t)) {
        return 0;
    }
    // From the front it takes the full single-hit score; from any other position the score is
    // scaled by the user's health fraction. target is set before the targetability check.
    return i == 0 ? c.D(t) : c.D(t) * c.u.hp / c.u.max_hp;
}

double SkillPriority::destruct_priority(const Skill& s, Battle& b, Team& A, int i) {
    const Follower& u = *A[static_cast<std::size_t>(i)];
    // Scores only below three quarters health, scaling the all-reach area score by how far below:
    // at 0.25 health it is 2 * 0.5 = 1 times aoe_all.
    const double f = u.hp / u.max_hp;
    if (f >= 0.75) {
        return 0;
    }
    return 2 * aoe_all(s, b, A, i) * (0.75 - f);
}

double SkillPriority::chain_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    if (defending(c.u)) {
        return 0;
    }
    Best best;
    // Each start position is rated as a run of up to three consecutive enemies, each targetable
    // one adding half its single-hit score, and the run's first enemy is offered. Near the end the
    // run shortens: with 4 enemies, start 3 counts only itself.
    for (std::size_t start = 0; start < c.E.size(); ++start) {
        double sum = 0;
        for (std::size_t p = start; p < std::min(start + 3, c.E.size()); ++p) {
            if (canTarget(*c.E[p])) {
                sum += c.D(*c.E[p]) * 0.5;
            }
        }
        best.offer(sum, c.E[start]);
    }
    return best.best;
}

SkillPriority::Score SkillPriority::daze_priority(int reach) {
    return [reach](const Skill& s, Battle& b, Team& A, int i) -> double {
        Ctx c(s, b, A, i);
        // Sums V * S / def over the targetable enemies in reach. This one does not check
        // defending.
        return sumOf(inReach(c.E, reach, i), canTarget, [&](const Follower& t) { return c.V * c.S / t.def; });
    };
}

SkillPriority::Score SkillPriority::glare_priority(int reach) {
    return [reach](const Skill& s, Battle& b, Team& A, int i) -> double {
        Ctx c(s, b, A, i);
        // Same rating as daze, but it takes the single best enemy instead of the sum.
        return best(inReach(c.E, reach, i), canTarget, [&](const Follower& t) { return c.V * c.S / t.def; });
    };
}

double SkillPriority::polymorph_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // Fixed reach 6, and enemies already of type SHEEP are skipped. Healthier enemies score
    // higher.
    return best(
        inReach(c.E, 6, i),
        [](const Follower& t) { return canTarget(t) && t.type->id != FollowerType::SHEEP; },
        [&](const Follower& t) { return c.V * (c.S / (c.S + t.def)) * t.hp / t.max_hp; });
}

double SkillPriority::revive_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // A user without experience counts as one point, which keeps the ratio finite.
    const double own = c.u.exp != 0 ? c.u.exp : 1.0;
    // Only dead allies are rated, by their experience relative to the user's: an ally with 40 exp,
    // a user with 20 and V 3 score 6.
    return best(A, targets::dead, [&](const Follower& t) { return c.V * t.exp / own; });
}

double SkillPriority::boost_one_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    return best(A, living, [&](const Follower& t) { return c.V * c.S * targets::boostNeed(t); });
}

double SkillPriority::boost_all_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // Each ally counts at half the single-boost weight, so with equal need this ties boost_one at
    // two allies and wins at three.
    return sumOf(A, living, [&](const Follower& t) { return c.V * 0.5 * c.S * targets::boostNeed(t); });
}

double SkillPriority::boost_def_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // p is 1 at the type's base defence and shrinks by a factor of 1.25 per point already gained.
    // Below 0.3 it is squared: 6 points above base give about 0.26, squared to about 0.069.
    double p = std::pow(1.25, c.u.type->getDEF(c.u) - c.u.def);
    if (p < 0.3) {
        p = p * p;
    }
    return c.V * c.S * p / c.u.def;
}

double SkillPriority::lower_one_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    return best(c.E, targets::lowerable, [&](const Follower& t) { return lowerScore(c, t); });
}

double SkillPriority::lower_all_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    return sumOf(c.E, targets::lowerable, [&](const Follower& t) { return lowerScore(c, t); });
}

double SkillPriority::song_priority(const Skill& s, Battle& b, Team& A, int i) {
    // Half the sum of boosting all allies and lowering all enemies.
    return (boost_all_priority(s, b, A, i) + lower_all_priority(s, b, A, i)) * 0.5;
}

SkillPriority::Score SkillPriority::decapitate_priority(int reach) {
    return [reach](const Skill& s, Battle& b, Team& A, int i) -> double {
        Ctx c(s, b, A, i);
        if (defending(c.u)) {
            return 0;
        }
        // Weighted by the skill's mana cost plus one.
        return best(inReach(c.E, reach, i), canTarget,
                    [&](const Follower& t) { return 2 * (s.mana + 1) * c.V * (c.S / (c.S + t.def)) * H(t); });
    };
}

double SkillPriority::steal_soul(const Skill& s, Battle& b, Team& A, int i) {
    // Scores as decapiate3, then reads the shared target after that call. It scores 0 when no
    // target is set, or when the target's type equals the user's orig_type.
    const double v = decapiate3(s, b, A, i);
    if (target == nullptr || target->type == A[static_cast<std::size_t>(i)]->orig_type) {
        return 0;
    }
    return v;
}

double SkillPriority::swarm_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // Falls steeply with swarm: swarm 0 gives V, 1 gives V / 2, and 2 gives V / 65.
    return c.V / (std::pow(c.u.swarm, 6) + 1);
}

double SkillPriority::topple_priority(const Skill& s, Battle& b, Team& A, int i) {
    // melee_priority sets target to the front enemy, and its max_hp over 14 scales the score, so a
    // target with 28 max_hp doubles it.
    const double m = melee_priority(s, b, A, i);
    if (m == 0 || target == nullptr) {
        return 0;
    }
    return m * target->max_hp / 14;
}

double SkillPriority::rage_priority(const Skill& s, Battle& b, Team& A, int i) {
    const Follower& u = *A[static_cast<std::size_t>(i)];
    // The extra 0.1 keeps a user at full health above 0: full health gives 2 * 0.1 = 0.2 times the
    // melee score.
    return 2 * melee_priority(s, b, A, i) * (1.1 - u.hp / u.max_hp);
}

double SkillPriority::mana_drain_priority(const Skill& s, Battle& b, Team& A, int i) {
    Ctx c(s, b, A, i);
    // A user without a pool scores 0, and enemies with no mana are filtered out. The score grows
    // with the enemy's mana fraction and with the user's missing fraction.
    if (c.u.max_mp == 0) {
        return 0;
    }
    return best(
        c.E, [](const Follower& t) { return canTarget(t) && t.mp != 0 && t.max_mp != 0; },
        [&](const Follower& t) {
            return fraction(t.mp, t.max_mp) * (4 * c.V * c.S / t.def) * (1 - fraction(c.u.mp, c.u.max_mp));
        });
}

double SkillPriority::passive_priority(const Skill&, Battle&, Team&, int) {
    return 0;
}

// --- Prebuilt scores and the table ------------------------------------------------------------

const SkillPriority::Score SkillPriority::decapiate3 = SkillPriority::decapitate_priority(3);
// These closures are defined before priority_func in this file, so they are initialized first and
// are ready when buildPriorityTable copies them.
const SkillPriority::Score SkillPriority::short_range = SkillPriority::ranged_priority(2);
const SkillPriority::Score SkillPriority::range3 = SkillPriority::ranged_priority(3);
const SkillPriority::Score SkillPriority::range4 = SkillPriority::ranged_priority(4);
const SkillPriority::Score SkillPriority::range5 = SkillPriority::ranged_priority(5);
const SkillPriority::Score SkillPriority::range6 = SkillPriority::ranged_priority(6);
const SkillPriority::Score SkillPriority::range_all = SkillPriority::ranged_priority(100);
const SkillPriority::Score SkillPriority::aoe4 = SkillPriority::aoe_priority(4);
const SkillPriority::Score SkillPriority::aoe5 = SkillPriority::aoe_priority(5);
const SkillPriority::Score SkillPriority::aoe6 = SkillPriority::aoe_priority(6);
const SkillPriority::Score SkillPriority::aoe_all = SkillPriority::aoe_priority(100);

namespace {
std::vector<SkillPriority::Score> buildPriorityTable() {
    using P = SkillPriority;
    // Sized for ids 0 .. 98. An id that no call fills keeps an empty std::function, which throws
    // std::bad_function_call when called.
    std::vector<P::Score> t(99);
    // Copies one Score into each listed id, so ids given the same prebuilt closure score alike. A
    // later assignment to the same id overwrites an earlier one.
    auto put = [&t](std::initializer_list<int> ids, const P::Score& f) {
        for (int id : ids) {
            t[static_cast<std::size_t>(id)] = f;
        }
    };
    // Entries built by a factory call are made once each, for the table itself.
    auto once = [&t](int id, P::Score f) { t[static_cast<std::size_t>(id)] = std::move(f); };
    put({0, 1, 2, 3}, &P::attack_priority);
    put({4, 7, 10, 30, 98}, &P::passive_priority);
    put({5, 6, 8, 9, 14, 17, 20, 21, 24, 37, 45, 66, 74, 76, 90, 95}, &P::melee_priority);
    put({11}, &P::heal_priority);
    put({12}, &P::hide_priority);
    once(13, P::glare_priority(2));
    put({15, 19, 38, 39, 43, 57, 63, 69, 71, 77, 78, 81, 86, 87}, P::short_range);
    put({16}, &P::lure_priority);
    put({18}, &P::roar_priority);
    put({22}, &P::charge_priority);
    put({23}, &P::drain_priority);
    put({25}, &P::topple_priority);
    put({26}, &P::mana_drain_priority);
    put({27}, &P::boost_def_priority);
    put({28, 60, 68, 96}, P::range_all);
    put({29}, &P::rage_priority);
    put({31}, &P::destruct_priority);
    once(32, P::daze_priority(100));
    put({33}, &P::song_priority);
    put({34}, &P::boost_all_priority);
    put({35}, &P::polymorph_priority);
    put({36}, &P::shuffle_priority);
    put({40}, P::range5);
    put({41, 58, 79, 88}, &P::enchant_attack_priority);
    put({42, 54, 70}, &P::chain_priority);
    put({44, 62}, P::range4);
    put({46, 65, 84}, P::aoe6);
    put({47, 51}, P::range3);
    put({48, 50}, &P::summon_priority);
    put({49, 73, 89}, P::aoe_all);
    put({52}, &P::levitate_priority);
    put({53}, P::range6);
    once(55, P::daze_priority(3));
    put({56}, &P::boost_one_priority);
    put({59}, &P::heal_all_priority);
    put({61, 92}, &P::revive_priority);
    put({64}, &P::lower_one_priority);
    put({67}, &P::swarm_priority);
    put({72}, &P::recharge_priority);
    once(75, P::decapitate_priority(1));
    put({80}, P::aoe4);
    put({82}, P::aoe5);
    put({83}, &P::leach_priority5);
    put({85, 91}, &P::decay_priority);
    once(93, P::decapitate_priority(3));
    once(94, P::glare_priority(4));
    put({97}, &P::steal_soul);
    return t;
}
}  // namespace

// Built once during static initialization, after the prebuilt closures above.
const std::vector<SkillPriority::Score> SkillPriority::priority_func = buildPriorityTable();

}  // namespace ysmar::skill
