/*
 * Loads the built content tables and skips the test if they are absent. It checks them against the
 * code: the table counts, the ids of the passive skills, and that certain entries use a weapon. It
 * then plays eight complete host-side battles with a repeatable random source. After every frame
 * it asserts that each follower's hit points stay finite and within 0..max_hp, that hidden never
 * goes negative, and that the enemy's mana pool never goes negative.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "battle/Battle.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "skill/Skill.h"
#include "skill/SkillFunc.h"
#include "skill/Spell.h"
#include "support/BuiltTables.h"
#include "support/TempDir.h"

using namespace ysmar;
using skill::Skill;
using skill::Spell;

namespace {}  // namespace

// The built tables agree with the per-id tables of the code: the counts, the passive skills
// at the ids whose effect is "passive", and a whole fight on them stays finite.
TEST(SkillContent, BuiltTablesFitTheCode) {
    if (!test::loadBuiltTables(test::contentDir() / "data")) {
        GTEST_SKIP() << "content not built";
    }
    EXPECT_NO_THROW(Skill::checkCount());
    EXPECT_NO_THROW(Spell::checkCount());
    for (int id : {Skill::EVADE, Skill::BLOCK, Skill::REFLECT, Skill::REGENERATE, Skill::NOTHING}) {
        // Each named passive constant must be one of these five ids.
        EXPECT_TRUE(id == 4 || id == 7 || id == 10 || id == 30 || id == 98) << id;
    }
    for (int id : {0, 1, 2, 3, 41, 58, 79, 88}) {
        const int w = Skill::list[static_cast<std::size_t>(id)]->weapon;
        EXPECT_TRUE(w == Skill::MELEE_WEAPON || w == Skill::RANGED_WEAPON) << id;
    }

    platform::Random::ScopedSource fixed(
        [n = 0u]() mutable { return ((n++ * 2654435761u) % 1000) / 1000.0; });
    auto player = std::make_shared<Ysmar>(FollowerType::GOOD, 20);
    auto enemy = std::make_shared<Ysmar>(FollowerType::EVIL, 20);
    // The enemy gets every spell at level 1, so spell casting runs during the fights.
    enemy->spell_lvls.assign(Spell::list.size(), 1);
    for (int round = 0; round < 8; ++round) {
        Battle b(player, enemy);
        b.isHost = true;
        for (int i = 0; i < 6; ++i) {
            b.team1.push_back(
                std::make_shared<Follower>(player, FollowerType::list[(round * 12 + i) % 128], 15));
            b.team2.push_back(
                std::make_shared<Follower>(enemy, FollowerType::list[(round * 12 + 6 + i) % 128], 15));
        }
        // Both owners are healed before each new battle so that state left from the previous round
        // does not carry over.
        player->fullHeal();
        enemy->fullHeal();
        b.start();
        while (b.result == Battle::IN_PROGRESS) {
            b.handleFrame(true);
            for (const auto* team : {&b.team1, &b.team2}) {
                for (const auto& f : *team) {
                    ASSERT_TRUE(std::isfinite(f->hp) && f->hp >= 0 && f->hp <= f->max_hp) << f->name;
                    ASSERT_GE(f->hidden, 0) << f->name;
                }
            }
            ASSERT_GE(enemy->mp_ysmar, 0);
        }
    }
}
