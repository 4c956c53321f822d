#pragma once

#include <memory>

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {

// A wall torch: lit, with a flame running four pictures and a flickering glow, or unlit,
// a still picture. Lit torches count their own frames, so they are not in step.
class Torch : public platform::Sprite {
public:
    int ct = 0;
    std::shared_ptr<platform::Sprite> torch;

    std::shared_ptr<platform::Sprite> glow;

    // Build with create(): the glow and the flame join the torch once it is owned.
    Torch(double x, double y, bool lit = true);
    ~Torch() override;
    static std::shared_ptr<Torch> create(double x, double y, bool lit = true);

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
};

}  // namespace ysmar::world
