#include "world/Tile.h"

#include "platform/Assets.h"

namespace ysmar::world {

namespace {

constexpr std::uint32_t LOWER_MASK = 0xFF000000u;
constexpr int LOWER_SHIFT = 24;
constexpr int LAYER1_SHIFT = 8;
constexpr int LAYER2_SHIFT = 16;

}  // namespace

int Tile::lowerCodeToId(int code) {
    return code < UPPER_ST ? code : code + AUTOTILE_ST - UPPER_ST;
}

int Tile::lowerIdToCode(int id) {
    return id < AUTOTILE_ST ? id : id - AUTOTILE_ST + UPPER_ST;
}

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
    if (UPPER_ST == -1 && tile->layer != 0) {
        UPPER_ST = id;
    }
    tile->offset = bytes.readByte();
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
        if (target < 0 || target >= id || static_cast<std::size_t>(target) >= list.size()) {
            throw TileCatalogueError("record " + std::to_string(id) + " is a variant of tile " +
                                     std::to_string(target) + ", which has not been read before it");
        }
        list[static_cast<std::size_t>(target)]->replace = tile;
    }
    return tile;
}

void Tile::resetRanges() {
    UPPER_ST = AUTOTILE_ST = AUTOTILE_UPPER_ST = AUTOTILE_ANIM_ST = BRIDGE = TORCH = TORCH_OFF = -1;
    empty.reset();
}

void Tile::init(platform::ByteArray& bytes) {
    list.clear();
    resetRanges();
    if (bytes.bytesAvailable() % 3 != 0) {
        throw TileCatalogueError("the data holds " + std::to_string(bytes.bytesAvailable()) +
                                 " bytes, not whole 3-byte records");
    }
    try {
        for (int id = 0; bytes.bytesAvailable() > 0; ++id) {
            list.push_back(read(bytes, id));
        }
    } catch (...) {
        list.clear();
        resetRanges();
        throw;
    }
    TORCH = static_cast<int>(list.size());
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
    empty = std::make_shared<Tile>();
    empty->id = UPPER_ST - 1;
    empty->layer = 1;
}

void Tile::init() {
    platform::ByteArray bytes(platform::Assets::getBytes("data/tiles"));
    init(bytes);
}

}  // namespace ysmar::world
