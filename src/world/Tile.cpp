/*
 * Encodes and decodes the cell word and loads the tile catalogue that gives its codes meaning.
 * init reads 3-byte records through read, which fixes where each id range starts and links
 * variants to earlier tiles. The code conversions depend on those starts, so pack, unpack and
 * rendering only make sense after a successful init. isBlocking and isBlockingObject test the
 * unpacked layers for movement and object placement. render sends each layer of a cell to
 * renderTile, which chooses a plain graphic or four autotile quarters and writes them into every
 * frame list through pushData.
 */
#include "world/Tile.h"

#include "platform/Assets.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/ChunkData.h"
#include "world/Torch.h"

namespace ysmar::world {

namespace {

// Covers the whole top byte, bit 31 included, so pack also clears that bit when it writes a 7-bit
// code.
constexpr std::uint32_t LOWER_MASK = 0xFF000000u;

}  // namespace

// Codes below UPPER_ST are plain lower ids; higher codes skip the plain upper range and land on
// lower autotiles. With UPPER_ST 10 and AUTOTILE_ST 100, code 12 is id 102, and lowerIdToCode
// turns 102 back into 12.
int Tile::lowerCodeToId(int code) {
    return code < UPPER_ST ? code : code + AUTOTILE_ST - UPPER_ST;
}

int Tile::lowerIdToCode(int id) {
    return id < AUTOTILE_ST ? id : id - AUTOTILE_ST + UPPER_ST;
}

// Code 0 becomes UPPER_ST - 1 and so yields 0 (empty). Code c counts up from UPPER_ST and jumps
// over the lower autotiles: with UPPER_ST 10, AUTOTILE_ST 100 and AUTOTILE_UPPER_ST 130, code 1 is
// id 10 and code 91 is id 130.
int Tile::layerCodeToId(int code) {
    int e = code + UPPER_ST - 1;
    if (e >= AUTOTILE_ST) {
        e += AUTOTILE_UPPER_ST - AUTOTILE_ST;
    }
    return e < UPPER_ST ? 0 : e;
}

int Tile::layerIdToCode(int id) {
    return id < AUTOTILE_UPPER_ST ? id - UPPER_ST + 1 : id + AUTOTILE_ST - UPPER_ST - AUTOTILE_UPPER_ST + 1;
}

int Tile::unpackLower(std::int32_t cell) {
    return lowerCodeToId(static_cast<int>((static_cast<std::uint32_t>(cell) >> LOWER_SHIFT) & 0x7F));
}

int Tile::unpackUpper(std::int32_t cell, bool secondLayer) {
    const int shift = secondLayer ? LAYER2_SHIFT : LAYER1_SHIFT;
    return layerCodeToId(static_cast<int>((static_cast<std::uint32_t>(cell) >> shift) & 0xFF));
}

int Tile::unpack(std::int32_t cell) const {
    if (layer == 0) {
        return unpackLower(cell);
    }
    return unpackUpper(cell, layer == 2);
}

std::int32_t Tile::pack(std::int32_t cell) const {
    auto word = static_cast<std::uint32_t>(cell);
    if (layer == 0) {
        word = (word & ~LOWER_MASK) | (static_cast<std::uint32_t>(lowerIdToCode(id)) << LOWER_SHIFT);
    } else {
        const int shift = layer == 2 ? LAYER2_SHIFT : LAYER1_SHIFT;
        // An id below UPPER_ST (the empty tile) stands for "no tile": code 0.
        const std::uint32_t code = id < UPPER_ST ? 0u : static_cast<std::uint32_t>(layerIdToCode(id)) & 0xFFu;
        word = (word & ~(0xFFu << shift)) | (code << shift);
    }
    return static_cast<std::int32_t>(word);
}

void Tile::write(platform::ByteArray& bytes) const {
    // Bit 7 carries the blocking flag and bits 0-6 the layer, which read splits apart the same
    // way.
    bytes.writeByte((blocking ? 0x80 : 0) | (layer & 0x7F));
    bytes.writeByte(placement);
    bytes.writeByte(offset);
}

std::shared_ptr<Tile> Tile::read(platform::ByteArray& bytes, int id) {
    auto tile = std::make_shared<Tile>();
    const int b0 = bytes.readByte();
    tile->id = id;
    tile->blocking = (b0 & 0x80) != 0;
    tile->layer = b0 & 0x7F;
    tile->placement = bytes.readByte();
    // Each range start is set only by the first record that meets its test; later records leave it
    // alone.
    if (UPPER_ST == -1 && tile->layer != 0) {
        UPPER_ST = id;
    }
    tile->offset = bytes.readByte();
    // Only AUTOTILE and AUTOTILE_ANIM records open the autotile ranges; placements 2, 4 and 5
    // never set a start themselves.
    if (tile->placement == AUTOTILE || tile->placement == AUTOTILE_ANIM) {
        if (AUTOTILE_ST == -1) {
            AUTOTILE_ST = id;
        }
        if (tile->layer != 0 && AUTOTILE_UPPER_ST == -1) {
            AUTOTILE_UPPER_ST = id;
        }
        if (tile->placement == AUTOTILE_ANIM && AUTOTILE_ANIM_ST == -1) {
            AUTOTILE_ANIM_ST = id;
        }
    }
    if (tile->placement == REPLACE || tile->placement == GLOW) {
        const int target = id + tile->offset;
        // The target must be an earlier record, so the offset has to be negative: record 40 with
        // offset -3 links to tile 37. During init the list holds exactly the ids below the one
        // being read.
        if (target < 0 || target >= id || static_cast<std::size_t>(target) >= list.size()) {
            throw TileCatalogueError("record " + std::to_string(id) + " is a variant of tile " +
                                     std::to_string(target) + ", which has not been read before it");
        }
        // A later variant of the same tile overwrites this link, and the variant still gets its
        // own id in the list.
        list[static_cast<std::size_t>(target)]->replace = tile;
    }
    return tile;
}

void Tile::resetRanges() {
    UPPER_ST = AUTOTILE_ST = AUTOTILE_UPPER_ST = AUTOTILE_ANIM_ST = BRIDGE = TORCH = TORCH_OFF = -1;
    empty.reset();
}

void Tile::clear() {
    list.clear();
    resetRanges();
}

void Tile::init(platform::ByteArray& bytes) {
    clear();
    // Checked before any record is read, so a short catalogue leaves nothing half loaded.
    if (bytes.bytesAvailable() % 3 != 0) {
        throw TileCatalogueError("the data holds " + std::to_string(bytes.bytesAvailable()) +
                                 " bytes, not whole 3-byte records");
    }
    try {
        for (int id = 0; bytes.bytesAvailable() > 0; ++id) {
            list.push_back(read(bytes, id));
        }
    } catch (...) {
        clear();
        throw;
    }
    // The torches take the two ids after the last record, so their layer codes follow the upper
    // autotiles. Both are layer-2, non-blocking NORMAL tiles.
    TORCH = static_cast<int>(list.size());
    // Every upper autotile counts as a bridge, since isBlocking compares the layer-1 id against
    // BRIDGE.
    BRIDGE = AUTOTILE_UPPER_ST;
    auto torch = [](int id) {
        auto t = std::make_shared<Tile>();
        t->id = id;
        t->layer = 2;
        return t;
    };
    list.push_back(torch(TORCH));
    TORCH_OFF = TORCH + 1;
    list.push_back(torch(TORCH_OFF));
    // Its id is one below UPPER_ST, which pack writes as code 0.
    empty = std::make_shared<Tile>();
    empty->id = UPPER_ST - 1;
    empty->layer = 1;
}

void Tile::init() {
    platform::ByteArray bytes(platform::Assets::getBytes("data/tiles"));
    init(bytes);
}

const Tile& Tile::at(int id) {
    // When no catalogue is loaded, a default tile is returned instead: id 0, lower layer, not
    // blocking, NORMAL.
    static const Tile none;
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) {
        return list.empty() ? none : *list[0];
    }
    return *list[static_cast<std::size_t>(id)];
}

