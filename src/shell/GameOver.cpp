#include "shell/GameOver.h"

#include "platform/ByteArray.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/Mosaic.h"

#include <exception>
#include <stdexcept>

namespace ysmar {

GameOver::GameOver() {
    MainMenu::drawBackground(graphics(), {0, 0, 4});
}

std::shared_ptr<GameOver> GameOver::create() {
    auto g = std::make_shared<GameOver>();
    std::weak_ptr<GameOver> weak = g;
    // The music's end leaves the screen only while it is still the view: a click may have
    // left it already, and the track can end during the reload's music fade.
    Main::playBGM("GameOver", 0, [weak] {
        auto self = weak.lock();
        if (self && Main::instance && Main::instance->getView() == self) {
            self->onEscape();
        }
    });
    g->addEventListener(platform::MouseEvent::MOUSE_UP, g.get(), &GameOver::mouse_up);
    return g;
}

void GameOver::mouse_up(platform::MouseEvent&) {
    onEscape();
}

void GameOver::onEscape() {
    if (left_ || !Main::instance) {
        return;
    }
    left_ = true;
    auto self = shared_from_this();  // leaving replaces the view
    bool loaded = false;
    try {
        auto bytes = Main::loadFile("autosave");
        if (!bytes) {
            throw std::runtime_error("no autosave");
        }
        Main::uncompress(*bytes);
        transition::Mosaic::start();
        loaded = Main::instance->load(*bytes);
        if (!loaded) {
            platform::trace("game over: the autosave could not be loaded");
        }
    } catch (const std::exception& e) {
        platform::trace(std::string("game over: ") + e.what());
    }
    if (!loaded) {
        Main::instance->returnToTitle();
    }
}

}  // namespace ysmar
