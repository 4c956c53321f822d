/*
 * Draws an area as a scrolling view. build stacks the background, the three tile layers and the
 * overlay. getChunk makes chunk renderers on first use and caches them by chunk index, and
 * setCenter decides which cached renderers sit on the floor and above layers. placeEvent and
 * refreshChunks redraw through those same renderers, so a changed area shows on screen only once
 * its chunks are placed again or refreshed.
 */
#include "world/AreaRenderer.h"

#include <cmath>

#include "platform/Event.h"
#include "world/Area.h"
#include "world/ChunkRenderer.h"

namespace ysmar::world {

AreaRenderer::AreaRenderer(std::shared_ptr<Area> shown) : area(std::move(shown)) {}

std::shared_ptr<AreaRenderer> AreaRenderer::create(std::shared_ptr<Area> area) {
    auto view = std::make_shared<AreaRenderer>(std::move(area));
    view->build();
    return view;
}

void AreaRenderer::build() {
    // One slot per chunk, indexed cx + cy * chunk width and filled on demand by getChunk.
    chunks.resize(static_cast<std::size_t>(area->getChunkWidth() * area->getChunkHeight()));
    floor = std::make_shared<platform::Sprite>();
    object = std::make_shared<platform::Sprite>();
    above = std::make_shared<platform::Sprite>();
    tiles = std::make_shared<platform::Sprite>();
    tiles->addChild(floor);
    tiles->addChild(object);
    tiles->addChild(above);
    // The map takes no mouse itself: clicks land on the background, which is one rectangle
    // to test however much the chunks draw.
    tiles->setMouseEnabled(false);
    tiles->setMouseChildren(false);
    addChild(tiles);
    // An overlay added while centerOverlay is false stays on display but is never stored, so
    // setCenter neither moves it nor sends it updatePos.
    if (auto o = area->getOverlay(*this)) {
        addChild(o);
        if (area->centerOverlay()) {
            overlay = o;
        }
    }
    tile_x = area->tileOverlayX();
    tile_y = area->tileOverlayY();
    background = area->getBackground(*this);
    if (!background) {
        auto black = std::make_shared<platform::Sprite>();
        black->graphics().beginFill(0x000000);
        black->graphics().drawRect(0, 0, 320, 224);
        black->graphics().endFill();
        background = black;
    }
    // Index 0 puts the background, whether the area's own or the black 320 by 224 rectangle, under
    // the tiles and the overlay.
    addChildAt(background, 0);
}

AreaRenderer::~AreaRenderer() = default;

const std::shared_ptr<ChunkRenderer>& AreaRenderer::getChunk(int cx, int cy, int index) {
    auto& r = chunks[static_cast<std::size_t>(index)];
    if (!r) {
        r = ChunkRenderer::create(cx, cy, area->getChunk(cx, cy), *area);
        // The renderer and its above sprite live in different layers, so both get the chunk's
        // pixel origin; chunk (2, 1) sits at (1024, 512).
        r->setX(cx * CHUNK_PIXELS);
        r->setY(cy * CHUNK_PIXELS);
        r->above->setX(cx * CHUNK_PIXELS);
        r->above->setY(cy * CHUNK_PIXELS);
    }
    return r;
}

void AreaRenderer::refreshChunks() {
    // Only renderers on display, the floor layer's children, are rebuilt; cached renderers off
    // screen keep their old drawing.
    const int n = floor->numChildren();
    for (int i = 0; i < n; ++i) {
        if (auto r = std::dynamic_pointer_cast<ChunkRenderer>(floor->getChildAt(i))) {
            r->refresh(*area);
        }
    }
    if (overlay) {
        platform::Event e("updatePos", true, true);
        overlay->dispatchEvent(e);
    }
}

void AreaRenderer::placeEvent(int x, int y, int id) {
    if (!area->inside(x, y)) {
        return;
    }
    // Cell (37, 18) lies in chunk (2, 1) at local cell (5, 2).
    const int cx = x >> 4;
    const int cy = y >> 4;
    getChunk(cx, cy, cx + cy * area->getChunkWidth())->placeEvent(*area, x - 16 * cx, y - 16 * cy, id);
}

void AreaRenderer::setCenter(double x, double y) {
    const int W = area->getChunkWidth();
    const int H = area->getChunkHeight();
    double cx = x / CHUNK_PIXELS;
    double cy = y / CHUNK_PIXELS;
    // Clamps the centre so the shown window stays inside 0..W chunks; for x = 100 pixels, cx =
    // 0.195 becomes 0.328125.
    if (cx - HALF_X < 0) {
        cx = HALF_X;
    } else if (cx + HALF_X > W) {
        cx = W - HALF_X;
    }
    if (cy - HALF_Y < 0) {
        cy = HALF_Y;
    } else if (cy + HALF_Y > H) {
        cy = H - HALF_Y;
    }
    // Chunks overlapping the window, upper bounds exclusive: with cx = 1.0, minX = floor(0.671875)
    // = 0 and maxX = ceil(1.328125) = 2.
    const int minX = static_cast<int>(std::floor(cx - HALF_X));
    const int maxX = static_cast<int>(std::ceil(cx + HALF_X));
    const int minY = static_cast<int>(std::floor(cy - HALF_Y));
    const int maxY = static_cast<int>(std::ceil(cy + HALF_Y));
    auto wanted = [&](const ChunkRenderer& r) {
        return minX <= r.chunk_x && r.chunk_x < maxX && minY <= r.chunk_y && r.chunk_y < maxY;
    };
    // Walks backwards so removals keep lower indices valid; the above layer is cut at the same
    // index, which matches only while both layers receive their children in pairs.
    for (int i = floor->numChildren() - 1; i >= 0; --i) {
        auto r = std::static_pointer_cast<ChunkRenderer>(floor->getChildAt(i));
        if (!wanted(*r)) {
            floor->removeChildAt(i);
            above->removeChildAt(i);
        }
    }
    for (int row = minY; row < maxY; ++row) {
        for (int col = minX; col < maxX; ++col) {
            const auto& r = getChunk(col, row, col + row * W);
            // A negative index means the renderer is cached but not on display.
            if (floor->getChildIndex(r) < 0) {
                floor->addChild(r);
                above->addChild(r->above);
            }
        }
    }
    // With cx = 1.0 the view moves left by 0.671875 * 512 = 344 pixels, so L = 344.
    setX(-(cx - HALF_X) * CHUNK_PIXELS);
    setY(-(cy - HALF_Y) * CHUNK_PIXELS);
    const double L = -this->x();
    const double T = -this->y();
    if (overlay) {
        // With tiling on, the overlay sits at the largest multiple of 320 not above L, 320 for L =
        // 344, so it moves with the map in whole 320-pixel steps; without tiling it stays at the
        // window's corner.
        overlay->setX(L - (tile_x ? std::fmod(std::floor(L), 320.0) : 0));
        overlay->setY(T - (tile_y ? std::fmod(std::floor(T), 320.0) : 0));
        platform::Event e("updatePos", true, true);
        overlay->dispatchEvent(e);
    }
    if (background) {
        // Set to the window's corner, the background stays still on screen.
        background->setX(L);
        background->setY(T);
    }
}

}  // namespace ysmar::world
