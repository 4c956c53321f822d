/*
 * Tests SpellFunc::spell_func, a table of 26 effects indexed by spell id. Each effect takes the
 * spell record, the casting god, the battle and a target follower, and returns whether the cast
 * took effect. The named helpers damage, convert, joinReinforcement and the _nb casts outside
 * battle are tested too, along with the start-up size checks. spellAt builds a probe record of
 * value 2 and sets the god's spell_lvls, so the effect reads the wanted level. ScriptedRandom
 * feeds a fixed list of draws and reports through used() how many were taken. FixedPlatform pins
 * every draw to one value, and kStep serves as the tolerance for stored stats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "model/DamageOverTime.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "skill/Arena.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"
#include "skill/Spell.h"
#include "skill/SpellFunc.h"
#include "skill/SpellPriority.h"

using namespace ysmar;
using skill::Spell;
using skill::SpellFunc;
using skill::SpellPriority;
using test::Arena;
using test::FixedPlatform;
using test::kMid;
using test::kStep;
using test::ScriptedRandom;

namespace {

// A spell record of the caller's choosing, learnt by the god to `level`.
Spell spellAt(Ysmar& god, int id, int level, int mana = 1, int type = 0) {
    Spell s = test::makeSpell("Probe", 0, 0, mana, 3);
    s.id = id;
    s.type = type;
    s.value = 2;
    // All 26 levels are reset, so only `id` is learnt and a later call for another id forgets the
    // earlier one.
    god.spell_lvls.assign(26, 0);
    god.spell_lvls[static_cast<std::size_t>(id)] = level;
    return s;
}

}  // namespace

TEST(SpellEffects, StunAndDamageGrowWithTheLevel) {
    Arena a;
    a.player->skl = 10;
    auto t = a.add(a.E());
    {
        // stun_damage(4, 0) at level 1 hits with curve(4) = 4 and stuns nobody.
        const Spell s = spellAt(*a.player, 11, 1);
        ScriptedRandom r{kMid};
        EXPECT_TRUE(SpellFunc::spell_func[11](s, *a.player, *a.battle, t));
        // The god's skl of 10 over the target's defence of 5 doubles the curve(4) = 4 hit to 8,
        // leaving 92.
        EXPECT_DOUBLE_EQ(t->hp, 100 - 10.0 / 5 * 4);
        EXPECT_EQ(t->stunned, 0);
        EXPECT_EQ(r.used(), 1u);
    }
    {
        // stun_damage(0, 3) at level 2 stuns with a roll of curve(6) = 9, no damage.
        const Spell s = spellAt(*a.player, 3, 2);
        t->hp = 100;
        ScriptedRandom r{kMid};
        EXPECT_TRUE(SpellFunc::spell_func[3](s, *a.player, *a.battle, t));
        EXPECT_EQ(t->stunned, 18);  // floor(10 / 5 x 9 + 0.5)
        EXPECT_DOUBLE_EQ(t->hp, 100);
    }
}

TEST(SpellEffects, SpellHitsAreNeverReflected) {
    Arena a;
    a.player->skl = 10;
    auto u = a.add(a.A());
    auto t = a.add(a.E());
    t->skills = {skill::Skill::REFLECT};
    ScriptedRandom r{kMid};
    // The target holds REFLECT, yet the full 4 points land on it and the ally u is untouched,
    // using one draw.
    SpellFunc::damage(2, 0, *a.player, *t);
    EXPECT_DOUBLE_EQ(t->hp, 96);
    EXPECT_DOUBLE_EQ(u->hp, 100);
    EXPECT_EQ(r.used(), 1u);
}

TEST(SpellEffects, ChainHitsTheTargetAndItsNeighbours) {
    Arena a;
    a.player->skl = 10;
    auto e0 = a.add(a.E());
    auto e1 = a.add(a.E());
    auto e2 = a.add(a.E());
    const Spell s = spellAt(*a.player, 19, 1);
    {
        ScriptedRandom r{kMid, kMid};
        // Cast at the front, the chain hits e0 and its neighbour e1 but not e2.
        SpellFunc::spell_func[19](s, *a.player, *a.battle, e0);
        EXPECT_LT(e0->hp, 100);
        EXPECT_LT(e1->hp, 100);
        EXPECT_DOUBLE_EQ(e2->hp, 100);
    }
    // Health is reset so that the second cast's hits can be told apart.
    for (auto& f : a.E()) {
        f->hp = 100;
    }
    {
        ScriptedRandom r{kMid, kMid};
        // Cast at the back, the chain hits e2 and e1 and spares e0.
        SpellFunc::spell_func[19](s, *a.player, *a.battle, e2);
        EXPECT_DOUBLE_EQ(e0->hp, 100);
        EXPECT_LT(e1->hp, 100);
        EXPECT_LT(e2->hp, 100);
    }
}

TEST(SpellEffects, RechargeGivesOneMoreAboveLevelOne) {
    Arena a;
    auto t = a.add(a.A(), test::PLAIN_ARCANE);
    // max_mp of 10 keeps both gains of 3 and 4 below the cap.
    t->max_mp = 10;
    for (const auto& [level, gained] : {std::pair{1, 3}, std::pair{2, 4}}) {
        const Spell s = spellAt(*a.player, 1, level, 2);
        t->mp = 0;
        EXPECT_TRUE(SpellFunc::spell_func[1](s, *a.player, *a.battle, t));
        EXPECT_EQ(t->mp, gained);
    }
}

TEST(SpellEffects, StatusSpells) {
    Arena a;
    auto a0 = a.add(a.A());
    auto a1 = a.add(a.A());
    auto dead = a.add(a.A());
    dead->hp = 0;
    auto e0 = a.add(a.E());
    e0->hidden = 5;
    const Spell reveal = spellAt(*a.player, 4, 1);
    SpellFunc::spell_func[4](reveal, *a.player, *a.battle, e0);
    EXPECT_EQ(e0->hidden, 0);
    const Spell smoke = spellAt(*a.player, 9, 2);
    SpellFunc::spell_func[9](smoke, *a.player, *a.battle, a0);
    // Smoke at level 2 hides each living ally for 3 turns; the dead ally stays unhidden.
    EXPECT_EQ(a0->hidden, 3);
    EXPECT_EQ(a1->hidden, 3);
    EXPECT_EQ(dead->hidden, 0);
    const Spell advance = spellAt(*a.player, 2, 1);
    SpellFunc::spell_func[2](advance, *a.player, *a.battle, a1);
    // Advance moves a1 to the front, ahead of a0.
    EXPECT_EQ(a.A()[0], a1);
    const Spell retreat = spellAt(*a.player, 5, 1);
    SpellFunc::spell_func[5](retreat, *a.player, *a.battle, a0);
    SpellFunc::spell_func[5](retreat, *a.player, *a.battle, a0);
    // After two retreats a0 stands alone in escape1.
    EXPECT_EQ(a.battle->escape1, (Battle::Team{a0}));
}

TEST(SpellEffects, ConvertCostsProgressAndMana) {
    Arena a(FollowerType::NEUTRAL);
    auto t = a.add(a.E(), test::PLAIN);  // difficulty 2, alignment 0
    const Spell s = spellAt(*a.player, 0, 1, 1);
    {
        // Cost 0 (level 0, difficulty 1): nothing happens and nothing is charged.
        Follower cheap(a.enemy, FollowerType::list[test::PLAIN], 0);
        // The copy gets its own orig_type, so lowering its difficulty to 1 does not change the
        // shared table entry.
        auto c = std::make_shared<Follower>(cheap);
        c->orig_type = std::make_shared<FollowerType>(*FollowerType::list[test::PLAIN]);
        c->orig_type->difficulty = 1;
        a.player->mp_ysmar = 5;
        EXPECT_FALSE(SpellFunc::convert(s, *a.player, *a.battle, c));
        EXPECT_EQ(c->convert, 0);
        EXPECT_EQ(a.player->mp_ysmar, 5);
    }
    // Cost 7 (level 12, difficulty 2) against a god with 2 mana: q = 2, the god pays 1 here.
    t->level = 12;
    t->hp = t->max_hp;
    a.player->mp_ysmar = 2;
    FixedPlatform roll(0.5);
    EXPECT_TRUE(SpellFunc::convert(s, *a.player, *a.battle, t));
    EXPECT_EQ(a.player->mp_ysmar, 1);
    // Progress v / (1.5^1 x 7 x 1.25 x 1) with v = roll(2) = 2.
    EXPECT_NEAR(t->convert, 2 / (1.5 * 7 * 1.25), 1e-12);
    // Progress of about 0.152 stays below 1, so nothing is converted yet.
    EXPECT_TRUE(a.battle->converted.empty());
}

TEST(SpellEffects, ConvertNeverOverdrawsTheGod) {
    Arena a;
    auto t = a.add(a.E());
    t->level = 30;                          // cost 16: q would be 8
    Spell s = spellAt(*a.player, 0, 1, 3);  // a costlier Convert than the game's own
    a.player->mp_ysmar = 4;
    FixedPlatform roll(0.5);
    SpellFunc::convert(s, *a.player, *a.battle, t);
    s.handleCost(*a.player, 1);  // the caller's charge of the spell's own cost
    // The convert charge and the spell's own cost of 3 together stop at 0 from the god's 4 mana,
    // never below.
    EXPECT_EQ(a.player->mp_ysmar, 0);
}

TEST(SpellEffects, ConvertCompletesOnceAboveOne) {
    Arena a;
    auto t = a.add(a.E());
    t->level = 12;
    t->hp = 1;
    const Spell s = spellAt(*a.player, 0, 1, 1);
    a.player->mp_ysmar = 20;
    FixedPlatform roll(0.99);
    t->convert = 0.9;
    EXPECT_TRUE(SpellFunc::convert(s, *a.player, *a.battle, t));
    // Progress past 1 is capped at 1, and the follower joins both converted and escape2.
    EXPECT_EQ(t->convert, 1);
    EXPECT_EQ(a.battle->converted, (Battle::Team{t}));
    EXPECT_EQ(a.battle->escape2, (Battle::Team{t}));
    t->convert = 0.99;
    SpellFunc::convert(s, *a.player, *a.battle, t);
    // A second completing cast on the same follower does not add it to converted again.
    EXPECT_EQ(a.battle->converted.size(), 1u);
}

TEST(SpellEffects, SacrificeKillsTheAllyEvenWhenNothingIsHit) {
    Arena a;
    a.player->skl = 10;
    auto ally = a.add(a.A());
    auto e0 = a.add(a.E());
    auto e1 = a.add(a.E());
    const Spell s = spellAt(*a.player, 21, 1);
    {
        ScriptedRandom r{kMid, kMid};
        EXPECT_TRUE(SpellFunc::spell_func[21](s, *a.player, *a.battle, ally));
        EXPECT_EQ(ally->hp, 0);
        // Each enemy takes 10 / 5 x 8.8 = 17.6.
        EXPECT_NEAR(e0->hp, 100 - 10.0 / 5 * 8.8, 1.0 / 65536);
        EXPECT_NEAR(e1->hp, 100 - 10.0 / 5 * 8.8, 1.0 / 65536);
    }
    e0->hp = e1->hp = 0;
    ally->hp = 100;
    // With both enemies already dead the cast still returns true and still kills the ally.
    EXPECT_TRUE(SpellFunc::spell_func[21](s, *a.player, *a.battle, ally));
    EXPECT_EQ(ally->hp, 0);
}

TEST(SpellEffects, CurseFloorsAndBlessingHealsTheLiving) {
    Arena a;
    a.player->skl = 10;
    auto e0 = a.add(a.E(), test::PLAIN, 100, 9, 5);
    const Spell curse = spellAt(*a.player, 18, 5);
    ScriptedRandom r{0.99, 0.99, kMid, kMid};
    SpellFunc::spell_func[18](curse, *a.player, *a.battle, e0);
    // At level 5 with high draws, e0's skl of 9 and defence of 5 are both pulled down to the floor
    // of 2.
    EXPECT_EQ(e0->skl, 2);
    EXPECT_EQ(e0->def, 2);
    auto a0 = a.add(a.A());
    auto a1 = a.add(a.A());
    auto dead = a.add(a.A());
    a0->hp = 10;
    a1->hp = 20;
    dead->hp = 0;
    const Spell bless = spellAt(*a.player, 13, 1);
    SpellFunc::spell_func[13](bless, *a.player, *a.battle, a0);
    // Blessing heals each living ally by diminishSKL(10) x 0.6 and leaves the dead one at 0.
    const double amount = skill::SkillFunc::diminishSKL(10) * 0.6;
    EXPECT_NEAR(a0->hp, 10 + amount, 1.0 / 65536);
    EXPECT_NEAR(a1->hp, 20 + amount, 1.0 / 65536);
    EXPECT_EQ(dead->hp, 0);
}

TEST(SpellEffects, TheTableHasOneEffectPerSpell) {
    // The table must hold exactly 26 entries, and each one must convert to true.
    ASSERT_EQ(SpellFunc::spell_func.size(), 26u);
    for (const auto& f : SpellFunc::spell_func) {
        EXPECT_TRUE(static_cast<bool>(f));
    }
}

TEST(SpellEffects, TablesOfAnotherSizeStopStartUp) {
    test::installTables();  // 12 skills and 5 spells
    try {
        skill::Skill::checkCount();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message must name the data file and the count found, 12.
        EXPECT_NE(std::string(e.what()).find("data/skills"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("12"), std::string::npos) << e.what();
    }
    try {
        Spell::checkCount();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("data/spells"), std::string::npos) << e.what();
    }
}

TEST(SpellEffects, CastsOutsideBattleTakeEffectOnlyWhereNeeded) {
    Arena a;
    a.player->skl = 10;
    auto whole = a.add(a.A(), test::PLAIN_ARCANE);
    auto hurt = a.add(a.A(), test::PLAIN_ARCANE);
    auto dead = a.add(a.A());
    dead->hp = 0;
    whole->mp = whole->max_mp;
    const Spell heal = spellAt(*a.player, 10, 1);
    // A whole follower needs no heal, and one with full mana needs no recharge, so both casts
    // report false.
    EXPECT_FALSE(SpellFunc::heal_nb(heal, *a.player, whole));
    EXPECT_FALSE(SpellFunc::recharge_nb(spellAt(*a.player, 1, 1), *a.player, whole));
    const Spell bless = spellAt(*a.player, 13, 1);
    {
        ScriptedRandom none{};
        EXPECT_FALSE(SpellFunc::divine_blessing_nb(bless, *a.player, Battle::Team{whole, dead}));
        // With no living follower hurt, the blessing returns false without taking a single draw.
        EXPECT_EQ(none.used(), 0u);
    }
    hurt->hp = 50;
    {
        ScriptedRandom r{kMid};
        EXPECT_TRUE(SpellFunc::divine_blessing_nb(bless, *a.player, a.A()));
        EXPECT_GT(hurt->hp, 50);
        EXPECT_EQ(dead->hp, 0);
    }
    {
        ScriptedRandom r{kMid};
        EXPECT_TRUE(SpellFunc::revive_nb(spellAt(*a.player, 17, 2), *a.player, dead));
        // Revive at level 2 raises the dead follower to diminishSKL(10) x 2.
        EXPECT_NEAR(dead->hp, skill::SkillFunc::diminishSKL(10) * 2, 1.0 / 65536);
    }
}

TEST(SpellEffects, ReinforcementsWaitForTheChoice) {
    Arena a;
    for (int i = 0; i < 6; ++i) {
        a.add(a.A());
    }
    a.add(a.E());
    Spell s = spellAt(*a.player, 8, 1, 3);
    s.recharge = 2;
    // A full party: nothing is charged and nothing joins.
    EXPECT_FALSE(SpellFunc::spell_func[8](s, *a.player, *a.battle, nullptr));
    a.A().pop_back();
    // With room, the cast still returns false, because the reserve joins only through
    // joinReinforcement.
    EXPECT_FALSE(SpellFunc::spell_func[8](s, *a.player, *a.battle, nullptr));
    // The choice brings the reserve in with its opening wait and charges the god.
    auto reserve = std::make_shared<Follower>(a.player, FollowerType::list[test::KNIGHT], 2);
    Battle::Team reserves{reserve};
    a.player->mp_ysmar = 10;
    SpellFunc::joinReinforcement(s, *a.player, *a.battle, reserve, reserves);
    EXPECT_TRUE(reserves.empty());
    EXPECT_EQ(a.A().back(), reserve);
    EXPECT_EQ(reserve->nextTurn, reserve->getPriority());
    EXPECT_EQ(a.player->mp_ysmar, 7);
    // Joining removes the reserve from the list and appends it to the party, with nextTurn set to
    // its getPriority(). The god pays the cost of 3 and waits 2 x FRAME_RATE.
    EXPECT_EQ(a.player->recharge, 2 * BattleRenderer::FRAME_RATE);
}

// ---- Heal, restore, revive, plague and reanimate ---------------------------------------------
// A god of strength 8 heals with the full strength: 8 x (8 / 8)^0.75 = 8.

TEST(SpellEffects, HealGrowsByAThirteenthPerLevel) {
    // The amount healed is the strength term x 0.13 x (level + 1). For example, level 2 at
    // strength 8 gives 8 x 0.39 = 3.12, and level 1 at strength 128 gives 64 x 0.26 = 16.64.
    struct Case {
        int level;
        double strength;
        double healed;
    };
    // A god of strength 128 heals with 8 x 16^0.75 = 64.
    for (const Case c :
         {Case{0, 8, 8 * 0.13}, Case{1, 8, 8 * 0.26}, Case{2, 8, 8 * 0.39}, Case{1, 128, 64 * 0.26}}) {
        Arena a;
        a.player->skl = c.strength;
        auto t = a.add(a.A());
        t->hp = 50;
        const Spell s = spellAt(*a.player, 10, c.level);
        ScriptedRandom r{kMid};
        EXPECT_TRUE(SpellFunc::spell_func[10](s, *a.player, *a.battle, t));
        EXPECT_NEAR(t->hp, 50 + c.healed, kStep) << c.level;
    }
}

TEST(SpellEffects, RestoreUndoesTheLossesKeepsTheGainsThenBoosts) {
    Arena a;
    a.player->skl = 8;
    auto t = a.add(a.A(), test::PLAIN, 100, 3, 10);  // skill lowered below 5, defence raised above 8
    t->stunned = 4;
    t->hidden = 2;
    t->swarm = 1;
    t->addDamageOverTime(DamageOverTime(3, 1));
    const Spell s = spellAt(*a.player, 16, 2);
    // Skill: back to 5, then + roll(2) x 8 / 5 = 3.2 (middle draw). Defence: kept at 10, then
    // + 1.25^(8 - 10) x roll(2) x 8 / 10 with the lowest draw (roll 1.6).
    ScriptedRandom r{kMid, 0.0};
    EXPECT_TRUE(SpellFunc::spell_func[16](s, *a.player, *a.battle, t));
    EXPECT_NEAR(t->skl, 5 + 3.2, kStep);
    // The defence gain is 0.64 x 1.6 x 0.8, about 0.82, on top of the kept 10.
    EXPECT_NEAR(t->def, test::stored(10 + 0.64 * 1.6 * 8 / 10), kStep);
    EXPECT_EQ(t->stunned, 0);
    EXPECT_TRUE(t->damage_over_time.empty());
    // Hidden and swarm come through restore unchanged, while stun and damage over time are
    // cleared.
    EXPECT_EQ(t->hidden, 2);
    EXPECT_EQ(t->swarm, 1);
    EXPECT_EQ(r.used(), 2u);
}

TEST(SpellEffects, ReviveHealsByTheLevel) {
    for (const int level : {1, 3}) {
        Arena a;
        a.player->skl = 8;
        auto fallen = a.add(a.A());
        fallen->hp = 0;
        fallen->stunned = 3;
        fallen->hidden = 2;
        const Spell s = spellAt(*a.player, 17, level);
        ScriptedRandom r{kMid};
        EXPECT_TRUE(SpellFunc::spell_func[17](s, *a.player, *a.battle, fallen));
        // Revive heals 8 per level at strength 8: 8 at level 1 and 24 at level 3. Stun and hiding
        // are cleared too.
        EXPECT_NEAR(fallen->hp, 8.0 * level, kStep) << level;
        EXPECT_EQ(fallen->stunned, 0);
        EXPECT_EQ(fallen->hidden, 0);
    }
}

// plague at level 1: w = 0.6 x 2 = 1.2 on skill and defence of every living follower of the
// target's side; lowering divides by the defence, and pushes harder the further above its
// species' value (skill 5, defence 8) a stat stands.
TEST(SpellEffects, PlagueLowersTheWholeSideOfTheTarget) {
    Arena a;
    a.player->skl = 8;
    auto ally = a.add(a.A(), test::PLAIN, 100, 5, 8);
    auto e0 = a.add(a.E(), test::PLAIN, 100, 5, 8);
    auto e1 = a.add(a.E(), test::PLAIN, 100, 5, 16);
    auto dead = a.add(a.E(), test::PLAIN, 100, 5, 8);
    dead->hp = 0;
    const Spell s = spellAt(*a.player, 20, 1);
    ScriptedRandom r{kMid, kMid, kMid, kMid};
    // Cast on e1, plague lowers both living enemies and takes two draws each, four in all. The
    // dead enemy and the ally on the other side keep their stats.
    EXPECT_TRUE(SpellFunc::spell_func[20](s, *a.player, *a.battle, e1));
    EXPECT_NEAR(e0->skl, 5 - 1.2 * 8 / 8, kStep);
    EXPECT_NEAR(e0->def, 8 - 1.2 * 8 / 8, kStep);
    EXPECT_NEAR(e1->skl, 5 - 1.2 * 8 / 16, kStep);
    // e1's defence stands 8 above its species' 8, so the cut is 1.25^8 x 0.6, about 3.58, leaving
    // about 12.42.
    EXPECT_NEAR(e1->def, 16 - std::pow(1.25, 8) * 1.2 * 8 / 16, kStep);
    EXPECT_EQ(dead->skl, 5);
    EXPECT_EQ(dead->def, 8);
    EXPECT_EQ(ally->skl, 5);
    EXPECT_EQ(ally->def, 8);
    EXPECT_EQ(r.used(), 4u);
}

TEST(SpellEffects, ReanimateBringsTheFallenBackInFront) {
    struct Case {
        int level;
        int species;
    };
    for (const Case c : {Case{1, 48}, Case{2, test::PLAIN}}) {
        Arena a;
        auto a0 = a.add(a.A());
        auto a1 = a.add(a.A());
        auto fallen = a.add(a.A());
        fallen->hp = 0;
        fallen->stunned = 2;
        const Spell s = spellAt(*a.player, 24, c.level);
        // Reanimate puts the fallen follower at the front, at full health and unstunned.
        EXPECT_TRUE(SpellFunc::spell_func[24](s, *a.player, *a.battle, fallen));
        EXPECT_EQ(a.A(), (Battle::Team{fallen, a0, a1})) << c.level;
        // Level 1 turns it into species 48, while level 2 keeps its PLAIN species.
        EXPECT_EQ(fallen->type->id, c.species) << c.level;
        EXPECT_GT(fallen->hp, 0);
        EXPECT_EQ(fallen->hp, fallen->max_hp);
        EXPECT_EQ(fallen->stunned, 0);
    }
}