bool Tile::isBlocking(std::int32_t cell, const Area& area, bool ignoreEvents) {
    if (at(unpackUpper(cell, true)).blocking) {
        return true;
    }
    const int first = unpackUpper(cell, false);
    if (at(first).blocking) {
        return true;
    }
    // A bridge (an upper autotile) spans a blocking lower tile.
    if (first < BRIDGE && at(unpackLower(cell)).blocking) {
        return true;
    }
    // Byte 0 means no event; otherwise byte - 1 is the event index. Indices from firstMiscId on
    // are misc objects and the area decides; lower indices always block. With firstMiscId 5, byte
    // 8 is event 7, misc object 2.
    const int byte = unpackEvent(cell);
    if (ignoreEvents || byte == 0) {
        return false;
    }
    const int s = area.firstMiscId();
    return byte - 1 >= s ? area.miscBlocking(byte - 1 - s) : true;
}

bool Tile::isBlockingObject(std::int32_t cell) {
    // Any layer-1 tile refuses an object whether it blocks or not; layer 2 refuses only when
    // blocking.
    if (unpackUpper(cell, false) != 0 || at(unpackUpper(cell, true)).blocking) {
        return true;
    }
    const Tile& lower = at(unpackLower(cell));
    // Blocking lower autotiles of the two OBJECTS kinds still accept an object on top.
    if (lower.blocking && lower.placement != AUTOTILE_OBJECTS && lower.placement != AUTOTILE_ANIM_OBJECTS) {
        return true;
    }
    return unpackEvent(cell) != 0;
}

