// The bookkeeping of the player's follower arrays, the bestiary and the inventories.
#include "shell/Main.h"

#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"

#include <algorithm>

namespace ysmar {

namespace {

// Null entries are skipped. An empty team, or one where every hp is 0 or less, gives false.
bool anyStanding(const Main::FollowerList& team) {
    return std::any_of(team.begin(), team.end(), [](const auto& f) { return f && f->hp > 0; });
}

// An id out of range gives 0. For example, id -1, or id 12 on a 9-entry list, both give 0.
int entryOr0(const std::vector<int>& list, int id) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size() ? list[static_cast<std::size_t>(id)] : 0;
}

}  // namespace

// The range test is inclusive at both ends. Callers test the follower's origin type, but count
// under its current type.
bool Main::isUncounted(int originId) {
    return (originId >= FollowerType::SHEEP && originId <= FollowerType::GOLEM) || originId >= 1000;
}

// The list grows with zeros to reach the id, and an entry only rises. For example, entry 2 raised
// with level 1 stays 2.
void Main::raiseKnown(std::vector<int>& known, int id, int level) {
    if (id < 0) {
        return;
    }
    if (known.size() <= static_cast<std::size_t>(id)) {
        known.resize(static_cast<std::size_t>(id) + 1, 0);
    }
    auto& entry = known[static_cast<std::size_t>(id)];
    entry = std::max(entry, level);
}

// The level recorded is the follower's skill count.
void Main::countOwned(const Follower& f, std::vector<int>& known, std::vector<int>& own) {
    if (isUncounted(f.orig_type->id)) {
        return;
    }
    const int id = f.type->id;
    raiseKnown(known, id, static_cast<int>(f.skills.size()));
    if (own.size() <= static_cast<std::size_t>(id)) {
        own.resize(static_cast<std::size_t>(id) + 1, 0);
    }
    own[static_cast<std::size_t>(id)] += 1;
}

void Main::ownFollower(const Follower& f) {
    countOwned(f, known_follower, own_follower);
}

// The count never goes below zero, and the list never shrinks.
void Main::loseFollower(const Follower& f) {
    if (isUncounted(f.orig_type->id)) {
        return;
    }
    const int id = f.type->id;
    if (entryOr0(own_follower, id) > 0) {
        own_follower[static_cast<std::size_t>(id)] -= 1;
    }
}

void Main::viewFollower(const Follower& f) {
    if (!isUncounted(f.orig_type->id)) {
        _viewFollower(f.type->id, static_cast<int>(f.skills.size()));
    }
}

void Main::_viewFollower(int id, int level) {
    raiseKnown(known_follower, id, level);
}

void Main::setActive(FollowerList team) {
    player_team = std::move(team);
    // TODO(AreaRenderer): in an area view the party walker takes the new team
    // (world::Followers::setFollowers).
}

// If the new team has no one standing, team and reserves are swapped. If the reserves are down
// too, the game ends and the result is false, with the fallen team left in the reserves.
bool Main::setActiveSwap(FollowerList team) {
    setActive(std::move(team));
    if (anyStanding(player_team)) {
        return true;
    }
    std::swap(player_team, player_reserves);
    setActive(player_team);
    if (anyStanding(player_team)) {
        return true;
    }
    if (instance) {
        instance->gameOver();
    }
    return false;
}

// The damage is scaled by the element's modifier for each type and floored at 0. For example, 10
// damage at a modifier of 1.5 on 12 hp leaves 0. Then the swap check runs.
void Main::damageActiveFollowers(double amount, int element) {
    for (const auto& f : player_team) {
        if (f && f->hp > 0) {
            f->set_hp(std::max(0.0, f->hp - amount * EType::getMod(element, *f->type)));
        }
    }
    setActiveSwap(player_team);
}

// The sum is taken as a long long so it cannot overflow an int, then clamped to 0 to 127. For
// example, 120 + 20 gives 127, and 3 - 5 gives 0.
void Main::addToInventory(std::vector<int>& counts, std::size_t index, int amount) {
    if (counts.size() <= index) {
        counts.resize(index + 1, 0);
    }
    counts[index] =
        static_cast<int>(std::clamp<long long>(static_cast<long long>(counts[index]) + amount, 0, 127));
}

int Main::getKnownFollower(int id) {
    return entryOr0(known_follower, id);
}

int Main::getOwnFollower(int id) {
    return entryOr0(own_follower, id);
}

}  // namespace ysmar
