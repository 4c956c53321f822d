#pragma once

#include "platform/Event.h"
#include "platform/Sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar::ui {

// A short floating message whose characters rise one after another into place, stay for
// a while, fade out, and then remove themselves and call back. Runs on its own from the
// stage's frame events (it keeps running when someone else takes it off the display), so
// create it with create(); the frame listener keeps it alive until it finishes.
class BounceWriter : public platform::Sprite {
public:
    BounceWriter(std::uint32_t colour, int size, const std::string& text, double x, double y, int hold = 0,
                 int delay = 0, std::function<void()> onEnd = {});
    ~BounceWriter() override;

    static std::shared_ptr<BounceWriter> create(std::uint32_t colour, int size, const std::string& text,
                                                double x, double y, int hold = 0, int delay = 0,
                                                std::function<void()> onEnd = {});

    int ct() const { return ct_; }
    int end() const { return end_; }
    bool running() const { return running_; }

protected:
    virtual void enter_frame(platform::Event& e);
    void start();

    int ct_;
    int end_;
    std::function<void()> onEnd_;
    std::weak_ptr<platform::EventDispatcher> listening_;
    bool running_ = false;
    std::vector<std::shared_ptr<platform::DisplayObject>> chars_;
};

}  // namespace ysmar::ui
