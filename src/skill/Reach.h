#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "skill/Team.h"

namespace ysmar::skill {

// How many enemies a follower at position i reaches with reach n: the first min(n - i, size)
// of them, none when n - i is below 1. Effects and their scores count alike.
inline std::size_t reachCount(int n, int i, std::size_t size) {
    const int r = n - i;
    if (r < 1) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(r), size);
}

// Those enemies themselves.
inline std::span<const FollowerPtr> inReach(const Team& enemies, int n, int i) {
    return {enemies.data(), reachCount(n, i, enemies.size())};
}

}  // namespace ysmar::skill
