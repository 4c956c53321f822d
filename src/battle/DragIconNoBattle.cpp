/*
 * Lets a spell or item code be dragged outside battle into a hotbar place. create builds the icon
 * hidden, with the code's picture drawn in. init, called with the press, makes the icon follow the
 * pointer and hooks end and move to the stage's mouse-up and mouse-move. move adds up the
 * pointer's travel through drag::travel and shows the icon only once the press has become a drag.
 * end unhooks both, detaches the icon, and then either runs instantFunc for a click or, after a
 * drag, puts the code into the hotbar place under the release, if there is one.
 */
#include "battle/DragIconNoBattle.h"

#include "battle/DragTravel.h"
#include "battle/SpellButtons.h"
#include "shell/Main.h"
#include "skill/Spell.h"

namespace ysmar {

void DragIconNoBattle::drawPicture(platform::Graphics& graphics, int code) {
    int id = 0;
    // Negative codes are items: -1 maps to item 0 and -2 to item 1. Other codes must be valid
    // spells; anything else leaves the graphics empty.
    if (code < 0) {
        id = Main::ITEM_ST + (-1 - code);
    } else if (skill::Spell::valid(code)) {
        id = Main::SKILL_ST + skill::Spell::list[static_cast<std::size_t>(code)]->image;
    } else {
        return;
    }
    Main::drawCore(graphics, {-15.5, -15.5, static_cast<double>(id)});
}

DragIconNoBattle::DragIconNoBattle(int code, const std::shared_ptr<SpellButtons>& hotbar, double alpha,
                                   Instant instantFunc)
    : spell(code), spells(hotbar), instantFunc(std::move(instantFunc)) {
    drawPicture(graphics(), code);
    setAlpha(alpha);
    setVisible(false);
}

DragIconNoBattle::~DragIconNoBattle() {
    removeAllEventListeners();
}

std::shared_ptr<DragIconNoBattle> DragIconNoBattle::create(int code, const std::shared_ptr<SpellButtons>& hotbar,
                                                           double alpha, Instant instantFunc) {
    return std::make_shared<DragIconNoBattle>(code, hotbar, alpha, std::move(instantFunc));
}

void DragIconNoBattle::init(platform::MouseEvent& e) {
    last = drag::begin(*this, e);
    if (auto s = stage()) {
        auto self = std::static_pointer_cast<DragIconNoBattle>(shared_from_this());
        s->addEventListener(platform::MouseEvent::MOUSE_UP, self, &DragIconNoBattle::end);
        s->addEventListener(platform::MouseEvent::MOUSE_MOVE, self, &DragIconNoBattle::move);
    }
}

void DragIconNoBattle::move(platform::MouseEvent& e) {
    // The windows stay open: the hotbar this icon is dropped on lives in one of them.
    if (drag::travel(moved, last, e)) {
        setVisible(true);
    }
}

void DragIconNoBattle::end(platform::MouseEvent& e) {
    // Holds the icon alive while it is taken from its parent, which may hold the last strong
    // reference to it.
    auto keep = shared_from_this();
    stopDrag();
    if (auto s = stage()) {
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &DragIconNoBattle::end);
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &DragIconNoBattle::move);
    }
    if (auto p = parent()) {
        p->removeChild(keep);
    }
    // A quick hand lets go past its last move: the way to the release counts too.
    drag::travel(moved, last, e);
    if (moved < drag::THRESHOLD) {
        if (instantFunc) {
            instantFunc(e);
        }
        return;
    }
    if (auto bar = spells.lock()) {
        const int slot = drag::slotAt(*bar, e.stageX, e.stageY);
        if (slot >= 0) {
            bar->setSpell(slot, spell);
        }
    }
}

}  // namespace ysmar
