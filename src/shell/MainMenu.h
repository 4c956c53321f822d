#pragma once

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"

#include <memory>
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

    MainMenu();

private:
    static inline std::shared_ptr<platform::BitmapData> background_img;
    static inline std::shared_ptr<platform::Tilesheet> backgrounds;
};

}  // namespace ysmar
