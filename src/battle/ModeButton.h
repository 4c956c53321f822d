#pragma once

#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {

class Battle;
class ModeSelector;
class Ysmar;

// The battle mode chooser at the left of the panel: a press on the current mode's icon
// opens a column of the other modes above it; a release over an icon chooses that mode, a
// release anywhere else keeps the current one. RUN is offered only against a god that does
// not cast in the tick.
class ModeButton : public platform::Sprite {
public:
    std::vector<std::shared_ptr<ModeSelector>> modes;
    std::shared_ptr<Ysmar> ysmar;
    bool open = false;
    std::shared_ptr<Battle> battle;

    explicit ModeButton(std::shared_ptr<Battle> battle);
    ~ModeButton() override;
    static std::shared_ptr<ModeButton> create(std::shared_ptr<Battle> battle);

    // Opens the chooser when closed; when open, sets the mode to id and closes it.
    virtual void select(int id);
    // Closes the chooser without a change.
    virtual void close(platform::MouseEvent& e);

    // The stage that receives the chooser's global mouse listeners.
    static std::shared_ptr<platform::Sprite> inputStage(const platform::DisplayObject& from);
};

}  // namespace ysmar
