// The new-game road of the title screen: opening scene, starter chooser, game creation.
#include "cutscenes/Scene1.h"
#include "screens/SelectFollower.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"

namespace ysmar {

// The opening scene is a cutscenes::Scene1, shown behind a mosaic in place of the title.
void MainMenu::showOpening(int alignment) {
    player_alignment = alignment;
    transition::Mosaic::start();
    if (Main::instance) {
        Main::instance->setView(std::make_shared<cutscenes::Scene1>(), false);
    }
}

void MainMenu::selectFollower(std::function<void()> start) {
    start_func = std::move(start);
    // startGame is static, so the chooser can take a plain function pointer and nothing needs to
    // outlive the title.
    Main::openMenuLater(ui::Window::create<ui::SelectFollower>(player_alignment, &MainMenu::startGame));
}

void MainMenu::startGame(int follower) {
    transition::Mosaic::start();
    if (Main::instance) {
        Main::instance->initPlayer(player_name, player_gender, player_alignment, follower);
    }
    if (start_func) {
        // Copied before the call, so the running continuation is not destroyed if start_func
        // changes meanwhile.
        auto next = start_func;
        next();
    }
}

}  // namespace ysmar
