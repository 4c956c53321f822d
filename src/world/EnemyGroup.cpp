/*
 * Readies an enemy group's followers for battle and saves or loads them as a one-byte count
 * followed by each member's record.
 */
#include "world/EnemyGroup.h"

#include "battle/Battle.h"
#include "model/Follower.h"

namespace ysmar::world {

void EnemyGroup::reorder(Battle& battle) {
    for (const auto& member : team) {
        member->fullHeal();
        member->convert = 0;
        member->setOwner(battle.enemy);
    }
    // The battle gets a copy of the group's list of pointers, so both share the same follower
    // objects.
    battle.team2 = team;
}

void EnemyGroup::write(platform::ByteArray& out) const {
    out.writeByte(static_cast<int>(team.size()));
    for (const auto& member : team) {
        member->write(out);
    }
}

void EnemyGroup::read(platform::ByteArray& in) {
    std::vector<std::shared_ptr<Follower>> members;
    const int n = in.readByte();
    for (int i = 0; i < n; ++i) {
        members.push_back(Follower::read(in, nullptr));
    }
    team = std::move(members);
}

}  // namespace ysmar::world
