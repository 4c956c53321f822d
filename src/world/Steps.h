#pragma once

namespace ysmar::world {

// The four neighbours of a cell in the order every rule of the map visits them: left, up,
// right, down (also the order of the arrow keys).
inline constexpr int kStepX[4] = {-1, 0, 1, 0};
inline constexpr int kStepY[4] = {0, -1, 0, 1};

}  // namespace ysmar::world
