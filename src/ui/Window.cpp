/*
 * Runs a window's life. The constructor draws a near-invisible click catcher over the whole
 * logical screen, an optional frame and close box, and places the window off-screen above or
 * below; setUp, called once a shared pointer owns it, adds the parts queued during construction,
 * joins the modal stack, installs stage listeners and runs created(). While on stage, enter_frame
 * calls handle_frame, which slides the window a quarter of the way each frame, counts rest frames
 * for held answers, and after a close begins slides it back out and ends in finishClose.
 * mouse_down and mouse_up decide whether a release closes the window; beginClose sends a modal
 * window through doClose and Main::removeMenu.
 */
#include "ui/Window.h"

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "shell/Main.h"
#include "ui/Button.h"
#include "ui/ClickGuard.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <algorithm>

namespace ysmar::ui {

using platform::Event;
using platform::MouseEvent;

// modal_ starts false and becomes true only in setUp, once the shared pointer exists for
// Main::pause.
Window::Window(int width, int height, int align, bool modal, int frame, bool closeButton, double alpha)
    : width_(width), height_(height), align_(align), modal_(false), wantsModal_(modal) {
    // The click catcher: every point of the logical screen lies inside it wherever the
    // window sits, so every click reaches the window and nothing beneath it.
    graphics().beginFill(0x000000, 0.01);
    graphics().drawRect(-320, -224, 640, 448);
    graphics().endFill();
    if (frame != 0) {
        // The frame lies 4 pixels outside the window on every side; frame 0 draws none, and frame
        // == 1 is passed on as a flag.
        Frame::drawFrame(graphics(), -4, -4, width + 8, height + 8, frame == 1, 0x000000, alpha);
    }

    // Centred on the 320-wide screen: width 200 gives x 60. A top window starts at 8 - height,
    // e.g. -32 for height 40, which slides 10 per frame to rest at 8 in four frames; any other
    // starts at 216.
    setX((320 - width) * 0.5);
    setY(align == 0 ? 8 - height : 216);

    if (closeButton) {
        closeButton_ = std::make_shared<platform::Sprite>();
        Main::drawCore(closeButton_->graphics(), {0.5, 0.5, static_cast<double>(Main::SKILL_BG + 15)});
        auto label = std::make_shared<Text>(0xFFFFFF, 20, 32, 1, std::string("X"));
        label->setY(6);
        label->setAlpha(0.75);
        closeButton_->addChild(label);
        // The close box sits at the top right corner, 16 pixels above the window's top; it goes
        // through addPart because no shared pointer exists yet.
        closeButton_->setX(width - 16);
        closeButton_->setY(-16);
        addPart(closeButton_);
    }
}

Window::~Window() = default;

void Window::addPart(std::shared_ptr<platform::DisplayObject> child, int index) {
    // An expired weak_from_this means no shared pointer owns the window yet, which is the case
    // inside the constructor; the child is queued with its index. A negative index appends.
    if (weak_from_this().expired()) {
        pending_.emplace_back(std::move(child), index);
    } else if (index < 0) {
        addChild(std::move(child));
    } else {
        addChildAt(std::move(child), index);
    }
}

void Window::setUp() {
    // The queue is moved out and cleared before replay, so each addPart call now finds the window
    // owned and adds the child directly, in the order it was queued.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [child, index] : pending) {
        addPart(std::move(child), index);
    }
    if (wantsModal_) {
        modal_ = true;
        Main::pause(std::static_pointer_cast<Window>(shared_from_this()));
    }
    // ADDED_TO_STAGE both installs the input listeners (init) and records the frame of showing;
    // REMOVED_FROM_STAGE takes the input listeners away.
    addEventListener(Event::ADDED_TO_STAGE, this, &Window::init);
    addEventListener(Event::ADDED_TO_STAGE, this, &Window::cameOnScreen);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &Window::destroy);
    // created() runs after the queued parts are children, so a subclass can move or stack around
    // the close box; openedAt_ is taken after it and the guard is told last.
    created();
    openedAt_ = platform::EventDispatcher::frameCount();
    if (wantsModal_) {
        tellGuard(true);
    }
}

void Window::tellGuard(bool opened) {
    if (auto guard = Main::clickGuard()) {
        guard->windowChanged(*this, opened);
    }
}

bool Window::containsPt(const platform::Point& p) const {
    // Local coordinates, edges included: (0, 0) to (width_, height_).
    return p.x >= 0 && p.x <= width_ && p.y >= 0 && p.y <= height_;
}

bool Window::isPaused() const {
    if (!modal_) {
        return false;
    }
    // An empty stack counts as paused too.
    return Main::menus.empty() || Main::menus.back().get() != this;
}

void Window::beginClose() {
    // doClose may refuse; only when it agrees does the window leave the stack. modal_ is cleared
    // in both cases.
    if (modal_) {
        if (doClose(false)) {
            Main::removeMenu(this);
        }
        modal_ = false;
    } else {
        startClosing();
    }
}

bool Window::doClose(bool) {
    startClosing();
    return true;
}

void Window::startClosing() {
    // close_ is set only once, so the guard hears at most one close per window, and only for
    // windows created as modal.
    if (!close_) {
        close_ = true;
        if (wantsModal_) {
            tellGuard(false);
        }
    }
}

void Window::holdAnswersUntilRead() {
    // Dims every answer at once so none looks active during the read time.
    holdAnswers_ = true;
    restFrames_ = 0;
    dimAnswers(*this);
}

