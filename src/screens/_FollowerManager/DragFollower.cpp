#include "screens/_FollowerManager/DragFollower.h"

#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "screens/FollowerInfo.h"
#include "screens/FollowerManager.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui::_FollowerManager {

using platform::Event;
using platform::MouseEvent;

namespace {

int dropNearest(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

// The slot of `container` (holding `count` figures) for a figure whose top-left is at `at`.
int slotAt(const FollowerManager& owner, const platform::Sprite& container, platform::Point at, int count) {
    if (&container == owner.list.get()) {
        const double lastColumn = FollowerManager::GRID_COLUMNS - 1;
        const int column = dropNearest(std::clamp((at.x - 7) / 32, 0.0, lastColumn));
        const int row = dropNearest(std::max(0.0, (at.y - 7) / 35));
        return std::min(column + FollowerManager::GRID_COLUMNS * row, count - 1);
    }
    const double last = std::min(FollowerManager::COLUMN_SIZE - 1, count - 1);
    return dropNearest(std::clamp((at.y - 7) / 35, 0.0, last));
}

bool canFight(const platform::DisplayObject* figure) {
    auto* f = dynamic_cast<const DragFollower*>(figure);
    return f && f->follower && f->follower->hp > 0;
}

// The figures in the active column and the reserves whose followers can fight.
int fightersOnPanel(const FollowerManager& owner) {
    int n = 0;
    for (const auto* column : {owner.active.get(), owner.reserve.get()}) {
        for (int i = 0; i < column->numChildren(); ++i) {
            n += canFight(column->getChildAt(i).get()) ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

const char* DragFollower::refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::LastActive:
            return "One follower must stay active!";
        case Refusal::LastFighter:
            return "Keep a follower who can fight\nactive or in reserve!";
        case Refusal::None:
            break;
    }
    return "";
}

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
    pressOffset_ = {};
    if (auto par = parent()) {
        const platform::Point p = par->globalToLocal({e.stageX, e.stageY});
        pressOffset_ = {x() - p.x, y() - p.y};
    }
}

void DragFollower::followPointer(double stageX, double stageY) {
    if (auto par = parent()) {
        const platform::Point p = par->globalToLocal({stageX, stageY});
        setX(p.x + pressOffset_.x);
        setY(p.y + pressOffset_.y);
    }
}

void DragFollower::beginDrag(double stageX, double stageY) {
    // The platform drag keeps the distance the figure has to the pointer when it starts:
    // the one from the press, however far the pointer went before the drag began.
    followPointer(stageX, stageY);
    startDrag();
    stY = -1;
    origin_ = std::dynamic_pointer_cast<platform::Sprite>(parent());
    originIndex_ = parent() ? parent()->getChildIndex(this) : -1;
}

void DragFollower::mouse_move(MouseEvent& e) {
    if (stX == -1) {
        return;
    }
    if (stY != -1) {
        // Travel counts in pixels of the game screen, whatever the window's scale.
        const double s = Main::scale > 0 ? Main::scale : 1;
        if ((std::abs(stX - e.stageX) + std::abs(stY - e.stageY)) / s < DRAG_DISTANCE) {
            return;
        }
        beginDrag(e.stageX, e.stageY);
    }
    dropStep();
}

void DragFollower::mouse_up(MouseEvent& e) {
    auto keep = shared_from_this();
    if (stX != -1 && stY != -1) {
        const double s = Main::scale > 0 ? Main::scale : 1;
        auto owner = screen();
        const bool click = (std::abs(stX - e.stageX) + std::abs(stY - e.stageY)) / s < DRAG_DISTANCE;
        if (click && owner && !owner->isClosing()) {
            Main::openMenuLater(Window::create<FollowerInfo>(follower));
        } else if (!click && allowDrag && owner && !owner->isClosing()) {
            beginDrag(e.stageX, e.stageY);  // no motion came between the press and the release
        }
    }
    if (isDragging()) {
        // The drop lands where the pointer is released, not where the last motion left it (the
        // stage has moved the figure there before the release reaches it).
        const Refusal refusal = dropStep();
        stopDrag();
        Main::playSFX("drop");
        stX = stY = -1;
        updatePos();
        if (refusal != Refusal::None) {
            Main::openMenuLater(Window::create<DialogBox>(refusalText(refusal), DialogBox::Handler{}, true, 0, 30,
                                                          refusal == Refusal::LastFighter ? 2 : 1, 1));
        }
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

DragFollower::Refusal DragFollower::refusalOf(const FollowerManager& owner, const platform::Sprite& from,
                                              const platform::Sprite& to, platform::Point at) const {
    // The last follower of the active column stays while the default check guards it.
    if (&from == owner.active.get() && owner.usesDefaultUpdate() && owner.active->numChildren() <= 1) {
        return Refusal::LastActive;
    }
    // The roster does not fight: the last follower who can fight among the active followers
    // and the reserves stays out of it (the close would end the game or be refused, and a
    // roster closed to drags could not give the follower back).
    const int fighters = fightersOnPanel(owner);
    if (fighters == 0) {
        return Refusal::None;
    }
    if (&to == owner.list.get()) {
        return fighters == 1 && canFight(this) ? Refusal::LastFighter : Refusal::None;
    }
    // Into a full column: its figure at the slot goes where this figure was picked up.
    if (to.numChildren() < FollowerManager::COLUMN_SIZE || canFight(this)) {
        return Refusal::None;
    }
    const auto origin = origin_.lock();
    const platform::Sprite* home = origin && origin.get() != &to ? origin.get() : &from;
    if (home != owner.list.get()) {
        return Refusal::None;
    }
    const auto other = to.getChildAt(slotAt(owner, to, at, to.numChildren() + 1));
    return fighters == 1 && canFight(other.get()) ? Refusal::LastFighter : Refusal::None;
}

DragFollower::Refusal DragFollower::dropStep() {
    auto owner = screen();
    auto self = std::static_pointer_cast<DragFollower>(shared_from_this());
    auto oldContainer = std::dynamic_pointer_cast<platform::Sprite>(parent());
    if (!owner || !oldContainer) {
        return Refusal::None;
    }
    const int startIndex = oldContainer->getChildIndex(this);
    int oldIndex = startIndex;

    const double onPanel = owner->isOnTop(*this);
    std::shared_ptr<platform::Sprite> target = owner->list;
    if (onPanel != -1) {
        target = onPanel > 34.5 ? owner->reserve : owner->active;
    }

    Refusal refusal = Refusal::None;
    if (target != oldContainer) {
        const platform::Point p = target->globalToLocal(oldContainer->localToGlobal({x(), y()}));
        refusal = refusalOf(*owner, *oldContainer, *target, p);
        if (refusal == Refusal::None) {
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
    const int index = slotAt(*owner, *container, {x(), y()}, count);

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
    return refusal;
}

}  // namespace ysmar::ui::_FollowerManager
