#pragma once

#include <memory>

#include "platform/DisplayObject.h"
#include "platform/Event.h"

namespace ysmar::world {

// Makes a display object float: it glides up to 2.5 pixels down and to the right of its
// rest place and back, over 128 frames, while it is on the stage. The target's listeners
// keep the drift alive; keep the pointer only to call end().
class Drift : public std::enable_shared_from_this<Drift> {
public:
    double ct = 64;
    std::weak_ptr<platform::DisplayObject> target;
    double sx;
    double sy;

    // Build with create(): the target's listeners need the shared pointer.
    explicit Drift(const std::shared_ptr<platform::DisplayObject>& target);
    virtual ~Drift() = default;
    static std::shared_ptr<Drift> create(const std::shared_ptr<platform::DisplayObject>& target);

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    // Stops for good; the target stays where the last frame put it.
    virtual void end();
    virtual void enter_frame(platform::Event& e);
};

}  // namespace ysmar::world
