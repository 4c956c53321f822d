#pragma once

#include "platform/InputGate.h"

#include <cstdint>

namespace ysmar::ui {

// Keeps a click meant for one window from landing on the next. Players double-click and
// click on quickly; a window that slides in under the pointer, or one that closes and
// uncovers what lay beneath, would take the second click without having been seen. So:
// - a press that follows, within the double-click time, the input that opened a window or
//   began to close one reaches nothing (nor does its release);
// - while the top window holds its answers until it has been read
//   (Window::holdAnswersUntilRead), no press reaches anything.
// Keys follow the same rules for Enter and Escape, the keys that answer windows; the arrow
// keys (held to walk) and typed characters always pass. A press made later works as ever.
class ClickGuard : public platform::InputGate {
public:
    static constexpr int kFramesPerSecond = 24;

    explicit ClickGuard(double doubleClickSeconds);
    ~ClickGuard() override;
    ClickGuard(const ClickGuard&) = delete;
    ClickGuard& operator=(const ClickGuard&) = delete;

    // A window has been opened or has begun to close. When an input is being dispatched, the
    // input did it, and the double-click time runs from now.
    static void windowChanged();

    bool admitPress() override;
    bool admitKey(int keyCode) override;
    void beginInput() override;
    void endInput() override;

    // Whether a press now would be held back.
    bool holding() const;
    int holdFrames() const { return holdFrames_; }

private:
    int holdFrames_;
    // The first frame at which a press reaches the game again.
    std::uint64_t openAt_ = 0;
    int depth_ = 0;
};

}  // namespace ysmar::ui