bool Tile::neighborAuto(const Tile& /*tile*/, std::int32_t cell) {
    return unpackLower(cell) >= AUTOTILE_ST;
}

void Tile::pushData(double x, double y, int id, DrawListSet& lists) {
    // List c is frame c, and each frame's graphic lies 24 ids after the previous one: with three
    // lists, id 500 is written as 500, 524 and 548.
    for (std::size_t c = 0; c < lists.size(); ++c) {
        auto& list = lists[c];
        list.push_back(x);
        list.push_back(y);
        list.push_back(static_cast<double>(id + 24 * static_cast<int>(c)));
    }
}

namespace {

// The autotile graphic of a tile id: lower still autotiles one each, animated ones three
// (their frames), then the upper autotiles.
int autotileGraphic(int id) {
    // Without animated autotiles animSt falls back to AUTOTILE_UPPER_ST, so no id gets the
    // three-block spacing.
    const int animSt = Tile::AUTOTILE_ANIM_ST >= 0 ? Tile::AUTOTILE_ANIM_ST : Tile::AUTOTILE_UPPER_ST;
    int g;
    if (id < Tile::AUTOTILE_UPPER_ST || Tile::AUTOTILE_UPPER_ST < 0) {
        // With AUTOTILE_ST 100, AUTOTILE_ANIM_ST 110 and AUTOTILE_UPPER_ST 115: id 105 gives block
        // 5, and id 111 gives 333 - 220 - 100 = 13. Ids 110 to 114 fill blocks 10 to 24, and upper
        // id 115 gives 115 + 10 - 100 = 25.
        g = id >= animSt && animSt >= 0 ? 3 * id - 2 * animSt : id;
    } else {
        g = id + 2 * (Tile::AUTOTILE_UPPER_ST - animSt);
    }
    return g - Tile::AUTOTILE_ST;
}

// The quarter of one corner: a and b are the two edge neighbours of the corner (horizontal
// first), d the diagonal, o1 and o2 the opposite edges; the table gives the quarter for
// "both edges" (with and without the diagonal), "horizontal only", "vertical only" and
// "neither" (with or without an opposite edge).
int quarter(bool h, bool v, bool d, bool opposite, const int (&q)[6]) {
    // The diagonal counts only when both edges join, and the opposite edges only when neither
    // does.
    if (h && v) {
        return d ? q[0] : q[1];
    }
    if (h) {
        return q[2];
    }
    if (v) {
        return q[3];
    }
    return opposite ? q[4] : q[5];
}

}  // namespace

