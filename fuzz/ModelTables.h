#pragma once

// What the model's record readers need: the small test catalogues (skills, spells, weapons,
// species) and a god to own the followers read.

#include <memory>

#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"

namespace ysmar::fuzz {

inline void installModelTables() {
    test::installTables();
}

// The owner of every follower read; built by the first call, after the tables.
inline const std::shared_ptr<Ysmar>& fuzzOwner() {
    static const auto god = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 5);
    return god;
}

// A species as the designer would make it: the knight's skills and stats under its own name
// and appearance, with `hp` hit points and the difficulty the balance formula gives. Not
// every hp balances (the difficulty must lie in 2 .. 7); check isBalanced().
inline FollowerType designedSpecies(int id, int hp) {
    FollowerType t = *FollowerType::list[test::KNIGHT];
    t.id = id;
    t.name = "Mine";
    t.image = std::make_shared<CustomFollower>(0x421, 0x41);
    t.hp = hp;
    t.difficulty = t.computeDifficulty();
    t.rareness = 4 * t.difficulty;
    return t;
}

// The first designed species, from 8 hit points up, that passes the balance check.
inline FollowerType balancedDesign(int id) {
    for (int hp = 8;; ++hp) {
        auto t = designedSpecies(id, hp);
        if (t.isBalanced() || hp >= 100) {
            return t;
        }
    }
}

}  // namespace ysmar::fuzz
