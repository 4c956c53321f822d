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

}  // namespace ysmar::fuzz
