#pragma once

namespace ysmar::platform {

// The game's frame rate: the window loop runs this many frames a second, and everything that
// counts time in frames (sounds in the silent backend, the double-click time) converts with it.
inline constexpr int kFramesPerSecond = 24;

}  // namespace ysmar::platform
