#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ByteArray.h"
#include "platform/Sprite.h"

namespace ysmar::platform {
class Sprite;
}

namespace ysmar {
class Battle;
class Follower;
class Ysmar;
}  // namespace ysmar

namespace ysmar::skill {

// One spell of a god, as read from "data/spells". The spells form a tree through `parent`.
class Spell {
public:
    // Target kinds, read by the battle's targeting (items use the same values).
    static constexpr int INSTANT = 0;
    static constexpr int ALLY = 1;
    static constexpr int ALLYENEMY = 2;
    static constexpr int ALLYDEAD = 3;
    static constexpr int ALLYARCANE = 4;
    static constexpr int ALLYANY = 5;
    static constexpr int ALLIES = 6;
    static constexpr int ENEMY = 7;
    static constexpr int ENEMYHIDDEN = 8;
    static constexpr int CHAIN = 9;
    static constexpr int ENEMIES = 10;

    // Id of the spell named exactly "Reinforcements"; set while the table is read.
    static inline int REINFORCEMENTS = 0;

    std::string name;
    std::string desc;
    int id = 0;
    int type = 0;
    int image = 0;
    int mana = 0;
    int recharge = 0;
    int parent = 0;  // 0 = none (0 .. 31)
    int target = INSTANT;
    int value = 2;  // derived: 2, doubled for every ancestor
    int max_level = 0;
    int p_level = 0;  // level of the parent this spell requires (0 .. 7)

    // Reads one record; the parent chain is followed through the spells already in `list`,
    // so a parent must come before its child.
    static std::shared_ptr<Spell> read(platform::ByteArray& bytes, int id);
    void write(platform::ByteArray& bytes) const;

    // The number of records the effect, priority and animation tables are written for.
    static constexpr int COUNT = 26;

    static inline std::vector<std::shared_ptr<Spell>> list;
    // Adds the spell's picture to `parent` at (x, y), its mana cost below it ("?" for spell 0)
    // and, when `showLevel`, its level label ("L" + level, empty at level 0); returns the
    // picture. An id outside the list draws nothing and returns an empty sprite.
    static std::shared_ptr<platform::Sprite> addIcon(platform::Sprite& parent, int id, int level,
                                                     bool showLevel, int x = 0, int y = 0);
    // Replaces the catalogue by every record of the bytes ("data/spells").
    static void init(platform::ByteArray& bytes);
    // Loads the catalogue from the asset "data/spells" (called once at start-up).
    static void init();
    static bool valid(int id) { return id >= 0 && static_cast<std::size_t>(id) < list.size(); }
    // Start-up check: the per-id tables are written for exactly COUNT spells in file order.
    // Throws a std::runtime_error whose message names the file.
    static void checkCount(const std::string& file = "data/spells");

    // Runs the spell's effect in battle; true when it took effect (the caller then charges
    // it). Charges nothing itself.
    bool castSpell(Ysmar& god, Battle& battle, std::shared_ptr<Follower> target) const;
    // The computer god's weight for this spell now (0 when its pool cannot pay). Clears
    // SpellPriority::target first; the score function leaves its choice there.
    double getPriority(Ysmar& god, Battle& battle) const;

    // The cost does not depend on the level the spell is learnt to.
    int getMana(int /*level*/) const { return mana; }
    int getManaL(int /*level*/) const { return mana; }
    // Charges a cast: the god's pool loses the mana, and its cooldown becomes factor x
    // recharge (the factor converts to the caller's time unit).
    void handleCost(Ysmar& god, int factor) const;

    const std::string& toString() const { return name; }
};

}  // namespace ysmar::skill
