#pragma once

#include <memory>

#include "world/Location.h"

namespace ysmar::world {

// The frozen region: solid ice wall opened by a main passage and a second network into snow,
// wall faces on every wall mass, ice objects, snow details and a second snow tile over half
// of the plain snow, under falling snow. Its three cave entrances (misc 0, 1 and 2, placed by
// the content hooks) lead to the two encounters and down into the crystal caves.
class Ice : public Location {
public:
    // The ice wall (also the constructor's floor); set by the first generate.
    static inline int WALL = -1;
    static inline int FLOOR = 61;      // snow
    static inline int PATH = 0;        // passages while generate runs
    static inline int WALL_TILE = 62;  // first of the twelve wall faces

    Ice();

    void generate() override;
    int getType() const override { return 7; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;
    // Writes the second snow tile over about half of the plain snow cells.
    virtual void fixFloor();
};

}  // namespace ysmar::world
