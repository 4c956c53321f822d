#pragma once

#include "ui/Text.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace ysmar::test {

// A small window with a title and a close button: what a test opens where the game would
// open one of its screens (see Screens), so it can tell which one was asked for.
inline std::shared_ptr<ui::Window> stubWindow(const std::string& title) {
    auto w = ui::Window::create<ui::Window>(200, 40, 1, true, 2, true);
    auto text = std::make_shared<ui::Text>(0xFFFFFF, 10, 200, 1, title);
    text->setY(15);
    w->addChild(text);
    return w;
}

}  // namespace ysmar::test
