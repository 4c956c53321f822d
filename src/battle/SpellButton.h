#pragma once

#include <memory>

#include "platform/Event.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {

class SpellButtons;

// One place of the hotbar: its background (by element for a spell), the disabled
// background, the icon (with the mana cost, or the owned count for an item) and the
// cool-down overlay.
class SpellButton : public platform::Sprite {
public:
    std::weak_ptr<SpellButtons> buttons;
    int spell;
    bool enabled = true;
    std::shared_ptr<platform::Sprite> bg;
    std::shared_ptr<platform::Sprite> disabled;
    std::shared_ptr<platform::Sprite> time;
    int ct = 0;

    SpellButton(const std::shared_ptr<SpellButtons>& buttons, int code);
    static std::shared_ptr<SpellButton> create(const std::shared_ptr<SpellButtons>& buttons, int code);

    // Adds an item's icon and its count label to parent; returns the icon.
    virtual std::shared_ptr<platform::Sprite> addIcon(platform::Sprite& parent, int code, double x = 0,
                                                      double y = 0);
    virtual void mouse_up(platform::MouseEvent& e);
    virtual void mouse_up_item(platform::MouseEvent& e);
    virtual void click(platform::MouseEvent& e);
    virtual void checkEnabled();

    bool isItem() const { return spell < 0; }
    int itemId() const { return -1 - spell; }
    static int ownedCount(int itemId);
};

}  // namespace ysmar
