#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {

// A strip of an animated autotile (water by default) one cell high whose lower edge is a
// shore, switching its three frames in step with the animated tiles of the area view.
class Waves : public platform::Sprite {
public:
    // A draw-list set: three draw lists, one per animation frame.
    using ListSet = std::array<std::vector<double>, 3>;

    std::array<std::shared_ptr<platform::Sprite>, 3> anim;

    // Build with create(): the frames join the strip once it is owned.
    explicit Waves(int width = 10, int tile = 4);
    ~Waves() override;
    static std::shared_ptr<Waves> create(int width = 10, int tile = 4);

    // Appends the quarters of animated autotile `tile` at cell (x, y) of the strip.
    virtual void pushTile(int tile, double x, double y, ListSet& lists);
    // Appends (x, y, id + 24 c) to list c of the set, for each of its lists.
    static void pushData(double x, double y, int id, ListSet& lists);
    // The frame shown at global frame count ct: 0 to 2, or -1 where nothing switches.
    static int frameAt(int ct);

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
    void show(int frame);
};

}  // namespace ysmar::world
