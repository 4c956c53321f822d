#pragma once

#include <cmath>
#include <span>

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "skill/Team.h"

// What the effects and scores of skills and spells ask of the creatures they act on, and the
// two ways a score weighs a list of them.
namespace ysmar::skill::targets {

inline bool living(const Follower& f) {
    return f.hp > 0;
}

inline bool dead(const Follower& f) {
    return !living(f);
}

// Living and not hidden.
inline bool canTarget(const Follower& f) {
    return f.hp > 0 && f.hidden == 0;
}

// 1.5 for an unhurt creature, approaching 0.5 for an almost dead one.
inline double H(const Follower& t) {
    return 1.5 - t.hp / t.max_hp;
}

// The share of its hit points a creature has lost.
inline double hurt(const Follower& t) {
    return 1 - t.hp / t.max_hp;
}

// Grows as t's skill and defence fall below its species' values.
inline double boostNeed(const Follower& t) {
    return std::pow(1.25, t.type->getSKL(t) - t.skl) / t.skl +
           std::pow(1.25, t.type->getDEF(t) - t.def) / t.def;
}

// Grows as t's skill and defence rise above its species' values.
inline double lowerNeed(const Follower& t) {
    return std::pow(1.25, t.skl - t.type->getSKL(t)) * std::pow(1.25, t.def - t.type->getDEF(t));
}

// Lowering stops at 2: a creature already there is not worth the try.
inline bool lowerable(const Follower& t) {
    return canTarget(t) && t.def > 2 && t.skl > 2;
}

// Calls fn for every living member of the team, front first.
template <typename Fn>
void forLiving(const Team& team, Fn fn) {
    for (std::size_t p = 0; p < team.size(); ++p) {
        if (living(*team[p])) {
            fn(*team[p]);
        }
    }
}

// Best rule: visit in order; a candidate replaces the best when Owner::greater says so, and
// becomes Owner::target.
template <typename Owner>
struct Best {
    double best = 0;
    void offer(double v, const FollowerPtr& t) {
        if (Owner::greater(v, best)) {
            best = v;
            Owner::target = t;
        }
    }
};

// The best rule over the kept creatures of the list.
template <typename Owner, typename Keep, typename Value>
double bestOf(std::span<const FollowerPtr> list, Keep keep, Value value) {
    Best<Owner> best;
    for (const FollowerPtr& t : list) {
        if (keep(*t)) {
            best.offer(value(*t), t);
        }
    }
    return best.best;
}

// Sum rule: the values of the kept creatures added in order. Given `first`, an empty *first
// also takes the first creature counted.
template <typename Keep, typename Value>
double sumOf(std::span<const FollowerPtr> list, Keep keep, Value value, FollowerPtr* first = nullptr) {
    double sum = 0;
    for (const FollowerPtr& t : list) {
        if (keep(*t)) {
            const double v = value(*t);
            if (first != nullptr && *first == nullptr) {
                *first = t;
            }
            sum += v;
        }
    }
    return sum;
}

}  // namespace ysmar::skill::targets
