#pragma once

#include "platform/DisplayObject.h"
#include "platform/Graphics.h"

#include <limits>
#include <memory>
#include <vector>

namespace ysmar::platform {

// A display object with its own vector drawing and an ordered list of children; later
// children are drawn above earlier ones.
//
// Adding a child that has another parent removes it there first (it leaves the stage
// and joins it again, with both events); adding a child that is already here moves it
// (to the top for addChild) without any event. When a subtree joins the stage, every
// node of it receives addedToStage, parent before children; when it leaves,
// removedFromStage reaches every node while it is still on the stage.
class Sprite : public DisplayObject {
public:
    Sprite();
    ~Sprite() override;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // index is clamped to 0..numChildren().
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Null (and nothing happens) when the object is not a child of this one.
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    // Removes the children from begin to end, both included (all by default).
    void removeChildren(int begin = 0, int end = std::numeric_limits<int>::max());
    // Null when the index is out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    int numChildren() const { return static_cast<int>(children_.size()); }
    // -1 when the object is not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const std::shared_ptr<DisplayObject>& child) const {
        return getChildIndex(child.get());
    }
    void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index);
    // True for this sprite itself and for anything below it.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // Follows the pointer on every mouse move until stopDrag, keeping its offset to the
    // pointer (or with its origin on the pointer when lockCenter). The sprite is moved
    // before the move's listeners run. The offset is kept in the parent's units, so the
    // drag goes on smoothly when the sprite is moved to another parent meanwhile.
    void startDrag(bool lockCenter = false);
    void stopDrag();

    const Graphics* graphicsContent() const override { return &graphics_; }

private:
    friend class Stage;

    void attach(const std::shared_ptr<DisplayObject>& child, int index);
    void detach(const std::shared_ptr<DisplayObject>& child);

    Graphics graphics_;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace ysmar::platform
