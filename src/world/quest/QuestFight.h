#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ysmar::world {
class Area;
class EnemyGroup;
}  // namespace ysmar::world

namespace ysmar::world::quest {

// The fights of the quest areas: an enemy god of alignment 1 at the usual enemy level for the
// group (plus a bonus for bosses) who gives all its mana to its followers and casts no spell 0,
// the player's active party against the group. A win runs the battle's reports, then the
// reward (by default one quiet treasure of the area's table) and, once the reports are read,
// next; any other result ends the game.
class QuestFight {
public:
    using Reward = std::function<void()>;

    // False, with a trace line and nothing started, without a group or a running game; without
    // a party, also with the party notice (the caller goes back where it came from).
    static bool start(const std::shared_ptr<Area>& area, const std::shared_ptr<EnemyGroup>& group, int levelBonus,
                      bool boss, const std::string& label, std::function<void()> next, Reward reward = nullptr);
    // The group of the area's content at index, or null.
    static std::shared_ptr<EnemyGroup> group(const Area& area, int index);
};

}  // namespace ysmar::world::quest
