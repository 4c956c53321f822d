#pragma once

#include <memory>

#include "platform/MouseEvent.h"
#include "ui/Slider.h"

namespace ysmar {

class Ysmar;

namespace ui {
class Text;
class Window;
}  // namespace ui

// The split between a god's two mana pools: the follower pool left of the thumb, the god's
// own pool right of it, each a two-row bar filled from the thumb outwards, and above them
// the mana of both pools together over their capacity. Dragging the thumb moves capacity,
// and the mana in it, between the pools; the total capacity never changes.
class ManaSlider : public ui::Slider {
public:
    std::shared_ptr<Ysmar> ysmar;
    int ysmar_mp = -1;
    int follower_mp = -1;
    std::shared_ptr<ui::Text> text;

    ManaSlider(std::shared_ptr<Ysmar> ysmar, int width = 306, std::shared_ptr<ui::Window> pause = nullptr);
    static std::shared_ptr<ManaSlider> create(std::shared_ptr<Ysmar> ysmar, int width = 306,
                                              std::shared_ptr<ui::Window> pause = nullptr);

    void drag(platform::MouseEvent& e) override;
    void end_drag(platform::MouseEvent& e) override;
    // Redraws the bars and the text when the pools' fill widths changed.
    virtual void update();
};

}  // namespace ysmar
