/*
 * Implements a paged window. slide_ holds the shown page. A page change through step() adds a new
 * page 320 pixels to one side. enter_frame then moves slide_ 40 pixels per frame toward that page
 * and drops the old one. isMoving is true while slide_ holds more than one page. Pages can be
 * turned by dragging horizontally past 16 pixels, by the arrow texts or by the direction keys.
 * Subclasses supply loadCur and getMaxCur, may limit pages through canViewCur, and may draw their
 * own page frame.
 */
#include "ui/SlideList.h"

#include "shell/Main.h"
#include "ui/Frame.h"

namespace ysmar::ui {

using platform::Event;
using platform::MouseEvent;

SlideList::SlideList(int width, int height, int cur, bool closeButton)
    : Window(width, height, 1, true, 0, closeButton), cur_(cur) {
    slide_ = std::make_shared<platform::Sprite>();
    auto page = std::make_shared<platform::Sprite>();
    left_ = std::make_shared<Text>(0xFFFFFF, 20, 0, 0, std::string(1, static_cast<char>(131)));
    left_->setX(-20);
    // This centres the 20-pixel arrow glyphs vertically on the page.
    left_->setY((height - 20) * 0.5);
    right_ = std::make_shared<Text>(0xFFFFFF, 20, 0, 0, std::string(1, static_cast<char>(132)));
    right_->setX(width - 2);
    right_->setY((height - 20) * 0.5);
    addPart(left_);
    addPart(right_);
    slide_->addChild(page);
    addPart(slide_);
}

void SlideList::created() {
    if (closeButton_) {
        // Moves the close button to the top of the child order, above the pages and arrows.
        setChildIndex(closeButton_, numChildren() - 1);
    }
    // The first page is framed and filled once the subclass is complete, through the same
    // overridable drawFrame as every later page.
    auto page = std::static_pointer_cast<platform::Sprite>(slide_->getChildAt(0));
    drawFrame(*page);
    // With a negative cur the first page is framed but left empty until initCur fills it.
    if (cur_ >= 0) {
        loadCur(*page);
    }
}

void SlideList::drawFrame(platform::Sprite& page) {
    Frame::drawFrame(page.graphics(), -4, -4, width_ + 8, height_ + 8);
}

void SlideList::initCur(int c) {
    cur_ = c;
    // initCur fills the last page in slide_ without framing it again.
    loadCur(*std::static_pointer_cast<platform::Sprite>(slide_->getChildAt(slide_->numChildren() - 1)));
}

void SlideList::updateCur(int direction) {
    auto page = std::make_shared<platform::Sprite>();
    drawFrame(*page);
    loadCur(*page);
    // The new page starts one full slide width off to the side it comes from.
    page->setX(direction < 0 ? -320 : 320);
    slide_->addChild(page);
}

bool SlideList::isMoving() const {
    return slide_->numChildren() != 1;
}

void SlideList::stopMove() {
    stopDragging();
    slide_->setX(0);
}

void SlideList::stopDragging() {
    if (auto s = listening_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &SlideList::mouse_move);
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &SlideList::released);
    }
    listening_.reset();
}

void SlideList::released(MouseEvent&) {
    // A release delivered elsewhere (a question opened over the list while the button was
    // down) ends the drag all the same; the page goes back to its place.
    stopDragging();
    if (!isMoving()) {
        slide_->setX(0);
    }
}

bool SlideList::step(int direction) {
    int start = cur_;
    int maxCur = getMaxCur();
    // At most one round: a list whose pages are all hidden stays where it is.
    for (int tries = 0; tries <= maxCur; ++tries) {
        cur_ += direction;
        if (cur_ < 0) {
            cur_ = maxCur;
        } else if (cur_ > maxCur) {
            cur_ = 0;
        }
        if (canViewCur()) {
            break;
        }
    }
    // If no other page can be viewed, the full round ends back at start. For example, maxCur 2
    // with only page 1 viewable gives false and adds no page.
    if (cur_ == start || !canViewCur()) {
        cur_ = start;
        return false;
    }
    updateCur(direction);
    return true;
}

bool SlideList::prev() {
    return step(-1);
}

bool SlideList::next() {
    return step(1);
}

void SlideList::enter_frame(Event&) {
    // While handle_frame reports the window still sliding, pages neither change nor move.
    if (!handle_frame()) {
        return;
    }
    if (slide_->numChildren() == 1) {
        if (isPaused()) {
            return;
        }
        // Held directions 0 and 2 turn back and forward, but only when no slide is under way.
        if (Main::key_dir[0] > 0) {
            prev();
        } else if (Main::key_dir[2] > 0) {
            next();
        }
        return;
    }
    if (slide_->numChildren() < 2) {
        return;
    }
    auto incoming = slide_->getChildAt(1);
    // An incoming page at -320 means the slide moves right. After eight steps of 40 it reaches
    // 320. Then the old page is removed and everything is reset to 0.
    if (incoming->x() < 0) {
        slide_->setX(slide_->x() + 40);
        if (slide_->x() < 320) {
            return;
        }
    } else {
        slide_->setX(slide_->x() - 40);
        if (slide_->x() > -320) {
            return;
        }
    }
    slide_->removeChildAt(0);
    incoming->setX(0);
    slide_->setX(0);
}

void SlideList::mouse_down(MouseEvent& e) {
    auto p = globalToLocal({e.stageX, e.stageY});
    wasInside_ = containsPt(p);
    // A new drag cannot start while a page slides, while the pages are offset, while paused or
    // closing, or on the close button.
    if (isPaused() || close_ || isMoving() || slide_->x() != 0 ||
        (closeButton_ && Main::containsPoint(*closeButton_, e.stageX, e.stageY))) {
        return;
    }
    if (wasInside_) {
        if (auto s = stage()) {
            std::weak_ptr<SlideList> weak = std::static_pointer_cast<SlideList>(shared_from_this());
            s->addEventListener(MouseEvent::MOUSE_MOVE, weak, &SlideList::mouse_move);
            s->addEventListener(MouseEvent::MOUSE_UP, weak, &SlideList::released);
            listening_ = s;
            lastX_ = p.x;
        }
    }
}

void SlideList::mouse_move(MouseEvent& e) {
    auto p = globalToLocal({e.stageX, e.stageY});
    slide_->setX(slide_->x() + p.x - lastX_);
    lastX_ = p.x;
    // Dragging past 16 pixels ends the drag and turns the page. A drag to the right goes to the
    // previous page. If the turn fails, the page snaps back.
    if (slide_->x() > 16 || slide_->x() < -16) {
        bool back = slide_->x() > 16;
        stopDragging();
        if (!(back ? prev() : next())) {
            slide_->setX(0);
        }
    }
}

void SlideList::mouse_up(MouseEvent& e) {
    stopDragging();
    // The arrows act only when no slide is under way. Releases off the arrows fall through to the
    // window's own handling.
    bool atRest = !isMoving();
    if (atRest) {
        slide_->setX(0);
    }
    if (isPaused()) {
        return;
    }
    if (Text::containsPoint(*left_, e.stageX, e.stageY)) {
        if (atRest) {
            Main::playSFX("click");
            prev();
        }
    } else if (Text::containsPoint(*right_, e.stageX, e.stageY)) {
        if (atRest) {
            Main::playSFX("click");
            next();
        }
    } else {
        Window::mouse_up(e);
    }
}

void SlideList::destroy(Event& e) {
    stopDragging();
    Window::destroy(e);
}

}  // namespace ysmar::ui
