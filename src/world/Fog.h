#pragma once

#include <memory>

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {

// A semi-transparent noise texture over a rectangle, drifting one pixel right and down
// every second frame from a random start.
class Fog : public platform::Sprite {
public:
    // The texture, "data/noise.png", loaded by the first fog and shared by all.
    static inline std::shared_ptr<platform::BitmapData> noise;

    int tx = 0;
    int ty = 0;
    int ct = 0;
    int _width;
    int _height;

    explicit Fog(double alpha, int width = 320, int height = 160);
    ~Fog() override;

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
};

}  // namespace ysmar::world
