#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/ByteArray.h"

namespace ysmar::world {

class Area;
class Tile;

// One 16 by 16 block of an area's cells; the cell at local (x, y) is entry y * 16 + x.
class Chunk {
public:
    static constexpr int SIZE = 16;
    static constexpr int CELLS = SIZE * SIZE;

    std::array<std::int32_t, CELLS> tiles{};

    explicit Chunk(std::int32_t cell = 0) { clear(cell); }
    virtual ~Chunk() = default;

    virtual void clear(std::int32_t cell);
    // 0 for a position outside the chunk.
    virtual std::int32_t getTile(int x, int y) const;
    // The whole cell becomes that single tile.
    virtual void setTile(int x, int y, const Tile& tile);
    // The tile goes into its own layer; the rest of the cell stays.
    virtual void placeTile(int x, int y, const Tile& tile);
    // The event field becomes id + 1 (id -1 clears it).
    virtual void placeEvent(int x, int y, int id);
    // 256 big-endian 32-bit cell words in index order.
    virtual void write(platform::ByteArray& output) const;
    // Reads the 256 words into a copy first, so a record cut short (EOFError) leaves the
    // chunk as it was.
    virtual void read(platform::ByteArray& input, Area& area, int version);

    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < SIZE && y < SIZE; }
};

}  // namespace ysmar::world
