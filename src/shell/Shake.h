#pragma once

#include "platform/DisplayObject.h"
#include "platform/Event.h"

#include <functional>
#include <memory>

namespace ysmar {

// Shakes a display object horizontally around its resting x for about `ct` frames, then
// puts it back and runs onEnd. Without onEnd it pauses while a window is open. Lives as
// long as its frame listener on the target.
class Shake : public std::enable_shared_from_this<Shake> {
public:
    static std::shared_ptr<Shake> start(const std::shared_ptr<platform::DisplayObject>& target, double ct,
                                        double power, std::function<void()> onEnd = {});

    Shake(const std::shared_ptr<platform::DisplayObject>& target, double ct, double power,
          std::function<void()> onEnd);
    virtual ~Shake() = default;

protected:
    // Starts the shake's frame listener on its target (the listener keeps it alive).
    static void attach(const std::shared_ptr<Shake>& shake, platform::DisplayObject& target);
    virtual void enter_frame(platform::Event& e);

    double ct_;
    double power_;
    std::weak_ptr<platform::DisplayObject> target_;
    std::function<void()> onEnd_;
    double sx_;
};

}  // namespace ysmar
