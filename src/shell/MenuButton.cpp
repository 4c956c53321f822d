/*
 * Builds the quick-menu button and runs its fold/unfold cycle. create adds one MenuSelector per
 * shortcut, stacked 34 pixels apart, and leaves out entry 1 in battle. select switches between
 * folded and unfolded; when it folds, it first runs the chosen entry's action. While unfolded, the
 * button listens for a mouse-up anywhere on the stage, so a release away from the entries folds it
 * through close with id -1.
 */
#include "shell/MenuButton.h"

#include "battle/BattleRenderer.h"
#include "shell/Main.h"
#include "shell/MenuSelector.h"
#include "shell/Screens.h"

namespace ysmar {

using platform::MouseEvent;

std::shared_ptr<MenuButton> MenuButton::create() {
    auto b = std::make_shared<MenuButton>();
    bool battle = Main::isBattle();
    int made = 0;
    // Entry ids stay 0 to 4 even when one is skipped; made only spaces the rows. In battle, ids 0,
    // 2, 3 and 4 sit at y 0, 34, 68 and 102.
    for (int id = 0; id < 5; ++id) {
        if (battle && id == 1) {
            continue;
        }
        MenuSelector::create(b, id, 34 * made);
        ++made;
    }
    return b;
}

void MenuButton::select(int i) {
    auto self = shared_from_this();  // an action may replace the view and this button with it
    if (open) {
        switch (i) {
            case 0:
                if (Main::instance) {
                    Main::instance->openMenu();
                }
                break;
            case 1:
                if (Main::instance) {
                    Main::instance->selectMenu(0);
                }
                break;
            case 2:
                if (Main::instance) {
                    Main::instance->selectMenu(2);
                }
                break;
            case 3:
                if (Main::instance) {
                    Main::instance->selectMenu(1);
                }
                break;
            case 4:
                if (Main::player) {
                    Main::openMenuLater(Screens::spellSelect(Main::player));
                }
                break;
            default:
                break;
        }
        // The listener is removed through the stored stage, because the action above may already
        // have taken the button off the stage. Each entry then hides.
        open = false;
        if (auto s = listening_.lock()) {
            s->removeEventListener(MouseEvent::MOUSE_UP, this, &MenuButton::close);
        }
        listening_.reset();
        for (int j = 0; j < numChildren(); ++j) {
            if (auto entry = std::dynamic_pointer_cast<MenuSelector>(getChildAt(j))) {
                entry->end(j);
            }
        }
    } else {
        open = true;
        // The listener holds a weak pointer, so the stage does not keep a removed button alive.
        if (auto s = stage()) {
            s->addEventListener(MouseEvent::MOUSE_UP, std::weak_ptr<MenuButton>(std::static_pointer_cast<MenuButton>(self)),
                                &MenuButton::close);
            listening_ = s;
        }
        for (int j = 0; j < numChildren(); ++j) {
            if (auto entry = std::dynamic_pointer_cast<MenuSelector>(getChildAt(j))) {
                entry->begin(j);
            }
        }
    }
}

void MenuButton::close(MouseEvent&) {
    select(-1);
}

}  // namespace ysmar
