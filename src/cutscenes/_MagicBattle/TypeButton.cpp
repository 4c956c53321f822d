/*
 * A press-to-drag button for one element in the magic duel. The constructor draws the element's
 * background. create() adds a translucent frame and the element's icon. A mouse-down creates a
 * DragType for the duel and hands it the press event.
 */
#include "cutscenes/_MagicBattle/TypeButton.h"

#include "cutscenes/MagicBattle.h"
#include "cutscenes/_MagicBattle/DragType.h"
#include "cutscenes/_MagicBattle/SpellTypes.h"
#include "shell/Main.h"

namespace ysmar::cutscenes::_MagicBattle {

TypeButton::TypeButton(std::weak_ptr<SpellTypes> buttons, int element) : buttons(std::move(buttons)), type(element) {
    Main::drawCore(graphics(), {0.5, 0.5, double(Main::getBGForType(element))});
}

TypeButton::~TypeButton() {
    removeAllEventListeners();
}

std::shared_ptr<TypeButton> TypeButton::create(std::weak_ptr<SpellTypes> buttons, int element) {
    auto b = std::make_shared<TypeButton>(std::move(buttons), element);
    auto frame = Main::createCoreSprite(Main::SKILL_ST + 28);
    frame->setAlpha(0.75);
    b->addChild(frame);
    auto icon = Main::createCoreSprite(element + 15);
    icon->setY(16);
    // With mouse input off, a press on the icon counts as a press on the button itself.
    icon->setMouseEnabled(false);
    b->addChild(icon);
    b->addEventListener(platform::MouseEvent::MOUSE_DOWN, b.get(), &TypeButton::click);
    return b;
}

void TypeButton::click(platform::MouseEvent& e) {
    if (Main::isPaused()) {
        return;
    }
    // Both links are weak. If the button row or its duel is gone, the press is ignored and no drag
    // starts.
    auto row = buttons.lock();
    auto duel = row ? row->battle.lock() : nullptr;
    if (!duel || !Main::instance) {
        return;
    }
    auto drag = DragType::create(duel, type);
    // The drag is put on the main stage before init receives the press event.
    Main::instance->addChild(drag);
    drag->init(e);
    Main::playSFX("click");
}

}  // namespace ysmar::cutscenes::_MagicBattle
