#pragma once

#include <memory>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar {
class Battle;
class Follower;
}  // namespace ysmar

namespace ysmar::world {

// A team of enemy followers standing on an area's map as one event, saved with the area.
class EnemyGroup {
public:
    std::vector<std::shared_ptr<Follower>> team;

    explicit EnemyGroup(std::vector<std::shared_ptr<Follower>> members = {}) : team(std::move(members)) {}
    virtual ~EnemyGroup() = default;

    // Prepares every member for the fight (full health, no conversion, the enemy god as
    // owner) and sets the battle's second team. The caller has set the battle's first team and
    // its enemy god.
    // TODO(EnemyGroup): the best standing order found over every permutation; until then the
    // group fights in its own order.
    virtual void reorder(Battle& battle);
    // One byte, the number of members, then each member's record.
    virtual void write(platform::ByteArray& out) const;
    // Replaces the team by the members of the record.
    virtual void read(platform::ByteArray& in);
};

}  // namespace ysmar::world
