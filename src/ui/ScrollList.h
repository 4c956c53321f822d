#pragma once

#include "platform/Stage.h"
#include "ui/Text.h"
#include "ui/Window.h"

#include <limits>
#include <memory>

namespace ysmar::ui {

// A window whose panel may be taller than the screen: the player drags it up and down and
// it glides on with decaying speed. A short press without dragging is a click.
// Subclasses put their rows into `inner` and call resize with the content height.
class ScrollList : public Window {
public:
    ScrollList(int width, int height, bool closeButton = false, bool innerFrame = true, bool modal = true,
               int maxHeight = 184);

    virtual void resize(int height, bool redraw = true);
    // A drag is in progress and has gone beyond the click threshold.
    virtual bool isMoving() const;
    bool handle_frame() override;
    // A list rests centred, but never closer than 20 pixels to the top.
    double restY() const override;

    const std::shared_ptr<platform::Sprite>& inner() const { return inner_; }
    const std::shared_ptr<Text>& dragToScroll() const { return dragToScroll_; }
    double moved() const { return moved_; }
    double velocity() const { return velocity_; }
    int maxHeight() const { return max_height_; }

protected:
    void destroy(platform::Event& e) override;
    void mouse_down(platform::MouseEvent& e) override;
    void mouse_up(platform::MouseEvent& e) override;
    virtual void mouse_move(platform::MouseEvent& e);
    virtual void _mouse_up(platform::MouseEvent& e);
    void stopListening();

    std::shared_ptr<platform::Sprite> inner_;
    std::shared_ptr<Text> dragToScroll_;
    int max_height_;
    double lastY_ = std::numeric_limits<double>::infinity();
    double moved_ = 0;
    double velocity_ = 0;
    std::weak_ptr<platform::Stage> listening_;
};

}  // namespace ysmar::ui
