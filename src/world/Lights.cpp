/*
 * Draws the picture once at construction and runs the flicker only while the sprite is on stage:
 * being added attaches enter_frame, being removed detaches it.
 */
#include "world/Lights.h"

#include <cmath>

#include "battle/BattleRenderer.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace ysmar::world {

Lights::Lights(int picture, double p, double speed, int count, double ct) : ct(ct), p(p), speed(speed) {
    if (picture < 0) {
        MainMenu::drawBackground(graphics(), {0.5, 0.5, static_cast<double>(-picture)});
    } else {
        for (int i = 0; i < count; ++i) {
            // count copies side by side, 320 apart.
            BattleRenderer::drawBackground(graphics(), picture, 320.0 * i, 0);
        }
    }
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Lights::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &Lights::destroy);
}

Lights::~Lights() {
    removeAllEventListeners();
}

void Lights::init(platform::Event& e) {
    // Drops any earlier registration first, so adding the sprite again cannot leave two frame
    // listeners.
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &Lights::enter_frame);
}

void Lights::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &Lights::enter_frame);
}

void Lights::enter_frame(platform::Event&) {
    ct += Main::uniform();
    // Alpha swings between 1 - 2p and 1; p = 0.25 gives 0.5 to 1.
    setAlpha(p * std::cos(speed * ct) + (1 - p));
}

}  // namespace ysmar::world
