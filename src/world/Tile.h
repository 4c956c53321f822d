#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ByteArray.h"

namespace ysmar::world {

class Area;
struct ChunkData;

// A draw list: flat (x, y, core-sheet id) triples drawn in order. A draw-list set holds one
// list per animation frame; pushData writes a graphic into every frame of the set at once.
using DrawList = std::vector<double>;
using DrawListSet = std::vector<DrawList>;

// A broken tile catalogue: a record cut short, or a variant record that names no earlier tile.
class TileCatalogueError : public std::runtime_error {
public:
    explicit TileCatalogueError(const std::string& what) : std::runtime_error("tile catalogue: " + what) {}
};

// One kind of tile of the explorable areas, read from "data/tiles", and the arithmetic of the
// 32-bit cell word that stacks a lower tile, two upper layers and an event:
//   bit 31 always 0 | bits 24-30 lower code | 16-23 layer-2 code | 8-15 layer-1 code | 0-7 event + 1
// The catalogue order is what makes the codes work: plain lower tiles, plain upper tiles, lower
// autotiles (the animated ones last), upper autotiles, then the two torches added at load time.
class Tile {
public:
    // Where the codes sit in a cell word.
    static constexpr int LOWER_SHIFT = 24;
    static constexpr int LAYER1_SHIFT = 8;
    static constexpr int LAYER2_SHIFT = 16;

    // Placement kinds. Multi-cell objects use one number per part: VERT 6-7, HORIZ 8-9,
    // SQUARE 10-13, HRECT 14-19, VRECT 20-25, BIG_SQUARE 26-34, BIG_AUTO 35-46.
    static constexpr int NORMAL = 0;
    static constexpr int AUTOTILE = 1;
    static constexpr int AUTOTILE_OBJECTS = 2;
    static constexpr int AUTOTILE_ANIM = 3;
    static constexpr int AUTOTILE_ANIM_OBJECTS = 4;
    static constexpr int AUTOTILE_AUTO = 5;
    static constexpr int VERT = 6;
    static constexpr int HORIZ = 8;
    static constexpr int SQUARE = 10;
    static constexpr int HRECT = 14;
    static constexpr int VRECT = 20;
    static constexpr int BIG_SQUARE = 26;
    static constexpr int BIG_AUTO = 35;
    static constexpr int REPLACE = 47;
    static constexpr int GLOW = 48;

    int id = 0;
    int layer = 0;  // 0 lower tile, 1 first upper layer (under the party), 2 second (over it)
    bool blocking = false;
    int placement = NORMAL;
    // The variant or glow that a later REPLACE or GLOW record attached to this tile.
    std::shared_ptr<Tile> replace;
    // The stored offset byte; only REPLACE and GLOW records use it (the tile at id + offset).
    int offset = 0;

    int getLayer() const { return layer; }
    // The tile id held in this tile's layer of the cell (0 when that upper layer is empty).
    int unpack(std::int32_t cell) const;
    // The cell with this tile written into its layer; the other fields are kept.
    std::int32_t pack(std::int32_t cell) const;
    bool is(std::int32_t cell) const { return unpack(cell) == id; }

    // One 3-byte record: blocking and layer, placement, offset.
    void write(platform::ByteArray& bytes) const;
    // Reads one record as tile `id` of the catalogue being loaded: sets the range starts that
    // are still unset and links a REPLACE or GLOW record to its earlier tile.
    static std::shared_ptr<Tile> read(platform::ByteArray& bytes, int id);
    // Replaces the catalogue by every record of the bytes ("data/tiles"), then appends the lit
    // and the unlit torch. A length that is not a multiple of 3 or a variant record that names
    // no earlier tile is refused with TileCatalogueError, leaving the catalogue empty.
    static void init(platform::ByteArray& bytes);
    // Loads the asset "data/tiles"; called once at start-up before any area exists.
    static void init();
    // Empties the catalogue: no tile, every range start unset.
    static void clear();

    static inline std::vector<std::shared_ptr<Tile>> list;
    static inline int UPPER_ST = -1;
    static inline int AUTOTILE_ST = -1;
    static inline int AUTOTILE_UPPER_ST = -1;
    static inline int AUTOTILE_ANIM_ST = -1;
    static inline int BRIDGE = -1;
    static inline int TORCH = -1;
    static inline int TORCH_OFF = -1;
    // Not in the list: packing it clears the first upper layer of a cell.
    static inline std::shared_ptr<Tile> empty;

    static int unpackLower(std::int32_t cell);
    static int unpackUpper(std::int32_t cell, bool secondLayer);
    static int unpackEvent(std::int32_t cell) { return cell & 0xFF; }
    static std::int32_t packEvent(std::int32_t cell, int value) { return (cell & ~0xFF) | value; }

    // Code and id conversions of the two kinds of field.
    static int lowerCodeToId(int code);
    static int lowerIdToCode(int id);
    static int layerCodeToId(int code);
    static int layerIdToCode(int id);

    // Whether the cell stops movement: a blocking upper tile, a blocking lower tile not
    // spanned by a bridge (layer-1 id at or above BRIDGE), or (unless ignored) an event;
    // misc objects block as the area's miscBlocking says.
    static bool isBlocking(std::int32_t cell, const Area& area, bool ignoreEvents = false);
    // Whether an object cannot be placed over what the cell already holds.
    static bool isBlockingObject(std::int32_t cell);
    // The two autotile neighbour tests: the same tile in its layer, or any lower autotile.
    static bool neighborSame(const Tile& tile, std::int32_t cell) { return tile.is(cell); }
    static bool neighborAuto(const Tile& tile, std::int32_t cell);

    // Appends (x, y, id + 24 c) to list c of the set, for every list of the set.
    static void pushData(double x, double y, int id, DrawListSet& lists);
    // The drawing of tile id at cell (x, y) of chunk (cx, cy): a plain tile, or four autotile
    // quarters chosen by the eight neighbours (outside the area counts as the same tile).
    static void renderTile(int id, const Area& area, int cx, int cy, int x, int y, DrawListSet& lists);
    // A whole cell into a chunk's drawing data (lower, glow, events, first and second layer,
    // torches).
    static void render(std::int32_t cell, Area& area, int cx, int cy, int x, int y, ChunkData& data);
    // Only the cell's event, into the first list of the set.
    static void renderEvents(std::int32_t cell, Area& area, int cx, int cy, int x, int y, DrawListSet& lists);

    // The tile with that id, or tile 0 for an id outside the catalogue.
    static const Tile& at(int id);

private:
    static void resetRanges();
};

}  // namespace ysmar::world
