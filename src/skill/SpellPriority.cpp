#include "skill/SpellPriority.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "skill/Spell.h"

namespace ysmar::skill {

namespace {

using FollowerPtr = SpellPriority::FollowerPtr;
using Team = SpellPriority::Team;

bool living(const Follower& f) {
    return f.hp > 0;
}

double H(const Follower& t) {
    return 1.5 - t.hp / t.max_hp;
}

double hurt(const Follower& t) {
    return 1 - t.hp / t.max_hp;
}

struct Ctx {
    const Spell& spell;
    Ysmar& G;
    Team& A;
    Team& E;
    double V;
    double K;

    Ctx(const Spell& sp, Ysmar& g, Battle& b)
        : spell(sp),
          G(g),
          A(&g == b.player.get() ? b.team1 : b.team2),
          E(&g == b.player.get() ? b.team2 : b.team1),
          V(sp.value + 1),
          K(g.skl) {}

    double N(const Follower& t) const { return EType::getMod(spell.type, *t.type); }
    double P(const Follower& t) const { return 2 * (K / t.def) * V * N(t) * H(t); }
};

struct Best {
    double best = 0;
    void offer(double v, const FollowerPtr& t) {
        if (SpellPriority::greater(v, best)) {
            best = v;
            SpellPriority::target = t;
        }
    }
};

// Sum rule that also fills an empty target with the first creature it counts.
struct SumFirst {
    double sum = 0;
    void add(double v, const FollowerPtr& t) {
        if (SpellPriority::target == nullptr) {
            SpellPriority::target = t;
        }
        sum += v;
    }
};

double gPlus(const Follower& t) {
    return std::pow(1.25, t.type->getSKL(t) - t.skl) / t.skl +
           std::pow(1.25, t.type->getDEF(t) - t.def) / t.def;
}

double gMinus(const Follower& t) {
    return std::pow(1.25, t.skl - t.type->getSKL(t)) * std::pow(1.25, t.def - t.type->getDEF(t));
}

bool curseable(const Follower& t) {
    return SpellPriority::canTarget(t) && t.def > 2 && t.skl > 2;
}

}  // namespace

bool SpellPriority::canTarget(const Follower& f) {
    return f.hp > 0 && f.hidden == 0;
}

bool SpellPriority::greater(double a, double b) {
    return a > b || (a == b && a > 0 && platform::Random::next() < 0.5);
}

double SpellPriority::recharge(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.A) {
        if (living(*t) && t->max_mp - t->mp >= sp.mana && t->max_mp != 0) {
            const double pool = g.max_ysmar != 0 ? static_cast<double>(g.mp_ysmar) / g.max_ysmar : 0.0;
            best.offer(pool * 2 * c.V * (1 - static_cast<double>(t->mp) / t->max_mp), t);
        }
    }
    return best.best;
}

double SpellPriority::advance(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    double best = 0;
    auto offer = [&best](double v, const FollowerPtr& t) {
        if (v > 0 && v >= best) {
            best = v;
            target = t;
        }
    };
    for (std::size_t p = 1; p < c.E.size(); ++p) {
        if (canTarget(*c.E[p])) {
            offer(c.V * H(*c.E[p]), c.E[p]);
        }
    }
    for (std::size_t p = 1; p < c.A.size(); ++p) {
        if (living(*c.A[p])) {
            offer(c.V * (hurt(*c.A[0]) - hurt(*c.A[p])), c.A[p]);
        }
    }
    return best;
}

double SpellPriority::damage(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.E) {
        if (canTarget(*t)) {
            best.offer(c.P(*t), t);
        }
    }
    return best.best;
}

double SpellPriority::immobilize(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.E) {
        if (canTarget(*t)) {
            best.offer(c.V * c.K / t->def, t);
        }
    }
    return best.best;
}

double SpellPriority::reveal(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.E) {
        if (living(*t) && t->hidden != 0) {
            best.offer(c.V * t->hidden / 12.0, t);
        }
    }
    return best.best;
}

double SpellPriority::levitate(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.A) {
        if (living(*t)) {
            best.offer(c.V * H(*t) / (t->swarm + 1), t);
        }
    }
    return best.best;
}

double SpellPriority::aoe_damage(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    SumFirst s;
    for (const auto& t : c.E) {
        if (canTarget(*t)) {
            s.add(c.P(*t) * 0.5, t);
        }
    }
    return s.sum;
}

double SpellPriority::sleep(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    SumFirst s;
    for (const auto& t : c.E) {
        if (canTarget(*t)) {
            s.add(c.V * 0.25 * c.K / t->def, t);
        }
    }
    return s.sum;
}

double SpellPriority::smoke_screen(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    SumFirst s;
    for (const auto& t : c.A) {
        if (living(*t)) {
            s.add(c.V * 0.25 * H(*t), t);
        }
    }
    return s.sum;
}

double SpellPriority::heal(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.A) {
        if (living(*t)) {
            best.offer(2 * c.V * hurt(*t), t);
        }
    }
    return best.best;
}

double SpellPriority::chain_damage(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    const auto n = static_cast<long>(c.E.size());
    for (long i = 0; i < n; ++i) {
        double sum = 0;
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
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.A) {
        if (living(*t)) {
            const double r = std::max(0.0, t->resetValue() * 0.25);
            best.offer(c.V * 0.5 * c.K * gPlus(*t) + c.V * 0.5 * r, t);
        }
    }
    return best.best;
}

double SpellPriority::revive(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.A) {
        if (!living(*t)) {
            // One level added to the god's keeps the ratio finite for a god of level 0.
            best.offer(c.V * (t->level * 4.0) / (g.level + 1.0), t);
        }
    }
    return best.best;
}

double SpellPriority::divine_blessing(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    SumFirst s;
    for (const auto& t : c.A) {
        if (living(*t)) {
            s.add(c.V * hurt(*t), t);
        }
    }
    return s.sum;
}

double SpellPriority::divine_strength(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    SumFirst s;
    for (const auto& t : c.A) {
        if (living(*t)) {
            s.add(c.V * 0.5 * c.K * gPlus(*t), t);
        }
    }
    return s.sum;
}

double SpellPriority::sacrifice(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.A) {
        if (!living(*t)) {
            continue;
        }
        const double f = t->hp / t->max_hp;
        if (f < 0.75) {
            best.offer(2 * (0.75 - f), t);
        }
    }
    if (best.best == 0) {
        return 0;
    }
    return aoe_damage(sp, g, b) * best.best;
}

double SpellPriority::curse(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    Best best;
    for (const auto& t : c.E) {
        if (curseable(*t)) {
            best.offer((c.V * c.K / t->def) * gMinus(*t), t);
        }
    }
    return best.best;
}

double SpellPriority::plague(const Spell& sp, Ysmar& g, Battle& b) {
    Ctx c(sp, g, b);
    SumFirst s;
    for (const auto& t : c.E) {
        if (curseable(*t)) {
            s.add((c.V * c.K / t->def) * gMinus(*t), t);
        }
    }
    return s.sum;
}

double SpellPriority::unavailable(const Spell&, Ysmar&, Battle&) {
    return 0;
}

namespace {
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
