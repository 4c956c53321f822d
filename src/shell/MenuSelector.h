#pragma once

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "ui/Text.h"

#include <array>
#include <memory>
#include <string>

namespace ysmar {

class MenuButton;

// One entry of the quick-menu button's column: an icon and a label on a dark strip.
// Entry 0 is the icon that shows while the column is folded.
//
// Build with create(): it adds itself to its button.
class MenuSelector : public platform::Sprite {
public:
    static inline const std::array<std::string, 5> menu_name = {"View Full Menu", "Manage Followers", "View Items",
                                                                "View Profile", "Manage Spells"};
    // Core-sheet ids of the icons (skill icons counted from SKILL_ST).
    static std::array<int, 5> menu_icon();

    MenuSelector(const std::shared_ptr<MenuButton>& button, int id, int y);
    static std::shared_ptr<MenuSelector> create(const std::shared_ptr<MenuButton>& button, int id, int y);

    virtual void mouse_move(platform::MouseEvent& e);
    virtual void destroy(platform::Event& e);
    virtual void begin(int j);
    virtual void end(int j);
    virtual void click(platform::MouseEvent& e);

    std::weak_ptr<MenuButton> mode;
    int id;
    std::shared_ptr<ui::Text> text;
    bool isOver = false;

private:
    std::weak_ptr<platform::Stage> listening_;
};

}  // namespace ysmar
