/*
 * Runs a pixelation transition over Main.inner. setUp draws the view into orig_, takes inner off
 * Main and puts the mosaic in its place at the bottom. Each step draws orig_ shrunk to w_ pixels
 * wide into cur_, then stretches it back up without smoothing. w_ falls by 16 each frame down to
 * 16. At that point orig_ is redrawn from the new view, and w_ climbs back to 320, when inner
 * returns and the mosaic removes itself.
 */
#include "shell/Mosaic.h"

#include "shell/Main.h"
#include "ui/Window.h"

namespace ysmar::transition {

using platform::Event;
using platform::Matrix;

// A window opened as a mosaic begins shows when the view comes back: it must not count as never
// shown before then.
static_assert(Mosaic::kFrames + 1 < ui::Window::kLongestUnseenFrames);

Mosaic::Mosaic()
    : orig_(std::make_shared<platform::BitmapData>(320, 224, false, 0xFF000000)),
      cur_(std::make_shared<platform::BitmapData>(320, 224, false, 0xFF000000)) {}

std::shared_ptr<Mosaic> Mosaic::start() {
    auto main = Main::instance;
    // A missing parent means inner is already off the display list, as it is while another mosaic
    // runs.
    if (!main || !main->inner || !main->inner->parent()) {
        return nullptr;  // one mosaic at a time
    }
    auto mosaic = std::make_shared<Mosaic>();
    mosaic->setUp();
    return mosaic;
}

void Mosaic::setUp() {
    auto main = Main::instance;
    auto& inner = main->inner;
    orig_->draw(*inner);
    setMatrix(inner->matrix());
    main->removeChild(inner);
    // The first step runs with delta_ 0, which draws the full-size picture at once so the mosaic
    // shows something before its first frame.
    delta_ = 0;
    step();
    delta_ = -16;
    addEventListener(Event::ADDED_TO_STAGE, this, &Mosaic::init);
    addEventListener(Event::REMOVED_FROM_STAGE, this, &Mosaic::destroy);
    main->addChildAt(shared_from_this(), 0);
}

// destroy runs first so that being added again never registers the frame listener twice.
void Mosaic::init(Event& e) {
    destroy(e);
    addEventListener(Event::ENTER_FRAME, this, &Mosaic::enter_frame);
}

void Mosaic::destroy(Event&) {
    removeEventListener(Event::ENTER_FRAME, this, &Mosaic::enter_frame);
}

void Mosaic::enter_frame(Event&) {
    step();
}

void Mosaic::step() {
    auto main = Main::instance;
    // The frame count works out as 19 steps down from 320 to 16, one step at 16 that redraws and
    // goes to 32, 18 steps up to 320, and one that ends: 39 frames, matching kFrames.
    if (w_ > 16) {
        if (delta_ > 0 && w_ >= 320) {
            auto self = shared_from_this();
            if (auto p = parent()) {
                p->removeChild(self);
            }
            if (main) {
                main->addChildAt(main->inner, 0);
            }
            return;
        }
    } else {
        // By the smallest width the caller has switched the view, so this picture is of the new
        // view.
        if (main) {
            orig_->draw(*main->inner);
        }
        delta_ = 16;
    }
    w_ += delta_;
    double s = w_ / 320.0;
    Matrix down(s, 0, 0, s, 0, 0);
    cur_->draw(*orig_, &down);
    graphics().clear();
    // Repeat is on and smoothing off, so each pixel of cur_ becomes a block 320/w_ wide: at w_ 64
    // that is a 5-pixel square.
    Matrix up(320.0 / w_, 0, 0, 320.0 / w_, 0, 0);
    graphics().beginBitmapFill(cur_, &up, true, false);
    graphics().drawRect(0, 0, 320, 224);
    graphics().endFill();
}

}  // namespace ysmar::transition
