/*
 * Lets the player drag followers between an active column, a reserve column and a scrolled grid,
 * and writes the result back when the window closes. The constructor sizes the grid from the
 * follower counts, draws the fixed left panel and keeps the three starting lists. created() then
 * turns those lists into draggable figures placed at restingPos slots. isOnTop and containsPt let
 * drags and pointer tests treat the left panel as part of the window. On close, open drags are
 * cancelled and onClose reads each container in child order, writing everything back once and
 * running onComplete only if updateActive accepts.
 */
#include "screens/FollowerManager.h"

#include "model/Follower.h"
#include "screens/_FollowerManager/DragFollower.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace ysmar::ui {

namespace {

// Grid content height: 35 px per row of GRID_COLUMNS plus a 14 px margin, never fewer than one
// row. With defaultUpdate one follower is taken off the count. Example: 12 followers with the
// default check gives n = 11, rows = (11 + 4) / 5 = 3, height 3 * 35 + 14 = 119.
int contentHeight(std::size_t followers, bool defaultUpdate) {
    const int n = static_cast<int>(followers) - (defaultUpdate ? 1 : 0);
    const int rows = (std::max(1, n) + FollowerManager::GRID_COLUMNS - 1) / FollowerManager::GRID_COLUMNS;
    return rows * 35 + 14;
}

}  // namespace

// In the base initializer, updateActive names the still-unmoved parameter. defaultUpdate_ is
// declared after the updateActive member, so it reads the moved-in value and records whether the
// caller gave no check.
FollowerManager::FollowerManager(const FollowerList& activeList, const FollowerList& reserveList,
                                 const FollowerList& gridList, bool accessList, const std::string& gridTitle,
                                 std::function<void()> onComplete, const std::string& activeTitle,
                                 UpdateActive updateActive)
    : ScrollList(190, contentHeight(activeList.size() + reserveList.size() + gridList.size(), updateActive == nullptr),
                 true),
      accessList(accessList),
      onComplete(std::move(onComplete)),
      updateActive(std::move(updateActive)),
      initial_{activeList, reserveList, gridList},
      defaultUpdate_(this->updateActive == nullptr) {
    // The default check is installed after the flag is recorded, so usesDefaultUpdate() stays true
    // even though updateActive is no longer empty.
    if (defaultUpdate_) {
        this->updateActive = [](const FollowerList& team) { return Main::setActiveSwap(team); };
    }
    setX(118);
    // Only when the content is taller than the visible height.
    if (height_ > max_height_) {
        dragToScroll_->setX(dragToScroll_->x() - 14);
    }
    Frame::drawFrame(graphics(), -4, -18, 198, 18);
    auto title = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, gridTitle);
    title->setX(4);
    title->setY(-14);
    addPart(title, 0);

    // The window sits at x 118, so a panel at -118 that is 118 wide fills the space just left of
    // the grid.
    frame = std::make_shared<platform::Sprite>();
    frame->setX(-118);
    // Vertically centred against the window, but never less than 20 above its top. Example: height
    // 119 gives (224 - 119) / 2 = 52.5, so y = -52.5; height 200 gives 12, raised to 20.
    frame->setY(-std::max(20.0, (224 - height_) * 0.5));
    auto& g = frame->graphics();
    Frame::drawFrame(g, 0, 0, 118, 224);
    // The two dark column wells at x 4 and 62 are 38 wide; restingPos puts figures 3 px inside
    // them, at 7 and 65.
    Frame::drawFrame(g, 4, 4, 38, 216, true, 0x000000, 0.5);
    Frame::drawFrame(g, 62, 4, 38, 216, true, 0x000000, 0.5);
    auto activeText = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, activeTitle);
    activeText->setX(56);
    activeText->setY(4);
    // Each title is turned 90 degrees and drawn just right of its column.
    activeText->setRotation(90);
    frame->addChild(activeText);
    auto reserveText = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, "Reserve Followers:");
    reserveText->setX(114);
    reserveText->setY(4);
    reserveText->setRotation(90);
    frame->addChild(reserveText);
    active = std::make_shared<platform::Sprite>();
    reserve = std::make_shared<platform::Sprite>();
    frame->addChild(active);
    frame->addChild(reserve);

    Frame::drawFrame(inner_->graphics(), 4, 4, 166, height_ - 8, true, 0x000000, 0.5);
    list = std::make_shared<platform::Sprite>();
    inner_->addChild(list);
    addPart(frame);
}

