#pragma once

#include <functional>

#include "skill/Team.h"

namespace ysmar::skill {

class Skill;

// The battle AI's score of every skill: how useful it is right now (0 = not now). A score
// function that acts on one creature leaves it in `target`, which Skill::getPriority clears
// before each call and the battle reads right after it.
//
// Ties between equal positive scores are broken by a coin flip from the platform's random
// source (not Skill::random), as is the battle's weighted draw.
class SkillPriority {
public:
    SkillPriority() = delete;

    // (skill, battle, the user's side, the user's index) -> weight >= 0
    using Score = std::function<double(const Skill&, Battle&, Team&, int)>;

    // The creature chosen by the last score function that chose one.
    static inline FollowerPtr target;

    // Living and not hidden.
    static bool canTarget(const Follower& f);
    // a > b, or a = b > 0 and a coin flip says so.
    static bool greater(double a, double b);
    static double getSKL(const Skill& skill, const Follower& f);

    // Score functions (see the per-id table for which skill uses which).
    static double melee_priority(const Skill&, Battle&, Team&, int);
    static Score ranged_priority(int reach);
    static double attack_priority(const Skill&, Battle&, Team&, int);
    static double enchant_attack_priority(const Skill&, Battle&, Team&, int);
    static Score aoe_priority(int reach);
    static double heal_priority(const Skill&, Battle&, Team&, int);
    static double heal_all_priority(const Skill&, Battle&, Team&, int);
    static double recharge_priority(const Skill&, Battle&, Team&, int);
    static double summon_priority(const Skill&, Battle&, Team&, int);
    static double hide_priority(const Skill&, Battle&, Team&, int);
    static double levitate_priority(const Skill&, Battle&, Team&, int);
    static double drain_priority(const Skill&, Battle&, Team&, int);
    static double decay_priority(const Skill&, Battle&, Team&, int);
    static double leach_priority5(const Skill&, Battle&, Team&, int);
    static double lure_priority(const Skill&, Battle&, Team&, int);
    static double roar_priority(const Skill&, Battle&, Team&, int);
    static double shuffle_priority(const Skill&, Battle&, Team&, int);
    static double charge_priority(const Skill&, Battle&, Team&, int);
    static double destruct_priority(const Skill&, Battle&, Team&, int);
    static double chain_priority(const Skill&, Battle&, Team&, int);
    static Score daze_priority(int reach);
    static Score glare_priority(int reach);
    static double polymorph_priority(const Skill&, Battle&, Team&, int);
    static double revive_priority(const Skill&, Battle&, Team&, int);
    static double boost_one_priority(const Skill&, Battle&, Team&, int);
    static double boost_all_priority(const Skill&, Battle&, Team&, int);
    static double boost_def_priority(const Skill&, Battle&, Team&, int);
    static double lower_one_priority(const Skill&, Battle&, Team&, int);
    static double lower_all_priority(const Skill&, Battle&, Team&, int);
    static double song_priority(const Skill&, Battle&, Team&, int);
    static Score decapitate_priority(int reach);
    static double steal_soul(const Skill&, Battle&, Team&, int);
    static double swarm_priority(const Skill&, Battle&, Team&, int);
    static double topple_priority(const Skill&, Battle&, Team&, int);
    static double rage_priority(const Skill&, Battle&, Team&, int);
    static double mana_drain_priority(const Skill&, Battle&, Team&, int);
    static double passive_priority(const Skill&, Battle&, Team&, int);

    // Prebuilt scores shared by the functions and table entries that name them.
    static const Score decapiate3;
    static const Score short_range;
    static const Score range3;
    static const Score range4;
    static const Score range5;
    static const Score range6;
    static const Score range_all;
    static const Score aoe4;
    static const Score aoe5;
    static const Score aoe6;
    static const Score aoe_all;

    // One score per skill id, 0 .. 98, in the order of "data/skills".
    static const std::vector<Score> priority_func;
};

}  // namespace ysmar::skill
