#include "world/content/EnemyGroup.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "battle/Battle.h"
#include "model/Follower.h"
#include "model/InvalidRecord.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "skill/Skill.h"

namespace ysmar::world {

namespace {

// What the skills of the first n members of a team are worth now.
double teamScore(Battle& battle, Battle::Team& team, int n) {
    double score = 0;
    for (int i = 0; i < n; ++i) {
        // A priority function may change the team; the member is read afresh every time.
        const auto member = team[static_cast<std::size_t>(i)];
        for (const int id : member->skills) {
            if (skill::Skill::valid(id)) {
                score += skill::Skill::list[static_cast<std::size_t>(id)]->getPriority(battle, team, i);
            }
        }
    }
    return score;
}

}  // namespace

double EnemyGroup::getPriority(Battle& battle, int n) {
    // Every skill counts, whether or not it is switched on.
    const double own = teamScore(battle, battle.team2, n);
    return own - teamScore(battle, battle.team1, static_cast<int>(battle.team1.size()));
}

void EnemyGroup::reorder(Battle& battle) {
    const int n = static_cast<int>(team.size());
    for (const auto& member : team) {
        member->fullHeal();
        member->convert = 0;
        member->setOwner(battle.enemy);
    }
    std::vector<int> perm(static_cast<std::size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    Team best = team;
    // The standing order being scored lives in the battle's second team, where the skills'
    // priority functions look for their allies and targets.
    battle.team2 = team;
    double bestScore = -std::numeric_limits<double>::infinity();
    while (true) {
        const double s1 = getPriority(battle, n);
        // The order left once the front member falls: shifted one place to the front, the
        // last member now standing twice.
        auto& cur = battle.team2;
        for (int i = 0; i + 1 < n; ++i) {
            cur[static_cast<std::size_t>(i)] = cur[static_cast<std::size_t>(i + 1)];
        }
        const double s2 = getPriority(battle, n - 1);
        if (s1 + s2 > bestScore) {
            bestScore = s1 + s2;
            for (int i = 0; i < n; ++i) {
                best[static_cast<std::size_t>(i)] = team[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])];
            }
        }
        const int k = findK(perm);
        if (k < 0) {
            break;
        }
        const int l = findL(perm, k);
        std::swap(perm[static_cast<std::size_t>(k)], perm[static_cast<std::size_t>(l)]);
        std::reverse(perm.begin() + k + 1, perm.end());
        // The scores may have reshaped the list (a summon joins at the front); the next order
        // is laid out afresh.
        battle.team2.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            battle.team2[static_cast<std::size_t>(i)] = team[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])];
        }
    }
    battle.team2 = std::move(best);
}

int EnemyGroup::findK(const std::vector<int>& a) {
    for (int i = static_cast<int>(a.size()) - 2; i >= 0; --i) {
        if (a[static_cast<std::size_t>(i)] < a[static_cast<std::size_t>(i + 1)]) {
            return i;
        }
    }
    return -1;
}

int EnemyGroup::findL(const std::vector<int>& a, int k) {
    for (int l = static_cast<int>(a.size()) - 1; l >= 0; --l) {
        if (a[static_cast<std::size_t>(k)] < a[static_cast<std::size_t>(l)]) {
            return l;
        }
    }
    return -1;
}

void EnemyGroup::write(platform::ByteArray& out) const {
    out.writeByte(static_cast<int>(team.size()));
    for (const auto& member : team) {
        member->write(out);
    }
}

void EnemyGroup::read(platform::ByteArray& in) {
    const int n = in.readByte();
    if (n > Battle::MAX_SIZE) {
        throw InvalidRecord("enemy group of " + std::to_string(n) + " members");
    }
    Team members;
    for (int i = 0; i < n; ++i) {
        members.push_back(Follower::read(in, nullptr));
    }
    team = std::move(members);
}

std::shared_ptr<EnemyGroup> EnemyGroup::create(const std::vector<std::shared_ptr<FollowerType>>& species, int size,
                                               int minLevel, int maxLevel, int melee, int ranged) {
    std::vector<double> cdf;
    double sum = 0;
    for (const auto& s : species) {
        sum += 1.0 / s->rareness;
        cdf.push_back(sum);
    }
    Team members;
    for (int i = 0; i < size; ++i) {
        const int s = Main::drawCDF(cdf);
        const int level = static_cast<int>(std::floor(platform::Random::next() * (maxLevel - minLevel + 1) + minLevel));
        members.push_back(std::make_shared<Follower>(nullptr, species[static_cast<std::size_t>(s)], level, melee, ranged));
    }
    return std::make_shared<EnemyGroup>(std::move(members));
}

}  // namespace ysmar::world
