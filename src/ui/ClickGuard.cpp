#include "ui/ClickGuard.h"

#include "platform/EventDispatcher.h"
#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "shell/Main.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

namespace {

// The guard windows report to: the one made last (there is one stage).
ClickGuard* current = nullptr;

}  // namespace

ClickGuard::ClickGuard(double doubleClickSeconds)
    : holdFrames_(std::max(1, static_cast<int>(std::ceil(doubleClickSeconds * kFramesPerSecond - 1e-9)))) {
    current = this;
}

ClickGuard::~ClickGuard() {
    if (current == this) {
        current = nullptr;
    }
}

void ClickGuard::windowChanged() {
    if (!current || !current->lastInput_) {
        return;
    }
    ClickGuard& guard = *current;
    guard.changedUnderPress_ = guard.changedUnderPress_ || guard.pressOpen_;
    if (guard.press_) {
        guard.press_->stopPropagation();
    }
    const std::uint64_t now = platform::EventDispatcher::frameCount();
    const std::uint64_t input = *guard.lastInput_;
    if (guard.depth_ > 0 || now <= input + 1) {
        guard.openAt_ = std::max(guard.openAt_, input + static_cast<std::uint64_t>(guard.holdFrames_));
    }
}

bool ClickGuard::holding() const {
    if (platform::EventDispatcher::frameCount() < openAt_) {
        return true;
    }
    // Only a question on the screen can be read: one that never shows holds nothing.
    const auto& top = Main::menus.empty() ? nullptr : Main::menus.back();
    return top && top->stage() && !top->answersReady();
}

bool ClickGuard::admitPress() {
    if (holding()) {
        return false;
    }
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

bool ClickGuard::admitKey(int keyCode) {
    const bool answers =
        keyCode == platform::KeyboardEvent::ENTER || keyCode == platform::KeyboardEvent::ESCAPE;
    return !answers || !holding();
}

void ClickGuard::beginInput(platform::Event& event) {
    if (depth_++ == 0 && event.type() == platform::MouseEvent::MOUSE_DOWN) {
        press_ = &event;
    }
    lastInput_ = platform::EventDispatcher::frameCount();
}

void ClickGuard::endInput() {
    depth_ = std::max(0, depth_ - 1);
    if (depth_ == 0) {
        press_ = nullptr;
    }
}

}  // namespace ysmar::ui
