#pragma once

#include "platform/InputGate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace ysmar::ui {

class Window;

// Keeps a click or a key meant for one window from landing on another that the player has not
// seen. Players double-click and click on briskly; what makes a click dangerous is not its speed
// but where it lands: on a window still moving in, or on a control that came under the pointer
// since the press before. So, for the windows that take the clicks (the modal ones; notices that
// only show do not count):
// - a double click, as desktops count one: a press within the double-click time and distance of
//   the press that opened a window or began to close one reaches nothing, nor does its release;
//   a press that reaches the game begins a new click;
// - no window takes a press, Enter or Escape before it stands at rest on the screen: while it
//   waits on the stack for the next frame, while a transition hides the view it stands in, and
//   while it slides in (nothing beneath it does either); and while a window that takes clicks
//   though it is not modal slides in (the title's menu), no press reaches anything;
// - a window whose clicks only finish or turn its text (a dialogue box) takes a press at once,
//   and its opening under a press troubles nothing; the window that follows it still holds a
//   double click;
// - a press that opens or closes a window goes no further than the object it was meant for;
// - the release of a press made before a window opened or began to close reaches only the
//   stage (a gesture the press began still ends), unless that window is a dialogue box that
//   opened under the press;
// - Escape, which only goes back or answers No, acts on each press; Enter, which can confirm,
//   is held within the double-click time of an Enter that opened or closed a window; their
//   auto-repeats never act, and their releases never act once a window opened or closed after
//   they went down;
// - while the top window holds its answers until it has been read
//   (Window::holdAnswersUntilRead: a choice that cannot be undone, or one the game puts up by
//   itself), no press, Enter or Escape reaches anything.
// Arrow keys (held to walk), Backspace, Delete and typed characters always pass. Time is counted
// in frames (EventDispatcher::frameCount). Main owns the guard of the game's stage; windows
// report to it.
class ClickGuard : public platform::InputGate {
public:
    // What makes two presses one double click: the time between them, and the farthest the
    // second may lie from the first along either axis (stage pixels).
    ClickGuard(double doubleClickSeconds, double doubleClickDistance);

    // A window that takes the clicks (a modal one) has opened, or has begun to close. When an
    // input is being dispatched, or was in this frame or the one before (what an input starts may
    // open its window on the next frame), that input did it.
    void windowChanged(const Window& window, bool opened);
    // A window that takes clicks though it is not modal (so not on the stack) has opened: while
    // it slides in, no press reaches anything.
    void holdPressesWhileSlidingIn(std::weak_ptr<const Window> window);

    bool admitPress(double x, double y) override;
    bool admitRelease() override;
    bool admitKey(int keyCode, bool repeat) override;
    bool admitKeyRelease(int keyCode) override;
    void beginInput(platform::Event& event) override;
    void endInput() override;

    // Whether a press at the point would be held back now.
    bool holdsPressAt(double x, double y) const;
    // Whether a press might be held back now, wherever it is made: what a player who looks
    // before clicking waits out.
    bool holding() const;

    int doubleClickFrames() const { return doubleClickFrames_; }

private:
    struct Press {
        std::uint64_t frame;
        double x;
        double y;
    };
    struct Input {
        std::uint64_t frame;
        bool mouse;
        int keyCode;
        // Where a press or release happened.
        double x;
        double y;
    };

    // Whether the frame lies within the double-click time after `since`.
    bool within(std::uint64_t since) const;
    // What holds presses wherever they are made; `x` and `y` when asked about one point.
    bool holds(const double* x, const double* y) const;

    int doubleClickFrames_;
    double doubleClickDistance_;
    // The window that takes clicks though it is not on the stack.
    std::weak_ptr<const Window> offStack_;
    // The last press that reached the game; and the click that opened or closed a window: its
    // press's frame and where the press or release that did it happened (cleared by the next
    // press that reaches the game).
    std::optional<Press> lastPress_;
    std::optional<Press> pressChanged_;
    // The frame of the last Enter that opened or closed a window.
    std::optional<std::uint64_t> enterChanged_;
    // The last press, release or key that reached the game.
    std::optional<Input> lastInput_;
    int depth_ = 0;
    // The mouse press being dispatched, if that is what is being dispatched.
    platform::Event* press_ = nullptr;
    // A press has been let through and its release has not come yet; a window opened or
    // began to close since.
    bool pressOpen_ = false;
    bool changedUnderPress_ = false;
    // Windows opened or closed so far, and that count when Enter or Escape went down.
    std::uint64_t changes_ = 0;
    std::map<int, std::uint64_t> changesAtKeyDown_;
};

}  // namespace ysmar::ui
