#pragma once

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace ysmar::ui {

// A framed text button. It acts on the mouse release, and only while its window is the
// top of the window stack (or, outside any window, while no window is open).
class Button : public platform::Sprite {
public:
    // Build buttons with create(): the label joins the button once it is owned.
    Button(const std::string& label, std::function<void()> onSelect, bool wide = true);
    ~Button() override;
    static std::shared_ptr<Button> create(const std::string& label, std::function<void()> onSelect,
                                          bool wide = true);

    virtual void setText(const std::string& label);
    const std::shared_ptr<Text>& label() const { return label_; }

protected:
    virtual void mouse_up(platform::MouseEvent& e);

    std::function<void()> onSelect_;
    std::shared_ptr<Text> label_;
};

}  // namespace ysmar::ui
