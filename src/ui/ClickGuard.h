#pragma once

#include "platform/InputGate.h"

#include <cstdint>
#include <optional>

namespace ysmar::ui {

// Keeps a click meant for one window from landing on the next. Players double-click and
// click on quickly; a window that comes under the pointer, or one that goes and uncovers what
// lay beneath, would take a click meant for what was there before it, unseen. So, for the
// windows that take the clicks (the modal ones; notices that only show do not count):
// - a press that opens or closes a window goes no further than the object it was meant for:
//   nothing beneath hears of it;
// - the release of a press made before a window opened or began to close reaches nothing
//   but the stage (a gesture the press began still ends);
// - a press that follows, within the double-click time, the input that opened a window or
//   began to close one reaches nothing (nor does its release);
// - while the top window holds its answers until it has been read
//   (Window::holdAnswersUntilRead), no press reaches anything.
// Keys follow the same rules for Enter and Escape, the keys that answer windows; the arrow
// keys (held to walk) and typed characters always pass. A press made later works as ever.
// The guard made last (the one on the game's stage) is the one windows report to.
class ClickGuard : public platform::InputGate {
public:
    static constexpr int kFramesPerSecond = 24;

    explicit ClickGuard(double doubleClickSeconds);
    ~ClickGuard() override;
    ClickGuard(const ClickGuard&) = delete;
    ClickGuard& operator=(const ClickGuard&) = delete;

    // A window that takes the clicks (a modal one) has been opened or has begun to close. When an input is
    // being dispatched, or was in this frame or the one before (what an input starts may open its window on
    // the next frame), the input did it, and the double-click time runs from that input.
    static void windowChanged();

    bool admitPress() override;
    bool admitRelease() override;
    bool admitKey(int keyCode) override;
    void beginInput(platform::Event& event) override;
    void endInput() override;

    // Whether a press now would be held back.
    bool holding() const;

private:
    int holdFrames_;
    // The first frame at which a press reaches the game again.
    std::uint64_t openAt_ = 0;
    // The frame of the last press, release or key that reached the game.
    std::optional<std::uint64_t> lastInput_;
    int depth_ = 0;
    // The mouse press being dispatched, if that is what is being dispatched.
    platform::Event* press_ = nullptr;
    // A press has been let through and its release has not come yet; a window opened or
    // began to close since.
    bool pressOpen_ = false;
    bool changedUnderPress_ = false;
};

}  // namespace ysmar::ui
