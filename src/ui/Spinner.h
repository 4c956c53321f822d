#pragma once

#include "platform/Event.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "ui/Button.h"
#include "ui/Text.h"

#include <functional>
#include <memory>

namespace ysmar::ui {

// A number with an up and a down arrow beside it. A press on an arrow steps once at once;
// held, it repeats every frame after a short wait, until the mouse is released anywhere.
//
// Build spinners with create(): the arrows and listeners need the shared pointer.
class Spinner : public platform::Sprite {
public:
    using OnChange = std::function<void(Spinner&)>;

    Spinner(int min, int max, int value);
    ~Spinner() override;
    static std::shared_ptr<Spinner> create(int min, int max, int value);

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
    virtual int getValue() const { return val; }
    // Sets the value as given (not clamped) and reports it.
    virtual void setValue(int v);
    virtual void valUp();
    virtual void valDown();
    virtual void _setMax(int m) { max = m; }
    virtual void up(platform::MouseEvent& e);
    virtual void down(platform::MouseEvent& e);
    virtual void mouse_up(platform::MouseEvent& e);

    int min;
    int max;
    int val;
    std::shared_ptr<Text> text;
    int delta = 0;
    // 0 idle, 1 to 9 counting frames since the press, 10 repeating.
    int wait = 0;
    OnChange onChange;

    const std::shared_ptr<Button>& upButton() const { return up_; }
    const std::shared_ptr<Button>& downButton() const { return down_; }

private:
    void changed();
    void press(int direction);

    std::shared_ptr<Button> up_;
    std::shared_ptr<Button> down_;
    std::weak_ptr<platform::Stage> listening_;
};

}  // namespace ysmar::ui
