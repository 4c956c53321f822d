#pragma once

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/DamageOverTime.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"

namespace ysmar {

class FollowerRenderer;

// One creature of a god's party or of an enemy team: its species, level and stats, its
// weapons and skills, and its battle state.
class Follower {
public:
    // Scale of the four permanent bonus fields.
    static constexpr int add_mul = 20;
    static constexpr double BLOCK_MOD = 0.015;
    static constexpr double DEFEND_FACTOR = 0.6;
    // Set by the save readers while they read a save of the older format (version 12):
    // the four bonuses are then stored as floats in stat units.
    static inline bool oldVer = false;

    std::shared_ptr<Ysmar> owner;
    std::string name;
    std::shared_ptr<FollowerType> type;  // current species (another one while transformed)
    std::vector<std::shared_ptr<Equipment>> melee;
    std::vector<std::shared_ptr<Equipment>> ranged;
    int sel_melee = 0;
    int sel_ranged = 0;
    double hp = 0;  // hp, max_hp, skl and def are multiples of 1/65536
    int mp = 0;
    double max_hp = 0;
    int max_mp = 0;
    double skl = 0;
    double def = 0;
    int exp = 0;
    int level = 0;
    std::vector<int> skills;
    int nextTurn = 0;
    int skill_l2 = 0;
    int hidden = 0;
    int stunned = 0;
    int swarm = 0;
    double crit = 1;
    std::weak_ptr<FollowerRenderer> renderer;
    std::vector<DamageOverTime> damage_over_time;
    std::shared_ptr<FollowerType> orig_type;
    std::vector<int> orig_skills;
    int skills_enabled = 15;
    int maxNextTurn = 0;
    double convert = 0;
    int add_hp = 0;
    int add_mp = 0;
    int add_skl = 0;
    int add_def = 0;

    // level -1 builds a follower without level, experience and hit points (for the readers).
    // `melee` and `ranged` are equipment ids added beside the default weapons.
    Follower(std::shared_ptr<Ysmar> owner, std::shared_ptr<FollowerType> type, int level = 0,
             int melee = Equipment::DEFAULT_MELEE, int ranged = Equipment::DEFAULT_RANGED);

    // Quantisation to a multiple of 1/65536, so stored values are exact and survive saving.
    static double round(double x) { return std::floor(x * 65536 + 0.5) / 65536; }
    // 1.5 ^ |a - b|.
    static double difficultyMod(int a, int b) { return std::pow(1.5, std::abs(a - b)); }

    double set_hp(double x) { return hp = round(x); }
    double set_max_hp(double x) { return max_hp = round(x); }
    double set_skl(double x) { return skl = round(x); }
    double set_def(double x) { return def = round(x); }
    void setOwner(std::shared_ptr<Ysmar> god);
    void setNextTurn(int v) { nextTurn = maxNextTurn = v; }
    void increaseMaxHP(int a);
    void increaseMaxMP(int a);
    void increaseSKL(int a);
    void increaseDEF(int a);

    // Weapon lists: kind 1 is melee, any other kind the ranged list.
    bool canEquip(int kind, const std::shared_ptr<Equipment>& weapon) const;
    std::shared_ptr<Equipment> getEquip(int kind) const {
        const auto& list = kind == 1 ? melee : ranged;
        const int sel = kind == 1 ? sel_melee : sel_ranged;
        if (sel < 0 || static_cast<std::size_t>(sel) >= list.size()) {
            return nullptr;
        }
        return list[static_cast<std::size_t>(sel)];
    }
    // The selected weapon of that kind, or null when the selection is off its list.
    const Equipment* selectedWeapon(int kind) const { return getEquip(kind).get(); }
    std::vector<std::shared_ptr<Equipment>>& getEquipment(int kind) { return kind == 1 ? melee : ranged; }
    const std::vector<std::shared_ptr<Equipment>>& getEquipment(int kind) const {
        return kind == 1 ? melee : ranged;
    }
    void addMeleeWeapon(const std::shared_ptr<Equipment>& weapon);
    void addRangedWeapon(const std::shared_ptr<Equipment>& weapon);
    void setMelee(int i) { sel_melee = i; }
    void setRanged(int i) { sel_ranged = i; }
    // Copies the other follower's weapons, selections, hit points and mana.
    void set(const Follower& other);

