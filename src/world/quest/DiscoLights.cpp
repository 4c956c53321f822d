/*
 * Fills a centred square with the disco picture, loaded once into a static bitmap and drawn at
 * twice its size; each frame a random step advances the clock behind a cosine alpha pulse, and the
 * sprite turns a degree.
 */
#include "world/quest/DiscoLights.h"

#include "shell/Main.h"

#include <cmath>

namespace ysmar::world::quest {

using platform::Event;

const std::shared_ptr<platform::BitmapData>& DiscoLights::getImage() {
    if (!disco) {
        disco = Main::loadImage("data/disco.png", 256, 256);
    }
    return disco;
}

DiscoLights::DiscoLights(double p, double speed, double ct) : ct_(ct), p_(p), speed_(speed) {
    platform::Matrix m(2, 0, 0, 2, -255.5, -255.5);
    graphics().beginBitmapFill(getImage(), &m);
    graphics().drawRect(-255.5, -255.5, 512, 512);
    graphics().endFill();
}

void DiscoLights::enter_frame(Event&) {
    ct_ += Main::uniform();
    // The cosine runs from -1 to 1, so alpha runs from 1 - 2p to 1: p = 0.25 gives 0.5 to 1.
    setAlpha(p_ * std::cos(speed_ * ct_) + (1 - p_));
    setRotation(rotation() + 1);
}

}  // namespace ysmar::world::quest
