#pragma once

// Small catalogues for the model tests, written with the records' own `write` and loaded
// through the catalogue loaders, so every test also runs the readers.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "platform/ByteArray.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

namespace ysmar::test {

// Skill ids of the test table.
enum TestSkill {
    ATTACK = 0,  // melee weapon, recharge 4
    SHOOT,       // ranged weapon, recharge 5
    NOTHING,
    EVADE,
    BLOCK,
    REFLECT,
    REGENERATE,
    FIREBALL,   // fire, mana 2, recharge 6
    HEAL,       // holy, mana 4, recharge 5
    BITE,       // own elements, recharge 4
    ICE_SHARD,  // ice, mana 1
    TACKLE,     // normal, no weapon
    N_TEST_SKILLS
};

inline skill::Skill makeSkill(std::string name, int type, int mana, int value, int recharge, int weapon) {
    skill::Skill s;
    s.name = std::move(name);
    s.desc = "About " + s.name;
    s.type = type;
    s.mana = mana;
    s.value = value;
    s.recharge = recharge;
    s.weapon = weapon;
    s.offense = value;
    s.defense = 1;
    s.support = 0;
    s.range = weapon == 2 ? 4 : 1;
    return s;
}

inline std::vector<skill::Skill> testSkills() {
    return {makeSkill("Attack", -2, 0, 2, 4, 1),    makeSkill("Shoot", -2, 0, 2, 5, 2),
            makeSkill("Nothing", 0, 0, 0, 0, 0),    makeSkill("Evade", 0, 0, 3, 0, 0),
            makeSkill("Block", 0, 0, 3, 0, 0),      makeSkill("Reflect", 0, 0, 4, 0, 0),
            makeSkill("Regenerate", 0, 0, 3, 0, 0), makeSkill("Fireball", 1, 2, 3, 6, 0),
            makeSkill("Heal", 5, 4, 4, 5, 0),       makeSkill("Bite", -1, 0, 2, 4, 0),
            makeSkill("Ice Shard", 13, 1, 2, 4, 0), makeSkill("Tackle", 0, 0, 2, 3, 0)};
}

inline Equipment makeWeapon(std::string name, bool ranged, int type, int recharge) {
    Equipment e;
    e.name = std::move(name);
    e.desc = "A weapon";
    e.ranged = ranged;
    e.type = type;
    e.recharge = recharge;
    e.range = ranged ? 4 : 1;
    e.damage = 1.5;
    e.stun = 0;
    e.projectile = ranged ? 3 : 0;
    e.cost = 10;
    return e;
}

// 0 fists (melee, recharge 4), 1..20 fillers, 21 stones (ranged, 4), 22 flame bow (ranged,
// fire, 2), 23 axe (melee, recharge 3).
inline std::vector<Equipment> testWeapons() {
    std::vector<Equipment> w;
    w.push_back(makeWeapon("Fists", false, 0, 4));
    for (int i = 1; i <= 20; ++i) {
        w.push_back(makeWeapon("Blade " + std::to_string(i), false, 0, 4));
    }
    w.push_back(makeWeapon("Stones", true, 0, 4));
    w.push_back(makeWeapon("Flame Bow", true, 1, 2));
    w.push_back(makeWeapon("Axe", false, 10, 3));
    return w;
}

inline FollowerType makeSpecies(std::string name, std::vector<int> types, int alignment, int power,
                                std::vector<int> skills, int difficulty, int hp, int mp, int skl, int def) {
    FollowerType t;
    t.name = std::move(name);
    t.desc = "A " + t.name + ".";
    t.types = std::move(types);
    t.alignment = alignment;
    t.power = power;
    t.skills = std::move(skills);
    t.difficulty = difficulty;
    t.rareness = 4 * difficulty;
    t.hp = hp;
    t.mp = mp;
    t.skl = skl;
    t.def = def;
    return t;
}

// Species ids of the test table (the rest up to 130 are fillers).
enum TestSpecies {
    KNIGHT = 0,  // neutral martial, normal, attack/evade/block/reflect, difficulty 3
    IMP,         // evil arcane fire/earth, fireball/bite/heal/ice, difficulty 3, mp 4
    ANGEL,       // good divine holy, heal/attack/fireball/shoot
    WYRM,        // good martial, water/fire, difficulty 0
    N_TEST_SPECIES
};

inline std::vector<FollowerType> testSpecies() {
    std::vector<FollowerType> s;
    s.push_back(makeSpecies("Knight", {0, -1}, 1, 0, {ATTACK, EVADE, BLOCK, REFLECT}, 3, 10, 0, 8, 6));
    s.push_back(makeSpecies("Imp", {1, 3}, 0, 1, {FIREBALL, BITE, HEAL, ICE_SHARD}, 3, 8, 4, 9, 4));
    s.push_back(makeSpecies("Angel", {5, -1}, 2, 2, {HEAL, ATTACK, FIREBALL, SHOOT}, 5, 12, 0, 10, 7));
    s.push_back(makeSpecies("Wyrm", {2, 1}, 2, 0, {BITE, ATTACK, SHOOT, REGENERATE}, 0, 20, 0, 6, 9));
    for (int i = N_TEST_SPECIES; i < FollowerType::TOTAL; ++i) {
        s.push_back(makeSpecies("Beast " + std::to_string(i), {i % 17, -1}, i % 3, i % 3,
                                {ATTACK, BITE, SHOOT, HEAL}, 2, 10, 2, 5, 5));
    }
    return s;
}

inline skill::Spell makeSpell(std::string name, int parent, int pLevel, int mana, int recharge) {
    skill::Spell s;
    s.name = std::move(name);
    s.desc = "Casts " + s.name;
    s.type = 5;
    s.image = 100;
    s.mana = mana;
    s.recharge = recharge;
    s.parent = parent;
    s.p_level = pLevel;
    s.target = skill::Spell::ALLY;
    s.max_level = 3;
    return s;
}

// 0 Convert, 1 Recharge, 2 Heal (parent 1), 3 Reinforcements (parent 2), 4 Smite.
inline std::vector<skill::Spell> testSpells() {
    return {makeSpell("Convert", 0, 0, 1, 2), makeSpell("Recharge", 0, 0, 2, 3),
            makeSpell("Heal", 1, 1, 3, 3), makeSpell("Reinforcements", 2, 2, 5, 6),
            makeSpell("Smite", 0, 0, 4, 4)};
}

template <typename T>
platform::ByteArray writeAll(const std::vector<T>& records) {
    platform::ByteArray bytes;
    for (const auto& r : records) {
        r.write(bytes);
    }
    bytes.setPosition(0);
    return bytes;
}

// A custom species (the knight's record under another name) as a saved game would bring it
// (made harmless when unbalanced), so that it survives writing and reading unchanged.
inline std::shared_ptr<FollowerType> customSpecies(const std::string& name, int id) {
    auto t = std::make_shared<FollowerType>(testSpecies()[KNIGHT]);
    t->name = name;
    t->id = id;
    platform::ByteArray bytes;
    t->write(bytes);
    bytes.setPosition(0);
    return FollowerType::read(bytes, id);
}

// Loads every catalogue the model needs, in start-up order (skills before species).
inline void installTables() {
    auto skills = writeAll(testSkills());
    skill::Skill::init(skills);
    auto spells = writeAll(testSpells());
    skill::Spell::init(spells);
    auto weapons = writeAll(testWeapons());
    Equipment::init(weapons);
    auto species = testSpecies();
    for (std::size_t i = 0; i < species.size(); ++i) {
        species[i].id = static_cast<int>(i);
    }
    auto speciesBytes = writeAll(species);
    FollowerType::init(speciesBytes);
}

// Replaces skill::Skill::random by a fixed sequence for the life of the object; a draw past
// the end of the sequence fails the test.
class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<double> draws) : ScriptedRandom(std::vector<double>(draws)) {}
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {
        saved_ = skill::Skill::random;
        skill::Skill::random = [this] {
            if (next_ >= draws_.size()) {
                ++overrun_;
                return 0.0;
            }
            return draws_[next_++];
        };
    }
    ~ScriptedRandom() { skill::Skill::random = saved_; }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
    std::size_t used() const { return next_; }
    int overrun() const { return overrun_; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
    int overrun_ = 0;
    std::function<double()> saved_;
};

}  // namespace ysmar::test
