#pragma once

#include <memory>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar {
class Battle;
class Follower;
class FollowerType;
}  // namespace ysmar

namespace ysmar::world {

// A team of enemy followers that stands on an area's map as one event, or that a script
// pits against the player. Member 0 stands in front. Members have no owner until a fight;
// the group keeps the same follower objects for the whole game.
class EnemyGroup {
public:
    using Team = std::vector<std::shared_ptr<Follower>>;

    Team team;

    // Keeps the given members as the team.
    explicit EnemyGroup(Team members = {}) : team(std::move(members)) {}
    virtual ~EnemyGroup() = default;

    // Score of the battle's second team as it stands, counting its first n members: what
    // their skills are worth now, less what the first team's skills are worth.
    virtual double getPriority(Battle& battle, int n);
    // Heals, un-converts and hands every member to the battle's enemy god, then tries every
    // standing order and sets the battle's second team to the best one: the order that scores
    // best now plus after its front member falls. Ties keep the earlier order. The caller has
    // set the battle's first team and its enemy god. The group's own order never changes.
    virtual void reorder(Battle& battle);
    // One byte, the number of members, then each member's record.
    virtual void write(platform::ByteArray& out) const;
    // Replaces the team by the members of the record. A negative count reads as no member; a
    // count above a full team, or a damaged member, is refused (InvalidRecord or EOFError)
    // and the team is kept as it was.
    virtual void read(platform::ByteArray& in);

    // A group of size members drawn from species (inversely to their rareness), each at a
    // level from minLevel to maxLevel, with the given extra weapons. The species of a member
    // is drawn before its level.
    static std::shared_ptr<EnemyGroup> create(const std::vector<std::shared_ptr<FollowerType>>& species, int size,
                                              int minLevel, int maxLevel, int melee, int ranged);
    // The largest i with a[i] < a[i + 1], or -1.
    static int findK(const std::vector<int>& a);
    // The largest l with a[k] < a[l], or -1.
    static int findL(const std::vector<int>& a, int k);
};

}  // namespace ysmar::world
