#pragma once

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {

// The title screen, and the shared access to the full-screen pictures of
// "data/screens.png" (320 by 224 each, row by row: 0 title background, 1 title
// foreground, 2 and 3 the light layers, 4 game over, 5 the splash, then the scenes').
class MainMenu : public platform::Sprite {
public:
    static std::shared_ptr<MainMenu> create();

    static const std::shared_ptr<platform::BitmapData>& getBackgroundImage();
    // Draws (x, y, screen id) triples from the picture sheet.
    static void drawBackground(platform::Graphics& graphics, const std::vector<double>& data);

    // --- The new game -----------------------------------------------------------------------
    // The god's choices between the name entry and the creation of the game.
    static inline std::string player_name;
    static inline int player_gender = 0;
    static inline int player_alignment = 0;
    // What runs once the first follower has been chosen.
    static inline std::function<void()> start_func;

    // The alignment choice's handler: the opening scene, behind a mosaic.
    static void showOpening(int alignment);
    // Opens the starter chooser for player_alignment; start runs after the game is created.
    static void selectFollower(std::function<void()> start);
    // The starter chooser's handler: creates the game with the chosen species, then start_func.
    static void startGame(int follower);

    MainMenu();

    // The picture sheet and its cells, built at the first use.
    static inline std::shared_ptr<platform::BitmapData> background_img;
    static inline std::shared_ptr<platform::Tilesheet> backgrounds;

};

}  // namespace ysmar
