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
    std::array<std::int32_t, CELLS> cells{};
    for (auto& cell : cells) {
        cell = input.readInt();
    }
    tiles = cells;
}

}  // namespace ysmar::world
