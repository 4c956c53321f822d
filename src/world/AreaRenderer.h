#pragma once

#include <memory>
#include <vector>

#include "platform/Sprite.h"

namespace ysmar::world {

class Area;
class ChunkRenderer;

// The view of an area. It keeps one chunk renderer per chunk it has needed, shows only those
// around the centre (at most two columns and two rows of chunks), scrolls so that the centre
// stays on screen and carries the area's background and overlay. Layers, bottom to top:
// background, tiles (floor: the chunk renderers; object: the party walker; above: the
// renderers' above sprites), overlay.
class AreaRenderer : public platform::Sprite {
public:
    // Half the screen plus 8 pixels, in chunks (168 and 120 pixels).
    static constexpr double HALF_X = 0.328125;
    static constexpr double HALF_Y = 0.234375;
    static constexpr int CHUNK_PIXELS = 512;

    std::shared_ptr<Area> area;
    std::vector<std::shared_ptr<ChunkRenderer>> chunks;
    bool tile_x = false;
    bool tile_y = false;
    std::shared_ptr<platform::Sprite> tiles;
    std::shared_ptr<platform::Sprite> floor;
    std::shared_ptr<platform::Sprite> object;
    std::shared_ptr<platform::Sprite> above;
    std::shared_ptr<platform::DisplayObject> overlay;
    std::shared_ptr<platform::DisplayObject> background;

    // Build views with create(): the layers are added once the view is owned.
    explicit AreaRenderer(std::shared_ptr<Area> area);
    ~AreaRenderer() override;
    static std::shared_ptr<AreaRenderer> create(std::shared_ptr<Area> area);

    // The renderer of chunk (cx, cy), created and kept on first use; not put on display.
    virtual const std::shared_ptr<ChunkRenderer>& getChunk(int cx, int cy, int index);
    // Rebuilds the chunks on display after tiles changed.
    virtual void refreshChunks();
    // Sets the event of area cell (x, y) to id (-1 clears it) and redraws its chunk's events.
    virtual void placeEvent(int x, int y, int id);
    // Scrolls so that area pixel (x, y) is drawn at screen (168, 120), clamped to the area,
    // and shows the chunks around it.
    virtual void setCenter(double x, double y);

private:
    void build();
};

}  // namespace ysmar::world
