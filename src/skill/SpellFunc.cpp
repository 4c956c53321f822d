/*
 * Carries out a god's spells in battle and, for four of them, outside it. Every battle effect
 * takes the spell, the casting god, the battle and a target, changes followers or team lists, and
 * returns true when the caller should charge the cast. The damage spells come from factories that
 * capture a stun and a damage strength and scale both through lvlCurve by the level the god has
 * learnt for that spell. spell_func maps each spell id to its effect. reinforcements only opens a
 * reserve picker, and joinReinforcement then charges the cast once the player chooses.
 */
#include "skill/SpellFunc.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Event.h"
#include "platform/Random.h"
#include "screens/SelectReserves.h"
#include "shell/Main.h"
#include "skill/SkillAnim.h"
#include "skill/SkillFunc.h"
#include "skill/Spell.h"
#include "skill/Targets.h"
#include "ui/BounceWriter.h"
#include "ui/Window.h"

namespace ysmar::skill {

namespace {

using targets::forLiving;
using targets::living;

// The level the god has learnt for this spell, read from spell_lvls by id; an id outside that list
// counts as level 0.
int levelOf(const Spell& sp, const Ysmar& g) {
    if (sp.id < 0 || static_cast<std::size_t>(sp.id) >= g.spell_lvls.size()) {
        return 0;
    }
    return g.spell_lvls[static_cast<std::size_t>(sp.id)];
}

// With x = 4, level 0 gives 2 and level 1 gives 4.
double curve(const Spell& sp, const Ysmar& g, double x) {
    return SpellFunc::lvlCurve(x, levelOf(sp, g));
}

// The side of the target: the first team when its god is the battle's player.
Team& sideOf(Battle& b, const Follower& t) {
    return t.owner == b.player ? b.team1 : b.team2;
}

// The team opposite the target, found by the same owner test as sideOf.
Team& otherSide(Battle& b, const Follower& t) {
    return t.owner == b.player ? b.team2 : b.team1;
}

// Calls fn for every living creature on the target's side; false, doing nothing, without a
// target.
template <typename Fn>
bool onTargetSide(Battle& b, const FollowerPtr& t, Fn fn) {
    if (t == nullptr) {
        return false;
    }
    forLiving(sideOf(b, *t), fn);
    return true;
}

// Skill, then defence, raised or lowered by the god's strength.
void boostBoth(double x, const Ysmar& g, Follower& f) {
    SkillFunc::boost_skl(x, g.skl, f);
    SkillFunc::boost_def(x, g.skl, f);
}

// The same pair lowered instead of raised.
void lowerBoth(double x, const Ysmar& g, Follower& f) {
    SkillFunc::lower_skl(x, g.skl, f);
    SkillFunc::lower_def(x, g.skl, f);
}

void stun(Ysmar& g, Follower& f, double y) {
    // Adds stun turns: the god's skill over the target's defence, times a roll of strength y,
    // rounded to the nearest whole turn by floor(+0.5). With skill 10, defence 5 and a roll of
    // 1.2, 2.4 rounds to 2 turns.
    f.stunned += static_cast<int>(std::floor(g.skl / f.def * SkillFunc::roll(y) + 0.5));
}

void hit(const Spell& sp, Ysmar& g, Follower& f, double z) {
    // The spell's own type decides the type modifier inside damage.
    SpellFunc::damage(z, sp.type, g, f);
}

// A stun of strength y, then a hit of strength z; either is left out when not above 0.
void stunHit(const Spell& sp, Ysmar& g, Follower& f, double y, double z) {
    if (y > 0) {
        stun(g, f, y);
    }
    if (z > 0) {
        hit(sp, g, f, z);
    }
}

// A floating message over the battle screen.
void bounce(const std::shared_ptr<BattleRenderer>& view, std::uint32_t colour, const std::string& text,
            double x, double y, int hold) {
    // Without a battle screen nothing is shown.
    if (view != nullptr) {
        view->addChild(ui::BounceWriter::create(colour, 10, text, x, y, hold));
    }
}

}  // namespace

double SpellFunc::lvlCurve(double x, int lvl) {
    // Level 0 halves x, level 1 keeps it, and level 2 gives 1.5 times x.
    return x * 0.5 * (lvl + 1);
}

void SpellFunc::damage(double x, int type, Ysmar& g, Follower& f) {
    // An evil god strikes 1.5 times harder before the roll. m is the spell type's modifier against
    // the target's type; it scales the amount and is also passed on to dealDamage.
    const double a = g.alignment == FollowerType::EVIL ? 1.5 * x : x;
    const double m = EType::getMod(type, *f.type);
    const double v = SkillFunc::roll(a);
    f.dealDamage(g.skl / f.def * v * m, m);
}

SpellFunc::Effect SpellFunc::stun_damage(double x, double n) {
    // The stun uses 2n and the damage uses x, both on the level curve. A zero strength is skipped
    // by stunHit, so (0, 3) only stuns and (4, 0) only hurts. A missing target returns false, so
    // nothing is charged.
    return [x, n](const Spell& sp, Ysmar& g, Battle&, FollowerPtr t) {
        if (t == nullptr) {
            return false;
        }
        stunHit(sp, g, *t, curve(sp, g, 2 * n), curve(sp, g, x));
        return true;
    };
}

SpellFunc::Effect SpellFunc::aoe_stun_damage(double x, double n) {
    return [x, n](const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
        // Both strengths are worked out once and then used for every creature. For (2.4, 1) at
        // level 1 this gives y = 2 and z = 2.4.
        const double y = curve(sp, g, 2 * n);
        const double z = curve(sp, g, x);
        return onTargetSide(b, t, [&](Follower& f) { stunHit(sp, g, f, y, z); });
    };
}

SpellFunc::Effect SpellFunc::chain_damage(double x) {
    return [x](const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
        if (t == nullptr) {
            return false;
        }
        const double z = curve(sp, g, x);
        Team& T = sideOf(b, *t);
        // A target that is not found in its side's team is hit by nobody, yet the cast still
        // counts as taking effect.
        const auto it = std::find(T.begin(), T.end(), t);
        if (it == T.end()) {
            return true;
        }
        const auto p = static_cast<std::size_t>(it - T.begin());
        // The target and its neighbours on either side in team order are each hit only if they are
        // living. The p > 0 test keeps the unsigned index from wrapping.
        if (living(*t)) {
            hit(sp, g, *t, z);
        }
        if (p > 0 && living(*T[p - 1])) {
            hit(sp, g, *T[p - 1], z);
        }
        if (p + 1 < T.size() && living(*T[p + 1])) {
            hit(sp, g, *T[p + 1], z);
        }
        return true;
    };
}

bool SpellFunc::convert(const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    // c is the cost of winning the follower. At level 4 with a species difficulty of 2, c = 2 + 2
    // - 1 = 3.
    const double c = t->level * 0.5 + t->orig_type->difficulty - 1;
    const auto view = BattleRenderer::current(b);
    // A follower that costs nothing (or, from a species of difficulty 0, less than nothing)
    // cannot be converted: the progress would be undefined or run backwards.
    if (c <= 0) {
        if (view != nullptr) {
            view->onConvert();
        }
        return false;
    }
    // The god pays q - 1 here and the spell's own cost afterwards; q is bounded so that
    // both together never take the pool below 0.
    int q = static_cast<int>(std::ceil(c * 0.5));
    // With c = 3, q = ceil(1.5) = 2. If the god has 5 points and the spell costs 4, the bound is
    // min(2, 5 - 4 + 1) = 2, so 1 is paid now and 4 later, which leaves 0.
    q = std::max(1, std::min(q, g.mp_ysmar - sp.mana + 1));
    g.mp_ysmar = std::max(0, g.mp_ysmar - (q - 1));
    // This roll is drawn from the platform's source, not Skill::random.
    const double hi = q * 1.2;
    // The roll spreads around q from max(0, 0.8q) up to 1.2q; for q = 2 that is 1.6 to 2.4.
    const double lo = std::max(0.0, q - (hi - q));
    const double v = lo + platform::Random::next() * (hi - lo);
    // Each step of alignment distance makes progress 1.5 times harder.
    const int d = std::abs(g.alignment - t->orig_type->alignment);
    // Progress slows for a higher cost, for more remaining health, and as convert nears 1, because
    // 1 - convert sits in the divisor.
    t->convert = t->convert + v / (std::pow(1.5, d) * c * (t->hp / t->max_hp + 0.25) * (1 - t->convert));
    // Once progress passes 1 it is held at 1, and the target joins its side's escape list and the
    // converted list, each only once.
    if (t->convert > 1) {
        t->convert = 1;
        retreat(sp, g, b, t);
        if (!Battle::contains(t, b.converted)) {
            b.converted.push_back(t);
        }
        const std::string text = "Converted " + t->name;
        // Centred for a 320-wide screen at 10 per character: "Converted Imp" has 13 characters, so
        // x = (320 - 130) / 2 = 95.
        bounce(view, 0xFFFFB0, text, (320 - 10.0 * static_cast<double>(text.size())) / 2, 75, 24);
    }
    // The screen is told on every cast that has a target, converted or not, and the cast is then
    // charged.
    if (view != nullptr) {
        view->onConvert();
    }
    return true;
}

bool SpellFunc::recharge(const Spell& sp, Ysmar& g, Battle&, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    // Gives mana + 1, plus one more at any level other than 1, so levels 0 and 2 both give mana +
    // 2.
    t->recharge(sp.mana + 1 + (levelOf(sp, g) != 1 ? 1 : 0));
    return true;
}

bool SpellFunc::advance(const Spell&, Ysmar&, Battle& b, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    // Moves the target to the front of its own side, whichever team that is.
    SkillFunc::moveToFront(t, sideOf(b, *t));
    return true;
}

bool SpellFunc::reveal(const Spell&, Ysmar&, Battle&, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    // Clears all hiding at once, however much had built up.
    t->hidden = 0;
    return true;
}

bool SpellFunc::retreat(const Spell&, Ysmar&, Battle& b, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    // The target is only added to its side's escape list, once; it stays in its team here.
    Team& L = t->owner == b.player ? b.escape1 : b.escape2;
    if (!Battle::contains(t, L)) {
        L.push_back(t);
    }
    return true;
}

bool SpellFunc::levitate(const Spell& sp, Ysmar& g, Battle&, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    // Hiding grows by level + 1 and adds to any hiding already there.
    t->hidden += levelOf(sp, g) + 1;
    return true;
}

bool SpellFunc::smoke_screen(const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
    // Every living creature on the target's side gets the same amount.
    const int add = levelOf(sp, g) + 1;
    return onTargetSide(b, t, [add](Follower& f) { f.hidden += add; });
}

bool SpellFunc::heal_nb(const Spell& sp, Ysmar& g, const FollowerPtr& t) {
    // A target at full health is refused, so the cast is not charged and no sound plays.
    if (t == nullptr || t->hp == t->max_hp) {
        return false;
    }
    SkillAnim::playSFXInstant(12);
    SkillFunc::heal(0.13 * (levelOf(sp, g) + 1), g.skl, *t);
    return true;
}

bool SpellFunc::revive_nb(const Spell& sp, Ysmar& g, const FollowerPtr& t) {
    if (t == nullptr) {
        return false;
    }
    t->reset(true);
    // The heal strength equals the level, so at level 0 the follower is reset but not healed.
    SkillFunc::heal(levelOf(sp, g), g.skl, *t);
    SkillAnim::playSFXInstant(12);
    // The party shown in an area takes the revived follower.
    Main::setActive(Main::player_team);
    return true;
}

bool SpellFunc::divine_blessing_nb(const Spell& sp, Ysmar& g, const Team& party) {
    const double w = 0.3 * (levelOf(sp, g) + 1);
    // healed records whether anyone was hurt; the sound plays once, and a party with nobody hurt
    // returns false, so the cast is not charged.
    bool healed = false;
    for (const auto& f : party) {
        if (f != nullptr && living(*f) && f->hp != f->max_hp) {
            SkillFunc::heal(w, g.skl, *f);
            healed = true;
        }
    }
    if (healed) {
        SkillAnim::playSFXInstant(12);
    }
    return healed;
}

bool SpellFunc::recharge_nb(const Spell& sp, Ysmar& g, const FollowerPtr& t) {
    // Gives the same amount as in battle, but a target with full mana is refused.
    if (t == nullptr || t->mp == t->max_mp) {
        return false;
    }
    t->recharge(sp.mana + 1 + (levelOf(sp, g) != 1 ? 1 : 0));
    Main::playSFX("charge");
    return true;
}

void SpellFunc::joinReinforcement(const Spell& sp, Ysmar& g, Battle& b, const FollowerPtr& f,
                                  Team& reserves) {
    // The follower leaves the reserves before it joins the team, so it is never in both lists.
    reserves.erase(std::remove(reserves.begin(), reserves.end(), f), reserves.end());
    f->reset(true);
    // The wait starts full, at the follower's priority.
    f->nextTurn = f->maxNextTurn = f->getPriority();
    b.team1.push_back(f);
    // The cost is taken here and not by the caller, because reinforcements returned false.
    g.mp_ysmar -= sp.mana;
    // The cooldown is the spell's recharge times BattleRenderer::FRAME_RATE, and it fills both the
    // current and the maximum value.
    g.recharge = g.max_recharge = sp.recharge * BattleRenderer::FRAME_RATE;
    Main::playSFX("travel");
}

bool SpellFunc::heal(const Spell& sp, Ysmar& g, Battle&, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    // The same strength as heal_nb, but with no full-health check and no sound.
    SkillFunc::heal(0.13 * (levelOf(sp, g) + 1), g.skl, *t);
    return true;
}

bool SpellFunc::restore(const Spell& sp, Ysmar& g, Battle&, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    const int lvl = levelOf(sp, g);
    t->resetNeg();
    // The boost strength equals the level, so level 0 only clears the negative effects.
    boostBoth(lvl, g, *t);
    return true;
}

bool SpellFunc::revive(const Spell& sp, Ysmar& g, Battle&, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    t->reset(true);
    SkillFunc::heal(levelOf(sp, g), g.skl, *t);
    return true;
}

bool SpellFunc::reanimate(const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    t->reset(true);
    // Only at level 1, and only when type 48 exists, does the revived creature change type.
    if (levelOf(sp, g) == 1 && FollowerType::valid(48)) {
        t->setType(FollowerType::list[48]);
    }
    t->fullHeal();
    // Ends by moving the creature to the front of its side; with a target present this returns
    // true.
    return advance(sp, g, b, t);
}

bool SpellFunc::divine_blessing(const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
    // Level 0 gives 0.3, level 1 gives 0.6 and level 2 gives 0.9.
    const double w = 0.3 * (levelOf(sp, g) + 1);
    return onTargetSide(b, t, [&](Follower& f) { SkillFunc::heal(w, g.skl, f); });
}

bool SpellFunc::divine_strength(const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
    const double w = 0.5 * (levelOf(sp, g) + 1);
    return onTargetSide(b, t, [&](Follower& f) { boostBoth(w, g, f); });
}

bool SpellFunc::sacrifice(const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    Team& O = otherSide(b, *t);
    // The strike is aimed at the first creature of the opposing side, and as an area effect it
    // reaches every living creature there. Its result is ignored, so the cast counts as taking
    // effect even when that side is empty.
    if (!O.empty()) {
        const FollowerPtr f0 = O[0];
        destruct_aoe(sp, g, b, f0);
    }
    t->hp = 0;
    return true;
}

bool SpellFunc::curse(const Spell& sp, Ysmar& g, Battle&, FollowerPtr t) {
    if (t == nullptr) {
        return false;
    }
    // A single target is lowered at 0.9 per level step, while plague lowers a whole side at 0.6.
    lowerBoth(0.9 * (levelOf(sp, g) + 1), g, *t);
    return true;
}

bool SpellFunc::plague(const Spell& sp, Ysmar& g, Battle& b, FollowerPtr t) {
    const double w = 0.6 * (levelOf(sp, g) + 1);
    return onTargetSide(b, t, [&](Follower& f) { lowerBoth(w, g, f); });
}

bool SpellFunc::reinforcements(const Spell& sp, Ysmar&, Battle& b, FollowerPtr) {
    const auto view = BattleRenderer::current(b);
    // A full party refuses the cast with a message and nothing is charged.
    if (b.team1.size() == static_cast<std::size_t>(Battle::MAX_SIZE)) {
        bounce(view, 0xFFFFFF, "Your active party is full!", 30, 145, 0);
        return false;
    }
    if (view != nullptr && view->ui != nullptr) {
        // The picker opens on the next frame; the cast is charged only by the choice.
        auto panel = view->ui;
        std::weak_ptr<BattleRenderer> weak = view;
        auto id = std::make_shared<platform::ListenerId>(0);
        *id = panel->addEventListener(platform::Event::ENTER_FRAME, [panel, id, weak, sp](platform::Event&) {
            panel->removeEventListener(*id);
            auto choose = [weak, sp](const FollowerPtr& f) {
                // The battle screen may be gone by the time the player chooses; then the choice
                // does nothing.
                auto screen = weak.lock();
                if (screen == nullptr || screen->battle->player == nullptr || f == nullptr) {
                    return;
                }
                joinReinforcement(sp, *screen->battle->player, *screen->battle, f, Main::player_reserves);
            };
            panel->addChild(ui::Window::create<ui::SelectReserves>(Main::player_reserves, choose));
        });
    }
    // Always false, so the caller never charges this cast; joinReinforcement does.
    return false;
}

// Damage of 8.8 on the level curve, with no stun.
const SpellFunc::Effect SpellFunc::destruct_aoe = SpellFunc::aoe_stun_damage(8.8, 0);

namespace {
// The position in the table is the spell id; the 26 entries line up with
// SpellPriority::priority_func and SpellAnim::anim_func.
std::vector<SpellFunc::Effect> buildSpellTable() {
    using F = SpellFunc;
    std::vector<F::Effect> t;
    t.reserve(26);
    t.push_back(&F::convert);                 // 0
    t.push_back(&F::recharge);                // 1
    t.push_back(&F::advance);                 // 2
    t.push_back(F::stun_damage(0, 3));        // 3
    t.push_back(&F::reveal);                  // 4
    t.push_back(&F::retreat);                 // 5
    t.push_back(&F::levitate);                // 6
    t.push_back(F::aoe_stun_damage(0, 2));    // 7
    t.push_back(&F::reinforcements);          // 8
    t.push_back(&F::smoke_screen);            // 9
    t.push_back(&F::heal);                    // 10
    t.push_back(F::stun_damage(4, 0));        // 11
    t.push_back(&F::divine_strength);         // 12
    t.push_back(&F::divine_blessing);         // 13
    t.push_back(F::aoe_stun_damage(2.4, 1));  // 14
    t.push_back(F::stun_damage(8, 0));        // 15
    t.push_back(&F::restore);                 // 16
    t.push_back(&F::revive);                  // 17
    t.push_back(&F::curse);                   // 18
    t.push_back(F::chain_damage(2.6));        // 19
    t.push_back(&F::plague);                  // 20
    t.push_back(&F::sacrifice);               // 21
    t.push_back(F::aoe_stun_damage(2.8, 0));  // 22
    t.push_back(F::chain_damage(5.4));        // 23
    t.push_back(&F::reanimate);               // 24
    t.push_back(F::stun_damage(10.8, 0));     // 25
    return t;
}
}  // namespace

const std::vector<SpellFunc::Effect> SpellFunc::spell_func = buildSpellTable();

}  // namespace ysmar::skill
