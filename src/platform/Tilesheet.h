#pragma once

#include "platform/Rectangle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ysmar::platform {

class BitmapData;
class Graphics;

// Rectangles registered over one bitmap. A tile's id is its registration order from 0.
class Tilesheet : public std::enable_shared_from_this<Tilesheet> {
public:
    // Draw each tile mirrored left to right within its own rectangle.
    static constexpr int TILE_MIRROR_X = 0x10000;

    explicit Tilesheet(std::shared_ptr<BitmapData> bitmap);

    // Whole pixels; the rectangle is clipped to the bitmap.
    int addTileRect(const Rectangle& rect);
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    Rectangle tileRect(int id) const;
    const std::shared_ptr<BitmapData>& bitmap() const { return bitmap_; }

    // Same as graphics.drawTiles(this sheet, ...). The sheet must be owned by a shared_ptr.
    void drawTiles(Graphics& graphics, const std::vector<double>& data, bool smooth = false, int flags = 0);

    // For renderers: each tile row as runs of visible pixels, so that drawing copies opaque
    // runs whole and skips transparent ones.
    struct Run {
        std::uint16_t start;
        std::uint16_t length;
        bool opaque;
    };
    struct Tile {
        int x, y, w, h;
        std::uint32_t firstRow;  // index into rowRuns
    };
    // Brings the runs up to date with the bitmap's pixels.
    void prepare() const;
    const std::vector<Tile>& tiles() const { return tiles_; }
    // rowRuns[r] .. rowRuns[r + 1] index runs for row r (rows of all tiles in a row).
    const std::vector<std::uint32_t>& rowRuns() const { return rowRuns_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    std::shared_ptr<BitmapData> bitmap_;
    mutable std::vector<Tile> tiles_;  // firstRow is filled in by prepare()
    mutable std::vector<std::uint32_t> rowRuns_;
    mutable std::vector<Run> runs_;
    mutable std::uint64_t preparedVersion_ = ~std::uint64_t(0);
    mutable int preparedTiles_ = -1;
};

}  // namespace ysmar::platform
