#pragma once

#include <memory>

#include "shell/FrameSprite.h"

namespace ysmar::world {
class Followers;
}

namespace ysmar::world::quest {

// A lost fairy guided home: a small picture that glides towards the cell up and to the left
// of the party (twice as fast while a window or a pause holds the party) and bobs as it
// flies. It animates only while on the stage.
class Fairy : public FrameSprite {
public:
    // Builds the fairy on cell (x, y), kind 0 Pia or 1 Lia, and adds it above the party.
    static std::shared_ptr<Fairy> create(const std::shared_ptr<Followers>& followers, int x, int y, int kind);
    Fairy(const std::shared_ptr<Followers>& followers, int x, int y, int kind);

    int curx = 0;
    int cury = 0;
    int ct = 0;

    void enter_frame(platform::Event& e) override;

private:
    std::weak_ptr<Followers> followers_;
};

}  // namespace ysmar::world::quest
