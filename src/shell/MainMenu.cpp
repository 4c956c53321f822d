#include "shell/MainMenu.h"

#include "shell/Main.h"

namespace ysmar {

std::shared_ptr<MainMenu> MainMenu::create() {
    return std::make_shared<MainMenu>();
}

MainMenu::MainMenu() {
    // TODO: the title screen's light layers, menu and new-game sequence come with the game
    // flow; until then the title picture alone stands in.
    drawBackground(graphics(), {0, 0, 0});
    drawBackground(graphics(), {0, 0, 1});
}

const std::shared_ptr<platform::BitmapData>& MainMenu::getBackgroundImage() {
    if (!backgrounds) {
        background_img = Main::loadImage("data/screens.png", 320, 224 * 6);
        backgrounds = std::make_shared<platform::Tilesheet>(background_img);
        int columns = background_img->width() / 320;
        int rows = background_img->height() / 224;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                backgrounds->addTileRect({c * 320.0, r * 224.0, 320, 224});
            }
        }
    }
    return background_img;
}

void MainMenu::drawBackground(platform::Graphics& graphics, const std::vector<double>& data) {
    getBackgroundImage();
    graphics.drawTiles(backgrounds, data);
}

}  // namespace ysmar
