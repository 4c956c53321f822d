#pragma once

#include "ui/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace ysmar::ui {

// A yes/no question; calls back only on "Yes". Closing it any other way calls nothing.
class ConfirmWindow : public Window {
public:
    // A question whose Yes cannot be undone or replaces the player's data is made with
    // Window::createReadFirst: its answers wait until it has been read.
    ConfirmWindow(const std::string& question, std::function<void()> onYes);

    static int lineCount(const std::string& question);
};

}  // namespace ysmar::ui
