#include "screens/_FollowerManager/DragFollower.h"

#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "screens/FollowerInfo.h"
#include "screens/FollowerManager.h"
#include "shell/Main.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui::_FollowerManager {

using platform::Event;
using platform::MouseEvent;

namespace {

int dropNearest(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

}  // namespace

DragFollower::DragFollower(std::shared_ptr<Follower> follower, double x, double y) : follower(std::move(follower)) {
    setX(x);
    setY(y);
    FollowerRenderer::drawFollower(graphics(), *this->follower, 0, 0);
}

DragFollower::~DragFollower() {
    stopListening();
    removeAllEventListeners();
}

std::shared_ptr<DragFollower> DragFollower::create(std::shared_ptr<Follower> follower, double x, double y) {
    auto f = std::make_shared<DragFollower>(std::move(follower), x, y);
    f->addEventListener(Event::ADDED_TO_STAGE, f.get(), &DragFollower::init);
    f->addEventListener(Event::REMOVED_FROM_STAGE, f.get(), &DragFollower::destroy);
    return f;
}

std::shared_ptr<FollowerManager> DragFollower::screen() const {
    auto container = parent();
    auto middle = container ? container->parent() : nullptr;
    return std::dynamic_pointer_cast<FollowerManager>(middle ? middle->parent() : nullptr);
}

void DragFollower::stopListening() {
    if (auto s = listening_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &DragFollower::mouse_up);
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &DragFollower::mouse_move);
    }
    listening_.reset();
}

void DragFollower::init(Event& e) {
    destroy(e);
    auto s = stage();
    if (!s) {
        return;
    }
    std::weak_ptr<DragFollower> weak = std::static_pointer_cast<DragFollower>(shared_from_this());
    addEventListener(MouseEvent::MOUSE_DOWN, this, &DragFollower::mouse_down);
    s->addEventListener(MouseEvent::MOUSE_UP, weak, &DragFollower::mouse_up);
    listening_ = s;
    auto owner = screen();
    if (!allowDrag && owner && parent() == owner->list && !owner->accessList) {
        return;
    }
    s->addEventListener(MouseEvent::MOUSE_MOVE, weak, &DragFollower::mouse_move);
    allowDrag = true;
}

void DragFollower::destroy(Event&) {
    removeEventListener(MouseEvent::MOUSE_DOWN, this, &DragFollower::mouse_down);
    stopListening();
    // Leaving the stage for good (the window closed) ends a drag; changing columns does not.
    if (!reparenting_ && isDragging()) {
        stopDrag();
        stX = stY = -1;
    }
}

void DragFollower::mouse_down(MouseEvent& e) {
    auto owner = screen();
    if (!owner || owner->isClosing() || (owner->isModal() && owner->isPaused())) {
        return;
    }
    if (allowDrag) {
        e.stopPropagation();  // the list does not scroll under a figure that can be dragged
    }
    Main::playSFX("click");
    stX = e.stageX;
    stY = e.stageY;
}

void DragFollower::mouse_move(MouseEvent& e) {
    if (stX == -1) {
        return;
    }
    if (stY != -1) {
        // Travel counts in pixels of the game screen, whatever the window's scale.
        const double s = Main::scale > 0 ? Main::scale : 1;
        if ((std::abs(stX - e.stageX) + std::abs(stY - e.stageY)) / s >= DRAG_DISTANCE) {
            startDrag();
            stY = -1;
            origin_ = std::dynamic_pointer_cast<platform::Sprite>(parent());
            originIndex_ = parent() ? parent()->getChildIndex(this) : -1;
        }
        return;
    }
    dropStep();
}