void Window::countRest() {
    // The read time runs only while the player can read the window: not while another covers it.
    if (answersReady() || isPaused()) {
        return;
    }
    // restFrames_ reaches kReadFrames (18) after 18 counted frames; until then each call dims
    // again to catch buttons added since.
    ++restFrames_;
    if (!answersReady()) {
        dimAnswers(*this);
        return;
    }
    // weak_ptrs: a button that no longer exists is skipped.
    for (const auto& weak : dimmed_) {
        if (auto button = weak.lock()) {
            button->setAlpha(1);
        }
    }
    dimmed_.clear();
}

bool Window::isAnswer(const platform::DisplayObject& part) const {
    return dynamic_cast<const Button*>(&part) != nullptr;
}

void Window::dimAnswers(platform::DisplayObject& node) {
    // The close box answers too: it is held with the rest.
    if ((isAnswer(node) || &node == closeButton_.get()) && node.alpha() == 1) {
        node.setAlpha(0.5);
        dimmed_.push_back(node.shared_from_this());
    }
    // Walks the whole tree under the window through Sprite children.
    if (auto* sprite = dynamic_cast<platform::Sprite*>(&node)) {
        for (const auto& child : sprite->children()) {
            dimAnswers(*child);
        }
    }
}

void Window::init(Event& e) {
    // Removing first keeps a window that comes on stage again from holding each listener twice.
    destroy(e);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Window::mouse_down);
    addEventListener(MouseEvent::MOUSE_UP, this, &Window::mouse_up);
    addEventListener(Event::ENTER_FRAME, this, &Window::enter_frame);
}

void Window::destroy(Event&) {
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &Window::mouse_down);
    removeEventListener(MouseEvent::MOUSE_UP, this, &Window::mouse_up);
    removeEventListener(Event::ENTER_FRAME, this, &Window::enter_frame);
}

void Window::mouse_down(MouseEvent& e) {
    // Remembered so that a press that starts inside and ends outside does not close the window.
    wasInside_ = containsPt(globalToLocal({e.stageX, e.stageY}));
}

void Window::mouse_up(MouseEvent& e) {
    // A modal window below the top of the stack ignores the release.
    if (modal_ && (Main::menus.empty() || Main::menus.back().get() != this)) {
        return;
    }
    bool close = false;
    // The close box closes the window even when canClose() is false. Otherwise the window closes
    // only when both the press and the release lie outside it.
    if (closeButton_ && Main::containsPoint(*closeButton_, e.stageX, e.stageY)) {
        Main::playSFX("click");
        close = true;
    } else if (!canClose() || wasInside_) {
        wasInside_ = false;
        return;
    } else if (containsPt(globalToLocal({e.stageX, e.stageY}))) {
        wasInside_ = false;
        return;
    } else {
        close = true;
    }
    if (close) {
        beginClose();
        wasInside_ = false;
    }
}

void Window::closed() {
    onClose();
    if (!reported_ && onDismiss) {
        // Moved out and cleared before the call, so onDismiss runs at most once.
        auto dismissed = std::move(onDismiss);
        onDismiss = nullptr;
        dismissed();
    }
}

void Window::finishClose() {
    // A close handler may replace the view and with it drop every other owner of this window
    // (a battle report whose continuation goes back to the map, a party screen that starts a
    // fight): the window keeps itself alive until its own close has finished.
    auto self = shared_from_this();
    // self keeps the window alive through closed() and removeChild.
    closed();
    if (auto p = parent()) {
        p->removeChild(self);
    }
}

void Window::holdPressesWhileSlidingIn() {
    if (auto guard = Main::clickGuard()) {
        guard->holdPressesWhileSlidingIn(std::static_pointer_cast<Window>(shared_from_this()));
    }
}

double Window::restY() const {
    // Top: 8. Centre: (224 - height) / 2, e.g. height 100 gives 62. Bottom: 8 above the screen's
    // 224 bottom.
    return align_ == 0 ? 8 : align_ == 1 ? (224 - height_) * 0.5 : 224 - height_ - 8;
}

bool Window::atRest() const {
    // A top window slides down to its place, so reaching it means y at or past restY; the others
    // slide up, so y at or below it.
    return !close_ && (align_ == 0 ? y() >= restY() : y() <= restY());
}

void Window::cameOnScreen(Event&) {
    shownAt_ = platform::EventDispatcher::frameCount();
}

bool Window::settled() const {
    const std::uint64_t now = platform::EventDispatcher::frameCount();
    if (stage()) {
        // On stage: settled at rest, or 12 frames after showing. Off stage: 48 frames after
        // opening.
        return atRest() || now >= shownAt_ + static_cast<std::uint64_t>(kLongestSlideFrames);
    }
    return now >= openedAt_ + static_cast<std::uint64_t>(kLongestUnseenFrames);
}

bool Window::handle_frame() {
    if (align_ == 0) {
        // A quarter of the height per frame; the slide-out ends at 8 - height, where the window
        // started.
        double step = height_ * 0.25;
        if (!close_) {
            if (y() >= restY()) {
                countRest();
                return true;
            }
            setY(y() + step);
        } else {
            setY(y() - step);
            if (y() <= 8 - height_) {
                finishClose();
            }
        }
        return false;
    }
    double rest = restY();
    // Example: rest 62 gives a step of 38.5, so y goes 216, 177.5, 139, 100.5, 62 and stops; the
    // slide-out ends at 216 or beyond.
    double step = (216 - rest) * 0.25;
    if (!close_) {
        if (y() <= rest) {
            countRest();
            return true;
        }
        setY(y() - step);
    } else {
        setY(y() + step);
        if (y() >= 216) {
            finishClose();
        }
    }
    return false;
}

void Window::enter_frame(Event&) {
    // The return value of handle_frame is not used here.
    handle_frame();
}

}  // namespace ysmar::ui
