#pragma once

#include <memory>

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {

class Ysmar;

namespace ui {
class Text;
}

// The split between a god's two mana pools: the follower pool left of the thumb, the god's
// own pool right of it, each a two-row bar filled from the thumb outwards, and above them
// the mana of both pools together over their capacity. Dragging the thumb moves capacity
// (and mana with it) between the pools.
class ManaSlider : public platform::Sprite {
public:
    int WIDTH;
    std::shared_ptr<Ysmar> ysmar;
    int ysmar_mp = -1;
    int follower_mp = -1;
    std::shared_ptr<ui::Text> text;
    std::shared_ptr<platform::Sprite> thumb;
    std::shared_ptr<platform::Sprite> bar;
    double offX = -100;

    ManaSlider(std::shared_ptr<Ysmar> ysmar, int width = 306);
    static std::shared_ptr<ManaSlider> create(std::shared_ptr<Ysmar> ysmar, int width = 306);

    // Redraws the bars and the text when the pools' fill widths changed.
    virtual void update();
    virtual void drag(platform::MouseEvent& e);
    virtual void end_drag(platform::MouseEvent& e);
};

}  // namespace ysmar
