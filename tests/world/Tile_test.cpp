/*
 * Tests the static tile catalogue built by Tile::init. Each test serialises a hand-made list of
 * records with Tile::write, feeds the bytes to init, and checks the start indices, appended torch
 * tiles, cell packing and refusal of broken input. Every test calls init again, so the static
 * state left by the previous test is replaced.
 */
#include <gtest/gtest.h>

#include "world/Tile.h"

namespace ysmar::world {
namespace {

// One catalogue record before serialising; offset is only meaningful for REPLACE records and names
// the tile they vary, relative to their own index.
struct Rec {
    int layer;
    bool blocking;
    int placement;
    int offset = 0;
};

// A small catalogue in the required order: 3 plain lower tiles, 3 plain upper ones (the third a
// REPLACE variant of the first), 2 lower autotiles (one animated), 1 upper autotile.
std::vector<Rec> smallCatalogue() {
    return {{0, false, Tile::NORMAL},   {0, true, Tile::NORMAL},        {0, false, Tile::NORMAL},
            {1, true, Tile::NORMAL},    {2, false, Tile::NORMAL},       {1, false, Tile::REPLACE, -2},
            {0, false, Tile::AUTOTILE}, {0, true, Tile::AUTOTILE_ANIM}, {1, false, Tile::AUTOTILE}};
}

platform::ByteArray bytesOf(const std::vector<Rec>& recs) {
    platform::ByteArray bytes;
    for (const auto& r : recs) {
        Tile t;
        t.layer = r.layer;
        t.blocking = r.blocking;
        t.placement = r.placement;
        t.offset = r.offset;
        t.write(bytes);
    }
    // Rewinds so init reads from the first record rather than from the end left by the writes.
    bytes.setPosition(0);
    return bytes;
}

TEST(Tile, InitSetsTheRangesAndAppendsTheTorches) {
    auto bytes = bytesOf(smallCatalogue());
    Tile::init(bytes);
    EXPECT_EQ(Tile::UPPER_ST, 3);
    EXPECT_EQ(Tile::AUTOTILE_ST, 6);
    EXPECT_EQ(Tile::AUTOTILE_ANIM_ST, 7);
    EXPECT_EQ(Tile::AUTOTILE_UPPER_ST, 8);
    EXPECT_EQ(Tile::BRIDGE, 8);
    EXPECT_EQ(Tile::TORCH, 9);
    EXPECT_EQ(Tile::TORCH_OFF, 10);
    // Nine records plus the two torch tiles that init appends at indices 9 and 10.
    ASSERT_EQ(Tile::list.size(), 11u);
    EXPECT_EQ(Tile::list[10]->layer, 2);
    EXPECT_FALSE(Tile::list[9]->blocking);
    EXPECT_TRUE(Tile::list[1]->blocking);
    // Record 5 has offset -2, so it is recorded as the replacement of tile 5 - 2 = 3.
    EXPECT_EQ(Tile::list[3]->replace, Tile::list[5]);
    EXPECT_EQ(Tile::empty->id, 2);
    EXPECT_EQ(Tile::empty->layer, 1);
}

TEST(Tile, WriteAndReadKeepEveryByte) {
    auto bytes = bytesOf(smallCatalogue());
    const auto original = bytes.bytes();
    Tile::init(bytes);
    platform::ByteArray again;
    // Stops before the last two entries, which are the appended torches and never came from the
    // bytes.
    for (std::size_t i = 0; i + 2 < Tile::list.size(); ++i) {
        Tile::list[i]->write(again);
    }
    EXPECT_EQ(again.bytes(), original);
}

TEST(Tile, CodesPackAndUnpackToThemselves) {
    auto bytes = bytesOf(smallCatalogue());
    Tile::init(bytes);
    // A lower autotile at AUTOTILE_ST packs to lower code UPPER_ST; an upper autotile at
    // AUTOTILE_UPPER_ST packs to layer code AUTOTILE_ST - UPPER_ST + 1.
    EXPECT_EQ(Tile::lowerIdToCode(Tile::AUTOTILE_ST), Tile::UPPER_ST);
    EXPECT_EQ(Tile::layerIdToCode(Tile::AUTOTILE_UPPER_ST), Tile::AUTOTILE_ST - Tile::UPPER_ST + 1);
    std::int32_t cell = Tile::packEvent(0, 7);
    for (int id : {0, 1, 2, 6, 7}) {
        // Lower ids 0, 1, 2, 6 and 7 must survive a pack and unpack, and leave the event byte (7)
        // untouched.
        const auto packed = Tile::list[static_cast<std::size_t>(id)]->pack(cell);
        EXPECT_EQ(Tile::unpackLower(packed), id);
        EXPECT_EQ(Tile::unpackEvent(packed), 7);
    }
    for (int id : {3, 5, 8, Tile::TORCH}) {
        const auto& tile = Tile::list[static_cast<std::size_t>(id)];
        const auto packed = tile->pack(cell);
        EXPECT_TRUE(tile->is(packed)) << id;
        EXPECT_EQ(Tile::unpackEvent(packed), 7);
    }
    // Empty upper layers unpack to tile 0, and packing `empty` clears layer 1 only.
    EXPECT_EQ(Tile::unpackUpper(cell, false), 0);
    // Stacks a lower autotile (6), upper tile 3 and upper tile 4, so both upper layers are filled
    // before clearing.
    const auto withBoth = Tile::list[4]->pack(Tile::list[3]->pack(Tile::list[6]->pack(cell)));
    const auto cleared = Tile::empty->pack(withBoth);
    EXPECT_EQ(Tile::unpackUpper(cleared, false), 0);
    EXPECT_EQ(Tile::unpackUpper(cleared, true), 4);
    EXPECT_EQ(Tile::unpackLower(cleared), 6);
    EXPECT_EQ(cleared & 0xFF, 7);
    // Only bits 8 to 15 change, so packing empty touches layer 1 alone and keeps the event in the
    // low byte.
    EXPECT_EQ(cleared & ~0xFF00, withBoth & ~0xFF00);
}

TEST(Tile, BrokenCataloguesAreRefused) {
    platform::ByteArray cut;
    // Two bytes are not enough for one record, so init must throw and leave the list empty.
    cut.writeByte(0);
    cut.writeByte(0);
    cut.setPosition(0);
    EXPECT_THROW(Tile::init(cut), TileCatalogueError);
    EXPECT_TRUE(Tile::list.empty());

    auto recs = smallCatalogue();
    // With offset 2, record 5 would vary tile 7, which lies after it, so init rejects it and
    // resets UPPER_ST to -1.
    recs[5].offset = 2;  // a variant of a tile that comes later
    auto bytes = bytesOf(recs);
    EXPECT_THROW(Tile::init(bytes), TileCatalogueError);
    EXPECT_TRUE(Tile::list.empty());
    EXPECT_EQ(Tile::UPPER_ST, -1);
}

}  // namespace
}  // namespace ysmar::world
