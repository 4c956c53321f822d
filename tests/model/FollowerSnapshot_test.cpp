#include <gtest/gtest.h>

#include "model/Follower.h"
#include "model/TestTables.h"

using namespace ysmar;
using platform::ByteArray;

namespace {

// clang-format off
// A battle snapshot written by hand from the record's tables: the follower record of a
// transformed follower (current species 1), then the battle state with every byte field at
// 128 or more, which the reader takes unsigned.
const std::vector<std::uint8_t> kSnapshot = {
    0x00, 0x04, 'B', 'l', 'u', 'e',                  // named Blue
    0x00, 0x01,                                      // current species 1
    0xFE, 0x00, 0x00,                                // melee: fists, selected
    0xFE, 0x15, 0x00,                                // ranged: stones, selected
    0x00, 0x00, 0x00, 0x23,                          // experience 35
    0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFE,  // bonuses 2, 0, 0, -2
    0x02, 0x00, 0x07, 0x00, 0x08,                    // skills 7 and 8
    0x0F,                                            // all enabled
    0x40, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // hp 12.5
    0xC8,                                            // mp 200
    0x40, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // skill 8
    0x40, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // defence 3.25
    0x90,                                            // next turn 144
    0x81,                                            // hidden 129
    0x80,                                            // stunned 128
    0xFF,                                            // swarm 255
    0x02,                                            // two damage-over-time entries:
    0xA0, 0x3F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 160 ticks of 1.5
    0x03, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 3 ticks of 2
    0xF0,                                            // max next turn 240
    0x3F, 0xD0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // convert 0.25
    0x00, 0x05,                                      // own species 5
};
// clang-format on

}  // namespace

TEST(FollowerSnapshot, HandWrittenSnapshotReadsBytesOf128AndMoreUnsigned) {
    test::installTables();
    auto god = std::make_shared<Ysmar>(FollowerType::EVIL, 5);
    ByteArray b(kSnapshot);
    auto f = Follower::readFull(b, god);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_EQ(f->name, "Blue");
    EXPECT_EQ(f->type, FollowerType::list[test::IMP]);
    EXPECT_EQ(f->orig_type, FollowerType::list[5]);
    EXPECT_EQ(f->add_hp, 2);
    EXPECT_EQ(f->add_def, -2);
    EXPECT_EQ(f->hp, 12.5);
    EXPECT_EQ(f->mp, 200);
    EXPECT_EQ(f->skl, 8);
    EXPECT_EQ(f->def, 3.25);
    EXPECT_EQ(f->nextTurn, 144);
    EXPECT_EQ(f->hidden, 129);
    EXPECT_EQ(f->stunned, 128);
    EXPECT_EQ(f->swarm, 255);
    ASSERT_EQ(f->damage_over_time.size(), 2u);
    EXPECT_EQ(f->damage_over_time[0].ct, 160);
    EXPECT_EQ(f->damage_over_time[0].dmg, 1.5);
    EXPECT_EQ(f->damage_over_time[1].ct, 3);
    EXPECT_EQ(f->damage_over_time[1].dmg, 2);
    EXPECT_EQ(f->maxNextTurn, 240);
    EXPECT_EQ(f->convert, 0.25);

    ByteArray again;
    f->writeFull(again);
    EXPECT_EQ(again.bytes(), kSnapshot);
}

TEST(FollowerSnapshot, WeaponsOutsideTheTableAreWrittenAsWeaponsThatReadBack) {
    test::installTables();
    auto god = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 5);
    Follower f(god, FollowerType::list[5], 5, 23, 22);
    // A copy of the axe (same id, another object) and a weapon of no table at all.
    f.melee[1] = std::make_shared<Equipment>(*Equipment::list[23]);
    auto stray = std::make_shared<Equipment>(*Equipment::list[22]);
    stray->id = 400;
    f.ranged[1] = stray;
    ByteArray b;
    f.write(b);
    b.setPosition(0);
    auto r = Follower::read(b, god);
    ASSERT_EQ(r->melee.size(), 2u);
    EXPECT_EQ(r->melee[1], Equipment::list[23]);
    ASSERT_EQ(r->ranged.size(), 2u);
    EXPECT_EQ(r->ranged[1], Equipment::list[Equipment::DEFAULT_RANGED]);
    EXPECT_EQ(r->sel_ranged, 1);
}
