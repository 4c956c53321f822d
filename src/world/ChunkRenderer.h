#pragma once

#include <array>
#include <memory>

#include "platform/Event.h"
#include "platform/Sprite.h"

namespace ysmar::world {

class Area;
class Chunk;

// The display of one chunk, built once from its 256 cells into a few batched draw lists of
// the core sheet: the ground (lower tiles, first-layer tiles, animated frames and glow) in
// the renderer itself, what stands over the party (events, second layer, torches) in `above`,
// which the area view puts into a layer above the walker. Chunks with animated tiles switch
// between three prepared frame sprites on the global frame counter; the others cost nothing
// per frame.
class ChunkRenderer : public platform::Sprite {
public:
    int chunk_x;
    int chunk_y;
    std::shared_ptr<platform::Sprite> above;
    // The frame sprites of the animated tiles; all null when the chunk has none.
    std::array<std::shared_ptr<platform::Sprite>, 3> anim;
    std::shared_ptr<Chunk> chunk;
    std::shared_ptr<platform::Sprite> events;

    // Build renderers with create(): the drawing is built once the renderer is owned.
    ChunkRenderer(int chunkX, int chunkY, std::shared_ptr<Chunk> chunk);
    ~ChunkRenderer() override;
    static std::shared_ptr<ChunkRenderer> create(int chunkX, int chunkY, std::shared_ptr<Chunk> chunk, Area& area);

    bool animated() const { return anim[0] != nullptr; }

    // Builds the drawing from the cells; true when the chunk has animated tiles.
    virtual bool update(Area& area);
    // Throws the drawing away and builds it again from the current cells.
    virtual void refresh(Area& area);
    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
    // Sets the event of local cell (x, y) to id (-1 clears it) and redraws the events.
    virtual void placeEvent(Area& area, int x, int y, int id);

    // The frame shown at t = Main.ct mod 48, or -1 when t is no switch point: 1 at 11,
    // 2 at 23, 1 at 35, 0 at 47.
    static int frameAt(int ct);
    void showFrame(int f);

private:
    void listenToStage();
};

}  // namespace ysmar::world
