#include "ui/ClickGuard.h"

#include "platform/EventDispatcher.h"
#include "platform/KeyboardEvent.h"
#include "shell/Main.h"
#include "ui/Window.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

namespace {

// The guard whose stage is dispatching an input right now (there is one stage).
ClickGuard* dispatching = nullptr;

}  // namespace

ClickGuard::ClickGuard(double doubleClickSeconds)
    : holdFrames_(std::max(1, static_cast<int>(std::ceil(doubleClickSeconds * kFramesPerSecond - 1e-9)))) {}

ClickGuard::~ClickGuard() {
    if (dispatching == this) {
        dispatching = nullptr;
    }
}

void ClickGuard::windowChanged() {
    if (dispatching) {
        dispatching->openAt_ = platform::EventDispatcher::frameCount() + static_cast<std::uint64_t>(dispatching->holdFrames_);
    }
}

bool ClickGuard::holding() const {
    if (platform::EventDispatcher::frameCount() < openAt_) {
        return true;
    }
    const auto& top = Main::menus.empty() ? nullptr : Main::menus.back();
    return top && !top->answersReady();
}

bool ClickGuard::admitPress() {
    return !holding();
}

bool ClickGuard::admitKey(int keyCode) {
    const bool answers = keyCode == platform::KeyboardEvent::ENTER || keyCode == platform::KeyboardEvent::ESCAPE;
    return !answers || !holding();
}

void ClickGuard::beginInput() {
    if (depth_++ == 0) {
        dispatching = this;
    }
}

void ClickGuard::endInput() {
    if (depth_ > 0 && --depth_ == 0 && dispatching == this) {
        dispatching = nullptr;
    }
}

}  // namespace ysmar::ui
