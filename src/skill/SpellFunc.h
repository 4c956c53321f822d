#pragma once

#include <functional>

#include "skill/Team.h"

namespace ysmar::skill {

class Spell;

// What a god's spell does: the effects, the factories of the damage spells, the per-id
// table, and the four casts that also work outside battle (from the spell list). The hit
// arithmetic is that of SkillFunc with the god's own strength in place of a follower's.
class SpellFunc {
public:
    SpellFunc() = delete;

    // (spell, caster, battle, target) -> took effect (the caller then charges it)
    using Effect = std::function<bool(const Spell&, Ysmar&, Battle&, FollowerPtr)>;

    static bool convert(const Spell&, Ysmar&, Battle&, FollowerPtr);
    // x x 0.5 x (lvl + 1): how a spell grows with the level it is learnt to.
    static double lvlCurve(double x, int lvl);
    static bool recharge(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool advance(const Spell&, Ysmar&, Battle&, FollowerPtr);
    // One spell hit; spells are never turned back by Reflect.
    static void damage(double x, int type, Ysmar& g, Follower& f);
    static Effect stun_damage(double x, double n);
    static bool reveal(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool retreat(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool levitate(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static Effect aoe_stun_damage(double x, double n);
    static bool smoke_screen(const Spell&, Ysmar&, Battle&, FollowerPtr);
    // Casts from the spell list outside battle (spells 10, 1, 17 and 13).
    static bool heal_nb(const Spell&, Ysmar&, const FollowerPtr& t);
    static bool revive_nb(const Spell&, Ysmar&, const FollowerPtr& t);
    // The party is the player's active team (the management screens pass it).
    static bool divine_blessing_nb(const Spell&, Ysmar&, const Team& party);
    static bool recharge_nb(const Spell&, Ysmar&, const FollowerPtr& t);
    static bool heal(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static Effect chain_damage(double x);
    static bool restore(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool revive(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool reanimate(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool divine_blessing(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool divine_strength(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool sacrifice(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool curse(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool plague(const Spell&, Ysmar&, Battle&, FollowerPtr);
    static bool reinforcements(const Spell&, Ysmar&, Battle&, FollowerPtr);
    // The player's choice in the reserve picker opened by reinforcements: the follower
    // leaves the reserves, joins the first team with a fresh wait, and the cast is charged.
    static void joinReinforcement(const Spell&, Ysmar&, Battle&, const FollowerPtr& f, Team& reserves);

    // aoe_stun_damage(8.8, 0), the strike of sacrifice.
    static const Effect destruct_aoe;
    // One effect per spell id, 0 .. 25, in the order of "data/spells".
    static const std::vector<Effect> spell_func;
};

}  // namespace ysmar::skill
