#pragma once

#include <memory>

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {
class AreaRenderer;
}

namespace ysmar::world::quest {

// A screen-sized overlay that blacks out the area view except for pools of light around the
// lit torches on screen. It redraws only on "updatePos", which the area view sends whenever it
// re-centres or refreshes its chunks. The light image's blue channel is the light.
class Darkness : public platform::Sprite {
public:
    static constexpr int WIDTH = 320;
    static constexpr int HEIGHT = 224;
    // The light image, shared by every overlay once loaded.
    static inline std::shared_ptr<platform::BitmapData> light;

    // With addUpdate the overlay listens to "updatePos" on itself and its own position is the
    // view's top-left corner; without, an owner forwards the event and its parent's position is.
    static std::shared_ptr<Darkness> create(const std::shared_ptr<AreaRenderer>& area, bool addUpdate = true);
    Darkness(const std::shared_ptr<AreaRenderer>& area, bool addUpdate);

    // Rebuilds the mask from the lit torches and repaints.
    virtual void updatePos(platform::Event& e);
    void update();

    const std::shared_ptr<platform::BitmapData>& mask() const { return image_; }

private:
    std::shared_ptr<platform::BitmapData> image_;
    std::weak_ptr<AreaRenderer> area_;
    bool addUpdate_;
};

}  // namespace ysmar::world::quest
