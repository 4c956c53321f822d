/*
 * Checks the player's gold against a cost and, when it falls short, queues a "Not enough money!"
 * dialog.
 */
#include "map/Prices.h"

#include "shell/Main.h"
#include "ui/DialogBox.h"

namespace ysmar::map {

bool canAfford(int cost) {
    if (Main::gold >= cost) {
        return true;
    }
    Main::openMenuLater(
        ui::Window::create<ui::DialogBox>("Not enough money!", ui::DialogBox::Handler{}, true, 0, 30, 1, 1));
    return false;
}

}  // namespace ysmar::map
