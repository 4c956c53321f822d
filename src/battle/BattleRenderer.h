#pragma once

namespace ysmar {

// The battle screen. Only the tick pace is here yet: the screen itself comes with the
// battle view.
class BattleRenderer {
public:
    // Frames per battle tick (16 to 48 by the speed setting).
    static inline int FRAME_RATE = 36;
};

}  // namespace ysmar
