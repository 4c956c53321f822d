/*
 * Implements drag scrolling. A press on the panel subscribes to the stage's mouse moves and
 * releases. Each move adds its vertical change to velocity_. Each frame, handle_frame shifts the
 * inner sprite by that velocity, clamps it, adds the distance to moved_ and decays the velocity by
 * 0.75. A release with moved_ of 16 or less counts as a click. Modal or closing lists also slide
 * vertically: up from y 216 to restY, and back down to 216 to close. lastY_ set to infinity means
 * no drag is in progress.
 */
#include "ui/ScrollList.h"

#include "shell/Main.h"
#include "ui/Frame.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

using platform::Event;
using platform::MouseEvent;

ScrollList::ScrollList(int width, int height, bool closeButton, bool innerFrame, bool modal, int maxHeight)
    : Window(width, height, 1, modal, 0, closeButton), max_height_(maxHeight) {
    if (!modal) {
        // Without the click catcher a list that is not modal only takes the mouse over its
        // own panel.
        graphics().clear();
        Frame::drawFrame(graphics(), -4, -4, width + 8, height + 8, true, 0x000000, 0.5);
    }
    inner_ = std::make_shared<platform::Sprite>();
    if (innerFrame) {
        Frame::drawFrame(inner_->graphics(), -4, -4, width + 8, height + 8);
    }
    addPart(inner_, 0);
    std::string hint;
    hint.push_back(static_cast<char>(131));
    hint += " Drag To Scroll ";
    hint.push_back(static_cast<char>(132));
    dragToScroll_ = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, hint);
    dragToScroll_->setRotation(90);
    dragToScroll_->setX(width + 10);
    // Centres the hint on the panel's visible height. The default max of 184 gives y 20; a max of
    // 284 gives 70.
    dragToScroll_->setY((max_height_ - 184) * 0.5 + 20);
    dragToScroll_->setMouseEnabled(false);
    // The hint shows only when the content is taller than the visible maximum.
    dragToScroll_->setVisible(height > max_height_);
    addPart(dragToScroll_);
}

void ScrollList::resize(int height, bool redraw) {
    height_ = height;
    if (redraw) {
        inner_->graphics().clear();
        Frame::drawFrame(inner_->graphics(), -4, -4, width_ + 8, height + 8);
    }
    dragToScroll_->setVisible(max_height_ < height);
}

bool ScrollList::isMoving() const {
    return lastY_ != std::numeric_limits<double>::infinity() && moved_ > 16;
}

void ScrollList::stopListening() {
    if (auto s = listening_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &ScrollList::mouse_move);
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &ScrollList::_mouse_up);
    }
    listening_.reset();
}

void ScrollList::mouse_down(MouseEvent& e) {
    auto p = globalToLocal({e.stageX, e.stageY});
    wasInside_ = containsPt(p);
    // Presses while paused or closing, or on the close button, start no drag.
    if (isPaused() || close_ || (closeButton_ && Main::containsPoint(*closeButton_, e.stageX, e.stageY))) {
        return;
    }
    auto s = stage();
    if (!s) {
        return;
    }
    auto self = std::static_pointer_cast<ScrollList>(shared_from_this());
    std::weak_ptr<ScrollList> weak = self;
    // Only presses inside the panel track movement. Every press still listens for the release, so
    // a click outside can close a modal list.
    if (wasInside_) {
        s->addEventListener(MouseEvent::MOUSE_MOVE, weak, &ScrollList::mouse_move);
        lastY_ = p.y;
        moved_ = 0;
    }
    s->addEventListener(MouseEvent::MOUSE_UP, weak, &ScrollList::_mouse_up);
    listening_ = s;
}

void ScrollList::mouse_move(MouseEvent& e) {
    auto p = globalToLocal({e.stageX, e.stageY});
    // Moves accumulate, so several moves within one frame add up before handle_frame applies them.
    velocity_ += p.y - lastY_;
    lastY_ = p.y;
}

void ScrollList::_mouse_up(MouseEvent& e) {
    stopListening();
    // It is a click if no drag began, or if the drag moved 16 pixels or less in total.
    bool click = lastY_ == std::numeric_limits<double>::infinity() || moved_ <= 16;
    lastY_ = std::numeric_limits<double>::infinity();
    if (click) {
        if (isPaused()) {
            return;
        }
        // A modal list closes on a click that both started and ended outside the inner content's
        // area.
        if (!wasInside_ && modal_) {
            auto p = inner_->globalToLocal({e.stageX, e.stageY});
            if (!containsPt(p)) {
                beginClose();
            }
        }
    }
    wasInside_ = false;
}

void ScrollList::mouse_up(MouseEvent& e) {
    // The window's own release does nothing at the end of a real drag, so that drag cannot hit the
    // close button.
    if (isPaused() || isMoving()) {
        return;
    }
    if (closeButton_ && Main::containsPoint(*closeButton_, e.stageX, e.stageY)) {
        Main::playSFX("click");
        beginClose();
    }
}

bool ScrollList::handle_frame() {
    if (velocity_ != 0) {
        // Speeds below one pixel per frame stop the glide.
        if (std::abs(velocity_) < 1) {
            velocity_ = 0;
        } else {
            moved_ += std::abs(velocity_);
            // This is the lowest y the inner sprite may reach. With max 184 and content 260 it is
            // -76, so y stays in [-76, 0]. Shorter content gives 0, meaning no scrolling.
            double lowest = std::min(0, max_height_ - height_);
            inner_->setY(std::min(0.0, std::max(lowest, std::floor(velocity_) + inner_->y())));
            velocity_ *= 0.75;
        }
    }
    // A non-modal list that is not closing never slides; it only counts time at rest.
    if (!close_ && !modal_) {
        countRest();
        return true;
    }
    double rest = restY();
    // The step is fixed per list: a quarter of the way from 216 to the rest position. For height
    // 100, rest is 62 and the step is 38.5, so opening takes four frames. The result is false
    // while sliding.
    double step = (216 - rest) * 0.25;
    if (!close_) {
        if (y() <= rest) {
            countRest();
            return true;
        }
        setY(y() - step);
        return false;
    }
    setY(y() + step);
    // Closing finishes once the list is back down at y 216.
    if (y() >= 216) {
        finishClose();
    }
    return false;
}

double ScrollList::restY() const {
    // For example, height 100 rests at 62. Height 184 or more is held at 20.
    return std::max(20.0, (224 - height_) * 0.5);
}

void ScrollList::destroy(Event& e) {
    // Stage listeners are removed first, so none outlive the list.
    stopListening();
    Window::destroy(e);
}

}  // namespace ysmar::ui
