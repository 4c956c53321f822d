#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar {

// A god: the player's own or an opponent. Owns followers, casts spells from its own mana
// pool and feeds its Divine followers from a second one.
class Ysmar {
public:
    static constexpr int ATTACK = 0;
    static constexpr int DEFEND = 1;
    static constexpr int RUN = 2;
    static constexpr int MALE = 0;
    static constexpr int FEMALE = 1;
    static constexpr int UNKNOWN = 2;
    static constexpr int MAX_LEVEL = 49;

    int mp_follower = 0;
    int mp_ysmar = 0;
    int max_follower = 0;
    int max_ysmar = 0;
    int gender = UNKNOWN;
    int alignment = 0;
    int mode = ATTACK;
    std::vector<int> spell_lvls;  // one entry per spell of the spell table
    int level = 0;
    double skl = 0;
    int recharge = 0;
    int max_recharge = 0;
    std::string name = "Unnamed";
    int exp = 0;
    std::vector<int> hotbar;

    // level -1 builds an empty god for the record reader. The spell table must be loaded.
    Ysmar(int alignment, int level);

    // Unspent spell points: one at every second level from level 3.
    int spellsAvailable() const;
    // The shown level (level + 1 numbering) at which the next spell point arrives.
    int nextAvailable() const;
    bool canUseMana(int amount, bool fromFollowerPool) const;
    void useMana(int amount, bool fromFollowerPool);
    void fullHeal();
    bool hasFullMana() const;
    // Total experience at which level L + 1 is reached.
    static int experienceToNextLevel(int level);
    static int levelFromExperience(int exp);
    // Adds experience; true when the level changed (the smaller pool grows, both refill).
    bool gainExp(int amount);
    // total + amount, held at the ends of int: a god or follower loaded with any experience
    // can still gain more.
    static int addExperience(int total, int amount);
    // Refills the god's pool first; the overflow goes to the follower pool.
    void rechargeMP(int amount);
    int getIcon() const { return gender * 3 + alignment; }

    void write(platform::ByteArray& bytes) const;
    // Reads a god record. Hotbar codes outside the spell table or the item table (-1, the
    // first item, is always taken), a spell level below 0 or above the spell's highest
    // level, and a gender or alignment outside its list, are rejected with InvalidRecord.
    static std::shared_ptr<Ysmar> read(platform::ByteArray& bytes);

private:
    static double sklFor(int level) { return (level * 0.1 + 1) * 8; }
};

}  // namespace ysmar
