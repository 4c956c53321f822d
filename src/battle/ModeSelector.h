#pragma once

#include <memory>

#include "platform/Event.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {

class ModeButton;

// One mode icon of the mode button (0 ATTACK, 1 DEFEND, 2 RUN), highlighted while the
// pointer is over it.
class ModeSelector : public platform::Sprite {
public:
    std::weak_ptr<ModeButton> mode;
    int id;
    std::shared_ptr<platform::Sprite> bg;
    std::shared_ptr<platform::Sprite> bg_sel;
    std::shared_ptr<platform::Sprite> fg;
    bool isOver = false;

    ModeSelector(const std::shared_ptr<ModeButton>& mode, int id);
    ~ModeSelector() override;
    // Builds the selector and adds it to its button.
    static std::shared_ptr<ModeSelector> create(const std::shared_ptr<ModeButton>& mode, int id);

    virtual void over();
    virtual void out();
    virtual void mouse_move(platform::MouseEvent& e);
    virtual void destroy(platform::Event& e);
    virtual void begin();
    virtual void end();
    virtual void click(platform::MouseEvent& e);
};

}  // namespace ysmar
