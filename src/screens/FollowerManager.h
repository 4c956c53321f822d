#pragma once

#include "platform/Point.h"
#include "platform/Sprite.h"
#include "ui/ScrollList.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {
class Follower;
}

namespace ysmar::ui {

namespace _FollowerManager {
class DragFollower;
}

// The party screen: the active followers and the reserves in two columns on a fixed panel at
// the left, every other follower in a scrolled grid. Figures are dragged between them (the
// others make room while the pointer moves); a short click opens a figure's sheet. A drop
// that would leave the active column empty (with the default check) or nobody who can fight
// among the active followers and reserves snaps back and says why in a short line. Nothing
// is written to the game until the window has closed: then the reserve column, the grid and
// (through updateActive) the active column are written back in one step.
class FollowerManager : public ScrollList {
public:
    using FollowerList = std::vector<std::shared_ptr<Follower>>;
    using UpdateActive = std::function<bool(const FollowerList&)>;

    static constexpr int COLUMN_SIZE = 6;
    static constexpr int GRID_COLUMNS = 5;

    std::shared_ptr<platform::Sprite> active;   // the active column; child order = party order
    std::shared_ptr<platform::Sprite> reserve;  // the reserve column
    std::shared_ptr<platform::Sprite> list;     // the grid of the other followers (scrolled)
    std::shared_ptr<platform::Sprite> frame;    // the fixed left panel holding both columns
    bool accessList;                            // grid figures may be dragged out of the grid
    std::function<void()> onComplete;           // after a close that updateActive accepted
    UpdateActive updateActive;                  // receives the active column on close

    // A null updateActive means Main::setActiveSwap, which never lets the active column empty.
    FollowerManager(const FollowerList& active, const FollowerList& reserve, const FollowerList& list,
                    bool accessList, const std::string& gridTitle = "Other Followers:",
                    std::function<void()> onComplete = nullptr,
                    const std::string& activeTitle = "Active Followers:", UpdateActive updateActive = nullptr);

    // The figure's x on the left panel when it lies over the panel, else -1.
    virtual double isOnTop(const platform::DisplayObject& figure) const;
    virtual std::shared_ptr<platform::Sprite> getInner() const { return inner_; }
    bool containsPt(const platform::Point& p) const override;
    bool doClose(bool ask) override;
    bool onClose() override;

    // Whether the active column may be left empty (not with the default updateActive).
    bool usesDefaultUpdate() const { return defaultUpdate_; }
    // The followers of a container's figures, in order.
    static FollowerList followersOf(const platform::Sprite& container);
    // Resting position of a figure at `index` of `container`.
    platform::Point restingPos(const platform::Sprite& container, int index) const;

protected:
    void created() override;

private:
    void stopDrags();

    FollowerList initial_[3];
    bool defaultUpdate_;
    bool written_ = false;
};

}  // namespace ysmar::ui
