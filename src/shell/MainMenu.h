#pragma once

#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "ui/ChoiceDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {

// The title screen with its six-entry menu and the new-game sequence (name and gender,
// alignment, the opening scene, the first follower, then the new game), and the shared
// access to the full-screen pictures of "data/screens.png" (320 by 224 each, row by row:
// 0 title background, 1 title foreground, 2 and 3 the light layers, 4 game over, 5 the
// splash, then the scenes').
class MainMenu : public platform::Sprite {
public:
    static inline const std::vector<std::string> MENU_LABELS = {"New Game", "Load Game", "Options",
                                                                "Credits",  "Marrowfin", "Exit"};
    // Asked before a new game when an autosave exists (the new game's first autosave replaces it).
    static inline const std::string NEW_GAME_QUESTION =
        "A new game will replace your autosave. Are you sure you wish to start over?";

    // The new god's choices, kept between the name entry and the new game.
    static inline int player_alignment = 0;
    static inline int player_gender = 0;
    static inline std::string player_name;
    static inline std::function<void()> start_func;

    static std::shared_ptr<MainMenu> create();

    static const std::shared_ptr<platform::BitmapData>& getBackgroundImage();
    // Draws (x, y, screen id) triples from the picture sheet.
    static void drawBackground(platform::Graphics& graphics, const std::vector<double>& data);
    // The title's two flickering light layers, added to the given screen.
    static void addLights(platform::Sprite& screen);
    // Stores the continuation and opens the starter chooser for the chosen alignment.
    static void selectFollower(std::function<void()> fn);
    // The chooser's report: a mosaic, the new game, then the stored continuation.
    static void startGame(int follower);

    MainMenu();

    virtual void init(platform::Event& e);
    virtual void selectAlignment(const std::string& name, int gender);
    virtual void showOpening(int alignment);
    virtual void onSelect(int index);

    const std::shared_ptr<ui::ChoiceDialog>& menu() const { return menu_; }

    // Back to a fresh start (tests).
    static void resetStatics();

private:
    static inline std::shared_ptr<platform::BitmapData> background_img;
    static inline std::shared_ptr<platform::Tilesheet> backgrounds;
    std::shared_ptr<ui::ChoiceDialog> menu_;
};

}  // namespace ysmar
