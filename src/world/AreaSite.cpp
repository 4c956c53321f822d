/*
 * Adapts an area view to the item functions: each call forwards to the view's area or its layers.
 * Cells handed out by cell are written in place with no redraw, so changes show only after
 * refreshChunks.
 */
#include "world/AreaSite.h"

#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Chunk.h"
#include "world/Followers.h"

namespace ysmar::world {

std::shared_ptr<ItemFunc::AreaSite> AreaSite::of(std::shared_ptr<AreaRenderer> view) {
    return view ? std::make_shared<AreaSite>(std::move(view)) : nullptr;
}

bool AreaSite::canUseRope() const {
    return view_->area->canUseRope();
}

platform::Point AreaSite::partyPosition() const {
    // The walker is taken as the object layer's first child; anything else there gives the default
    // point.
    auto walker = std::dynamic_pointer_cast<Followers>(view_->object->getChildAt(0));
    return walker ? platform::Point(walker->getX(), walker->getY()) : platform::Point();
}

void AreaSite::setRope(int x, int y) {
    view_->area->ropeX = x;
    view_->area->ropeY = y;
}

std::int32_t* AreaSite::cell(int x, int y) {
    auto& area = *view_->area;
    if (!area.inside(x, y)) {
        return nullptr;
    }
    // For (37, 18): chunk (2, 1), word 2 * 16 + 5 = 37 of its 256.
    return &area.getChunk(x >> 4, y >> 4)->tiles[static_cast<std::size_t>((y & 15) * 16 + (x & 15))];
}

void AreaSite::refreshChunks() {
    view_->refreshChunks();
}

}  // namespace ysmar::world
