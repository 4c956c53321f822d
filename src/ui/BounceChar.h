#pragma once

#include "platform/Sprite.h"

#include <cstdint>

namespace ysmar::ui {

// One character of a bouncing text: a font glyph (33 and above, coloured), a blank (32)
// or, below 32, a core-sheet icon (tile code + 8, not coloured). Starts transparent.
class BounceChar : public platform::Sprite {
public:
    BounceChar(int code, double x, std::uint32_t colour);
};

}  // namespace ysmar::ui
