#pragma once

#include <functional>

#include "skill/Team.h"

namespace ysmar::skill {

class Skill;

// What a follower's skill does in battle. The building blocks (one hit with its spread,
// element factor and reflection; healing; raising and lowering skill and defence), the
// effects without parameters, the factories of parameterised effects, and the per-id table.
//
// Every random number is one call of Skill::random, taken in the order the code reads.
class SkillFunc {
public:
    SkillFunc() = delete;

    // (skill, battle, the user's side, the user's index, the target or null)
    using Effect = std::function<void(const Skill&, Battle&, Team&, int, FollowerPtr)>;

    // --- Building blocks -----------------------------------------------------------
    static double getSKL(const Skill& s, const Follower& f);
    // A uniform value between 0.8x and 1.2x (never below 0): one draw.
    static double roll(double x);
    // One hit of the skill by `user` on `target` with factor x; returns the hit points the
    // target lost. A reflected hit is turned back once through the user's own defences.
    static double damage(const Skill& s, double x, int weapon, int type, Follower& user, Follower& target);
    // 8 x (x / 8)^0.75: how healing and swarming grow with strength.
    static double diminishSKL(double x);
    static void heal(double x, double power, Follower& f);
    static double boost_skl(double x, double power, Follower& f);
    static double boost_def(double x, double power, Follower& f);
    static double lower_skl(double x, double power, Follower& f);
    static double lower_def(double x, double power, Follower& f);
    // Stun of base n on the target with the strength of `user` with the skill.
    static void weap_stun(const Skill& s, Follower& user, Follower& target, int n);
    // Moves f to the front of the list; those that stood before it move back one place.
    // Nothing when f is not in the list.
    static void moveToFront(const FollowerPtr& f, Team& list);

    // --- Factories -------------------------------------------------------------------
    static Effect direct_damage(double x);
    static Effect stun_damage(double x, int n);
    static Effect damage_over_time(double x, double k, int ticks);
    static Effect aoe_damage_over_time(double x, int reach, double k, int ticks);
    static Effect decay_stun_damage(double x, int n);
    static Effect decay_damage(double x);
    static Effect aoe_damage(double x, int reach);
    static Effect aoe_stun_damage(double x, int n, int reach);
    static Effect chain_damage(double x);
    static Effect chain_stun_damage(double x, int n);
    static Effect hide(int n);
    static Effect heal_one(double x);
    static Effect heal_all(double x);
    static Effect drain(double x);
    static Effect drain_aoe(double x, int reach);
    static Effect charge(double x, int n);
    static Effect boost_one(double a, double d);
    static Effect boost_all(double a, double d);
    static Effect lower_one(double a, double d);
    static Effect lower_all(double a, double d);
    static Effect song(double a, double d);
    static Effect summon(int speciesId);
    static Effect decapitate(double x);
    static Effect steal_soul(double x);
    static Effect mana_drain(double x);
    static Effect topple(double x, int n);
    static Effect rage(double x);

    // --- Effects without parameters ----------------------------------------------------
    static void passive_skill(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void weapon_damage(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void enchant_weapon_damage(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void triple_weap_damage(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void fly(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void lure(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void roar(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void shuffle(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void self_destruct(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void revive(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void recharge(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void reanimate(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void polymorph(const Skill&, Battle&, Team&, int, FollowerPtr);
    static void swarm(const Skill&, Battle&, Team&, int, FollowerPtr);

    // aoe_damage(7.2, 100), the blast of self_destruct.
    static const Effect destruct_aoe;
    // One effect per skill id, 0 .. 98, in the order of "data/skills".
    static const std::vector<Effect> skill_func;
};

}  // namespace ysmar::skill
