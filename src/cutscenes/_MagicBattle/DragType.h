#pragma once

#include "platform/MouseEvent.h"
#include "platform/Point.h"
#include "platform/Sprite.h"

#include <memory>
#include <string>

namespace ysmar::ui {
class Text;
}

namespace ysmar::cutscenes {
class MagicBattle;
}

namespace ysmar::cutscenes::_MagicBattle {

// The element icon that follows the pointer while the player drags it onto the species.
class DragType : public platform::Sprite {
public:
    // Scale of the figure under the icon.
    static constexpr double SELECTED_SCALE = 1.25;

    std::weak_ptr<MagicBattle> battle;
    int type;
    std::shared_ptr<platform::DisplayObject> target;
    std::shared_ptr<ui::Text> text;
    platform::Point last;
    std::string desc;

    DragType(std::weak_ptr<MagicBattle> battle, int element);
    ~DragType() override;
    // The icon, with its hint line on the duel's panel.
    static std::shared_ptr<DragType> create(const std::shared_ptr<MagicBattle>& battle, int element);

    // Starts following the pointer from the press that picked the element up.
    virtual void init(platform::MouseEvent& e);
    // The release: a drop on the species casts the element on it.
    virtual void end(platform::MouseEvent& e);
    // Highlights the species under the icon (a null event only finds it again).
    virtual void move(platform::MouseEvent* e);
    virtual void clearHighlight();

    static void setSel(platform::DisplayObject& figure, bool selected);

private:
    void onMove(platform::MouseEvent& e) { move(&e); }
};

}  // namespace ysmar::cutscenes::_MagicBattle
