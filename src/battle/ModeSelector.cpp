/*
 * Draws one mode icon and follows the pointer over it. A plain background and a highlighted one
 * sit under the mode picture. begin and end add and remove a stage-wide mouse-move listener that
 * switches the highlight as the pointer enters or leaves, and removal from the stage also runs
 * end. Presses and releases on the picture go through click, which passes id to the owning
 * ModeButton's select.
 */
#include "battle/ModeSelector.h"

#include "battle/ModeButton.h"
#include "shell/Main.h"

namespace ysmar {

// The button is held weakly because the button keeps its selectors in modes; a strong back pointer
// would form an ownership cycle.
ModeSelector::ModeSelector(const std::shared_ptr<ModeButton>& mode, int id) : mode(mode), id(id) {
    bg = Main::createCoreSprite(Main::SKILL_BG + 15);
    bg_sel = Main::createCoreSprite(Main::SKILL_BG + 4);
    bg_sel->setVisible(false);
    // The mode picture is chosen by id, counting from MISC_ST.
    fg = Main::createCoreSprite(Main::MISC_ST + id);
    fg->setAlpha(0.75);
}

ModeSelector::~ModeSelector() {
    removeAllEventListeners();
}

std::shared_ptr<ModeSelector> ModeSelector::create(const std::shared_ptr<ModeButton>& mode, int id) {
    auto s = std::make_shared<ModeSelector>(mode, id);
    s->addChild(s->bg);
    s->addChild(s->bg_sel);
    s->addChild(s->fg);
    mode->addChild(s);
    std::weak_ptr<ModeSelector> weak = s;
    s->fg->addEventListener(platform::MouseEvent::MOUSE_UP, weak, &ModeSelector::click);
    // Press and release share one handler, and click tells them apart by the event type.
    s->fg->addEventListener(platform::MouseEvent::MOUSE_DOWN, weak, &ModeSelector::click);
    // Leaving the stage ends the mouse-move tracking that begin started.
    s->addEventListener(platform::Event::REMOVED_FROM_STAGE, s.get(), &ModeSelector::destroy);
    return s;
}

void ModeSelector::over() {
    auto m = mode.lock();
    // The highlight shows only while the chooser is open. isOver is still set, so mouse_move does
    // not call over again until the pointer leaves.
    if (m != nullptr && m->open) {
        bg->setVisible(false);
        bg_sel->setVisible(true);
    }
    isOver = true;
}

void ModeSelector::out() {
    bg->setVisible(true);
    bg_sel->setVisible(false);
    isOver = false;
}

void ModeSelector::begin() {
    if (auto s = ModeButton::inputStage(*this)) {
        std::weak_ptr<ModeSelector> weak = std::static_pointer_cast<ModeSelector>(shared_from_this());
        s->addEventListener(platform::MouseEvent::MOUSE_MOVE, weak, &ModeSelector::mouse_move);
    }
}

void ModeSelector::end() {
    if (auto s = ModeButton::inputStage(*this)) {
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &ModeSelector::mouse_move);
    }
}

void ModeSelector::destroy(platform::Event&) {
    end();
}

void ModeSelector::mouse_move(platform::MouseEvent& e) {
    const bool inside = Main::containsPoint(*this, e.stageX, e.stageY);
    // Comparing with isOver means over and out run only when the pointer crosses the icon's edge,
    // not on every move.
    if (inside && !isOver) {
        over();
    } else if (!inside && isOver) {
        out();
    }
}

void ModeSelector::click(platform::MouseEvent& e) {
    auto m = mode.lock();
    // Clicks are ignored while any menu is open or once the button is gone.
    if (m == nullptr || !Main::menus.empty()) {
        return;
    }
    const bool press = e.type() == platform::MouseEvent::MOUSE_DOWN;
    // A release counts only while the chooser is open. A press opens a closed chooser, while a
    // press or release on an open one chooses this icon's mode.
    if (!press && !m->open) {
        return;
    }
    // Keeps this selector alive until the call returns, even if select leads to its removal.
    auto keep = shared_from_this();
    if (press) {
        Main::playSFX("click");
    }
    m->select(id);
    e.stopPropagation();
    // After select, the icon is highlighted if the chooser is still open and plain if select
    // closed it.
    if (m->open) {
        over();
    } else {
        out();
    }
}

}  // namespace ysmar
