#pragma once

#include <cstddef>

#include "platform/Random.h"
#include "world/Tile.h"

// Small helpers of the region generators: random draws as the generators take them and
// catalogue tiles by id.
namespace ysmar::world::region {

// One uniform draw in [0, 1).
inline double draw() {
    return platform::Random::next();
}

// The catalogue tile with that id.
inline const Tile& tileAt(int id) {
    return *Tile::list[static_cast<std::size_t>(id)];
}

}  // namespace ysmar::world::region
