#pragma once

#include "platform/Event.h"
#include "shell/Quittable.h"

namespace ysmar::cutscenes {

// Base of every story scene shown as a view of its own. A scene paints its backdrop and
// starts its music when built; once on the stage it waits START_DELAY frames (cut short
// by a held mouse button, an arrow key or Escape) and then runs its script, once.
class Scene : public Quittable {
public:
    static constexpr int START_DELAY = 16;

    Scene();
    ~Scene() override;

    // Escape while waiting starts the scene at its next frame; afterwards it does nothing.
    void onEscape() override;
    int ct() const { return ct_; }
    bool started() const { return started_; }

protected:
    virtual void init(platform::Event& e);
    // The script: called exactly once per scene.
    virtual void startScene() {}
    virtual void enter_frame(platform::Event& e);

    int ct_ = 0;
    bool started_ = false;
};

}  // namespace ysmar::cutscenes
