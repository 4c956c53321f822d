#pragma once

// Small hand-made worlds for the area tests and benchmarks: a tile catalogue of the required
// order, a core sheet whose pictures tell every tile, quarter and event apart, catalogues of
// given sizes, enemy groups and content records. No test framework here: the benchmarks use it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "platform/BitmapData.h"
#include "platform/Random.h"
#include "platform/Tilesheet.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Chunk.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"
#include "world/Tile.h"

namespace ysmar::test {

// The test catalogue, in the order the cell arithmetic needs.
namespace tiles {
constexpr int GRASS = 0;
constexpr int ROCK = 1;     // blocking lower tile
constexpr int EMBERS = 45;  // lower tile with a glow
constexpr int VENT = 46;    // the tile the path search queues last
constexpr int UPPER = 47;   // first upper plain tile
constexpr int TREE = 47;    // layer 1, blocking
constexpr int FLOWER = 48;  // layer 1, not blocking
constexpr int CANOPY = 49;  // layer 2, not blocking
constexpr int PILLAR = 50;  // layer 2, blocking
constexpr int GLOW = 51;    // glow of EMBERS
constexpr int PATH = 52;    // lower autotile (first autotile)
constexpr int SAND = 53;    // lower autotile joining any lower autotile
constexpr int CLIFF = 54;   // blocking lower autotile that still takes objects
constexpr int WATER = 55;   // animated, blocking (first animated autotile)
constexpr int LAVA = 56;    // animated, blocking
constexpr int BRIDGE = 57;  // upper autotile
constexpr int COUNT = 58;   // records in the file; the torches follow
}  // namespace tiles

// Appends one catalogue record.
inline void writeTileRecord(platform::ByteArray& bytes, int layer, bool blocking, int placement, int offset = 0) {
    world::Tile t;
    t.layer = layer;
    t.blocking = blocking;
    t.placement = placement;
    t.offset = offset;
    t.write(bytes);
}

inline platform::ByteArray testCatalogueBytes() {
    using world::Tile;
    platform::ByteArray bytes;
    auto rec = [&](int layer, bool blocking, int placement, int offset = 0) {
        writeTileRecord(bytes, layer, blocking, placement, offset);
    };
    for (int id = 0; id < tiles::UPPER; ++id) {
        rec(0, id == tiles::ROCK, Tile::NORMAL);
    }
    rec(1, true, Tile::NORMAL);                                  // TREE
    rec(1, false, Tile::NORMAL);                                 // FLOWER
    rec(2, false, Tile::NORMAL);                                 // CANOPY
    rec(2, true, Tile::NORMAL);                                  // PILLAR
    rec(1, false, Tile::GLOW, tiles::EMBERS - tiles::GLOW);      // GLOW
    rec(0, false, Tile::AUTOTILE);                               // PATH
    rec(0, false, Tile::AUTOTILE_AUTO);                          // SAND
    rec(0, true, Tile::AUTOTILE_OBJECTS);                        // CLIFF
    rec(0, true, Tile::AUTOTILE_ANIM);                           // WATER
    rec(0, true, Tile::AUTOTILE_ANIM);                           // LAVA
    rec(1, false, Tile::AUTOTILE);                               // BRIDGE
    bytes.setPosition(0);
    return bytes;
}

inline void installCatalogue() {
    auto bytes = testCatalogueBytes();
    world::Tile::init(bytes);
}

// A core sheet of 32-pixel cells, one per id: plain pictures are a colour of the id with a
// dark corner; autotile quarters (ids from AUTO_TILE_ST on) are 16-pixel squares in the colour
// of their graphic with the quarter number marked by a light bar whose length is q + 1.
inline void installCoreSheet() {
    Main::TILE_ST = 200;
    Main::AUTO_TILE_ST = Main::TILE_ST + world::Tile::AUTOTILE_ST;
    Main::ITEM_ST = 150;
    Main::EQUIPMENT_ST = 170;
    const int count = Main::AUTO_TILE_ST + 24 * 12;
    const int cols = 32;
    const int rows = (count + cols - 1) / cols;
    auto image = std::make_shared<platform::BitmapData>(cols * 32, rows * 32, true, 0);
    auto sheet = std::make_shared<platform::Tilesheet>(image);
    auto colour = [](int n) {
        const std::uint32_t h = static_cast<std::uint32_t>(n) * 2654435761u;
        return 0xFF000000u | ((h >> 8) & 0xC0C0C0u) | 0x303030u;
    };
    for (int id = 0; id < count; ++id) {
        const int x = (id % cols) * 32;
        const int y = (id / cols) * 32;
        if (id >= Main::AUTO_TILE_ST) {
            const int q = (id - Main::AUTO_TILE_ST) % 24;
            const int g = (id - Main::AUTO_TILE_ST) / 24;
            image->fillRect(platform::Rectangle(x, y, 16, 16), colour(1000 + g));
            image->fillRect(platform::Rectangle(x, y + (q % 4) * 4, std::min(16, q + 1), 2), 0xFFFFFFFFu);
            sheet->addTileRect(platform::Rectangle(x, y, 16, 16));
        } else {
            // Events and figures leave part of their cell clear, as pictures do.
            const bool figure = id < Main::TILE_ST;
            image->fillRect(platform::Rectangle(x + (figure ? 6 : 0), y + (figure ? 4 : 0), figure ? 20 : 32,
                                                figure ? 24 : 32),
                            colour(id));
            image->fillRect(platform::Rectangle(x, y, 4, 4), 0xFF101010u);
            sheet->addTileRect(platform::Rectangle(x, y, 32, 32));
        }
    }
    Main::core_img = image;
    Main::core = sheet;
}

// Catalogues of the given sizes (records without content; only their number matters here).
inline void installCatalogues(int items, int equipment, int books) {
    Item::list.clear();
    for (int i = 0; i < items; ++i) {
        Item::list.push_back(std::make_shared<Item>());
    }
    while (static_cast<int>(Equipment::list.size()) > equipment) {
        Equipment::list.pop_back();
    }
    while (static_cast<int>(Equipment::list.size()) < equipment) {
        Equipment::list.push_back(std::make_shared<Equipment>());
    }
    Book::list.clear();
    for (int i = 0; i < books; ++i) {
        Book::list.push_back(std::make_shared<Book>());
    }
}

// An active party of n followers (species 0 to n - 1 of the tables installed) of a new god.
inline void makeParty(int n, int level = 9) {
    Main::player = std::make_shared<Ysmar>(0, 10);
    Main::player_team.clear();
    for (int i = 0; i < n; ++i) {
        Main::player_team.push_back(
            std::make_shared<Follower>(Main::player, FollowerType::list[static_cast<std::size_t>(i)], level));
    }
}

// A group of members of the given species and levels.
inline std::shared_ptr<world::EnemyGroup> makeGroup(const std::vector<int>& species, int level = 1) {
    std::vector<std::shared_ptr<Follower>> team;
    for (int s : species) {
        team.push_back(std::make_shared<Follower>(nullptr, FollowerType::list[static_cast<std::size_t>(s)], level));
    }
    return std::make_shared<world::EnemyGroup>(team);
}

// A content record with `groups` groups of the given sizes and `unique` unique rewards.
inline std::shared_ptr<world::Events> makeEvents(const std::vector<int>& sizes, int unique = 0, int signs = 0) {
    auto events = std::make_shared<world::Events>([&](world::Events::GroupList& list) {
        for (std::size_t g = 0; g < sizes.size(); ++g) {
            std::vector<int> species(static_cast<std::size_t>(sizes[g]), static_cast<int>(4 + g % 20));
            list.push_back(makeGroup(species));
        }
    });
    events->unique.assign(static_cast<std::size_t>(2 * unique), 1);
    events->nSign = signs;
    return events;
}

// A fixed sequence of uniform numbers for the platform's random source.
// After the sequence every draw gives `rest`.
class ScriptedUniform {
public:
    explicit ScriptedUniform(std::vector<double> draws, double rest = 0.0)
        : draws_(std::move(draws)), rest_(rest), scope_([this] { return next(); }) {}
    std::size_t used() const { return next_; }

private:
    double next() { return next_ < draws_.size() ? draws_[next_++] : rest_; }
    std::vector<double> draws_;
    double rest_;
    std::size_t next_ = 0;
    platform::Random::ScopedSource scope_;
};

}  // namespace ysmar::test
