/*
 * Scores how worthwhile each spell is for the computer god. Each score builds a SpellCtx that
 * sorts the battle's teams into the caster's allies A and enemies E. It then either picks one
 * creature through bestTarget or adds up values over a whole team through sumFirst; either way the
 * chosen creature is left in SpellPriority::target. Scores grow with the spell's value + 1 and
 * with the god's skill over the target's defence. priority_func maps each spell id to its score,
 * and unavailable gives 0 to spells the computer never casts.
 */
#include "skill/SpellPriority.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "skill/SkillPriority.h"
#include "skill/Spell.h"
#include "skill/Targets.h"

namespace ysmar::skill {

namespace {

using targets::dead;
using targets::H;
using targets::hurt;
using targets::living;
using targets::sumOf;
using SpellBest = targets::Best<SpellPriority>;

// A is team1 when the caster is the battle's player and team2 otherwise. V is value + 1, so a
// spell of value 0 still weighs something.
struct SpellCtx {
    const Spell& spell;
    Ysmar& G;
    Team& A;
    Team& E;
    double V;
    double K;

    SpellCtx(const Spell& sp, Ysmar& g, Battle& b)
        : spell(sp),
          G(g),
          A(&g == b.player.get() ? b.team1 : b.team2),
          E(&g == b.player.get() ? b.team2 : b.team1),
          V(sp.value + 1),
          K(g.skl) {}

