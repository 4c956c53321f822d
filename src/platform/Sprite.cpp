/*
 * Keeps the ordered child list of a sprite and its events. Children are held by shared_ptr and
 * parents only by weak_ptr, so a sprite must itself be owned by a shared_ptr before it can take
 * children. Apart from the destructor, attach and detach are the only code here that sets or
 * clears a child's parent link. Both send the bubbling added or removed event to the child, then
 * addedToStage or removedFromStage to each node of its subtree while this sprite is on a stage.
 * Dragging is handed to the sprite's Stage, and a weak pointer to that stage lets stopDrag reach
 * it later.
 */
#include "platform/Sprite.h"

#include "platform/Stage.h"
#include "platform/Trace.h"

#include <algorithm>

namespace ysmar::platform {

namespace {

// Depth first, parent before children; the shared_ptrs keep each collected node alive even if a
// listener detaches and drops it during the dispatch that follows.
void collectSubtree(const std::shared_ptr<DisplayObject>& node,
                    std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(node);
    if (auto* sprite = dynamic_cast<Sprite*>(node.get())) {
        for (const auto& child : sprite->children()) {
            collectSubtree(child, out);
        }
    }
}

// Tells every node of the subtree, parent before children. A listener may take part of
// the subtree off the stage again meanwhile: only nodes still on the stage hear it.
void sendToSubtree(const std::shared_ptr<DisplayObject>& node, const char* type) {
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    collectSubtree(node, nodes);
    for (const auto& n : nodes) {
        if (!n->stage()) {
            continue;
        }
        Event event(type);
        n->dispatchEvent(event);
    }
}

}  // namespace

Sprite::Sprite() {
    // Lets attach recognise a sprite child with a static_cast instead of a dynamic_cast.
    isSprite_ = true;
}

Sprite::~Sprite() {
    // Children outlive us only if someone else holds them; they have no parent any more.
    for (const auto& child : children_) {
        child->parent_.reset();
    }
}

std::shared_ptr<DisplayObject> Sprite::addChild(std::shared_ptr<DisplayObject> child) {
    // An index of numChildren() puts a new child on top. For a child already here, the move branch
    // erases it first and the clamp then places it last, so it is on top either way.
    attach(child, numChildren());
    return child;
}

std::shared_ptr<DisplayObject> Sprite::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    attach(child, index);
    return child;
}

void Sprite::attach(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child) {
        trace("display list: addChild of a null object");
        return;
    }
    // contains walks up the parent links from this sprite, so this test is true when the child is
    // this sprite or one of its ancestors; adding it would make a cycle.
    if (child.get() == this || (child->isSprite_ && static_cast<Sprite*>(child.get())->contains(this))) {
        trace("display list: an object cannot be added inside itself");
        return;
    }
    // The child's parent_ is a weak_ptr, which can only be filled from a shared_ptr to this
    // sprite; a sprite not owned by one stays childless.
    auto self = std::static_pointer_cast<Sprite>(weak_from_this().lock());
    if (!self) {
        trace("display list: a parent must be owned by a shared_ptr");
        return;
    }
    // Already a child: only the order changes, with no events. For children [A, B, C], addChild(A)
    // erases A to leave [B, C], clamps 3 to 2 and gives [B, C, A].
    if (child->parent().get() == this) {
        children_.erase(std::find(children_.begin(), children_.end(), child));
        index = std::clamp(index, 0, numChildren());
        children_.insert(children_.begin() + index, child);
        return;
    }
    // The old parent's removeChild sends removed and removedFromStage before the child joins here.
    if (auto old = child->parent()) {
        old->removeChild(child);
    }
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = self;
    // A listener of added may move the child to another parent, so addedToStage goes out only if
    // the child still belongs here.
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    if (stage() && child->parent().get() == this) {
        sendToSubtree(child, Event::ADDED_TO_STAGE);
    }
}

std::shared_ptr<DisplayObject> Sprite::removeChild(const std::shared_ptr<DisplayObject>& child) {
    if (!child || child->parent().get() != this) {
        return nullptr;
    }
    detach(child);
    return child;
}

void Sprite::detach(const std::shared_ptr<DisplayObject>& child) {
    auto keep = child;
    // Holds the child and this sprite alive through the listeners, which may drop every other
    // reference to either.
    auto self = weak_from_this().lock();  // listeners may drop the last other reference to us
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (stage()) {
        sendToSubtree(child, Event::REMOVED_FROM_STAGE);
    }
    // The events went out while the child was still attached. A listener may have removed or moved
    // it meanwhile, so it is looked up again, and its parent link is cleared only if it is still
    // listed here.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_.reset();
    }
}

std::shared_ptr<DisplayObject> Sprite::removeChildAt(int index) {
    auto child = getChildAt(index);
    if (child) {
        detach(child);
    }
    return child;
}

void Sprite::removeChildren(int begin, int end) {
    // With no children, end becomes -1 and nothing is removed. Walking from the end backwards
    // means a removal never shifts an index still to be visited. The numChildren() check covers
    // listeners that remove other children meanwhile.
    end = std::min(end, numChildren() - 1);
    for (int i = end; i >= begin && i >= 0; --i) {
        if (i < numChildren()) {
            removeChildAt(i);
        }
    }
}

std::shared_ptr<DisplayObject> Sprite::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return children_[index];
}

std::shared_ptr<DisplayObject> Sprite::getChildByName(const std::string& childName) const {
    for (const auto& child : children_) {
        if (child->name == childName) {
            return child;
        }
    }
    return nullptr;
}

int Sprite::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children_[i].get() == child) {
            return i;
        }
    }
    return -1;
}

void Sprite::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    int at = getChildIndex(child.get());
    if (at < 0) {
        trace("display list: setChildIndex of an object that is not a child");
        return;
    }
    children_.erase(children_.begin() + at);
    // The clamp comes after the erase, so any index of numChildren() or more moves the child to
    // the top. No events are sent.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
}

bool Sprite::contains(const DisplayObject* object) const {
    // Walks up from object rather than down from this sprite, so the cost is the object's depth; a
    // null object gives false.
    for (const DisplayObject* p = object; p;) {
        if (p == this) {
            return true;
        }
        auto par = p->parent_.lock();
        p = par.get();
    }
    return false;
}

namespace {
// The stage of the drag in progress: a dragged sprite may be off the stage for a moment
// while it changes parents, and stopDrag must still reach the stage then.
std::weak_ptr<Stage> dragStage;
}  // namespace

void Sprite::startDrag(bool lockCenter) {
    auto s = stage();
    // A sprite off the stage cannot start a drag.
    if (!s) {
        return;
    }
    dragStage = s;
    // The stage keeps a single drag; starting one replaces any drag in progress.
    s->beginDrag(std::static_pointer_cast<Sprite>(shared_from_this()), lockCenter);
}

void Sprite::stopDrag() {
    if (auto s = dragStage.lock()) {
        // endDrag ends the drag only when this sprite is the one being dragged.
        s->endDrag(this);
    }
}

}  // namespace ysmar::platform
