/*
 * Builds and keeps the display of one chunk. update renders every cell through Tile::render into
 * draw lists and draws them into the renderer, its above sprite and the events sprite; for chunks
 * with animated tiles it also prepares three frame sprites. Animated renderers listen for stage
 * entry and exit, and only while on the stage do they run enter_frame, which flips the visible
 * frame at the switch points of the global counter. refresh rebuilds everything from the cells,
 * and placeEvent changes one event and redraws only the events layer.
 */
#include "world/ChunkRenderer.h"

#include "shell/Main.h"
#include "world/Area.h"
#include "world/Chunk.h"
#include "world/ChunkData.h"
#include "world/SyncLights.h"
#include "world/Tile.h"

namespace ysmar::world {

ChunkRenderer::ChunkRenderer(int chunkX, int chunkY, std::shared_ptr<Chunk> model)
    : chunk_x(chunkX),
      chunk_y(chunkY),
      above(std::make_shared<platform::Sprite>()),
      chunk(std::move(model)),
      events(std::make_shared<platform::Sprite>()) {}

std::shared_ptr<ChunkRenderer> ChunkRenderer::create(int chunkX, int chunkY, std::shared_ptr<Chunk> chunk,
                                                     Area& area) {
    // update runs on the owned renderer first, because only a chunk with animated tiles needs the
    // stage listeners.
    auto r = std::make_shared<ChunkRenderer>(chunkX, chunkY, std::move(chunk));
    if (r->update(area)) {
        r->listenToStage();
    }
    return r;
}

ChunkRenderer::~ChunkRenderer() {
    removeEventListener(platform::Event::ENTER_FRAME, this, &ChunkRenderer::enter_frame);
}

void ChunkRenderer::listenToStage() {
    // Removing before adding keeps a refresh from registering the stage handlers a second time.
    removeEventListener(platform::Event::ADDED_TO_STAGE, this, &ChunkRenderer::init);
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, this, &ChunkRenderer::destroy);
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &ChunkRenderer::init);
    addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &ChunkRenderer::destroy);
}

bool ChunkRenderer::update(Area& area) {
    ChunkData data(above);
    auto upper = std::make_shared<platform::Sprite>();
    // events goes in before upper, so the second layer draws over the events.
    above->addChild(events);
    above->addChild(upper);
    for (int y = 0; y < Chunk::SIZE; ++y) {
        for (int x = 0; x < Chunk::SIZE; ++x) {
            const std::int32_t cell = chunk ? chunk->getTile(x, y) : 0;
            Tile::render(cell, area, chunk_x, chunk_y, x, y, data);
        }
    }
    Main::drawCore(events->graphics(), data.events[0]);
    Main::drawCore(upper->graphics(), data.upper[0]);
    if (!data.glow[0].empty()) {
        // The glow is a child of the renderer itself. The frames and the lower sprite are later
        // inserted beneath it, so it stays on top of the ground.
        auto glow = std::make_shared<SyncLights>(0.5, 0.2);
        Main::drawCore(glow->graphics(), data.glow[0]);
        addChild(glow);
    }
    if (data.anim[0].empty()) {
        // Without animated tiles the ground goes straight into the renderer's own graphics and
        // anim is cleared, so animated() is false and enter_frame returns at once.
        anim = {};
        Main::drawCore(graphics(), data.lower[0]);
        return false;
    }
    for (std::size_t f = 0; f < 3; ++f) {
        anim[f] = std::make_shared<platform::Sprite>();
        Main::drawCore(anim[f]->graphics(), data.anim[f]);
    }
    anim[1]->setVisible(false);
    anim[2]->setVisible(false);
    auto lower = std::make_shared<platform::Sprite>();
    Main::drawCore(lower->graphics(), data.lower[0]);
    // Each insert at index 0 goes under the previous one. From bottom to top this leaves anim[0],
    // anim[1], anim[2], the lower sprite and then the glow, so the lower list draws over the
    // animated frames.
    addChildAt(lower, 0);
    addChildAt(anim[2], 0);
    addChildAt(anim[1], 0);
    addChildAt(anim[0], 0);
    return true;
}

void ChunkRenderer::refresh(Area& area) {
    graphics().clear();
    above->graphics().clear();
    events->graphics().clear();
    Main::removeAllChildren(*this);
    Main::removeAllChildren(*above);
    Main::removeAllChildren(*events);
    if (update(area)) {
        listenToStage();
        // A renderer already on the stage gets no new ADDED_TO_STAGE, so init is called directly
        // to start the frame listener.
        if (stage()) {
            platform::Event e(platform::Event::ADDED_TO_STAGE);
            init(e);
        }
    } else {
        removeEventListener(platform::Event::ENTER_FRAME, this, &ChunkRenderer::enter_frame);
    }
}

void ChunkRenderer::init(platform::Event& e) {
    // Calling destroy first keeps a repeated init from adding ENTER_FRAME twice.
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &ChunkRenderer::enter_frame);
}

void ChunkRenderer::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &ChunkRenderer::enter_frame);
}

int ChunkRenderer::frameAt(int ct) {
    // The double modulo keeps negative counts in 0 to 47: ct -1 gives 47 and frame 0, and ct 59
    // gives 11 and frame 1.
    switch (((ct % 48) + 48) % 48) {
        case 11:
        case 35:
            return 1;
        case 23:
            return 2;
        case 47:
            return 0;
        default:
            return -1;
    }
}

void ChunkRenderer::showFrame(int f) {
    for (int i = 0; i < 3; ++i) {
        if (anim[static_cast<std::size_t>(i)]) {
            anim[static_cast<std::size_t>(i)]->setVisible(i == f);
        }
    }
}

void ChunkRenderer::enter_frame(platform::Event&) {
    if (!animated()) {
        return;
    }
    const int f = frameAt(Main::ct);
    // Between switch points the frame shown stays as it is.
    if (f >= 0) {
        showFrame(f);
    }
}

void ChunkRenderer::placeEvent(Area& area, int x, int y, int id) {
    if (!chunk) {
        return;
    }
    chunk->placeEvent(x, y, id);
    // Only the events layer is rebuilt, from all 256 cells, and then swapped into the events
    // sprite; the ground and the second layer stay drawn.
    DrawListSet set(1);
    for (int cy = 0; cy < Chunk::SIZE; ++cy) {
        for (int cx = 0; cx < Chunk::SIZE; ++cx) {
            Tile::renderEvents(chunk->getTile(cx, cy), area, chunk_x, chunk_y, cx, cy, set);
        }
    }
    events->graphics().clear();
    Main::drawCore(events->graphics(), set[0]);
}

}  // namespace ysmar::world
