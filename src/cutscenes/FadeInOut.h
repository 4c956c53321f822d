#pragma once

#include "platform/DisplayObject.h"
#include "platform/Event.h"

#include <memory>

namespace ysmar::cutscenes {

// A timed fade of a display object. Fading in takes 48 frames; with fade_out it then
// holds the object for 48 frames, switches the music to "Cutscene5", closes every window
// halfway through the last 48 frames and ends with the object hidden. It lives through its
// frame listener on the target.
class FadeInOut : public std::enable_shared_from_this<FadeInOut> {
public:
    static constexpr int FRAMES = 48;

    static std::shared_ptr<FadeInOut> start(const std::shared_ptr<platform::DisplayObject>& target, bool fadeIn,
                                            bool fade_out = true);

    FadeInOut(const std::shared_ptr<platform::DisplayObject>& target, bool fadeIn, bool fade_out);
    virtual ~FadeInOut() = default;

    int ct() const { return ct_; }

protected:
    virtual void fadeIn(platform::Event& e);
    virtual void fadeOut(platform::Event& e);

    int ct_;
    std::weak_ptr<platform::DisplayObject> target_;
    bool fade_out_;
};

}  // namespace ysmar::cutscenes
