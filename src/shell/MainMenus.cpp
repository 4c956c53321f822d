// The in-game menu's screens, the credits and the end of the program.
#include "shell/Main.h"

#include "platform/Stage.h"
#include "shell/Credits.h"
#include "shell/Mosaic.h"
#include "shell/Screens.h"
#include "ui/ConfirmWindow.h"

#include <cstdlib>

namespace ysmar {

// Each index opens one in-game screen through openMenuLater. An unknown index does nothing.
void Main::selectMenu(int index) {
    switch (index) {
        case 0:
            // The manager is told whether the current view is the map.
            openMenuLater(Screens::followerManager(isMap()));
            break;
        case 1:
            // With no player, this entry opens nothing.
            if (player) {
                openMenuLater(Screens::ysmarInfo(player));
            }
            break;
        case 2:
            openMenuLater(Screens::itemList());
            break;
        case 3:
            openMenuLater(Screens::equipmentList());
            break;
        case 4:
            openMenuLater(Screens::bookList());
            break;
        case 5:
            openMenuLater(Screens::followerTypeList(false));
            break;
        case 6:
            openMenuLater(Screens::saveGame(listSaves()));
            break;
        case 7:
            // The only entry not passed through openMenuLater: Screens::tldbMenu is called
            // directly.
            Screens::tldbMenu();
            break;
        case 8:
            openMenuLater(Screens::optionsMenu(true));
            break;
        // On the map, this entry asks before going back to the title without saving. In an area
        // view it plays the travel sound and leaves the area. In any other view it does nothing.
        case 9:
            if (isMap()) {
                // A weak pointer, so an answer that comes after this Main is gone does nothing.
                std::weak_ptr<Main> self = std::static_pointer_cast<Main>(shared_from_this());
                openMenuLater(ui::Window::createReadFirst<ui::ConfirmWindow>(
                    "Are you sure you wish to quit without saving?", [self] {
                        if (auto m = self.lock()) {
                            m->returnToTitle();
                        }
                    }));
            } else if (isArea()) {
                playSFX("travel");
                Screens::leaveArea();
            }
            break;
        default:
            break;
    }
}

// onEnd is handed to the credits view, which replaces the current view behind a mosaic.
void Main::showCredits(std::function<void()> onEnd) {
    transition::Mosaic::start();
    if (instance) {
        instance->setView(Credits::create(std::move(onEnd)), false);
    }
}

// Asks the stage to quit when there is one. With no Main or no stage, the process ends at once
// with status 0.
void Main::exitGame() {
    if (instance) {
        if (auto s = instance->stage()) {
            s->quit();
            return;
        }
    }
    std::exit(0);
}

}  // namespace ysmar
