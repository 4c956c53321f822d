#pragma once

#include <functional>

#include "shell/FrameSprite.h"

namespace ysmar::world::quest {

// A white flash over the whole screen: 16 frames at full strength, then it removes itself
// and calls onEnd once. It counts its frames whether or not the game is paused.
class Flash : public FrameSprite {
public:
    static constexpr int FRAMES = 16;

    explicit Flash(std::function<void()> onEnd);

    int ct() const { return ct_; }

protected:
    void enter_frame(platform::Event& e) override;

private:
    int ct_ = 0;
    std::function<void()> onEnd_;
};

}  // namespace ysmar::world::quest
