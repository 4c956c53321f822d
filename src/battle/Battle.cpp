/*
 * Runs a fight's rules one tick at a time. Each handleFrame interleaves both teams' followers,
 * lets the enemy god cast, removes the dead and settles the result. Skills and spells are picked
 * by a weighted draw over running totals of their priorities. Alongside this it detects a fight
 * nobody can fight on: handleSkill notes idle followers and handleYsmar sets godIdle_. checkStuck
 * then compares a numeric snapshot of the fight with the previous one, and any change or any
 * noteAction restarts the count. When the battle screen shows this fight and isHost is false, each
 * choice is also handed to the BattleRenderer to be queued for display.
 */
#include "battle/Battle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/BattleRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"

namespace ysmar {

using skill::Skill;
using skill::Spell;

Battle::Battle(std::shared_ptr<Ysmar> player, std::shared_ptr<Ysmar> enemy)
    : player(std::move(player)), enemy(std::move(enemy)) {}

void Battle::start() {
    for (Team* team : {&team1, &team2}) {
        for (const auto& f : *team) {
            f->reset(true);
            f->nextTurn = f->maxNextTurn = f->getPriority();
        }
    }
    if (enemy != nullptr) {
        enemy->recharge = enemy->max_recharge = 4;
    }
}

void Battle::useSkill(Team& team, int index, int slot, std::shared_ptr<Follower> target) {
    // The hook sees every call, including a slot whose skill id is invalid; such a call then does
    // nothing else and leaves the follower's wait as it was.
    if (onUseSkill) {
        onUseSkill(team, index, slot, target);
    }
    // Held as its own shared_ptr before the effect runs, because the effect may reorder or shrink
    // team so that team[index] no longer names the actor.
    const std::shared_ptr<Follower> f = team[static_cast<std::size_t>(index)];
    const int id = f->skills[static_cast<std::size_t>(slot)];
    if (!Skill::valid(id)) {
        return;
    }
    const Skill& s = *Skill::list[static_cast<std::size_t>(id)];
    s.useSkill(*this, team, index, std::move(target));
    // The wait is the acting follower's even when the effect moved it in the array.
    f->nextTurn = f->maxNextTurn = s.getRecharge(*f);
}

bool Battle::castSpell(Ysmar& god, const Spell& spell, std::shared_ptr<Follower> target) {
    return spell.castSpell(god, *this, std::move(target));
}

void Battle::setSkillsEnabled(Follower& follower, int mask) {
    follower.skills_enabled = mask;
    noteAction();
}

void Battle::setMode(Ysmar& god, int mode) {
    god.mode = mode;
    noteAction();
}

void Battle::noteAction() {
    // Forgetting who was idle means every follower must find nothing again on a fresh turn before
    // the fight can count as stuck.
    idle_.clear();
    godIdle_ = false;
    stuckSince_ = -1;
}

void Battle::noteTurn(const Follower& f, bool idle) {
    // idle_ holds each follower at most once, by address. An idle turn adds it if absent, and a
    // turn that found a skill takes it out.
    const auto at = std::find(idle_.begin(), idle_.end(), &f);
    if (idle && at == idle_.end()) {
        idle_.push_back(&f);
    } else if (!idle && at != idle_.end()) {
        idle_.erase(at);
    }
}

std::vector<double> Battle::snapshot() const {
    // The order of values is fixed, so two snapshots are equal only when every listed field of
    // every member, in the same order, is equal.
    std::vector<double> s;
    // Addresses go in as numbers, so swapping two followers or replacing one changes the snapshot
    // even when their stats match.
    auto pointer = [](const void* p) { return static_cast<double>(reinterpret_cast<std::uintptr_t>(p)); };
    for (const Team* team : {&team1, &team2, &escape1, &escape2, &converted}) {
        // A negative marker opens each list: -1 minus its size, e.g. -4 for three members. It can
        // never equal a count, so lists of different lengths never line up.
        s.push_back(-1.0 - static_cast<double>(team->size()));
        for (const auto& f : *team) {
            s.insert(s.end(), {pointer(f.get()), f->hp, f->max_hp, static_cast<double>(f->mp),
                               static_cast<double>(f->max_mp), f->skl, f->def, f->crit, f->convert,
                               static_cast<double>(f->level), static_cast<double>(f->hidden),
                               static_cast<double>(f->stunned), static_cast<double>(f->swarm),
                               static_cast<double>(f->skills_enabled), static_cast<double>(f->skills.size()),
                               static_cast<double>(f->sel_melee), static_cast<double>(f->sel_ranged),
                               pointer(f->type.get()), static_cast<double>(f->damage_over_time.size())});
            // Each damage-over-time entry adds its tick count and damage after the entry count
            // pushed above.
            for (const auto& d : f->damage_over_time) {
                s.insert(s.end(), {static_cast<double>(d.ct), d.dmg});
            }
        }
    }
    for (const Ysmar* god : {player.get(), enemy.get()}) {
        // A missing god adds nothing to the snapshot.
        if (god != nullptr) {
            s.insert(s.end(), {static_cast<double>(god->mp_ysmar), static_cast<double>(god->mp_follower),
                               static_cast<double>(god->max_ysmar), static_cast<double>(god->max_follower),
                               static_cast<double>(god->mode)});
        }
    }
    return s;
}

void Battle::checkStuck(bool godActs) {
    auto now = snapshot();
    // Any change at all counts as action: it resets the idle bookkeeping and the stuck tick, so
    // the grace starts over.
    if (now != lastState_) {
        lastState_ = std::move(now);
        noteAction();
        return;
    }
    // The god counts as idle when it cannot act this tick, or when its last attempt found nothing
    // or failed.
    bool stuck = !godActs || godIdle_;
    for (const Team* team : {&team1, &team2}) {
        const Team& esc = team == &team1 ? escape1 : escape2;
        for (const auto& f : *team) {
            if (!stuck) {
                break;
            }
            // A dead or fled follower cannot fight on, so it never keeps the fight going. A
            // standing one must be in idle_.
            const bool standing = f->hp != 0 && !contains(f, esc);
            // Once a standing, non-idle follower sets stuck to false, the check at the top of the
            // loop skips every remaining follower of both teams.
            stuck = !standing || std::find(idle_.begin(), idle_.end(), f.get()) != idle_.end();
        }
    }
    if (!stuck) {
        stuckSince_ = -1;
    } else if (stuckSince_ < 0) {
        stuckSince_ = ct;
    } else if (ct - stuckSince_ >= STUCK_GRACE) {
        result = DRAW;
    }
}

bool Battle::handleFrame(bool update) {
    Team& t1 = getTeam(true);
    Team& t2 = getEnemy(t1);
    // The counter advances before the limit check, so tick MAX_CT itself is already a draw.
    ++ct;
    if (ct >= MAX_CT) {
        result = DRAW;
    }
    // After a result is set, later calls change nothing and still return true.
    if (result != IN_PROGRESS) {
        return true;
    }
    const std::size_t n = std::max(t1.size(), t2.size());
    // Followers act in turn across the teams: team1[0], team2[0], team1[1], and so on. Sizes are
    // read again each step, since an action may grow or shrink a team.
    for (std::size_t i = 0; i < n; ++i) {
        if (i < t1.size()) {
            handleFollower(t1, static_cast<int>(i));
        }
        if (i < t2.size()) {
            handleFollower(t2, static_cast<int>(i));
        }
    }
    // The enemy god acts only when its first spell level is above zero; otherwise it also counts
    // as idle for checkStuck.
    const bool godActs = update && enemy != nullptr && !enemy->spell_lvls.empty() && enemy->spell_lvls[0] > 0;
    if (godActs) {
        handleYsmar(*enemy);
    }
    const int living1 = removeDead(team1);
    const int living2 = removeDead(team2);
    if (living1 == 0) {
        // When both sides are emptied on the same tick the fight is a draw.
        result = living2 == 0 ? DRAW : TEAM2_VICTORY;
    } else if (living2 == 0) {
        result = TEAM1_VICTORY;
    }
    if (result != IN_PROGRESS) {
        // Reset happens only when the fight ended here. The later checkStuck path sets DRAW
        // without calling resetAll.
        resetAll();
    } else {
        // A draw for want of anything to do is the draw of the tick limit, come early.
        checkStuck(godActs);
    }
    return true;
}

void Battle::handleFollower(Team& team, int index) {
    const std::shared_ptr<Follower> f = team[static_cast<std::size_t>(index)];
    // A fallen follower gets no healing, damage over time or turn.
    if (f->hp == 0) {
        return;
    }
    if (f->hasRegenerate()) {
        // Regenerate heals 1% of max hp times (level+1)/2. For example, level 1 with max_hp 200
        // gives 200*0.01*2*0.5 = 2.
        f->heal(f->max_hp * REGEN_P * (Skill::getSkillLevel(Skill::REGENERATE, *f) + 1) * 0.5);
    }
    // A follower whose owner is GOOD heals a further 1% of max hp each tick, on top of any
    // Regenerate.
    if (f->owner != nullptr && f->owner->alignment == FollowerType::GOOD) {
        f->heal(f->max_hp * REGEN_P);
    }
    // Damage over time and the hidden countdown still run on a stunned tick.
    f->damageOverTime();
    if (f->hidden > 0) {
        --f->hidden;
    }
    // Stun ends on the tick it reaches 0, and the follower acts on that same tick, so a stun of n
    // skips n-1 ticks.
    if (f->stunned > 0) {
        --f->stunned;
        if (f->stunned > 0) {
            return;
        }
    }
    handleTick(f, team, index);
    // A swarm tick runs three turn countdowns in one tick and uses up one swarm charge.
    if (f->swarm > 0) {
        --f->swarm;
        handleTick(f, team, index);
        handleTick(f, team, index);
    }
}

void Battle::handleTick(const std::shared_ptr<Follower>& f, Team& team, int index) {
    // The wait counts down once per call, and the follower acts when it reaches 0 or below.
    --f->nextTurn;
    if (f->nextTurn > 0) {
        return;
    }
    const Ysmar* god = f->owner.get();
    // A follower flees when its god has ordered a retreat or when it outranks its god. It is put
    // in the escape list once, and then removeDead drops it.
    if (god != nullptr && (god->mode == Ysmar::RUN || f->level > god->level)) {
        Team& esc = isTeam1(team) ? escape1 : escape2;
        if (!contains(f, esc)) {
            esc.push_back(f);
        }
        // nextTurn is left at 0 or below, so every later tick takes this branch again instead of
        // acting.
        return;
    }
    handleSkill(f, team, index);
    // useSkill normally sets a fresh wait. The opening wait is used only if that left nothing
    // positive, such as an invalid skill or a recharge of 0.
    if (f->nextTurn <= 0) {
        f->nextTurn = f->maxNextTurn = f->getPriority();
    }
}

void Battle::handleSkill(const std::shared_ptr<Follower>& f, Team& team, int index) {
    std::vector<double> weights;
    std::vector<std::shared_ptr<Follower>> targets;
    weights.reserve(f->skills.size());
    targets.reserve(f->skills.size());
    double total = 0;
    int mask = 1;
    // Every slot gets one entry, even a disabled or invalid one with weight 0, so the drawn index
    // k is the slot number. Bit i of skills_enabled enables slot i.
    for (const int id : f->skills) {
        double w = 0;
        if ((f->skills_enabled & mask) != 0 && Skill::valid(id)) {
            w = Skill::list[static_cast<std::size_t>(id)]->getPriority(*this, team, index);
        }
        total += w;
        // Running totals, e.g. weights 2, 0, 3 are stored as 2, 2, 5, so a zero-weight slot has no
        // share of the draw.
        weights.push_back(total);
        // The target is read from SkillPriority::target right after each getPriority call, before
        // the next slot's call can replace it.
        targets.push_back(skill::SkillPriority::target);
        mask <<= 1;
    }
    noteTurn(*f, total == 0);
    // With nothing usable the follower is noted idle and waits a full opening wait before trying
    // again.
    if (total == 0) {
        f->nextTurn = f->maxNextTurn = f->getPriority();
        return;
    }
    const int k = Main::drawCDF(weights, platform::Random::next());
    if (!isHost) {
        // Shown first, so the screen queues its animation with the same target that the skill then
        // uses.
        if (auto view = shownOn()) {
            view->showSkill(team, index,
                            *Skill::list[static_cast<std::size_t>(f->skills[static_cast<std::size_t>(k)])],
                            targets[static_cast<std::size_t>(k)]);
        }
    }
    useSkill(team, index, k, targets[static_cast<std::size_t>(k)]);
}

void Battle::handleYsmar(Ysmar& god) {
    // The god's countdown drops each tick it acts, and it tries to cast once the countdown reaches
    // 0 or below.
    --god.recharge;
    if (god.recharge > 0) {
        return;
    }
    std::vector<double> weights;
    std::vector<std::shared_ptr<Follower>> targets;
    double total = 0;
    for (std::size_t i = 0; i < Spell::list.size(); ++i) {
        std::shared_ptr<Follower> target;
        // As with skills, each spell in the table has a slot. An unknown or level-0 spell adds no
        // weight and has no target.
        if (i < god.spell_lvls.size() && god.spell_lvls[i] != 0) {
            total += Spell::list[i]->getPriority(god, *this);
            target = skill::SpellPriority::target;
        }
        weights.push_back(total);
        targets.push_back(target);
    }
    // With nothing to cast, the god waits 4 ticks and counts as idle.
    if (total == 0) {
        god.recharge = god.max_recharge = 4;
        godIdle_ = true;
        return;
    }
    const auto k = static_cast<std::size_t>(Main::drawCDF(weights, platform::Random::next()));
    const Spell& spell = *Spell::list[k];
    if (!isHost) {
        if (auto view = shownOn()) {
            view->showSpell(spell, targets[k]);
        }
    }
    // Through the battle's own castSpell, which passes on the spell's answer unchanged.
    // A cast that does not take effect changes nothing, so it counts as nothing to cast.
    godIdle_ = true;
    if (castSpell(god, spell, targets[k])) {
        god.mp_ysmar -= spell.mana;
        god.recharge = god.max_recharge = spell.recharge;
        godIdle_ = false;
    }
    // A recharge of 0, whether a spell's own or a failed cast's with the countdown at exactly 0,
    // becomes 4. max_recharge follows the final value either way.
    if (god.recharge == 0) {
        god.recharge = 4;
    }
    god.max_recharge = god.recharge;
}

int Battle::removeDead(Team& team) {
    const Team& esc = isTeam1(team) ? escape1 : escape2;
    Team living;
    Team dead;
    // Fled followers are dropped, fallen summons vanish, and fallen non-summons stay at the back.
    // For example, [A dead, B, S dead summon, C fled] becomes [B, A] and the call returns 1.
    for (const auto& f : team) {
        if (contains(f, esc)) {
            continue;
        }
        if (f->hp != 0) {
            living.push_back(f);
        } else if (!f->isSummon()) {
            dead.push_back(f);
        }
    }
    const int n = static_cast<int>(living.size());
    living.insert(living.end(), dead.begin(), dead.end());
    team = std::move(living);
    return n;
}

void Battle::resetAll() {
    // The fled and converted lists are reset too; a follower held in two lists is reset once for
    // each.
    for (Team* list : {&team1, &team2, &converted, &escape1, &escape2}) {
        for (const auto& f : *list) {
            f->reset(true);
        }
    }
}

std::shared_ptr<BattleRenderer> Battle::shownOn() const {
    // current(*this) answers null unless the shown screen is a BattleRenderer of this very battle.
    auto view = BattleRenderer::current(*this);
    if (view == nullptr) {
        // The tick runs from this fight's own screen; anything else is a slip of the caller.
        // The action still takes effect, it is only not shown.
        platform::trace("Battle: tick outside its battle screen; the action is not shown");
    }
    return view;
}

bool Battle::contains(const std::shared_ptr<Follower>& follower, const Team& array) {
    return contains(follower.get(), array);
}

bool Battle::contains(const Follower* follower, const Team& array) {
    // A linear scan comparing addresses, so a distinct follower with identical stats is not found.
    for (const auto& f : array) {
        if (f.get() == follower) {
            return true;
        }
    }
    return false;
}

}  // namespace ysmar
