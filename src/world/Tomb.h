#pragma once

#include <memory>

#include "world/Location.h"

namespace ysmar::world {

// The crypt: solid wall opened along a paved main road and its side passages, an
// underground stream bridged where the roads cross it, wall faces with torches and
// decorations, pools and grave goods. Misc object 0 is the lich, who opens a story fight.
class Tomb : public Location {
public:
    // The wall mass (also the constructor's floor), the paved road and the water; -1 until
    // the first generate.
    static inline int WALL = -1;
    static constexpr int FLOOR = 1;
    static inline int PATH = -1;
    static inline int WATER = -1;
    // First of the twelve wall faces.
    static constexpr int WALL_TILE = 2;
    // The follower species that stands for the lich.
    static constexpr int FIGURE = 103;

    explicit Tomb(int width = 16, int height = 4);

    void generate() override;
    std::uint32_t getColor() const override { return 0xE0D1EE; }
    int getType() const override { return 6; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;

    // Called for the lower cell (x, y) of every wall face: a torch or a decoration may hang
    // on the upper face cell (x, y - 1).
    virtual void placeWallEvents(int x, int y);
    // The same for any area whose faces are the tomb's (quest areas built on this body).
    static void placeWallEventsIn(Area& area, int x, int y);
};

}  // namespace ysmar::world
