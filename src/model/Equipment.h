#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar {

// One weapon of the catalogue "data/equipment". Followers hold references to the entries.
class Equipment {
public:
    // Entry 0 is the default melee weapon, entry 21 the default ranged weapon.
    static constexpr int DEFAULT_MELEE = 0;
    static constexpr int DEFAULT_RANGED = 21;

    std::string name;
    std::string desc;
    int id = 0;
    bool ranged = false;
    int projectile = 0;
    int type = 0;  // element of the weapon's attacks
    int range = 0;
    double damage = 0;
    int recharge = 4;  // in quarters: 4 = the skill's own recharge
    int stun = 0;
    int cost = 0;

    static std::shared_ptr<Equipment> read(platform::ByteArray& bytes, int id);
    void write(platform::ByteArray& bytes) const;

    static inline std::vector<std::shared_ptr<Equipment>> list;
    // Replaces the catalogue by every record of the bytes ("data/equipment").
    static void init(platform::ByteArray& bytes);
    // Loads the catalogue from the asset "data/equipment" (called once at start-up).
    static void init();
    // The entry with this id; throws InvalidRecord when there is none.
    static const std::shared_ptr<Equipment>& get(int id);

    const std::string& toString() const { return name; }
};

}  // namespace ysmar
