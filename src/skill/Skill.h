#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ByteArray.h"
#include "platform/Sprite.h"

namespace ysmar {
class Follower;
class FollowerType;
}  // namespace ysmar
namespace ysmar::platform {
class Sprite;
}

namespace ysmar {
class Battle;
class Follower;
class FollowerType;
}  // namespace ysmar

namespace ysmar::skill {

// One battle action of a follower, as read from "data/skills". The record only describes the
// skill; its effect, AI score and animation live in per-id tables kept beside it.
class Skill {
public:
    // Weapon kinds. For the recharge rule only NO_WEAPON and MELEE_WEAPON are special: every
    // other kind waits on the selected ranged weapon.
    static constexpr int EQUIP = -2;
    static constexpr int INHERIT = -1;
    static constexpr int NO_WEAPON = 0;
    static constexpr int MELEE_WEAPON = 1;
    static constexpr int RANGED_WEAPON = 2;

    // Ids of the skills the damage rules and the level-up rules look for by name; set while
    // the table is read (0 until then).
    static inline int EVADE = 0;
    static inline int BLOCK = 0;
    static inline int REFLECT = 0;
    static inline int REGENERATE = 0;
    static inline int NOTHING = 0;

    std::string name;
    std::string desc;
    int id = 0;
    int type = 0;  // element; -1 the user's own elements, -2 the weapon's element
    int mana = 0;
    int value = 0;
    int recharge = 0;
    int weapon = NO_WEAPON;
    int offense = 0;
    int defense = 0;
    int support = 0;
    int range = 0;

    // Reads one record at the stream's position and gives it the id; a record named exactly
    // "Nothing", "Evade", "Block", "Reflect" or "Regenerate" sets the matching static.
    static std::shared_ptr<Skill> read(platform::ByteArray& bytes, int id);
    void write(platform::ByteArray& bytes) const;

    // The number of records the effect, priority and animation tables are written for.
    static constexpr int COUNT = 99;

    // The catalogue, index = id.
    static inline std::vector<std::shared_ptr<Skill>> list;
    // Replaces the catalogue by every record of the bytes ("data/skills"). The list changes
    // only once the whole table has been read.
    static void init(platform::ByteArray& bytes);
    // Loads the catalogue from the asset "data/skills" (called once at start-up).
    static void init();
    static bool valid(int id) { return id >= 0 && static_cast<std::size_t>(id) < list.size(); }
    // Start-up check: the per-id tables are written for exactly COUNT skills in file order,
    // so a table of another size would pair records with the wrong effects. Throws a
    // std::runtime_error whose message names the file.
    static void checkCount(const std::string& file = "data/skills");

    // The follower team[index] pays the mana, then the skill's effect runs on the target.
    void useSkill(Battle& battle, std::vector<std::shared_ptr<Follower>>& team, int index,
                  std::shared_ptr<Follower> target) const;
    // The battle AI's weight for this skill now (0 when the follower cannot pay the mana).
    // Clears SkillPriority::target first; the score function leaves its choice there.
    double getPriority(Battle& battle, std::vector<std::shared_ptr<Follower>>& team, int index) const;

    // Turn delay of this skill for the follower: the skill's recharge scaled by a quarter of
    // the selected weapon's recharge when the skill uses a weapon.
    int getRecharge(const Follower& follower) const;
    // Adds the skill's icon (at 75 % opacity) to `parent` at (x, y), with the mana cost below
    // it when the skill costs mana and the species pays for it (every power but Martial);
    // returns the icon.
    static std::shared_ptr<platform::Sprite> addIcon(platform::Sprite& parent, int id,
                                                     const FollowerType& species, int x = 0, int y = 0);
    // 2 when the skill is among the first skill_l2 entries of the follower's skills, else 1
    // (always 1 for the empty skill).
    static int getSkillLevel(const Skill& skill, const Follower& follower);
    static int getSkillLevel(int skillId, const Follower& follower);
    // Skill strength used by effects and passive defences: skl x 0.5 x (level + 1).
    static double getSKL(const Skill& skill, const Follower& follower);

    // The single source of every random draw of battle effects and of Follower::dealDamage:
    // a uniform number in [0, 1), the platform's random source unless replaced. Tests
    // replace it with a fixed sequence.
    static std::function<double()> random;

    const std::string& toString() const { return name; }
};

}  // namespace ysmar::skill