    bool isPoisoned() const { return !damage_over_time.empty(); }
    bool isChanged() const { return type != orig_type; }
    bool isSummon() const;
    // Kept out of the species compendium: the summoned kinds and ids from 1000.
    bool isHidden() const;
    // Turn delay: half the mean recharge of the skills, rounded half up.
    int getPriority() const;
    bool canUseMana(int amount) const;
    void useMana(int amount);
    bool hasRegenerate() const;
    void heal(double x);
    void recharge(int a);
    void addDamageOverTime(const DamageOverTime& d) { damage_over_time.push_back(d); }
    void damageOverTime();
    void destroy() { hp = 0; }
    bool isDead() const { return hp <= 0; }
    void unblockableDamage(double x);
    void decay(double x) { unblockableDamage(x); }
    // A defendable hit: Defend mode, then the passive Evade, Block and Reflect skills in the
    // order of `skills`, each Evade and Block taking one draw of skill::Skill::random. True
    // when the hit is reflected.
    bool dealDamage(double dmg, double modifier);
    bool gainExp(int amount, bool grow = true);
    void updateLevel();
    void setType(const std::shared_ptr<FollowerType>& species);
    void resetNeg();
    void reset(bool full = true);
    double resetValue() const;
    void setLevel(int l);
    void fullHeal();
    void resetInner();
    double convertPar() const;
    double convertCost(int alignment) const;
    void _setExp(int v) { exp = v; }
    void _setOwner(std::shared_ptr<Ysmar> god) { owner = std::move(god); }
    void _setHP(double x) { hp = round(x); }
    void _setMP(int v) { mp = v; }

    void write(platform::ByteArray& bytes) const;
    // The record plus the battle state.
    void writeFull(platform::ByteArray& bytes) const;
    bool equals(const Follower& other) const;

    // The index of that very object in the list, -1 when absent.
    template <typename T>
    static int indexOfEq(const std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == item) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Appends the decoded weapons to `list` and returns the selection. Weapon ids outside
    // the table are rejected with InvalidRecord.
    static int readEquipment(platform::ByteArray& bytes, std::vector<std::shared_ptr<Equipment>>& list);
    // One bonus of the older format: floor(float x 20 + 0.5).
    static int readAdd(platform::ByteArray& bytes);
    // Reads a follower record. A species, skill or weapon id outside its table, a weapon on
    // the list of the other kind, or a weapon selection off its list, is rejected with
    // InvalidRecord.
    static std::shared_ptr<Follower> read(platform::ByteArray& bytes, std::shared_ptr<Ysmar> owner,
                                          std::shared_ptr<FollowerType> type = nullptr);
    static bool arrayEq(const std::vector<std::shared_ptr<Equipment>>& a,
                        const std::vector<std::shared_ptr<Equipment>>& b);
    static bool arrayEq2(const std::vector<DamageOverTime>& a, const std::vector<DamageOverTime>& b);
    // The record plus the battle state; a battle value that is not a number or beyond what a
    // fight reaches is rejected with InvalidRecord.
    static std::shared_ptr<Follower> readFull(platform::ByteArray& bytes, std::shared_ptr<Ysmar> owner,
                                              std::shared_ptr<FollowerType> type = nullptr);

private:
    void addWeapon(std::vector<std::shared_ptr<Equipment>>& list, int& sel,
                   const std::shared_ptr<Equipment>& w);
    void writeRecord(platform::ByteArray& bytes, const FollowerType& species) const;
};

}  // namespace ysmar
