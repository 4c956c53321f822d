#pragma once

#include <memory>

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar {

// The icon of a skill popping up where a follower used it: it fades in over nine frames to
// 0.75, fades out over the next nine and removes itself on the twentieth; it stands still
// while a window is open. Its parent (the battle view) keeps it.
class SkillIcon : public platform::Sprite {
public:
    int ct = 0;

    SkillIcon(int id, double x, double y);
    ~SkillIcon() override;
    static std::shared_ptr<SkillIcon> create(int id, double x, double y);

    virtual void update(platform::Event& e);
};

}  // namespace ysmar
