#pragma once

#include "platform/HostApp.h"
#include "platform/InputGate.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ysmar::platform {

// The root of the display list. Its coordinates are window pixels; the platform never
// scales it (the game scales its own containers).
//
// Input arrives here in window pixels (from a window backend or a test):
// - mouse down, up and move go to the topmost object under the pointer that is visible,
//   mouse-enabled and not hidden from the mouse by an ancestor's mouseChildren, and
//   bubble from there through its ancestors to the stage; with nothing under the
//   pointer (or outside the window) the stage itself is the target, so a release
//   anywhere reaches the stage;
// - key down and up go to the focused object when it is on this stage (bubbling to the
//   stage), else to the stage;
// - an input gate, when set, may hold a press back (with its release) before any of that,
//   and may hold back a key press (with its repeats and release) or a key's release.
class Stage : public Sprite {
public:
    Stage(int width, int height);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // Sets the size and sends resize to the stage's listeners.
    void setSize(int width, int height);

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb; }

    std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<DisplayObject>& object) { focus_ = object; }

    // Full screen and quitting go through the window (or the headless stand-in).
    void setWindowControl(WindowControl* control) { control_ = control; }
    bool isFullScreen() const;
    void setFullScreen(bool on);
    void quit();
    // The longest time between the two presses of a double click, and the farthest the second
    // may lie from the first along either axis, in window pixels: what the window reports
    // (SDL's hints, when set), else SDL's own defaults of half a second and 32 pixels.
    double doubleClickSeconds() const;
    double doubleClickDistance() const;

    void setInputGate(std::shared_ptr<InputGate> gate) { gate_ = std::move(gate); }
    const std::shared_ptr<InputGate>& inputGate() const { return gate_; }

    double mouseX() const { return mouseX_; }
    double mouseY() const { return mouseY_; }
    bool mouseButtonDown() const { return buttonDown_; }

    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    void mouseMove(double x, double y);
    void keyDown(int keyCode, int charCode);
    void keyUp(int keyCode, int charCode);

    // The object that would receive a mouse event at the point (the stage when none).
    std::shared_ptr<DisplayObject> hitTarget(double x, double y);

private:
    friend class Sprite;

    // A press or release goes to the object under the point, or with toStage to the stage
    // alone; moves are not told to the gate.
    void dispatchMouse(const char* type, double x, double y, bool toStage = false);
    void dispatchKey(const char* type, int keyCode, int charCode);
    void beginDrag(const std::shared_ptr<Sprite>& sprite, bool lockCenter);
    void endDrag(const Sprite* sprite);
    void updateDrag();

    int width_;
    int height_;
    std::uint32_t color_ = 0x000000;
    std::weak_ptr<DisplayObject> focus_;
    WindowControl* control_ = nullptr;
    double mouseX_ = 0;
    double mouseY_ = 0;
    bool buttonDown_ = false;
    std::weak_ptr<Sprite> drag_;
    Point dragOffset_;
    bool dragLockCenter_ = false;
    std::shared_ptr<InputGate> gate_;
    // A press the gate held back: its release is held back too.
    bool pressHeld_ = false;
    // The keys down now, and those of them whose press the gate held back.
    std::vector<int> keysDown_;
    std::vector<int> keysHeld_;
};

}  // namespace ysmar::platform
