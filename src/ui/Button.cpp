/*
 * Draws a framed text button that runs its action on mouse release, but only while the button's
 * window is the top of Main's window stack. Build it with create(), which adds the label once the
 * button is owned by a shared pointer.
 */
#include "ui/Button.h"

#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Window.h"

namespace ysmar::ui {

Button::Button(const std::string& label, std::function<void()> onSelect, bool wide)
    : onSelect_(std::move(onSelect)) {
    int n = static_cast<int>(label.size());
    // A wide frame leaves one character of padding on each side: a 3-letter label gives (3 + 2) *
    // 10 + 16 = 66 pixels wide, and 46 when narrow.
    Frame::drawFrame(graphics(), -4, -4, wide ? (n + 2) * 10 + 16 : n * 10 + 16, 26);
    label_ = std::make_shared<Text>(0xFFFFFF, 10, 0, 0, label);
    label_->setX(wide ? 14 : 4);
    label_->setY(4);
    if (onSelect_) {
        addEventListener(platform::MouseEvent::MOUSE_UP, this, &Button::mouse_up);
    }
}

Button::~Button() = default;

std::shared_ptr<Button> Button::create(const std::string& label, std::function<void()> onSelect, bool wide) {
    auto button = std::make_shared<Button>(label, std::move(onSelect), wide);
    button->addChild(button->label_);
    return button;
}

void Button::setText(const std::string& label) {
    label_->setText(label);
}

void Button::mouse_up(platform::MouseEvent&) {
    auto window = Main::getWindow(this);
    Main::WindowPtr top = Main::menus.empty() ? nullptr : Main::menus.back();
    if (window != top) {
        return;
    }
    // Keep the action alive while it runs: it may close the window that owns this button.
    auto action = onSelect_;
    if (action) {
        action();
    }
    Main::playSFX("click");
}

}  // namespace ysmar::ui
