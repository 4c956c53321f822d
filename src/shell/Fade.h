#pragma once

#include "platform/DisplayObject.h"
#include "platform/Event.h"

#include <functional>
#include <memory>

namespace ysmar::transition {

// Darkens the whole view to black, calls a function at the darkest frame (which switches
// the view) and brightens again; without a function it only brightens, as the fade-in
// after start-up. It lives as long as its frame listener on Main.inner: callers drop it.
class Fade : public std::enable_shared_from_this<Fade> {
public:
    // Starts a fade of 2 x speed frames (speed frames when there is no function).
    static std::shared_ptr<Fade> start(std::function<void()> transition, int speed = 12);
    // Sets the object's colour multipliers to (v, v, v), alpha 1, no offsets.
    static void setFade(platform::DisplayObject& object, double v);

    Fade(std::function<void()> transition, int speed);
    int frame() const { return ct_; }

private:
    void enter_frame(platform::Event& e);

    std::function<void()> transition_;
    int ct_;
    int speed_;
    std::weak_ptr<platform::DisplayObject> target_;
};

}  // namespace ysmar::transition
