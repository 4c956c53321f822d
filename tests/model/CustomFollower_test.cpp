/*
 * Tests the CustomFollower appearance record: layers packed into two 32-bit words (bottom and
 * top), option names and counts, cloning, a byte round trip and the list of tiles drawn. Each
 * layer takes five bits, so a value is kept modulo 32, and setting a layer again replaces its old
 * bits. drawCustom appends an (x, y, tile) triple per drawn layer, with the base tile first when
 * the race has one.
 */
#include <gtest/gtest.h>

#include "model/CustomFollower.h"

using namespace ysmar;

TEST(CustomFollowerTest, LayersPackFiveBitsEach) {
    CustomFollower c;
    c.setLayer(CustomFollower::RIGHT_HAND, 33);  // only 33 & 31 = 1 is kept
    // RIGHT_HAND starts at bit 5 of top.
    EXPECT_EQ(c.top, 1 << 5);
    EXPECT_EQ(c.getLayer(CustomFollower::RIGHT_HAND), 1);
    c.setLayer(CustomFollower::HAIR, 31);
    // HAIR starts at bit 25 of bottom.
    EXPECT_EQ(c.bottom, 31 << 25);
    // Setting 2 over 31 clears the old bits first; OR-ing the new value in would have left 31.
    c.setLayer(CustomFollower::HAIR, 2);
    EXPECT_EQ(c.getLayer(CustomFollower::HAIR), 2);
    EXPECT_EQ(c.getLayer(CustomFollower::RACE), 0);
    // toString gives bottom then top in decimal, joined by a semicolon; top is still 32 from the
    // right hand set above.
    EXPECT_EQ(c.toString(), std::to_string(2 << 25) + ";32");
    // The static reader takes the two words directly; LEFT_HAND sits at bit 10 of the second one.
    EXPECT_EQ(CustomFollower::_getLayer(CustomFollower::LEFT_HAND, 0, 7 << 10), 7);
}

TEST(CustomFollowerTest, NamesAndCounts) {
    EXPECT_EQ(CustomFollower::length(), 128);
    EXPECT_EQ(CustomFollower::nOptions(CustomFollower::RACE), 18);
    EXPECT_EQ(CustomFollower::nOptions(CustomFollower::BEHIND), 4);
    EXPECT_EQ(CustomFollower::_getLayerName(CustomFollower::RACE, 0).value_or(""), "Human M");
    EXPECT_EQ(CustomFollower::_getLayerName(CustomFollower::HAT, 0).value_or(""), "None");
    EXPECT_EQ(CustomFollower::_getLayerName(CustomFollower::LEFT_HAND, 5).value_or(""), "Dagger");
    EXPECT_EQ(CustomFollower::_getLayerName(CustomFollower::RIGHT_HAND, 2).value_or(""), "Dagger");
    // BEARD has no option 5, so the name comes back empty rather than as a string.
    EXPECT_FALSE(CustomFollower::_getLayerName(CustomFollower::BEARD, 5).has_value());
    EXPECT_EQ(CustomFollower::LAYER_NAMES[7], "Right Hand");
    EXPECT_EQ(CustomFollower::layers[CustomFollower::BOTTOM][CustomFollower::OFF_LEGS], "Pants");
}

TEST(CustomFollowerTest, EqualityCloneAndRecord) {
    CustomFollower a(0x1234, 0x56);
    auto b = a.clone();
    // The clone is a separate object: changing its hat below leaves a unequal to it.
    EXPECT_TRUE(a.equals(*b));
    b->setLayer(CustomFollower::HAT, 3);
    EXPECT_FALSE(a.equals(*b));
    CustomFollower valid;
    valid.setLayer(CustomFollower::RACE, 6);
    valid.setLayer(CustomFollower::TOP, 27);
    valid.setLayer(CustomFollower::LEFT_HAND, 10);
    valid.top |= 1 << 20;  // bits that carry no layer travel unchanged
    platform::ByteArray bytes;
    valid.write(bytes);
    // Both words are written, at 4 bytes each.
    EXPECT_EQ(bytes.length(), 8u);
    // Rewinds before reading, since writing left the position at the end.
    bytes.setPosition(0);
    auto r = CustomFollower::read(bytes);
    EXPECT_TRUE(r->equals(valid));
}

TEST(CustomFollowerTest, DrawListsAndTileOffsets) {
    const int start = 1000;
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> layers;  // (layer, option)
        std::vector<int> offsets;                 // expected tiles minus start
    };
    const Case cases[] = {
        {"default: base and Human M", {}, {0, 4}},
        {"merfolk has no base tile", {{CustomFollower::RACE, 6}}, {10}},
        {"naga F", {{CustomFollower::RACE, 9}}, {13}},
        {"spriggan gets the base tile", {{CustomFollower::RACE, 10}}, {0, 14}},
        {"every layer in order",
         {{CustomFollower::BEHIND, 2},
          {CustomFollower::RACE, 1},
          {CustomFollower::BOTTOM, 9},
          {CustomFollower::TOP, 1},
          {CustomFollower::BEARD, 4},
          {CustomFollower::HAIR, 10},
          {CustomFollower::HAT, 14},
          {CustomFollower::RIGHT_HAND, 2},
          {CustomFollower::LEFT_HAND, 5}},
         {0, 2, 5, 30, 38, 68, 78, 92, 94, 122}},
    };
    for (const auto& c : cases) {
        CustomFollower a;
        for (auto [layer, option] : c.layers) {
            a.setLayer(layer, option);
        }
        std::vector<double> list;
        // Appends to the list at (3, 4), adding start to each tile index.
        CustomFollower::drawCustom(3, 4, list, a.bottom, a.top, start);
        ASSERT_EQ(list.size(), 3 * c.offsets.size()) << c.name;
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_EQ(list[3 * i], 3) << c.name;
            EXPECT_EQ(list[3 * i + 1], 4) << c.name;
            EXPECT_EQ(list[3 * i + 2], start + c.offsets[i]) << c.name << " tile " << i;
        }
    }
    EXPECT_EQ(CustomFollower::_getLayerImage(CustomFollower::LEFT_HAND, 5, 0), 122);
    EXPECT_EQ(CustomFollower::_getLayerImage(CustomFollower::RIGHT_HAND, 2, 0), 94);
    EXPECT_EQ(CustomFollower::_getLayerImage(CustomFollower::HAT, 0, 0), -1);
    // The third argument adds to the tile: Human M is tile 4 in the default drawing, and an extra
    // 7 gives 11.
    EXPECT_EQ(CustomFollower::_getLayerImage(CustomFollower::RACE, 0, 7), 11);
    EXPECT_EQ(CustomFollower::_getLayerImage(CustomFollower::LEFT_HAND, 10, 0), 127);  // last tile of the run
}
