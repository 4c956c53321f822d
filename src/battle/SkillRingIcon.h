#pragma once

#include <memory>

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar {

class SkillRing;

// One skill on a skill ring: its background, a highlight while the pointer is over it and,
// for an enabled skill, a dark bar counting down to the follower's next turn.
class SkillRingIcon : public platform::Sprite {
public:
    std::shared_ptr<platform::Sprite> bg;
    std::shared_ptr<platform::Sprite> bg_sel;
    bool isOver = false;
    std::shared_ptr<platform::Sprite> time;

    // Build with create(): the pictures join the icon once it is owned.
    SkillRingIcon(int id, bool enabled, double x, double y);
    ~SkillRingIcon() override;
    static std::shared_ptr<SkillRingIcon> create(int id, bool enabled, double x, double y);

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
    virtual void over();
    virtual void out();

private:
    std::shared_ptr<platform::Sprite> icon_;
};

}  // namespace ysmar
