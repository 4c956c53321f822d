#pragma once

#include <memory>

#include "platform/Event.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {

class FollowerRenderer;

// The ring of a follower's skills that a press on one of the player's living followers
// opens: skill 0 right of the figure, 1 below, 2 left, 3 above. Releasing over an icon after
// a drag leaves that one skill enabled. The ring takes no mouse input itself: the figure
// forwards its drags and its release. Its parent (the battle view) keeps it until it has faded.
class SkillRing : public platform::Sprite {
public:
    static constexpr double RADIUS = 32;
    static constexpr int FADE = 4;

    int ct = -4;
    std::weak_ptr<FollowerRenderer> renderer;

    explicit SkillRing(const std::shared_ptr<FollowerRenderer>& figure);
    ~SkillRing() override;
    static std::shared_ptr<SkillRing> create(const std::shared_ptr<FollowerRenderer>& figure);

    // Highlights the icons under the pointer once the ring is fully open.
    virtual void drag(platform::MouseEvent& e);
    virtual void enter_frame(platform::Event& e);
    // Leaves only the highlighted skill enabled (nothing when none is).
    virtual void finish();
    virtual void fadeOut();
    virtual void enter_frame2(platform::Event& e);
    virtual void enter_frame3(platform::Event& e);

private:
    void follow();
};

}  // namespace ysmar
