/*
 * Exercises an area grid of 16-by-16-cell chunks through the WorldTest fixture. It covers cell
 * reads and writes at the bounds, tiles and an event byte sharing one packed cell, the event id
 * ranges, the chained placement of enemy groups, and the binary record. Each test builds its own
 * area with grassArea, so no state passes between tests. Scripted draws and installed catalogues
 * are set up before the calls that consume them. A read must either restore everything or throw
 * AreaRecordError and leave the target as it was.
 */
#include <gtest/gtest.h>

#include "WorldFixture.h"

namespace ysmar::world {
namespace {

using test::WorldTest;
namespace tiles = test::tiles;

class AreaTest : public WorldTest {};

TEST_F(AreaTest, AFreshGridAndItsAccessors) {
    // 16 by 4 chunks of 16 by 16 cells gives 256 by 64 cells, so x = 256 and y = 64 below are the
    // first coordinates outside.
    auto area = grassArea(16, 4);
    ASSERT_EQ(area->chunks.size(), 64u);
    // Every fresh cell holds grass in its lower layer with nothing packed beneath it, hence
    // pack(0).
    const auto floor = tile(tiles::GRASS).pack(0);
    for (const auto& c : area->chunks) {
        for (auto cell : c->tiles) {
            ASSERT_EQ(cell, floor);
        }
    }
    // A fresh area starts with both rope coordinates at -1.
    EXPECT_EQ(area->ropeX, -1);
    EXPECT_EQ(area->ropeY, -1);
    // Cell (31, 17) is chunk 1 + 1 x 16, local index 1 x 16 + 15.
    area->getChunk(1, 1)->tiles[1 * 16 + 15] = 12345;
    EXPECT_EQ(area->getTile(31, 17), 12345);
    // Outside the area reads see 0 and writes change nothing.
    EXPECT_EQ(area->getTile(-1, 0), 0);
    EXPECT_EQ(area->getTile(256, 0), 0);
    EXPECT_EQ(area->getTile(0, 64), 0);
    area->setTile(-1, 3, tile(tiles::ROCK));
    area->placeEvent(256, 3, 4);
    EXPECT_EQ(area->distance(255, 0), 0.0);
    EXPECT_EQ(area->distance(128, 7), 0.5);
}

TEST_F(AreaTest, TilesAndEventsShareTheCell) {
    auto area = grassArea();
    area->placeTile(3, 3, tile(tiles::FLOWER));
    area->placeEvent(3, 3, 7);
    // Event ids are stored plus one, so id 7 reads back as 8 and a 0 byte means no event; that is
    // why -1 clears it.
    EXPECT_EQ(Tile::unpackEvent(area->getTile(3, 3)), 8);
    EXPECT_TRUE(tile(tiles::FLOWER).is(area->getTile(3, 3)));
    area->placeTile(3, 3, tile(tiles::CANOPY));  // keeps the event
    EXPECT_EQ(Tile::unpackEvent(area->getTile(3, 3)), 8);
    area->placeEvent(3, 3, -1);  // clears the event, keeps the tiles
    EXPECT_EQ(Tile::unpackEvent(area->getTile(3, 3)), 0);
    EXPECT_TRUE(tile(tiles::FLOWER).is(area->getTile(3, 3)));
    EXPECT_TRUE(tile(tiles::CANOPY).is(area->getTile(3, 3)));
    area->placeEvent(3, 3, 2);
    area->setTile(3, 3, tile(tiles::ROCK));  // replaces the whole cell
    // setTile drops the upper tiles and the event, leaving exactly ROCK packed onto 0.
    EXPECT_EQ(area->getTile(3, 3), tile(tiles::ROCK).pack(0));
    // An id that does not fit the event byte is refused instead of spilling into the tiles.
    const auto before = area->getTile(4, 4);
    // With the plus-one storage, 255 would need 256 and 300 would need 301, both past a byte, so
    // neither call changes the cell.
    area->placeEvent(4, 4, 255);
    area->placeEvent(4, 4, 300);
    EXPECT_EQ(area->getTile(4, 4), before);
}

TEST_F(AreaTest, EnemyLevelIsOneAboveTheStrongestAtOrAboveThePlayer) {
    auto group = test::makeGroup({4, 4, 4});
    group->team[0]->level = 3;
    group->team[1]->level = 7;
    group->team[2]->level = 6;
    // Levels 7 and 6 are at or above the player's 5; the strongest, 7, gives 7 + 1 = 8.
    EXPECT_EQ(Area::getEnemyLevel(5, *group), 8);
    group->team = {group->team[0]};
    group->team[0]->level = 2;
    // With no member at or above 5, the result is the player's level itself.
    EXPECT_EQ(Area::getEnemyLevel(5, *group), 5);
}

TEST_F(AreaTest, TheEventIdSpace) {
    test::installCatalogues(40, 30, 20);
    auto area = grassArea(1, 1, test::makeEvents(std::vector<int>(10, 1), 7));
    // From the reads below: equipment ids begin at 60 + 40 = 100, books at 60 + 70 = 130, and sign
    // index 6 is id 156, so signs begin at 150; misc ids begin at 165.
    EXPECT_EQ(area->firstMiscId(), 165);
    area->placeSign(1, 1, 6);
    EXPECT_EQ(Tile::unpackEvent(area->getTile(1, 1)) - 1, 156);
    area->placeMisc(2, 1, Area::AMBUSH);
    // The byte holds id + 1, so 175 is misc id 174 = 165 + 9, which makes AMBUSH misc index 9.
    EXPECT_EQ(Tile::unpackEvent(area->getTile(2, 1)), 175);
    area->placeEquipment(3, 1, 2);
    EXPECT_EQ(Tile::unpackEvent(area->getTile(3, 1)) - 1, 60 + 40 + 2);
    area->placeBook(4, 1, 2);
    EXPECT_EQ(Tile::unpackEvent(area->getTile(4, 1)) - 1, 60 + 70 + 2);
    // A hidden ambush neither blocks nor is drawn; with signs every misc object is a sign.
    EXPECT_FALSE(Tile::isBlocking(area->getTile(2, 1), *area));
    EXPECT_TRUE(Tile::isBlocking(area->getTile(1, 1), *area));
    DrawListSet set(1);
    // renderEvent takes the id itself, not the stored byte.
    area->renderEvent(area->firstMiscId() + Area::AMBUSH, 2, 1, nullptr, &set);
    EXPECT_TRUE(set[0].empty());
    area->events->nSign = 5;
    EXPECT_TRUE(Tile::isBlocking(area->getTile(2, 1), *area));
    area->renderEvent(area->firstMiscId() + Area::AMBUSH, 2, 1, nullptr, &set);
    // The sign is drawn a quarter cell up: x = 2 * 32 + 0.5 = 64.5 and y = 0.75 * 32 + 0.5 = 24.5.
    EXPECT_EQ(set[0], (DrawList{64.5, 24.5, static_cast<double>(Main::ITEM_ST + 40 + 20 + 9)}));
}

TEST_F(AreaTest, GroupsStandOnAChainOrNotAtAll) {
    auto area = grassArea(1, 1, test::makeEvents({4, 6, 1}));
    {
        // Three zero draws let every member after the leader take its first candidate, so the
        // chain runs (5,5), (4,5), (3,5), (2,5).
        test::ScriptedUniform random({0, 0, 0});
        ASSERT_TRUE(area->placeEnemyGroup(5, 5, 0));
    }
    // Each member stands next to the one before it (left is the first candidate).
    EXPECT_TRUE(area->isInGroup(area->getTile(5, 5), 0, 0));
    EXPECT_TRUE(area->isInGroup(area->getTile(4, 5), 0, 1));
    EXPECT_TRUE(area->isInGroup(area->getTile(3, 5), 0, 2));
    EXPECT_TRUE(area->isInGroup(area->getTile(2, 5), 0, 3));
    // Not next to another group, and not on the start cell.
    EXPECT_FALSE(area->placeEnemyGroup(5, 6, 2));
    EXPECT_TRUE(area->placeEnemyGroup(5, 8, 2));
    // A group of six walled in after its third member is not placed at all.
    auto walled = grassArea(1, 1, test::makeEvents({4, 6, 1}));
    // The rock ring leaves only (10,12), (11,12) and (12,12) open, three cells for a six-member
    // group.
    for (int x = 9; x <= 13; ++x) {
        walled->setTile(x, 11, tile(tiles::ROCK));
        walled->setTile(x, 13, tile(tiles::ROCK));
    }
    walled->setTile(9, 12, tile(tiles::ROCK));
    walled->setTile(13, 12, tile(tiles::ROCK));
    const auto before = walled->getChunk(0, 0)->tiles;
    test::ScriptedUniform random({0.99, 0.99, 0.99, 0.99});
    EXPECT_FALSE(walled->placeEnemyGroup(10, 12, 1));
    // A failed placement writes nothing, not even the members that did fit.
    EXPECT_EQ(walled->getChunk(0, 0)->tiles, before);
}

TEST_F(AreaTest, TheRecordRoundTrips) {
    auto area = grassArea(2, 2, test::makeEvents({2, 3}));
    area->ropeX = 17;
    area->ropeY = -1;
    area->setTile(20, 20, tile(tiles::WATER));
    area->placeTile(20, 20, tile(tiles::BRIDGE));
    area->placeEvent(5, 6, 4);
    area->events->enemy_groups[1]->team[2] = test::makeGroup({7}, 9)->team[0];
    platform::ByteArray out;
    area->write(out);
    // Expected length: 4 leading bytes, then the groups as Events::write lays them out, then 4
    // chunks of 256 cells at 4 bytes each, 4096 bytes.
    EXPECT_EQ(out.length(), 4 + [&] {
        platform::ByteArray groups;
        area->events->write(groups);
        return groups.length();
    }() + 4 * 256 * 4);

    auto again = grassArea(2, 2, test::makeEvents({2, 3}));
    out.setPosition(0);
    // again starts with default ropes and tiles, so the checks below see only what read restored.
    again->read(out, Main::VERSION);
    EXPECT_EQ(again->ropeX, 17);
    EXPECT_EQ(again->ropeY, -1);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(again->chunks[i]->tiles, area->chunks[i]->tiles);
    }
    ASSERT_EQ(again->events->enemy_groups[1]->team.size(), 3u);
    EXPECT_EQ(again->events->enemy_groups[1]->team[2]->level, 9);
    EXPECT_EQ(again->events->enemy_groups[1]->team[2]->type->id, 7);
    platform::ByteArray back;
    again->write(back);
    EXPECT_EQ(back.bytes(), out.bytes());
}

TEST_F(AreaTest, ACutOrCorruptedRecordIsRefusedWithoutHarm) {
    auto source = grassArea(2, 1, test::makeEvents({2}));
    source->ropeX = 3;
    source->setTile(1, 1, tile(tiles::ROCK));
    platform::ByteArray full;
    source->write(full);

    auto check = [&](const std::vector<std::uint8_t>& bytes, const char* what) {
        auto target = grassArea(2, 1, test::makeEvents({2}));
        // This event makes the target differ from the source, so a partial read would show in the
        // cell comparison.
        target->placeEvent(9, 9, 3);
        const auto cells = target->chunks[0]->tiles;
        const auto members = target->events->enemy_groups[0]->team;
        platform::ByteArray in;
        in.writeRawBytes(bytes.data(), bytes.size());
        in.setPosition(0);
        // The source's ropeX of 3 must not appear, and the cells and members must equal the
        // snapshots taken before the read.
        EXPECT_THROW(target->read(in, Main::VERSION), AreaRecordError) << what;
        EXPECT_EQ(target->chunks[0]->tiles, cells) << what;
        EXPECT_EQ(target->ropeX, -1) << what;
        EXPECT_EQ(target->events->enemy_groups[0]->team, members) << what;
    };
    const auto& bytes = full.bytes();
    // Cut in the groups, and cut in the last chunk.
    check(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 10), "cut in the groups");
    check(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), "cut in the cells");
    // A cell with bit 31 set, and one naming a layer code beyond the catalogue.
    auto corrupt = bytes;
    // The fourth byte from the end carries bit 31 of the last cell, so cells are written high byte
    // first.
    corrupt[corrupt.size() - 4] = 0x80;
    check(corrupt, "bit 31");
    corrupt = bytes;
    corrupt[corrupt.size() - 3] = 0xF0;
    check(corrupt, "unknown upper tile");
    // A group member of a species that does not exist.
    corrupt = bytes;
    // Bytes 5 and 6 lie in the first group's member data after the 4 leading bytes; 0x7F7F there
    // names no known species.
    corrupt[5] = 0x7F;
    corrupt[6] = 0x7F;
    check(corrupt, "member record");
}

}  // namespace
}  // namespace ysmar::world
