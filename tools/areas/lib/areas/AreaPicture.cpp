/*
 * Draws a generated area into one small bitmap. Each chunk is rendered at the game's full 32
 * pixels a cell into a reused scratch bitmap, then box-averaged into its slot of the picture.
 * useFlatSheet replaces the global core image and tilesheet with generated colour swatches and
 * keeps a weak pointer to that sheet, so render can tell whether the flat sheet is still current
 * and hide torch sprites only then. The swatch count is taken from the tile list as it stands when
 * useFlatSheet is called.
 */
#include "areas/AreaPicture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Matrix.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Tilesheet.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/ChunkRenderer.h"
#include "world/Tile.h"
#include "world/Torch.h"

namespace ysmar::areas {

namespace {

// Full-size pixels per cell; CHUNK is the side of a 16-cell chunk at full size, 512 pixels.
constexpr int CELL = 32;
constexpr int CHUNK = 16 * CELL;
// Swatches per row of the flat sheet image, so the image is 2048 pixels wide.
constexpr int SWATCH_COLUMNS = 64;

// The sheet useFlatSheet installed, to tell it from the game's.
std::weak_ptr<platform::Tilesheet> flatSheet;

// A well spread, opaque, not too dark colour for swatch n.
std::uint32_t swatchColour(int n) {
    // The multiply scatters consecutive n over the 32 bits; n + 1 keeps swatch 0 from hashing to
    // 0.
    const std::uint32_t h = static_cast<std::uint32_t>(n + 1) * 2654435761u;
    // Each channel keeps its top three bits, then 0x20 is set, so every channel is one of 0x20,
    // 0x60, 0xA0 or 0xE0 and alpha is always full.
    return 0xFF000000u | ((h >> 8) & 0xE0E0E0u) | 0x202020u;
}

// Adds the mean of the full-size pixels under each picture pixel of a chunk to the picture.
void shrinkInto(const platform::BitmapData& full, platform::BitmapData& picture, int left, int top, int scale) {
    // step is full-size pixels per picture pixel along one axis; for scale 4, step is 8 and size
    // is 64. scale must divide CELL, which render ensures through validScale.
    const int step = CELL / scale;
    const int size = CHUNK / step;
    const std::uint32_t* src = full.pixels();
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int y = py * step; y < (py + 1) * step; ++y) {
                // Rows are CHUNK pixels apart, so full must be exactly CHUNK by CHUNK.
                const std::uint32_t* row = src + static_cast<std::ptrdiff_t>(y) * CHUNK;
                for (int x = px * step; x < (px + 1) * step; ++x) {
                    r += (row[x] >> 16) & 0xFF;
                    g += (row[x] >> 8) & 0xFF;
                    b += row[x] & 0xFF;
                }
            }
            // Adding n / 2 before dividing rounds each channel mean to the nearest integer instead
            // of down; source alpha is ignored.
            const std::uint32_t n = static_cast<std::uint32_t>(step * step);
            picture.setPixel32(left + px, top + py,
                               0xFF000000u | (((r + n / 2) / n) << 16) | (((g + n / 2) / n) << 8) | ((b + n / 2) / n));
        }
    }
}

}  // namespace

bool AreaPicture::validScale(int pixelsPerCell) {
    // Accepts exactly 1, 2, 4, 8, 16 and 32.
    return pixelsPerCell >= 1 && pixelsPerCell <= CELL && CELL % pixelsPerCell == 0;
}

void AreaPicture::useFlatSheet() {
    // Every graphic an autotile can draw, animated frames included, fits below this count.
    const int graphics = 3 * static_cast<int>(world::Tile::list.size()) + 8;
    // max keeps a negative AUTO_TILE_ST from making the plain count negative.
    const int plain = std::max(Main::AUTO_TILE_ST, 0);
    const int swatches = plain + graphics;
    // Ceiling division, so a partial last row of swatches still gets a row.
    const int rows = (swatches + SWATCH_COLUMNS - 1) / SWATCH_COLUMNS;
    auto image = std::make_shared<platform::BitmapData>(SWATCH_COLUMNS * CELL, rows * CELL, true, 0);
    auto sheet = std::make_shared<platform::Tilesheet>(image);
    // Swatch n sits in row-major order at column n % 64, row n / 64, and is painted its colour as
    // its rect is returned.
    const auto swatch = [&](int n) {
        const platform::Rectangle rect((n % SWATCH_COLUMNS) * CELL, (n / SWATCH_COLUMNS) * CELL, CELL, CELL);
        image->fillRect(rect, swatchColour(n));
        return rect;
    };
    // One rect per plain id, added in order, so tile index id of the sheet is swatch id.
    for (int id = 0; id < plain; ++id) {
        sheet->addTileRect(swatch(id));
    }
    for (int g = 0; g < graphics; ++g) {
        const platform::Rectangle rect = swatch(plain + g);
        // Every one of the 24 rects of a graphic is the same top-left quarter of its swatch, so
        // whichever quarter the autotiler picks draws the same colour; from plain on, indices
        // advance 24 per graphic.
        for (int q = 0; q < 24; ++q) {
            sheet->addTileRect(platform::Rectangle(rect.x, rect.y, CELL / 2, CELL / 2));
        }
    }
    // Both globals are replaced; nothing here restores the previous image or sheet.
    Main::core_img = image;
    Main::core = sheet;
    // A weak pointer does not keep the sheet alive; once Main::core points elsewhere, the
    // comparison in flatSheetInUse fails.
    flatSheet = sheet;
}

bool AreaPicture::flatSheetInUse() {
    // The null test matters because an expired weak pointer locks to null, which would otherwise
    // equal a null core.
    return Main::core != nullptr && Main::core == flatSheet.lock();
}

std::shared_ptr<platform::BitmapData> AreaPicture::render(world::Area& area, int pixelsPerCell) {
    const int scale = validScale(pixelsPerCell) ? pixelsPerCell : 1;
    // A chunk is 16 cells, so with scale 4 each chunk fills 64 by 64 picture pixels.
    const int chunkPixels = 16 * scale;
    const int columns = area.getChunkWidth();
    const int rows = area.getChunkHeight();
    auto picture = std::make_shared<platform::BitmapData>(columns * chunkPixels, rows * chunkPixels, false, 0xFF000000);
    // One scratch bitmap serves every chunk; it is cleared to opaque black before each render.
    platform::BitmapData full(CHUNK, CHUNK, false, 0xFF000000);
    platform::Renderer renderer;
    const bool flat = flatSheetInUse();
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns; ++cx) {
            auto chunk = world::ChunkRenderer::create(cx, cy, area.getChunk(cx, cy), area);
            if (flat) {
                // Only the direct children of the above layer are checked for torches.
                for (const auto& child : chunk->above->children()) {
                    if (std::dynamic_pointer_cast<world::Torch>(child)) {
                        child->setVisible(false);
                    }
                }
            }
            // The chunk is added before its above layer so the upper layer draws over the ground.
            auto root = std::make_shared<platform::Sprite>();
            root->addChild(chunk);
            root->addChild(chunk->above);
            full.fillRect(full.rect(), 0xFF000000);
            renderer.render(*root, full, platform::Matrix());
            // The chunk's picture slot is its chunk coordinates times chunkPixels.
            shrinkInto(full, *picture, cx * chunkPixels, cy * chunkPixels, scale);
        }
    }
    return picture;
}

}  // namespace ysmar::areas
