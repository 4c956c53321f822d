// Enemy groups: the standing order chosen before a fight, the preparation of the members,
// the drawing of new groups and the group record.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>

#include "ContentFixture.h"
#include "battle/Battle.h"
#include "model/InvalidRecord.h"
#include "skill/SkillPriority.h"

namespace ysmar::test {
namespace {

using world::EnemyGroup;

class EnemyGroups : public ContentTest {
protected:
    std::shared_ptr<Battle> battle() {
        Main::player = std::make_shared<Ysmar>(0, 10);
        auto b = std::make_shared<Battle>(Main::player, std::make_shared<Ysmar>(1, 10));
        b->team1 = {std::make_shared<Follower>(Main::player, FollowerType::list[0], 5)};
        return b;
    }
};

// A group whose score of a standing order is a fixed weight per member and place, so the
// best order can be worked out here; it also records the orders it was asked about.
class WeightedGroup : public EnemyGroup {
public:
    using EnemyGroup::EnemyGroup;
    std::map<const Follower*, std::vector<double>> weight;  // by place
    std::vector<std::vector<const Follower*>> asked;

    double getPriority(Battle& battle, int n) override {
        std::vector<const Follower*> order;
        double s = 0;
        for (int i = 0; i < n; ++i) {
            const Follower* f = battle.team2[static_cast<std::size_t>(i)].get();
            order.push_back(f);
            s += weight.at(f)[static_cast<std::size_t>(i)];
        }
        asked.push_back(order);
        return s;
    }
};

// The order scoring best now plus after its front member falls, worked out independently:
// the first of the orders in lexicographic order of member indices wins a tie.
std::vector<int> bestOrder(const WeightedGroup& g) {
    const int n = static_cast<int>(g.team.size());
    std::vector<int> perm(static_cast<std::size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    std::vector<int> best;
    double bestScore = -std::numeric_limits<double>::infinity();
    do {
        double s1 = 0;
        double s2 = 0;
        for (int i = 0; i < n; ++i) {
            s1 += g.weight.at(g.team[static_cast<std::size_t>(perm[static_cast<std::size_t>(i)])].get())[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i + 1 < n; ++i) {
            s2 += g.weight.at(g.team[static_cast<std::size_t>(perm[static_cast<std::size_t>(i + 1)])].get())[static_cast<std::size_t>(i)];
        }
        if (s1 + s2 > bestScore) {
            bestScore = s1 + s2;
            best = perm;
        }
    } while (std::next_permutation(perm.begin(), perm.end()));
    return best;
}

TEST_F(EnemyGroups, ReorderFindsTheBestOrderOverEveryPermutation) {
    for (const int n : {1, 2, 3, 4, 6}) {
        WeightedGroup group(makeGroup(std::vector<int>(static_cast<std::size_t>(n), 1))->team);
        platform::Random::seed(static_cast<std::uint64_t>(n));
        for (const auto& m : group.team) {
            auto& w = group.weight[m.get()];
            for (int i = 0; i < n; ++i) {
                w.push_back(std::floor(platform::Random::next() * 10));
            }
        }
        const auto own = group.team;
        auto b = battle();
        group.reorder(*b);
        const auto expected = bestOrder(group);
        ASSERT_EQ(b->team2.size(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(b->team2[static_cast<std::size_t>(i)], own[static_cast<std::size_t>(expected[static_cast<std::size_t>(i)])])
                << n << " members, place " << i;
        }
        // Two scores per order, n! orders; the group's own order is untouched.
        int orders = 1;
        for (int i = 2; i <= n; ++i) {
            orders *= i;
        }
        EXPECT_EQ(group.asked.size(), static_cast<std::size_t>(2 * orders));
        EXPECT_EQ(group.team, own);
    }
}

TEST_F(EnemyGroups, TheSecondScoreSeesTheShiftedOrderWithTheLastMemberTwice) {
    WeightedGroup group(makeGroup({1, 2, 3})->team);
    for (const auto& m : group.team) {
        group.weight[m.get()] = {1, 1, 1};
    }
    auto b = battle();
    group.reorder(*b);
    const Follower* a = group.team[0].get();
    const Follower* c = group.team[1].get();
    const Follower* d = group.team[2].get();
    // The first order (a c d) is scored whole, then as (c d) after a falls.
    ASSERT_GE(group.asked.size(), 4U);
    EXPECT_EQ(group.asked[0], (std::vector<const Follower*>{a, c, d}));
    EXPECT_EQ(group.asked[1], (std::vector<const Follower*>{c, d}));
    // The next order in lexicographic order is (a d c).
    EXPECT_EQ(group.asked[2], (std::vector<const Follower*>{a, d, c}));
}

TEST_F(EnemyGroups, TiesKeepTheEarlierOrder) {
    WeightedGroup group(makeGroup({1, 2, 3, 0})->team);
    for (const auto& m : group.team) {
        group.weight[m.get()] = {2, 2, 2, 2};
    }
    const auto own = group.team;
    auto b = battle();
    group.reorder(*b);
    EXPECT_EQ(b->team2, own);
    // Two members: the rear one is worth 5 in front, the front one 1 behind. Order (a, b)
    // scores 0 now and 5 once a falls; (b, a) scores 6 now and 0 after: b goes first.
    WeightedGroup two(makeGroup({1, 2})->team);
    two.weight[two.team[0].get()] = {0, 1};
    two.weight[two.team[1].get()] = {5, 0};
    two.reorder(*b);
    EXPECT_EQ(b->team2[0], two.team[1]);
    // Worth 5 in front and nothing behind: both orders score 5, and the first stays.
    two.weight[two.team[0].get()] = {0, 0};
    two.reorder(*b);
    EXPECT_EQ(b->team2[0], two.team[0]);
}

TEST_F(EnemyGroups, ReorderHealsUnconvertsAndHandsTheMembersToTheEnemyGod) {
    auto group = makeGroup({1, 2, 3}, 4);
    for (const auto& m : group->team) {
        m->hp = 1;
        m->mp = 0;
        m->convert = 0.7;
    }
    auto b = battle();
    ScriptedUniform coin({}, 0.3);
    group->reorder(*b);
    for (const auto& m : group->team) {
        EXPECT_EQ(m->hp, m->max_hp);
        EXPECT_EQ(m->mp, m->max_mp);
        EXPECT_EQ(m->convert, 0);
        EXPECT_EQ(m->owner, b->enemy);
        EXPECT_TRUE(Battle::contains(m, b->team2));
    }
    EXPECT_EQ(b->team2.size(), 3U);
}

TEST_F(EnemyGroups, ThePriorityFunctionsLeaveTheirTargetAndTheTeamsStandAsChosen) {
    // Imps heal: their heal priority picks a target among their allies, the battle's second
    // team, and leaves it in the shared target slot.
    auto group = makeGroup({1, 1, 2}, 4);
    auto b = battle();
    for (const auto& m : group->team) {
        m->hp = 1;
    }
    ScriptedUniform coin({}, 0.3);
    skill::SkillPriority::target = nullptr;
    group->reorder(*b);
    // Every score of the last order ran; its last evaluated function's choice is still there.
    if (skill::SkillPriority::target) {
        EXPECT_TRUE(Battle::contains(skill::SkillPriority::target, b->team1) ||
                    Battle::contains(skill::SkillPriority::target, b->team2));
    }
    // The scores never change the player's team, and the enemy team holds each member once.
    EXPECT_EQ(b->team1.size(), 1U);
    std::set<const Follower*> members;
    for (const auto& m : b->team2) {
        members.insert(m.get());
    }
    EXPECT_EQ(members.size(), 3U);
    // With no member counted, the score is what the player's skills are worth against them.
    b->team2 = group->team;
    double player = 0;
    for (std::size_t j = 0; j < b->team1.size(); ++j) {
        for (const int id : b->team1[j]->skills) {
            player += skill::Skill::list[static_cast<std::size_t>(id)]->getPriority(*b, b->team1, static_cast<int>(j));
        }
    }
    EXPECT_GT(player, 0);
    EXPECT_DOUBLE_EQ(group->getPriority(*b, 0), -player);
}

TEST_F(EnemyGroups, NextPermutationSteps) {
    EXPECT_EQ(EnemyGroup::findK({0, 1, 2}), 1);
    EXPECT_EQ(EnemyGroup::findK({2, 1, 0}), -1);
    EXPECT_EQ(EnemyGroup::findK({1, 3, 2}), 0);
    EXPECT_EQ(EnemyGroup::findL({1, 3, 2}, 0), 2);
    EXPECT_EQ(EnemyGroup::findL({2, 1, 0}, 0), -1);
}

TEST_F(EnemyGroups, CreateDrawsSpeciesByRarenessThenLevelMemberByMember) {
    // Rareness 1 and 3: running sums 1 and 4/3. A draw of 0.7 x 4/3 = 0.93 is the first species,
    // 0.8 x 4/3 = 1.07 the second.
    auto a = std::make_shared<FollowerType>(*FollowerType::list[1]);
    auto c = std::make_shared<FollowerType>(*FollowerType::list[2]);
    a->rareness = 1;
    c->rareness = 3;
    ScriptedUniform draws({0.7, 0.0, 0.8, 0.99});
    const auto group = EnemyGroup::create({a, c}, 2, 3, 5, 0, 21);
    ASSERT_EQ(group->team.size(), 2U);
    EXPECT_EQ(group->team[0]->type, a);
    EXPECT_EQ(group->team[0]->level, 3);
    EXPECT_EQ(group->team[1]->type, c);
    EXPECT_EQ(group->team[1]->level, 5);
    EXPECT_EQ(group->team[0]->owner, nullptr);
}

TEST_F(EnemyGroups, GroupsAreMadeOneLevelLowerThanGiven) {
    world::Events::GroupList list;
    // Sizes 2 or 3 (first draw of each group), then species and level per member.
    ScriptedUniform low({}, 0.0);
    world::Events::groups(list, {FollowerType::list[4]}, 1, 3, 2, 3, 2);
    ASSERT_EQ(list.size(), 2U);
    for (const auto& g : list) {
        EXPECT_EQ(g->team.size(), 2U);
        for (const auto& m : g->team) {
            EXPECT_EQ(m->level, 0);
        }
    }
    ScriptedUniform high({}, 0.999);
    world::Events::groups(list, {FollowerType::list[4]}, 1, 3, 2, 3, 1, 2, 23);
    EXPECT_EQ(list.back()->team.size(), 3U);
    EXPECT_EQ(list.back()->team[0]->level, 2);
    EXPECT_EQ(list.back()->team[0]->melee.size(), 2U);
}

TEST_F(EnemyGroups, TheRecordRoundTripsAndDamagedRecordsAreRefused) {
    auto group = makeGroup({1, 2, 4}, 7);
    group->team[1]->hp = 3;
    platform::ByteArray out;
    group->write(out);
    EnemyGroup back;
    out.setPosition(0);
    back.read(out);
    ASSERT_EQ(back.team.size(), 3U);
    EXPECT_EQ(out.position(), out.length());
    platform::ByteArray again;
    back.write(again);
    EXPECT_EQ(again.bytes(), out.bytes());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.team[i]->type, group->team[i]->type);
        EXPECT_EQ(back.team[i]->level, 7);
        EXPECT_EQ(back.team[i]->owner, nullptr);
    }

    // Cut short: refused, the team kept.
    platform::ByteArray cut;
    group->write(cut);
    cut.setLength(cut.length() - 5);
    cut.setPosition(0);
    const auto kept = back.team;
    EXPECT_THROW(back.read(cut), platform::EOFError);
    EXPECT_EQ(back.team, kept);
    // More members than a team holds: refused.
    platform::ByteArray many;
    many.writeByte(7);
    many.setPosition(0);
    EXPECT_THROW(back.read(many), InvalidRecord);
    EXPECT_EQ(back.team, kept);
    // A negative count reads as no member.
    platform::ByteArray negative;
    negative.writeByte(200);
    negative.setPosition(0);
    back.read(negative);
    EXPECT_TRUE(back.team.empty());
}

}  // namespace
}  // namespace ysmar::test