void FollowerManager::created() {
    // The figures join once the containers hang below the window, so that each figure finds
    // its screen when it reaches the stage.
    const std::shared_ptr<platform::Sprite> containers[3] = {active, reserve, list};
    for (int c = 0; c < 3; ++c) {
        for (const auto& f : initial_[c]) {
            if (!f) {
                continue;
            }
            // The slot comes from the current child count, so null entries are skipped without
            // leaving a gap.
            const int index = containers[c]->numChildren();
            const platform::Point p = restingPos(*containers[c], index);
            containers[c]->addChild(_FollowerManager::DragFollower::create(f, p.x, p.y));
        }
        // Once emptied, a second call adds nothing and the window no longer holds the starting
        // lists.
        initial_[c].clear();
    }
}

// Grid slots run GRID_COLUMNS across, 32 px apart, and rows 35 px apart from (7, 7). For example,
// index 7 lands at (71, 42). Any container other than list is a column: x 65 for reserve, 7
// otherwise, and y = 7 + 35 * index, so index 3 gives y 112.
platform::Point FollowerManager::restingPos(const platform::Sprite& container, int index) const {
    if (&container == list.get()) {
        return {7.0 + 32 * (index % GRID_COLUMNS), 7.0 + 35 * (index / GRID_COLUMNS)};
    }
    return {&container == reserve.get() ? 65.0 : 7.0, 7.0 + 35 * index};
}

// The figure's origin is mapped into the panel's coordinates. The accepted box reaches 32 px
// beyond the panel's left and top edges, so a figure whose origin lies just off the panel still
// counts.
double FollowerManager::isOnTop(const platform::DisplayObject& figure) const {
    const platform::Point p = frame->globalToLocal(figure.localToGlobal({0, 0}));
    if (p.x >= -32 && p.x <= 118 && p.y >= -32 && p.y <= 224) {
        return p.x;
    }
    return -1;
}

bool FollowerManager::containsPt(const platform::Point& p) const {
    // p is in the scrolled content's coordinates; the left panel counts as inside.
    const double x = p.x + inner_->x() - frame->x();
    // Moves p from the scrolled content into the panel's coordinates by adding the content offset
    // and removing the panel offset.
    const double y = p.y + inner_->y() - frame->y();
    if (x >= 0 && x <= 118 && y >= 0 && y <= 224) {
        return true;
    }
    // Outside the panel, the scroll list's own test decides.
    return ScrollList::containsPt(p);
}

// Children that are not DragFollower figures fail the cast and are left alone.
void FollowerManager::stopDrags() {
    for (const auto& container : {active, reserve, list}) {
        for (int i = 0; i < container->numChildren(); ++i) {
            if (auto figure = std::dynamic_pointer_cast<_FollowerManager::DragFollower>(container->getChildAt(i))) {
                figure->cancelDrag();
            }
        }
    }
}

bool FollowerManager::doClose(bool ask) {
    // A drag still going when the window starts to close ends here, so what slides out is
    // what is written back.
    stopDrags();
    return ScrollList::doClose(ask);
}

// Returns followers in child order, which for active is party order; children of other types are
// skipped.
FollowerManager::FollowerList FollowerManager::followersOf(const platform::Sprite& container) {
    FollowerList out;
    for (int i = 0; i < container.numChildren(); ++i) {
        if (auto figure = std::dynamic_pointer_cast<_FollowerManager::DragFollower>(container.getChildAt(i))) {
            out.push_back(figure->follower);
        }
    }
    return out;
}

// written_ makes the write-back happen only once, however often the window reports closing; every
// call returns true.
bool FollowerManager::onClose() {
    if (written_) {
        return true;
    }
    written_ = true;
    stopDrags();
    // The active column is read before anything is written, and only after the drags are
    // cancelled.
    FollowerList team = followersOf(*active);
    // The reserves first, so that the active party's check already sees them.
    Main::setReserve(followersOf(*reserve));
    Main::setFollowerList(followersOf(*list));
    // An empty updateActive counts as acceptance.
    const bool accepted = updateActive ? updateActive(team) : true;
    if (accepted && onComplete) {
        // The callback is moved out and cleared before it runs, so it runs at most once even if it
        // reaches back into this window.
        auto then = std::move(onComplete);
        onComplete = nullptr;
        then();
    }
    return true;
}

}  // namespace ysmar::ui