void DragFollower::mouse_up(MouseEvent& e) {
    auto keep = shared_from_this();
    if (stX != -1 && stY != -1) {
        const double s = Main::scale > 0 ? Main::scale : 1;
        auto owner = screen();
        if ((std::abs(stX - e.stageX) + std::abs(stY - e.stageY)) / s < DRAG_DISTANCE && owner &&
            !owner->isClosing()) {
            Main::openMenuLater(Window::create<FollowerInfo>(follower));
        }
    } else if (isDragging()) {
        stopDrag();
        Main::playSFX("drop");
        stX = stY = -1;
        updatePos();
    }
    stX = stY = -1;
}

void DragFollower::cancelDrag() {
    if (isDragging()) {
        stopDrag();
        stX = stY = -1;
        updatePos();
    }
    stX = stY = -1;
}

void DragFollower::updatePos() {
    auto owner = screen();
    auto container = std::dynamic_pointer_cast<platform::Sprite>(parent());
    if (!owner || !container) {
        return;
    }
    const platform::Point p = owner->restingPos(*container, container->getChildIndex(this));
    setX(p.x);
    setY(p.y);
}

void DragFollower::updateOthers(platform::Sprite& container) {
    for (int i = 0; i < container.numChildren(); ++i) {
        auto figure = std::dynamic_pointer_cast<DragFollower>(container.getChildAt(i));
        if (figure && figure.get() != this) {
            figure->updatePos();
        }
    }
}

void DragFollower::dropStep() {
    auto owner = screen();
    auto self = std::static_pointer_cast<DragFollower>(shared_from_this());
    auto oldContainer = std::dynamic_pointer_cast<platform::Sprite>(parent());
    if (!owner || !oldContainer) {
        return;
    }
    const int startIndex = oldContainer->getChildIndex(this);
    int oldIndex = startIndex;

    const double onPanel = owner->isOnTop(*this);
    std::shared_ptr<platform::Sprite> target = owner->list;
    if (onPanel != -1) {
        target = onPanel > 34.5 ? owner->reserve : owner->active;
    }

    if (target != oldContainer) {
        // The last follower of the active column stays while the default check guards it.
        const bool refused = oldContainer == owner->active && owner->usesDefaultUpdate() &&
                             owner->active->numChildren() <= 1;
        if (!refused) {
            const platform::Point p = target->globalToLocal(oldContainer->localToGlobal({x(), y()}));
            reparenting_ = true;
            target->addChild(self);
            reparenting_ = false;
            setX(p.x);
            setY(p.y);
            updateOthers(*oldContainer);
            oldIndex = -1;
        }
    }

    auto container = std::dynamic_pointer_cast<platform::Sprite>(parent());
    const int count = container->numChildren();
    int index;
    if (container == owner->list) {
        const int column = dropNearest(std::clamp((x() - 7) / 32, 0.0, double(FollowerManager::GRID_COLUMNS - 1)));
        const int row = dropNearest(std::max(0.0, (y() - 7) / 35));
        index = std::min(column + FollowerManager::GRID_COLUMNS * row, count - 1);
    } else {
        index = dropNearest(std::clamp((y() - 7) / 35, 0.0, double(std::min(FollowerManager::COLUMN_SIZE - 1, count - 1))));
    }

    // A column that overflows swaps: the figure at the target slot goes where the dragged
    // figure was picked up (its container and place when the drag began), even when the
    // pointer crossed the other column on the way.
    if (container != owner->list && count > FollowerManager::COLUMN_SIZE && container != oldContainer) {
        auto other = std::dynamic_pointer_cast<DragFollower>(container->getChildAt(index));
        auto home = origin_.lock();
        int homeIndex = originIndex_;
        if (!home || home == container) {
            home = oldContainer;
            homeIndex = startIndex;
        }
        if (other && other != self) {
            other->reparenting_ = true;
            home->addChildAt(other, homeIndex);
            other->reparenting_ = false;
            other->updatePos();
            other->updateOthers(*home);
        }
    }

    if (index != oldIndex) {
        container->setChildIndex(self, std::min(index, container->numChildren() - 1));
        updateOthers(*container);
    }
}

}  // namespace ysmar::ui::_FollowerManager
