#include "ui/ClickGuard.h"

#include "platform/EventDispatcher.h"
#include "platform/FrameRate.h"
#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

namespace {

bool answersWindows(int keyCode) {
    return keyCode == platform::KeyboardEvent::ENTER || keyCode == platform::KeyboardEvent::ESCAPE;
}

// The window on top of the stack.
std::shared_ptr<Window> topWindow() {
    return Main::menus.empty() ? nullptr : Main::menus.back();
}

bool shown(const std::shared_ptr<Window>& window) {
    return window && window->stage();
}

// Whether a window has yet to come to rest on the screen: it waits on the stack for the next frame,
// waits for a transition to show the view it stands in, or slides in (Window::settled bounds each).
bool coming(const Window* window) {
    return window && !window->settled();
}

}  // namespace

ClickGuard::ClickGuard(double doubleClickSeconds, double doubleClickDistance)
    : doubleClickFrames_(
          std::max(1, static_cast<int>(std::ceil(doubleClickSeconds * platform::kFramesPerSecond - 1e-9)))),
      doubleClickDistance_(std::max(0.0, doubleClickDistance)) {}

bool ClickGuard::within(std::uint64_t since) const {
    return platform::EventDispatcher::frameCount() < since + static_cast<std::uint64_t>(doubleClickFrames_);
}

void ClickGuard::windowChanged(const Window& window, bool opened) {
    ++changes_;
    // A dialogue box that opens under a press takes the press's release as its own click.
    if (pressOpen_ && !(opened && window.takesClicksAtOnce())) {
        changedUnderPress_ = true;
    }
    if (press_) {
        press_->stopPropagation();
    }
    if (!lastInput_) {
        return;
    }
    const std::uint64_t now = platform::EventDispatcher::frameCount();
    if (depth_ == 0 && now > lastInput_->frame + 1) {
        return;  // no input's doing
    }
    if (lastInput_->mouse && lastPress_) {
        // A window that came under the pointer where a drag ended holds a click there.
        pressChanged_ = Press{lastPress_->frame, lastInput_->x, lastInput_->y};
    } else if (lastInput_->keyCode == platform::KeyboardEvent::ENTER) {
        enterChanged_ = lastInput_->frame;
    }
}

void ClickGuard::holdPressesWhileSlidingIn(std::weak_ptr<const Window> window) {
    offStack_ = std::move(window);
}

bool ClickGuard::holds(const double* x, const double* y) const {
    const auto top = topWindow();
    if (shown(top) && !top->answersReady()) {
        return true;
    }
    // A dialogue box takes clicks as soon as it is on the screen; before, it is coming (below).
    if (shown(top) && top->takesClicksAtOnce()) {
        return false;
    }
    if (pressChanged_ && within(pressChanged_->frame) &&
        (!x || (std::abs(*x - pressChanged_->x) <= doubleClickDistance_ &&
                std::abs(*y - pressChanged_->y) <= doubleClickDistance_))) {
        return true;
    }
    const auto offStack = offStack_.lock();
    return coming(top.get()) || (offStack && offStack->stage() && coming(offStack.get()));
}

bool ClickGuard::holdsPressAt(double x, double y) const {
    return holds(&x, &y);
}

bool ClickGuard::holding() const {
    return holds(nullptr, nullptr) || (enterChanged_ && within(*enterChanged_));
}

bool ClickGuard::admitPress(double x, double y) {
    if (holdsPressAt(x, y)) {
        return false;
    }
    lastPress_ = Press{platform::EventDispatcher::frameCount(), x, y};
    // A press that reaches the game begins a new click: the one before no longer makes a double
    // click with it.
    pressChanged_.reset();
    pressOpen_ = true;
    changedUnderPress_ = false;
    return true;
}

bool ClickGuard::admitRelease() {
    const bool admit = !changedUnderPress_;
    pressOpen_ = false;
    changedUnderPress_ = false;
    return admit;
}

bool ClickGuard::admitKey(int keyCode, bool repeat) {
    if (!answersWindows(keyCode)) {
        return true;
    }
    if (repeat) {
        return false;
    }
    const auto top = topWindow();
    if (coming(top.get()) || (shown(top) && !top->answersReady())) {
        return false;
    }
    return !(keyCode == platform::KeyboardEvent::ENTER && enterChanged_ && within(*enterChanged_));
}

bool ClickGuard::admitKeyRelease(int keyCode) {
    const auto down = changesAtKeyDown_.find(keyCode);
    if (down == changesAtKeyDown_.end()) {
        return true;
    }
    const bool unchanged = down->second == changes_;
    changesAtKeyDown_.erase(down);
    return unchanged;
}

void ClickGuard::beginInput(platform::Event& event) {
    const auto* mouse = dynamic_cast<platform::MouseEvent*>(&event);
    int keyCode = 0;
    if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&event)) {
        keyCode = key->keyCode;
        if (event.type() == platform::KeyboardEvent::KEY_DOWN && answersWindows(keyCode)) {
            changesAtKeyDown_[keyCode] = changes_;
        }
    }
    if (depth_++ == 0 && event.type() == platform::MouseEvent::MOUSE_DOWN) {
        press_ = &event;
    }
    lastInput_ = Input{platform::EventDispatcher::frameCount(), mouse != nullptr, keyCode,
                       mouse ? mouse->stageX : 0, mouse ? mouse->stageY : 0};
}

void ClickGuard::endInput() {
    depth_ = std::max(0, depth_ - 1);
    if (depth_ == 0) {
        press_ = nullptr;
    }
}

}  // namespace ysmar::ui
