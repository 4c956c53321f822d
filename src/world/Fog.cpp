/*
 * Draws the shared noise texture as a repeating bitmap fill over the fog's rectangle, shifting the
 * fill offset on each redraw. The frame listener lives only while the fog is on stage.
 */
#include "world/Fog.h"

#include <cmath>

#include "platform/Matrix.h"
#include "shell/Main.h"

namespace ysmar::world {

Fog::Fog(double alpha, int width, int height) : _width(width), _height(height) {
    if (noise == nullptr) {
        noise = Main::loadImage("data/noise.png", 256, 256);
    }
    setAlpha(alpha);
    tx = static_cast<int>(std::floor(Main::uniform() * 256));
    ty = static_cast<int>(std::floor(Main::uniform() * 256));
    // With ct 1 the direct call below draws at once; afterwards ct 2 makes every second frame
    // redraw.
    ct = 1;
    platform::Event first(platform::Event::ENTER_FRAME);
    Fog::enter_frame(first);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Fog::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &Fog::destroy);
}

Fog::~Fog() {
    removeAllEventListeners();
}

void Fog::init(platform::Event& e) {
    // Removing first keeps a repeated stage entry from adding the frame listener twice.
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &Fog::enter_frame);
}

void Fog::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &Fog::enter_frame);
}

void Fog::enter_frame(platform::Event&) {
    if (--ct > 0) {
        return;
    }
    auto& g = graphics();
    g.clear();
    platform::Matrix m(1, 0, 0, 1, tx, ty);
    g.beginBitmapFill(noise, &m, true, false);
    g.drawRect(0, 0, _width, _height);
    g.endFill();
    ++tx;
    ++ty;
    ct = 2;
}

}  // namespace ysmar::world
