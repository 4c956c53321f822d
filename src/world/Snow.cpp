/*
 * Animates falling snow while the sprite is on the stage. Each frame adds a few flakes above the
 * top edge, redraws every flake into the sprite's graphics and drops the ones that have fallen
 * out. The stage events only switch the frame handler on and off, so the flake list survives time
 * off stage.
 */
#include "world/Snow.h"

#include <algorithm>
#include <cmath>

#include "shell/Main.h"

namespace ysmar::world {

Snow::Snow(int width, int height, int power, int num_flakes)
    : power(power), num_flakes(num_flakes), _width(width), _height(height) {
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &Snow::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &Snow::destroy);
}

Snow::~Snow() {
    removeAllEventListeners();
}

void Snow::init(platform::Event& e) {
    // Removing first keeps a repeated ADDED_TO_STAGE from registering the frame handler twice.
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &Snow::enter_frame);
}

void Snow::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &Snow::enter_frame);
}

bool Snow::handleFlake(Flake& f) {
    auto& g = graphics();
    g.beginFill(0xFFFFFF, f.alpha);
    g.drawCircle(f.x - f.radius, f.y - f.radius, f.radius);
    g.endFill();
    // Moves 5 pixels per frame along ang, which is at most 0.2 rad from straight down.
    f.x += std::sin(f.ang) * 5;
    f.y += std::cos(f.ang) * 5;
    // With height 224 and radius 1.5, the flake is dropped once y reaches 227.
    return f.radius * 2 + _height > f.y;
}

void Snow::enter_frame(platform::Event&) {
    const int n = static_cast<int>(flakes.size());
    // Adds at most power flakes per frame and stops at num_flakes; a list already above the cap
    // yields a negative difference, clamped to 0.
    const int add = std::max(0, std::min(n + power, num_flakes) - n);
    for (int i = 0; i < add; ++i) {
        Flake f;
        f.alpha = Main::uniform() * 0.6 + 0.4;
        f.radius = Main::uniform() + 1;
        f.x = Main::uniform() * _width;
        f.y = Main::uniform() * -20;
        f.ang = Main::uniform() * 0.4 - 0.2;
        flakes.push_back(f);
    }
    graphics().clear();
    std::vector<Flake> kept;
    kept.reserve(flakes.size());
    for (auto& f : flakes) {
        if (handleFlake(f)) {
            kept.push_back(f);
        }
    }
    flakes = std::move(kept);
}

}  // namespace ysmar::world
