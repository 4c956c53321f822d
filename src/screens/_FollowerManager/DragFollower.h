#pragma once

#include "platform/MouseEvent.h"
#include "platform/Point.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

#include <memory>

namespace ysmar {
class Follower;
}

namespace ysmar::ui {
class FollowerManager;
}

namespace ysmar::ui::_FollowerManager {

// One follower's figure on the party screen. Idle, pressed (stX and stY hold the press) or
// dragging (stX set, stY -1): a press that travels 16 pixels starts the drag, a shorter one
// is a click that opens the follower's sheet. The figure keeps the distance to the pointer
// it had at the press, and a drop lands where the pointer is released, however few motion
// events came before the release.
class DragFollower : public platform::Sprite {
public:
    // The travel, in pixels of the game screen, from which a press becomes a drag.
    static constexpr double DRAG_DISTANCE = 16;

    // Why a drop step kept the figure out of the region under it.
    enum class Refusal {
        None,
        LastActive,   // the active column would be left empty
        LastFighter,  // nobody who can fight would be left among the active followers and reserves
    };
    // The short line a refused drop shows.
    static const char* refusalText(Refusal refusal);

    std::shared_ptr<Follower> follower;
    bool allowDrag = false;
    double stX = -1;
    double stY = -1;

    DragFollower(std::shared_ptr<Follower> follower, double x, double y);
    ~DragFollower() override;
    static std::shared_ptr<DragFollower> create(std::shared_ptr<Follower> follower, double x, double y);

    bool isDragging() const { return stX != -1 && stY == -1; }
    // The party screen this figure belongs to (its great-grandparent), null when none.
    std::shared_ptr<FollowerManager> screen() const;

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void mouse_down(platform::MouseEvent& e);
    virtual void mouse_up(platform::MouseEvent& e);
    // Puts the figure at its resting place for its container and index.
    virtual void updatePos();
    // Puts every other figure of the container at its resting place.
    virtual void updateOthers(platform::Sprite& container);
    virtual void mouse_move(platform::MouseEvent& e);
    // Ends a drag where it is (the window closes): the figure snaps into its slot.
    void cancelDrag();

private:
    // Reorders the containers for the figure's place (live, on every move of a drag).
    Refusal dropStep();
    Refusal refusalOf(const FollowerManager& owner, const platform::Sprite& from, const platform::Sprite& to,
                      platform::Point at) const;
    // Puts the figure under the stage point at the distance it had to the press.
    void followPointer(double stageX, double stageY);
    // The press has travelled far enough: the drag begins with the figure under the pointer.
    void beginDrag(double stageX, double stageY);
    void stopListening();

    // The figure's place less the pointer's at the press, in its container's coordinates.
    platform::Point pressOffset_;

    std::weak_ptr<platform::Stage> listening_;
    bool reparenting_ = false;
    // Where the drag began: the container and the place there.
    std::weak_ptr<platform::Sprite> origin_;
    int originIndex_ = -1;
};

}  // namespace ysmar::ui::_FollowerManager
