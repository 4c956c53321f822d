/*
 * Builds the slider's look and runs its mouse drag. The constructor draws the black bar and gilded
 * border into the slider's own graphics and fills a thumb sprite with the shared bitmap; setUp,
 * called by create, adds the children and the press listeners. A press on the thumb starts a drag
 * by registering drag and end_drag on the stage, a press on the slider jumps the thumb there and
 * starts one too, and the release removes them. offX is the drag state: NO_DRAG means idle.
 */
#include "ui/Slider.h"

#include "platform/Matrix.h"
#include "shell/Main.h"
#include "ui/Frame.h"
#include "ui/Window.h"

namespace ysmar::ui {

using platform::MouseEvent;

Slider::Slider(int width, std::shared_ptr<Window> pauseWindow)
    : WIDTH(width), pause(pauseWindow), hasPause_(pauseWindow != nullptr) {
    // The thumb image is static, so it is loaded once and shared by every slider.
    if (!THUMB) {
        THUMB = Main::loadImage("data/thumb.png", 24, 24);
    }
    graphics().beginFill(0x000000, 1);
    graphics().drawRect(0.5, 0.5, WIDTH, 6);
    graphics().endFill();
    Frame::drawGilded(graphics(), -3, -3, WIDTH + 6, 12);
    bar = std::make_shared<platform::Sprite>();
    thumb = std::make_shared<platform::Sprite>();
    platform::Matrix m;
    // The bitmap is shifted to the rectangle's corner, so the image's top-left lands at (-11.5,
    // -4.5) and not at the sprite's origin.
    m.translate(-11.5, -4.5);
    thumb->graphics().beginBitmapFill(THUMB, &m);
    thumb->graphics().drawRect(-11.5, -4.5, 24, 24);
    thumb->graphics().endFill();
    thumb->setY(-4);
    setX(7);
    setY(172);
}

Slider::~Slider() = default;

void Slider::setUp() {
    addChild(bar);
    addChild(thumb);
    // shared_from_this needs the slider already owned by a shared pointer, which is why this runs
    // in setUp and not in the constructor.
    std::weak_ptr<Slider> weak = std::static_pointer_cast<Slider>(shared_from_this());
    thumb->addEventListener(MouseEvent::MOUSE_DOWN, weak, &Slider::begin_drag);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Slider::move_slider);
}

bool Slider::isPaused() const {
    if (!hasPause_) {
        return !Main::menus.empty();
    }
    auto p = pause.lock();
    return Main::menus.empty() || !p || Main::menus.back() != p;
}

void Slider::begin_drag(MouseEvent& e) {
    if (isPaused()) {
        return;
    }
    Main::playSFX("click");
    // Any value but NO_DRAG marks a drag as running.
    offX = e.localX;
    if (auto s = stage()) {
        // The stage keeps the slider alive while a drag is under way, even off the display list.
        auto self = std::static_pointer_cast<Slider>(shared_from_this());
        s->addEventListener(MouseEvent::MOUSE_UP, self, &Slider::end_drag);
        s->addEventListener(MouseEvent::MOUSE_MOVE, self, &Slider::drag);
        listening_ = s;
    }
}

void Slider::move_slider(MouseEvent& e) {
    // A press while a drag runs is skipped, so the stage listeners are never registered twice.
    if (isPaused() || isDragging()) {
        return;
    }
    begin_drag(e);
    // A press on the bar places the thumb's origin under the cursor rather than keeping a grab
    // offset.
    offX = 0;
    drag(e);
}

void Slider::end_drag(MouseEvent& e) {
    // The release is the drag's last position: a quick hand lets go past its last move.
    if (isDragging()) {
        drag(e);
    }
    offX = NO_DRAG;
    // listening_ keeps the stage the listeners were added to, so they come off even after the
    // slider has left the stage and stage() is gone.
    if (auto s = listening_.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &Slider::end_drag);
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &Slider::drag);
    }
    listening_.reset();
}

}  // namespace ysmar::ui
