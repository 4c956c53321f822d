#pragma once

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Sprite.h"

#include <memory>

namespace ysmar::transition {

// Pixelates a picture of the current view away, then resolves a picture of the new one.
// The caller switches the view right after starting it; meanwhile the real view is off
// the display list (no mouse, and a new view reaches the stage only when the mosaic ends).
// It takes 39 frames.
class Mosaic : public platform::Sprite {
public:
    static constexpr int kFrames = 39;

    // Starts a mosaic over Main.inner. While one runs, another request is ignored (the
    // view is already off the display list) and gives null.
    static std::shared_ptr<Mosaic> start();

    Mosaic();
    int reducedWidth() const { return w_; }

private:
    void setUp();
    void init(platform::Event& e);
    void destroy(platform::Event& e);
    void enter_frame(platform::Event& e);
    void step();

    std::shared_ptr<platform::BitmapData> orig_;
    std::shared_ptr<platform::BitmapData> cur_;
    int w_ = 320;
    int delta_ = 0;
};

}  // namespace ysmar::transition
