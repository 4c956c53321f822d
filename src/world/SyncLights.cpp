/*
 * Pulses the sprite's alpha while it is on the stage: ADDED_TO_STAGE starts the per-frame update
 * and REMOVED_FROM_STAGE stops it.
 */
#include "world/SyncLights.h"

#include <cmath>

#include "shell/Main.h"

namespace ysmar::world {

SyncLights::SyncLights(double p, double speed) : p(p), speed(speed) {
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &SyncLights::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &SyncLights::destroy);
}

SyncLights::~SyncLights() {
    removeAllEventListeners();
}

void SyncLights::init(platform::Event& e) {
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &SyncLights::enter_frame);
}

void SyncLights::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &SyncLights::enter_frame);
}

void SyncLights::enter_frame(platform::Event&) {
    // Alpha runs between 1 - 2p and 1, so p 0.5 fades fully out and back; instances with the same
    // speed read the same Main::ct and stay in phase.
    setAlpha(p * std::cos(Main::ct * speed * 0.5) + (1 - p));
}

}  // namespace ysmar::world
