#pragma once

#include <vector>

#include "platform/Event.h"
#include "platform/Sprite.h"
#include "world/Flake.h"

namespace ysmar::world {

// White flakes falling over a rectangle, all drawn as circles into the sprite's own
// graphics every frame. Off the stage it stands still and resumes where it stopped.
class Snow : public platform::Sprite {
public:
    std::vector<Flake> flakes;
    int power;
    int num_flakes;
    int _width;
    int _height;

    Snow(int width, int height, int power = 1, int num_flakes = 150);
    ~Snow() override;

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    // Draws the flake and moves it on; false once it has fallen out.
    virtual bool handleFlake(Flake& flake);
    virtual void enter_frame(platform::Event& e);
};

}  // namespace ysmar::world