void Tile::renderTile(int id, const Area& area, int cx, int cy, int x, int y, DrawListSet& lists) {
    // Every id below AUTOTILE_ST, plain upper tiles included, is one whole 32-pixel graphic from
    // the TILE_ST block.
    if (id < AUTOTILE_ST) {
        pushData(x * 32 + 0.5, y * 32 + 0.5, Main::TILE_ST + id, lists);
        return;
    }
    const Tile& tile = at(id);
    const int k = autotileGraphic(id);
    const bool autoJoin = tile.placement == AUTOTILE_AUTO;
    // Neighbours are read in area coordinates, 16 cells per chunk, so autotiles join across chunk
    // borders.
    const int gx = cx * 16 + x;
    const int gy = cy * 16 + y;
    const int maxX = area.getChunkWidth() * 16 - 1;
    const int maxY = area.getChunkHeight() * 16 - 1;
    auto same = [&](int nx, int ny) {
        // Cells outside the area count as joined, so a patch that touches the border shows no edge
        // there.
        if (nx < 0 || ny < 0 || nx > maxX || ny > maxY) {
            return true;
        }
        const std::int32_t cell = area.getTile(nx, ny);
        return autoJoin ? neighborAuto(tile, cell) : neighborSame(tile, cell);
    };
    const bool L = same(gx - 1, gy), R = same(gx + 1, gy), U = same(gx, gy - 1), D = same(gx, gy + 1);
    const bool UL = same(gx - 1, gy - 1), UR = same(gx + 1, gy - 1);
    const bool DL = same(gx - 1, gy + 1), DR = same(gx + 1, gy + 1);
    // Blocks are 24 ids apart and pushData adds 24 per list, so list c of an animated tile shows
    // block k + c, which is its frame c.
    const int base = Main::AUTO_TILE_ST + 24 * k;
    const double left = x * 32 + 0.5, right = (x + 0.5) * 32 + 0.5;
    const double top = y * 32 + 0.5, bottom = (y + 0.5) * 32 + 0.5;
    // Top-left quarter: L and U are the edges, UL is the diagonal, and R or D are the opposite
    // edges. With L, U and UL joined it takes base + 20; with nothing joined and nothing opposite,
    // base + 0.
    pushData(left, top, base + quarter(L, U, UL, R || D, {20, 4, 12, 16, 8, 0}), lists);
    pushData(right, top, base + quarter(R, U, UR, L || D, {17, 5, 9, 21, 13, 1}), lists);
    pushData(left, bottom, base + quarter(L, D, DL, R || U, {14, 6, 22, 10, 18, 2}), lists);
    pushData(right, bottom, base + quarter(R, D, DR, L || U, {11, 7, 19, 15, 23, 3}), lists);
}

void Tile::render(std::int32_t cell, Area& area, int cx, int cy, int x, int y, ChunkData& data) {
    const Tile& lower = at(unpackLower(cell));
    // A lower tile equal to the area's transparent tile is skipped together with its glow, so the
    // backdrop shows through.
    if (lower.id != area.transparentTile()) {
        const bool animated = lower.placement == AUTOTILE_ANIM || lower.placement == AUTOTILE_ANIM_OBJECTS;
        // Animated lower autotiles go into the anim set and every other lower tile into the lower
        // set; a GLOW variant linked by read is drawn again into the glow set.
        renderTile(lower.id, area, cx, cy, x, y, animated ? data.anim : data.lower);
        if (lower.replace && lower.replace->placement == GLOW) {
            renderTile(lower.replace->id, area, cx, cy, x, y, data.glow);
        }
    }
    // The event is drawn between the lower tile and the upper layers and receives the chunk data;
    // its index is the stored byte minus 1.
    const int event = unpackEvent(cell);
    if (event != 0) {
        area.renderEvent(event - 1, x, y, &data, nullptr);
    }
    const int first = unpackUpper(cell, false);
    if (first != 0) {
        // Layer 1 shares the lower set with the ground and is written after the event.
        renderTile(first, area, cx, cy, x, y, data.lower);
    }
    const int second = unpackUpper(cell, true);
    // Torch ids are not drawn from the sheet. A Torch object is added to the above container
    // instead, lit for TORCH and unlit for TORCH_OFF, and nothing is drawn when that container is
    // missing.
    if (second == TORCH || second == TORCH_OFF) {
        if (data.above) {
            data.above->addChild(Torch::create(x * 32 + 7.5, y * 32 - 5.0, second == TORCH));
        }
    } else if (second != 0) {
        renderTile(second, area, cx, cy, x, y, data.upper);
    }
}

void Tile::renderEvents(std::int32_t cell, Area& area, int /*cx*/, int /*cy*/, int x, int y, DrawListSet& lists) {
    const int event = unpackEvent(cell);
    if (event != 0) {
        // Passes no chunk data, only the set, so the area draws the event into the lists.
        area.renderEvent(event - 1, x, y, nullptr, &lists);
    }
}

}  // namespace ysmar::world