    double N(const Follower& t) const { return EType::getMod(spell.type, *t.type); }
    // The damage weight: twice the skill over defence, times V, the type modifier and H of the
    // target.
    double P(const Follower& t) const { return 2 * (K / t.def) * V * N(t) * H(t); }
};

// The best of the kept creatures in the list by this score's rule.
template <typename Keep, typename Value>
double bestTarget(std::span<const FollowerPtr> list, Keep keep, Value value) {
    return targets::bestOf<SpellPriority>(list, keep, value);
}

// Sum rule that also fills an empty target with the first creature it counts.
template <typename Keep, typename Value>
double sumFirst(std::span<const FollowerPtr> list, Keep keep, Value value) {
    return sumOf(list, keep, value, &SpellPriority::target);
}

}  // namespace

bool SpellPriority::canTarget(const Follower& f) {
    return targets::canTarget(f);
}

bool SpellPriority::greater(double a, double b) {
    return SkillPriority::greater(a, b);
}

double SpellPriority::recharge(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // A god whose pool maximum is 0 gets a pool share of 0, and so a score of 0.
    const double pool = g.max_ysmar != 0 ? static_cast<double>(g.mp_ysmar) / g.max_ysmar : 0.0;
    return bestTarget(
        c.A, [&sp](const Follower& t) { return living(t) && t.max_mp - t.mp >= sp.mana && t.max_mp != 0; },
        [&](const Follower& t) { return pool * 2 * c.V * (1 - static_cast<double>(t.mp) / t.max_mp); });
}

double SpellPriority::advance(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    double best = 0;
    auto offer = [&best](double v, const FollowerPtr& t) {
        if (v > 0 && v >= best) {
            best = v;
            target = t;
        }
    };
    // Position 0 is skipped on both sides because it is already at the front. Ties go to the later
    // creature because of the >= test.
    for (std::size_t p = 1; p < c.E.size(); ++p) {
        if (canTarget(*c.E[p])) {
            offer(c.V * H(*c.E[p]), c.E[p]);
        }
    }
    for (std::size_t p = 1; p < c.A.size(); ++p) {
        if (living(*c.A[p])) {
            // An ally scores by how much more hurt the front creature is than itself; a zero or
            // negative value is never kept.
            offer(c.V * (hurt(*c.A[0]) - hurt(*c.A[p])), c.A[p]);
        }
    }
    return best;
}

double SpellPriority::damage(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    return bestTarget(c.E, canTarget, [&](const Follower& t) { return c.P(t); });
}

double SpellPriority::immobilize(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // Weighs only skill over defence; the type modifier and H play no part here.
    return bestTarget(c.E, canTarget, [&](const Follower& t) { return c.V * c.K / t.def; });
}

double SpellPriority::reveal(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // A hiding of 12 gives the full V.
    return bestTarget(
        c.E, [](const Follower& t) { return living(t) && t.hidden != 0; },
        [&](const Follower& t) { return c.V * t.hidden / 12.0; });
}

double SpellPriority::levitate(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // Dividing by swarm + 1 lowers the weight of creatures with a larger swarm.
    return bestTarget(c.A, living, [&](const Follower& t) { return c.V * H(t) / (t.swarm + 1); });
}

double SpellPriority::aoe_damage(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // Each enemy counts half of a single-target hit, and the halves are summed over the whole
    // side.
    return sumFirst(c.E, canTarget, [&](const Follower& t) { return c.P(t) * 0.5; });
}

double SpellPriority::sleep(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // A quarter of V times skill over defence for each enemy, summed.
    return sumFirst(c.E, canTarget, [&](const Follower& t) { return c.V * 0.25 * c.K / t.def; });
}

double SpellPriority::smoke_screen(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    return sumFirst(c.A, living, [&](const Follower& t) { return c.V * 0.25 * H(t); });
}

double SpellPriority::heal(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    return bestTarget(c.A, living, [&](const Follower& t) { return 2 * c.V * hurt(t); });
}

double SpellPriority::chain_damage(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    SpellBest best;
    // A signed count keeps i - 1 from wrapping at the first position.
    const auto n = static_cast<long>(c.E.size());
    for (long i = 0; i < n; ++i) {
        double sum = 0;
        // Each enemy taken as the centre scores half-damage over itself and its neighbours that
        // can be targeted, as chain_damage hits them. The centre is offered even when it cannot be
        // targeted itself.
        for (long p = std::max(0L, i - 1); p <= std::min(n - 1, i + 1); ++p) {
            const Follower& t = *c.E[static_cast<std::size_t>(p)];
            if (canTarget(t)) {
                sum += c.P(t) * 0.5;
            }
        }
        best.offer(sum, c.E[static_cast<std::size_t>(i)]);
    }
    return best.best;
}

double SpellPriority::restore(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    return bestTarget(c.A, living, [&](const Follower& t) {
        // A negative reset value counts as 0.
        const double r = std::max(0.0, t.resetValue() * 0.25);
        return c.V * 0.5 * c.K * targets::boostNeed(t) + c.V * 0.5 * r;
    });
}

double SpellPriority::revive(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // A god of level 0 counts as level 1, which keeps the ratio finite.
    const double own = g.level != 0 ? g.level : 1.0;
    // Only dead allies are counted. An ally of level 6 under a god of level 3 scores V × 24 / 3 =
    // 8V.
    return bestTarget(c.A, dead, [&](const Follower& t) { return c.V * (t.level * 4.0) / own; });
}

double SpellPriority::divine_blessing(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    return sumFirst(c.A, living, [&](const Follower& t) { return c.V * hurt(t); });
}

double SpellPriority::divine_strength(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    return sumFirst(c.A, living, [&](const Follower& t) { return c.V * 0.5 * c.K * targets::boostNeed(t); });
}

double SpellPriority::sacrifice(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // The largest shortfall below three quarters of health among living allies, doubled: an ally
    // at 25% gives 1.0, and when no ally is below 75% the score is 0.
    const double worst = bestTarget(
        c.A, [](const Follower& t) { return living(t) && t.hp / t.max_hp < 0.75; },
        [](const Follower& t) { return 2 * (0.75 - t.hp / t.max_hp); });
    if (worst == 0) {
        return 0;
    }
    // The ally picked above stays in target, because the summing pass only fills an empty target.
    return aoe_damage(sp, g, b) * worst;
}

double SpellPriority::curse(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    // Only enemies that can still be lowered are counted.
    return bestTarget(c.E, targets::lowerable,
                [&](const Follower& t) { return (c.V * c.K / t.def) * targets::lowerNeed(t); });
}

double SpellPriority::plague(const Spell& sp, Ysmar& g, Battle& b) {
    SpellCtx c(sp, g, b);
    return sumFirst(c.E, targets::lowerable,
                    [&](const Follower& t) { return (c.V * c.K / t.def) * targets::lowerNeed(t); });
}

double SpellPriority::unavailable(const Spell&, Ysmar&, Battle&) {
    return 0;
}

namespace {
// Entries line up with SpellFunc::spell_func by id; reanimate (24) is scored by revive.
std::vector<SpellPriority::Score> buildSpellPriorityTable() {
    using P = SpellPriority;
    return {
        &P::unavailable,      // 0 convert
        &P::recharge,         // 1
        &P::advance,          // 2
        &P::immobilize,       // 3
        &P::reveal,           // 4
        &P::unavailable,      // 5 retreat
        &P::levitate,         // 6
        &P::sleep,            // 7
        &P::unavailable,      // 8 reinforcements
        &P::smoke_screen,     // 9
        &P::heal,             // 10
        &P::damage,           // 11
        &P::divine_strength,  // 12
        &P::divine_blessing,  // 13
        &P::aoe_damage,       // 14
        &P::damage,           // 15
        &P::restore,          // 16
        &P::revive,           // 17
        &P::curse,            // 18
        &P::chain_damage,     // 19
        &P::plague,           // 20
        &P::sacrifice,        // 21
        &P::aoe_damage,       // 22
        &P::chain_damage,     // 23
        &P::revive,           // 24
        &P::damage,           // 25
    };
}
}  // namespace

const std::vector<SpellPriority::Score> SpellPriority::priority_func = buildSpellPriorityTable();

}  // namespace ysmar::skill
