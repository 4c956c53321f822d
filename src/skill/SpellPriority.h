#pragma once

#include <functional>

#include "skill/Team.h"

namespace ysmar::skill {

class Spell;

// The computer god's score of every spell, on the same scheme as SkillPriority: a weight of
// 0 or more, and the creature the spell would act on left in `target` (cleared by
// Spell::getPriority before each call). Summing scores also fill an empty `target` with the
// first creature they count.
class SpellPriority {
public:
    SpellPriority() = delete;

    using Score = std::function<double(const Spell&, Ysmar&, Battle&)>;

    static inline FollowerPtr target;

    static bool canTarget(const Follower& f);
    static bool greater(double a, double b);

    static double recharge(const Spell&, Ysmar&, Battle&);
    static double advance(const Spell&, Ysmar&, Battle&);
    static double damage(const Spell&, Ysmar&, Battle&);
    static double immobilize(const Spell&, Ysmar&, Battle&);
    static double reveal(const Spell&, Ysmar&, Battle&);
    static double levitate(const Spell&, Ysmar&, Battle&);
    static double aoe_damage(const Spell&, Ysmar&, Battle&);
    static double sleep(const Spell&, Ysmar&, Battle&);
    static double smoke_screen(const Spell&, Ysmar&, Battle&);
    static double heal(const Spell&, Ysmar&, Battle&);
    static double chain_damage(const Spell&, Ysmar&, Battle&);
    static double restore(const Spell&, Ysmar&, Battle&);
    static double revive(const Spell&, Ysmar&, Battle&);
    static double divine_blessing(const Spell&, Ysmar&, Battle&);
    static double divine_strength(const Spell&, Ysmar&, Battle&);
    static double sacrifice(const Spell&, Ysmar&, Battle&);
    static double curse(const Spell&, Ysmar&, Battle&);
    static double plague(const Spell&, Ysmar&, Battle&);
    static double unavailable(const Spell&, Ysmar&, Battle&);

    // One score per spell id, 0 .. 25, in the order of "data/spells".
    static const std::vector<Score> priority_func;
};

}  // namespace ysmar::skill
