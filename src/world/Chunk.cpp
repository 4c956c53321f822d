#include "world/Chunk.h"

#include "platform/Trace.h"
#include "world/Tile.h"

namespace ysmar::world {

void Chunk::clear(std::int32_t cell) {
    tiles.fill(cell);
}

std::int32_t Chunk::getTile(int x, int y) const {
    return inside(x, y) ? tiles[static_cast<std::size_t>(y * SIZE + x)] : 0;
}

void Chunk::setTile(int x, int y, const Tile& tile) {
    if (inside(x, y)) {
        tiles[static_cast<std::size_t>(y * SIZE + x)] = tile.pack(0);
    }
}

void Chunk::placeTile(int x, int y, const Tile& tile) {
    if (inside(x, y)) {
        auto& cell = tiles[static_cast<std::size_t>(y * SIZE + x)];
        cell = tile.pack(cell);
    }
}

void Chunk::placeEvent(int x, int y, int id) {
    if (!inside(x, y)) {
        return;
    }
    // The event byte holds 0 to 255; a larger id would spill into the tile fields.
    if (id < -1 || id > 254) {
        platform::trace("chunk: event id " + std::to_string(id) + " does not fit a cell; not placed");
        return;
    }
    auto& cell = tiles[static_cast<std::size_t>(y * SIZE + x)];
    cell = Tile::packEvent(cell, id + 1);
}

void Chunk::write(platform::ByteArray& output) const {
    for (auto cell : tiles) {
        output.writeInt(cell);
    }
}

void Chunk::read(platform::ByteArray& input, Area& /*area*/, int /*version*/) {
    // All 256 words at once: a late game reads hundreds of thousands of them on loading.
    if (input.bytesAvailable() < 4 * CELLS) {
        throw platform::EOFError();
    }
    const std::uint8_t* p = input.data() + input.position();
    for (auto& cell : tiles) {
        cell = static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                         (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]});
        p += 4;
    }
    input.setPosition(input.position() + 4 * CELLS);
}

}  // namespace ysmar::world
