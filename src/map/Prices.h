#pragma once

namespace ysmar::map {

// Whether the player has `cost` gold; when not, the player is told so ("Not enough money!")
// and nothing else happens.
bool canAfford(int cost);

}  // namespace ysmar::map
