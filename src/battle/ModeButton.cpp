#include "battle/ModeButton.h"

#include "battle/Battle.h"
#include "battle/ModeSelector.h"
#include "model/Ysmar.h"
#include "platform/Matrix.h"
#include "platform/Stage.h"
#include "shell/Main.h"

namespace ysmar {

// ysmar is read from battle before battle is moved into its member. This works because ysmar is
// declared before battle, so it is initialised first.
ModeButton::ModeButton(std::shared_ptr<Battle> battle) : ysmar(battle->player), battle(std::move(battle)) {
    setX(4);
    setY(188);
    // The divider beside the icons, two columns of the window frame's picture.
    const auto& core = Main::getCore();
    auto& g = graphics();
    for (const double dx : {0.0, 30.0}) {
        const double x = dx == 0 ? 42.5 : 44.5;
        // The bitmap point (FRAME_Y + dx, FRAME_X) lands on the strip's top left (x, 0.5). The
        // first 2-by-32 strip therefore copies the frame picture from column FRAME_Y, and the
        // second copies it from FRAME_Y + 30.
        platform::Matrix m(1, 0, 0, 1, x - (Main::FRAME_Y + dx), 0.5 - Main::FRAME_X);
        g.beginBitmapFill(core, &m, false, false);
        g.drawRect(x, 0.5, 2, 32);
        g.endFill();
    }
}

ModeButton::~ModeButton() {
    removeAllEventListeners();
}

std::shared_ptr<ModeButton> ModeButton::create(std::shared_ptr<Battle> battle) {
    auto button = std::make_shared<ModeButton>(std::move(battle));
    button->modes.push_back(ModeSelector::create(button, 0));
    button->modes.push_back(ModeSelector::create(button, 1));
    const auto& enemy = button->battle->enemy;
    // RUN (id 2) is added in multiplayer, with no enemy, when the enemy has no spell levels, or
    // when its first spell level is 0.
    if (button->battle->isMultiplayer() || enemy == nullptr || enemy->spell_lvls.empty() ||
        enemy->spell_lvls[0] == 0) {
        button->modes.push_back(ModeSelector::create(button, 2));
    }
    // Because open is true, the select below takes the closing branch. That branch applies the
    // current mode and lays out the column.
    button->open = true;
    button->select(button->ysmar->mode);
    return button;
}

// Prefers the stage of Main::instance and falls back to from's own stage. The result is null when
// neither exists, and every caller checks for that.
std::shared_ptr<platform::Sprite> ModeButton::inputStage(const platform::DisplayObject& from) {
    if (Main::instance != nullptr) {
        if (auto s = Main::instance->stage()) {
            return s;
        }
    }
    return from.stage();
}

void ModeButton::select(int id) {
    // Both branches need the stage: opening adds the mouse-up listener and closing removes it.
    auto s = inputStage(*this);
    if (!open) {
        open = true;
        for (const auto& m : modes) {
            m->begin();
            m->setVisible(true);
        }
        if (s != nullptr) {
            std::weak_ptr<ModeButton> weak = std::static_pointer_cast<ModeButton>(shared_from_this());
            s->addEventListener(platform::MouseEvent::MOUSE_UP, weak, &ModeButton::close);
        }
        return;
    }
    open = false;
    // Closing always passes id to the battle, even when it matches the current mode, as it does
    // through close.
    battle->setMode(*ysmar, id);
    if (s != nullptr) {
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &ModeButton::close);
    }
    // The chosen icon sits at y 0. The others are hidden and stacked upwards in list order, ready
    // for the next opening. For example, if id 1 is chosen, icon 0 goes to -32 and icon 2 to -64.
    double y = -32;
    for (const auto& m : modes) {
        m->end();
        if (m->id == id) {
            m->setY(0);
            m->setVisible(true);
        } else {
            m->setVisible(false);
            m->setY(y);
            y -= 32;
        }
    }
}

void ModeButton::close(platform::MouseEvent&) {
    // Re-selecting the current mode closes the chooser with no change.
    select(ysmar->mode);
}

}  // namespace ysmar
