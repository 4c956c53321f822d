#pragma once

#include "platform/BitmapData.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

#include <memory>

namespace ysmar::ui {

class Window;

// A horizontal slider: a thin black bar in a gilded border with a draggable thumb. It owns
// the mouse (press on the thumb or the bar, drag, release) and the pause rule, not a value:
// a subclass turns the thumb's position into its value in drag().
//
// Build sliders with create<S>(...): the listeners need the shared pointer.
class Slider : public platform::Sprite {
public:
    static inline std::shared_ptr<platform::BitmapData> THUMB;
    static constexpr double NO_DRAG = -100;

    // pause: the window whose being on top enables the slider; none means the slider works
    // only while no window is open.
    explicit Slider(int width = 306, std::shared_ptr<Window> pause = nullptr);
    ~Slider() override;

    template <class S, class... Args>
    static std::shared_ptr<S> create(Args&&... args) {
        auto s = std::make_shared<S>(std::forward<Args>(args)...);
        s->setUp();
        return s;
    }
    // Adds the children and the two mouse-down listeners.
    void setUp();

    virtual bool isPaused() const;
    virtual void begin_drag(platform::MouseEvent& e);
    virtual void move_slider(platform::MouseEvent& e);
    // Moves the thumb and sets the value; nothing in the base.
    virtual void drag(platform::MouseEvent& e) { (void)e; }
    virtual void end_drag(platform::MouseEvent& e);

    int WIDTH;
    std::weak_ptr<Window> pause;
    std::shared_ptr<platform::Sprite> thumb;
    std::shared_ptr<platform::Sprite> bar;
    double offX = NO_DRAG;

    bool isDragging() const { return offX != NO_DRAG; }

private:
    bool hasPause_ = false;
    std::weak_ptr<platform::Stage> listening_;
};

}  // namespace ysmar::ui
