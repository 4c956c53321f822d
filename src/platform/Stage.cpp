/*
 * Routes window input into the display list. Mouse targets come from findTarget, a recursive
 * search from the topmost child down that honours visibility, masks, mouseEnabled and
 * mouseChildren. Presses, releases and key events are first offered to the input gate, which may
 * hold them back, and while one is dispatched an InputScope brackets it with the gate's beginInput
 * and endInput. A held press makes its release vanish through pressHeld_, and a held key makes its
 * repeats and release vanish through keysHeld_. The drag that Sprite::startDrag begins is moved on
 * each mouse move and release before that event is dispatched.
 */
#include "platform/Stage.h"

#include "platform/KeyboardEvent.h"
#include "platform/MouseEvent.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cstring>

namespace ysmar::platform {

namespace {

// Tells the gate (when there is one) that an input is being dispatched, for as long as it is.
class InputScope {
public:
    // The gate is copied in, so endInput reaches the same gate that beginInput did even if a
    // listener replaces the stage's gate meanwhile; the destructor also runs when dispatch throws.
    InputScope(std::shared_ptr<InputGate> gate, Event& event) : gate_(std::move(gate)) {
        if (gate_) {
            gate_->beginInput(event);
        }
    }
    ~InputScope() {
        if (gate_) {
            gate_->endInput();
        }
    }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    std::shared_ptr<InputGate> gate_;
};

// SDL's own defaults, for when its hints are not set.
constexpr double kDefaultDoubleClickSeconds = 0.5;
constexpr double kDefaultDoubleClickDistance = 32;

// The topmost object under the point that may receive the mouse, or null. parentMatrix
// maps the node's parent space to the stage.
DisplayObject* findTarget(DisplayObject& node, const Point& stagePoint, const Matrix& parentMatrix) {
    auto* sprite = dynamic_cast<Sprite*>(&node);
    bool childrenTakeMouse = sprite && sprite->mouseChildren();
    // A node that is not mouse-enabled is still searched when its children take the mouse, so it
    // acts as a transparent container. A mask never takes the mouse itself.
    if (!node.visible() || node.isMask() || (!node.mouseEnabled() && !childrenTakeMouse)) {
        return nullptr;
    }
    if (const auto& mask = node.mask()) {
        // A mask on the display list has its own place; a free mask is placed as if it were a
        // child of the node's parent. Only the mask's bounding rectangle is tested.
        Matrix maskMatrix = mask->parent() ? mask->concatenatedMatrix() : mask->matrix() * parentMatrix;
        if (!maskMatrix.transformRect(mask->getBounds(mask.get())).containsPoint(stagePoint)) {
            return nullptr;
        }
    }
    Matrix m = node.matrix() * parentMatrix;
    // A matrix that cannot be inverted, such as a scale of 0, hides the node and all of its
    // children.
    if (!m.invertible()) {
        return nullptr;
    }
    if (sprite) {
        const auto& children = sprite->children();
        // From the last child to the first: the last one is drawn on top, so it is tested first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (childrenTakeMouse) {
                if (DisplayObject* hit = findTarget(**it, stagePoint, m)) {
                    return hit;
                }
            } else if (node.mouseEnabled() && (*it)->hitTestPoint(stagePoint.x, stagePoint.y, true)) {
                // The children count as part of this object.
                return &node;
            }
        }
    }
    // The node's own drawing is tested after its children, in its local space.
    if (node.mouseEnabled()) {
        Point local = m.inverted().transformPoint(stagePoint);
        if (node.hitContent(local.x, local.y)) {
            return &node;
        }
    }
    return nullptr;
}

}  // namespace

Stage::Stage(int width, int height) : width_(width), height_(height) {
    isStage_ = true;
}

void Stage::setSize(int width, int height) {
    width_ = width;
    height_ = height;
    Event event(Event::RESIZE);
    dispatchEvent(event);
}

bool Stage::isFullScreen() const {
    return control_ && control_->isFullScreen();
}

void Stage::setFullScreen(bool on) {
    if (!control_) {
        trace("stage: no window to switch to full screen");
        return;
    }
    control_->setFullScreen(on);
}

void Stage::quit() {
    if (control_) {
        control_->quit();
    }
}

double Stage::doubleClickSeconds() const {
    const double reported = control_ ? control_->doubleClickSeconds() : 0;
    // A reported time of 0 or less counts as unset, and the default of 0.5 seconds is used.
    return reported > 0 ? reported : kDefaultDoubleClickSeconds;
}

double Stage::doubleClickDistance() const {
    const double reported = control_ ? control_->doubleClickDistance() : -1;
    // A distance of 0 is kept as reported; only a negative value falls back to 32 pixels.
    return reported >= 0 ? reported : kDefaultDoubleClickDistance;
}

std::shared_ptr<DisplayObject> Stage::hitTarget(double x, double y) {
    Point p(x, y);
    const auto& list = children();
    // With the stage's mouseChildren off, every mouse event targets the stage itself.
    if (mouseChildren()) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (DisplayObject* hit = findTarget(**it, p, matrix())) {
                // findTarget returns a raw pointer; shared_from_this turns it back into an owning
                // handle for the dispatch.
                return hit->shared_from_this();
            }
        }
    }
    return shared_from_this();
}

