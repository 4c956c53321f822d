#pragma once

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

#include <memory>

namespace ysmar::cutscenes::_MagicBattle {

class SpellTypes;

// One element of the duel's offer: pressing it picks up the element to drag.
class TypeButton : public platform::Sprite {
public:
    std::weak_ptr<SpellTypes> buttons;
    int type;

    TypeButton(std::weak_ptr<SpellTypes> buttons, int element);
    ~TypeButton() override;
    static std::shared_ptr<TypeButton> create(std::weak_ptr<SpellTypes> buttons, int element);

    virtual void click(platform::MouseEvent& e);
};

}  // namespace ysmar::cutscenes::_MagicBattle
