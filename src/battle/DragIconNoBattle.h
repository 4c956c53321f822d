#pragma once

#include <functional>
#include <memory>

#include "platform/MouseEvent.h"
#include "platform/Point.h"
#include "platform/Sprite.h"

namespace ysmar {

class SpellButtons;

// The drag icon outside a battle: it only moves a spell or item into a hotbar place; a
// press that hardly moves is a click.
class DragIconNoBattle : public platform::Sprite {
public:
    using Instant = std::function<void(platform::MouseEvent&)>;

    int spell;
    std::weak_ptr<SpellButtons> spells;
    Instant instantFunc;
    double moved = 0;
    platform::Point last;

    DragIconNoBattle(int code, const std::shared_ptr<SpellButtons>& hotbar, double alpha = 0.75,
                     Instant instantFunc = {});
    ~DragIconNoBattle() override;
    static std::shared_ptr<DragIconNoBattle> create(int code, const std::shared_ptr<SpellButtons>& hotbar,
                                                    double alpha = 0.75, Instant instantFunc = {});

    virtual void init(platform::MouseEvent& e);
    virtual void end(platform::MouseEvent& e);
    virtual void move(platform::MouseEvent& e);

    // Draws the picture of a code centred on the icon's origin.
    static void drawPicture(platform::Graphics& graphics, int code);
};

}  // namespace ysmar
