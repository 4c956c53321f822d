#pragma once

#include "platform/MouseEvent.h"
#include "shell/Quittable.h"

#include <memory>

namespace ysmar {

// The game-over picture. A click, Escape or the end of its music reloads the autosave, or
// returns to the title screen when that cannot be loaded.
//
// Build with create(): the listeners need the shared pointer.
class GameOver : public Quittable {
public:
    GameOver();
    static std::shared_ptr<GameOver> create();

    void onEscape() override;
    virtual void mouse_up(platform::MouseEvent& e);

private:
    bool left_ = false;
};

}  // namespace ysmar
