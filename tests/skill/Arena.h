#pragma once

// A small battle for the skill and spell tests: two gods, hand-built teams, followers with
// pinned stats, and the two random sources fixed.

#include <cmath>
#include <memory>
#include <vector>

#include "battle/Battle.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "skill/Skill.h"

namespace ysmar::test {

// The middle draw: with the user's strength S = 10 (skl 10, skill level 1) against defence 5,
// a hit with factor x and this draw (roll(x) = x) takes exactly 2x hit points from a
// normal-element target.
inline constexpr double kMid = 0.5;

// Hit points and stats are kept in steps of 1/65536: the step, and a value as stored.
inline constexpr double kStep = 1.0 / 65536;
inline double stored(double x) {
    return std::floor(x * 65536 + 0.5) / 65536;
}

// Filler species of the test table with the normal element and no passive skills:
// 51 is martial (alignment 0), 34 arcane (alignment 1), 17 divine (alignment 2).
constexpr int PLAIN = 51;
constexpr int PLAIN_ARCANE = 34;

struct Arena {
    std::shared_ptr<Ysmar> player;
    std::shared_ptr<Ysmar> enemy;
    std::shared_ptr<Battle> battle;

    // The fight is a plain Battle unless the test brings its own; either way it is between
    // the arena's two gods.
    explicit Arena(int playerAlignment = FollowerType::NEUTRAL, int enemyAlignment = FollowerType::NEUTRAL,
                   std::shared_ptr<Battle> fight = nullptr) {
        installTables();
        player = std::make_shared<Ysmar>(playerAlignment, 10);
        enemy = std::make_shared<Ysmar>(enemyAlignment, 10);
        battle = fight != nullptr ? std::move(fight) : std::make_shared<Battle>(player, enemy);
        battle->player = player;
        battle->enemy = enemy;
    }

    Battle::Team& A() { return battle->team1; }
    Battle::Team& E() { return battle->team2; }

    // A follower of the species with hit points, skill and defence pinned (maximum = hp).
    std::shared_ptr<Follower> add(Battle::Team& team, int species = PLAIN, double hp = 100, double skl = 10,
                                  double def = 5) {
        auto god = &team == &battle->team1 ? player : enemy;
        auto f = std::make_shared<Follower>(god, FollowerType::list[static_cast<std::size_t>(species)], 0);
        f->max_hp = f->hp = hp;
        f->skl = skl;
        f->def = def;
        team.push_back(f);
        return f;
    }

    // The user's side filled up to position `index` and `enemies` opponents; returns the user.
    std::shared_ptr<Follower> line(int index, int enemies) {
        for (int i = 0; i <= index; ++i) {
            add(A());
        }
        for (int i = 0; i < enemies; ++i) {
            add(E());
        }
        return A()[static_cast<std::size_t>(index)];
    }
};

// A skill record of the caller's choosing (value 3, normal element, no mana, recharge 4).
inline skill::Skill probe(int weapon = skill::Skill::NO_WEAPON, int type = 0, int value = 3) {
    skill::Skill s = makeSkill("Probe", type, 0, value, 4, weapon);
    s.id = 98;
    return s;
}

// Fixes the platform's random source (coin flips, weighted draws, the conversion roll).
struct FixedPlatform {
    platform::Random::ScopedSource source;
    explicit FixedPlatform(double v) : source([v] { return v; }) {}
};

}  // namespace ysmar::test
