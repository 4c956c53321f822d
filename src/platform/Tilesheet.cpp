/*
 * Keeps tile rectangles clipped to one bitmap and, on demand, turns each tile row into runs of
 * visible pixels for renderers. prepare() rebuilds the runs only when the bitmap's version or the
 * tile count has changed since its last build, so a renderer calls it before reading tiles(),
 * rowRuns() or runs().
 */
#include "platform/Tilesheet.h"

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ysmar::platform {

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> bitmap) : bitmap_(std::move(bitmap)) {
    // A null bitmap becomes an empty one, so later size and pixel reads have an object and every
    // tile clips to 0 by 0.
    if (!bitmap_) {
        trace("tile sheet: no bitmap");
        bitmap_ = std::make_shared<BitmapData>(0, 0, true, 0);
    }
}

int Tilesheet::addTileRect(const Rectangle& rect) {
    int x0 = std::clamp(static_cast<int>(std::lround(rect.left())), 0, bitmap_->width());
    int y0 = std::clamp(static_cast<int>(std::lround(rect.top())), 0, bitmap_->height());
    // Right and bottom clamp to at least left and top, so a reversed or outside rectangle gives a
    // zero-size tile rather than a negative one.
    int x1 = std::clamp(static_cast<int>(std::lround(rect.right())), x0, bitmap_->width());
    int y1 = std::clamp(static_cast<int>(std::lround(rect.bottom())), y0, bitmap_->height());
    tiles_.push_back(Tile{x0, y0, x1 - x0, y1 - y0, 0});
    return tileCount() - 1;
}

Rectangle Tilesheet::tileRect(int id) const {
    if (id < 0 || id >= tileCount()) {
        return {};
    }
    const Tile& t = tiles_[id];
    return {double(t.x), double(t.y), double(t.w), double(t.h)};
}

void Tilesheet::drawTiles(Graphics& graphics, const std::vector<double>& data, bool smooth, int flags) {
    graphics.drawTiles(shared_from_this(), data, smooth, flags);
}

void Tilesheet::prepare() const {
    // The starting values of the two prepared fields make the first call build.
    if (preparedVersion_ == bitmap_->version() && preparedTiles_ == tileCount()) {
        return;
    }
    preparedVersion_ = bitmap_->version();
    preparedTiles_ = tileCount();
    rowRuns_.clear();
    runs_.clear();
    const std::uint32_t* px = std::as_const(*bitmap_).pixels();
    int stride = bitmap_->width();
    for (Tile& t : tiles_) {
        t.firstRow = static_cast<std::uint32_t>(rowRuns_.size());
        for (int r = 0; r < t.h; ++r) {
            // Each row records where its runs begin; rows of all tiles follow one another in one
            // list.
            rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
            const std::uint32_t* row = px + static_cast<std::size_t>(t.y + r) * stride + t.x;
            int x = 0;
            while (x < t.w) {
                std::uint32_t a = row[x] >> 24;
                if (a == 0) {
                    ++x;
                    continue;
                }
                bool opaque = a == 255;
                int start = x;
                // A run goes on while pixels stay visible and keep the same opaque class, e.g.
                // alphas 255,255,128,0,255 give runs (0,2,opaque), (2,1,not), (4,1,opaque).
                while (x < t.w && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) {
                    ++x;
                }
                runs_.push_back(
                    Run{static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(x - start), opaque});
            }
        }
    }
    // The closing entry lets rowRuns[r + 1] end the last row's range.
    rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
}

}  // namespace ysmar::platform