void Stage::dispatchMouse(const char* type, double x, double y, bool toStage) {
    auto target = toStage ? shared_from_this() : hitTarget(x, y);
    Point local = target->globalToLocal({x, y});
    MouseEvent event(type, x, y, local.x, local.y, buttonDown_);
    // Moves are dispatched without telling the gate.
    if (std::strcmp(type, MouseEvent::MOUSE_MOVE) == 0) {
        target->dispatchEvent(event);
        return;
    }
    InputScope scope(gate_, event);
    target->dispatchEvent(event);
}

void Stage::mouseDown(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    auto gate = gate_;
    // The gate is asked first. A held press leaves buttonDown_ unchanged and sends nothing, but
    // the pointer position is still updated.
    pressHeld_ = gate && !gate->admitPress(x, y);
    if (pressHeld_) {
        return;
    }
    buttonDown_ = true;
    dispatchMouse(MouseEvent::MOUSE_DOWN, x, y);
}

void Stage::mouseUp(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    if (pressHeld_) {
        // The release of a held press is dropped, without asking the gate and without moving a
        // drag.
        pressHeld_ = false;
        return;
    }
    buttonDown_ = false;
    updateDrag();
    // When the gate refuses the release, it goes to the stage alone rather than to the object
    // under the pointer.
    dispatchMouse(MouseEvent::MOUSE_UP, x, y, gate_ && !gate_->admitRelease());
}

void Stage::mouseMove(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
    updateDrag();
    dispatchMouse(MouseEvent::MOUSE_MOVE, x, y);
}

void Stage::keyDown(int keyCode, int charCode) {
    const auto has = [keyCode](const std::vector<int>& keys) {
        return std::find(keys.begin(), keys.end(), keyCode) != keys.end();
    };
    // A key pressed again before its release is the system repeating it.
    const bool repeat = keyCode != 0 && has(keysDown_);
    if (repeat && has(keysHeld_)) {
        return;  // the repeats of a key held back
    }
    // The key is recorded before the gate is asked, so its repeats are recognised even when the
    // gate holds the press back.
    if (keyCode != 0 && !repeat) {
        keysDown_.push_back(keyCode);
    }
    auto gate = gate_;
    if (gate && !gate->admitKey(keyCode, repeat)) {
        // A refused repeat of a key whose press went through is dropped on its own; the key is not
        // marked as held, so its release is still offered to the gate.
        if (keyCode != 0 && !repeat) {
            keysHeld_.push_back(keyCode);
        }
        return;
    }
    dispatchKey(KeyboardEvent::KEY_DOWN, keyCode, charCode);
}

void Stage::keyUp(int keyCode, int charCode) {
    // Removes every copy of the code; the release of a held press is then dropped without asking
    // the gate.
    std::erase(keysDown_, keyCode);
    if (auto held = std::find(keysHeld_.begin(), keysHeld_.end(), keyCode); held != keysHeld_.end()) {
        keysHeld_.erase(held);
        return;
    }
    auto gate = gate_;
    if (gate && !gate->admitKeyRelease(keyCode)) {
        return;
    }
    dispatchKey(KeyboardEvent::KEY_UP, keyCode, charCode);
}

void Stage::dispatchKey(const char* type, int keyCode, int charCode) {
    auto target = focus();
    // A focus that has expired or sits on another stage sends the key to this stage instead.
    if (!target || target->stage().get() != this) {
        target = shared_from_this();
    }
    KeyboardEvent event(type, keyCode, charCode);
    InputScope scope(gate_, event);
    target->dispatchEvent(event);
}

void Stage::beginDrag(const std::shared_ptr<Sprite>& sprite, bool lockCenter) {
    drag_ = sprite;
    dragLockCenter_ = lockCenter;
    dragOffset_ = {};
    // Without lockCenter the offset keeps the sprite's place relative to the pointer. With the
    // sprite at x 100 and the pointer at 40 in the parent, the offset is 60; when the pointer
    // moves to 50 the sprite goes to 110.
    if (auto par = sprite->parent(); par && !lockCenter) {
        Point p = par->globalToLocal({mouseX_, mouseY_});
        dragOffset_ = {sprite->x() - p.x, sprite->y() - p.y};
    }
    if (lockCenter) {
        // With lockCenter the offset is zero and the sprite jumps to the pointer at once;
        // otherwise it first moves with the next pointer move.
        updateDrag();
    }
}

void Stage::endDrag(const Sprite* sprite) {
    if (drag_.lock().get() == sprite) {
        drag_.reset();
    }
}

void Stage::updateDrag() {
    auto sprite = drag_.lock();
    if (!sprite) {
        return;
    }
    auto par = sprite->parent();
    // The offset is kept while the sprite is away and is applied in the new parent's units when it
    // is back.
    if (!par || sprite->stage().get() != this) {
        return;  // off the stage for now; the drag goes on when it is back
    }
    Point p = par->globalToLocal({mouseX_, mouseY_});
    sprite->setX(p.x + dragOffset_.x);
    sprite->setY(p.y + dragOffset_.y);
}

}  // namespace ysmar::platform
