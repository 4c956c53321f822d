#pragma once

#include <memory>

#include "world/Location.h"

namespace ysmar::world {

// Cloud islands over an open sky: cloud grown from strokes and discs, eroded and given
// faces, crossed by paths on the cloud and bridges over the void, with details, pools and
// objects. The empty sky is not drawn, so the backdrop shows through; the map floats. Misc
// object 0 is the celestial figure, who opens a story fight.
class Sky : public Location {
public:
    // The empty sky: the constructor's floor, never drawn.
    static constexpr int EMPTY = 2;
    // The cloud (walkable ground) and the pools; -1 until the first generate.
    static inline int WALL = -1;
    static inline int WATER = -1;
    // First of the twelve cloud faces.
    static constexpr int WALL_TILE = 72;
    // The follower species that stands for the celestial figure.
    static constexpr int FIGURE = 98;

    explicit Sky(int width = 16, int height = 4);

    void generate() override;
    int getType() const override { return 9; }
    std::shared_ptr<platform::DisplayObject> getOverlay(AreaRenderer& view) override;
    std::shared_ptr<platform::DisplayObject> getBackground(AreaRenderer& view) override;
    void handleMisc(int m, const std::shared_ptr<Followers>& followers, int x, int y) override;
    void renderMisc(int m, DrawList& list, ChunkData* data, int x, int y) override;
    int transparentTile() const override { return EMPTY; }
    void placeRoad(int x, int y, int tile) override;
    void handleHead(int x, int y, int tile) override;
    bool isPath(std::int32_t cell) const override;

    // A fit function that refuses cells already holding the tile in its layer.
    virtual const Tile* isTile(const Tile& tile, int x, int y);

    // Every lower autotile other than tile that touches a plain lower tile (also only
    // diagonally) becomes tile: painted patches get a rim of plain ground.
    static void fixFloors(Location& area, int tile);
    // The look of the sky, shared with the cloud quest: fog with drifting lights over the map,
    // and a plane of sky blue under fog below it.
    static std::shared_ptr<platform::DisplayObject> skyOverlay();
    static std::shared_ptr<platform::DisplayObject> skyBackdrop();
};

}  // namespace ysmar::world
