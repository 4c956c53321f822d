/*
 * Tests the byte layout of the whole-game record and checks that a load is all or nothing.
 * handRecord writes a version 12 or version 13 record field by field. loadBytes passes bytes to
 * Main::instance->load, and running() captures the state a refused load must not touch, which
 * expectUnchanged then compares. Further tests cover version checks, a round trip through a real
 * file and the header end offset. They also cover records cut at every byte, randomly damaged
 * records and species ids the record lacks. The last two cover map locations applied only after a
 * full read, and the byte limit on inventory counts.
 */
#include "shell/GameFixture.h"

#include "map/MapRenderer.h"
#include "model/InvalidRecord.h"
#include "skill/Skill.h"

#include <random>

using namespace ysmar;
using namespace ysmar::test;
using platform::ByteArray;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The text is turned into bytes so the file can be compared byte by byte with a record.
Bytes readBytesOf(const std::filesystem::path& file) {
    const std::string text = readText(file);
    return Bytes(text.begin(), text.end());
}

void append(Bytes& to, const Bytes& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// clang-format off
// A whole-game record written by hand from the record's table, field by field. Version 12
// stores the four bonuses of each follower as floats in stat units, version 13 as shorts
// in twentieths.
Bytes handRecord(int version) {
    // The version decides the width of each follower's four bonuses: 16 bytes of floats for
    // version 12 and 8 bytes of shorts for version 13.
    const bool old = version == 12;
    // Multi-byte fields are big-endian, as the gold of 500 written as 0x00 0x00 0x01 0xF4 shows.
    Bytes r = {0x00, static_cast<std::uint8_t>(version),  // version
               0x42, 0xC8, 0x00, 0x00,                    // camera x 100
               0xC3, 0x16, 0x00, 0x00};                   // camera y -150
    append(r, {0x00, 0x03, 'N', 'y', 'x',                 // the god: name
               0x01,                                      // female
               0x00, 0x00, 0x00, 0x23,                    // experience 35: level 5
               0x02,                                      // good
               0x96,                                      // her own pool 150 (unsigned)
               0x01, 0x00, 0x03, 0x00, 0x02,              // spell levels of five spells, 0 .. 3
               0x02, 0x00, 0x00, 0xFF, 0xFF});            // hotbar: spell 0 and an empty button
    append(r, {0x00, 0x00, 0x01, 0xF4,                    // gold 500
               0x44, 0x61, 0x00, 0x00,                    // played 900 seconds
               0x00, 0x00,                                // no custom species
               0x01});                                    // a team of one:
    append(r, {0x00, 0x00,                                //   the species' own name
               0x00, 0x05,                                //   species 5
               0xFE, 0x00, 0x00,                          //   melee: fists, selected
               0xFE, 0x15, 0x00,                          //   ranged: stones, selected
               0x00, 0x00, 0x00, 0x23});                  //   experience 35
    // The team member has no bonuses, so its bonuses are all zero bytes in either width.
    append(r, Bytes(old ? 16 : 8, 0));                    //   no bonuses
    append(r, {0x02, 0x00, 0x0A, 0x00, 0x0B,              //   skills 10 and 11
               0x0F,                                      //   all enabled
               0x00,                                      // no reserves
               0x00, 0x01});                              // a roster of one:
    append(r, {0x00, 0x03, 'R', 'e', 'x',                 //   named Rex
               0x00, 0x08,                                //   species 8
               0xFD, 0x00, 0x17, 0x01,                    //   melee: fists and axe, the axe selected
               0xFE, 0x15, 0x00,                          //   ranged: stones
               0x00, 0x00, 0x00, 0x00});                  //   no experience
    // In twentieths the floats become 1.0 × 20 = 20, -0.05 × 20 = -1 and 0.5 × 20 = 10. These are
    // the values the version 13 shorts hold, which is why both versions load to the same bonuses.
    if (old) {
        append(r, {0x3F, 0x80, 0x00, 0x00,                //   bonuses 1.0, -0.05, 0.5, 0 as floats
                   0xBD, 0x4C, 0xCC, 0xCD, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    } else {
        // Read as a signed short, 0xFF 0xFF is -1.
        append(r, {0x00, 0x14, 0xFF, 0xFF, 0x00, 0x0A, 0x00, 0x00});  // bonuses 20, -1, 10, 0
    }
    append(r, {0x01, 0x00, 0x09,                          //   one skill: bite
               0x07,                                      //   the first three enabled
               0x02, 0x7F, 0x80});                        // items 2, 127, -128 (signed)
    // There are 24 weapons with one byte each. Index 23 is the axe that Rex carries.
    Bytes weapons(24, 0);                                 // one count per weapon
    weapons[0] = 0x01;
    weapons[23] = 0x05;
    append(r, weapons);
    append(r, {0x00, 0x03,                                // books 0, 3
               0x00, 0x0A, 0, 0, 0, 1, 0, 3, 1, 1, 1, 0x7F,  // bestiary of ten species
               0x00,                                      // no visited locations
               0x00, 0x00, 0x00, 0x05});                  // story progress 5
    return r;
}
// clang-format on

class SaveRecordTest : public GameTest {
protected:
    // Wraps the bytes and returns only load's own result. Nothing is decompressed or read from a
    // file here.
    bool loadBytes(const Bytes& bytes) {
        ByteArray b(bytes);
        return Main::instance->load(b);
    }

    // Everything a failed load must leave alone.
    struct Running {
        // The record is compared as bytes, while the shared pointers below are compared by
        // identity. A refused load must therefore neither rewrite the state nor swap in new
        // objects.
        Bytes record;
        std::vector<std::shared_ptr<FollowerType>> species;
        std::shared_ptr<platform::DisplayObject> view;
        std::shared_ptr<Ysmar> god;
        double stTime;
        int special[5];
        int progress;
    };
    static Running running() {
        return {snapshot(),
                FollowerType::list,
                Main::instance->getView(),
                Main::player,
                Main::stTime,
                {skill::Skill::EVADE, skill::Skill::BLOCK, skill::Skill::REFLECT, skill::Skill::REGENERATE,
                 skill::Skill::NOTHING},
                SaveRecord::mapHooks().getProgress()};
    }
    // Follower::oldVer must be false again after any load, failed ones included.
    static void expectUnchanged(const Running& before) {
        const Running after = running();
        EXPECT_EQ(after.record, before.record);
        EXPECT_EQ(after.species, before.species);
        EXPECT_EQ(after.view, before.view);
        EXPECT_EQ(after.god, before.god);
        EXPECT_EQ(after.stTime, before.stTime);
        EXPECT_TRUE(
            std::equal(std::begin(after.special), std::end(after.special), std::begin(before.special)));
        EXPECT_EQ(after.progress, before.progress);
        EXPECT_FALSE(Follower::oldVer);
    }
};

}  // namespace

TEST_F(SaveRecordTest, HandWrittenRecordLoadsToTheTabledValuesAndSavesBackByteForByte) {
    const Bytes record = handRecord(13);
    ASSERT_TRUE(loadBytes(record));

    EXPECT_EQ(map::MapRenderer::mapX, 100);
    EXPECT_EQ(map::MapRenderer::mapY, -150);
    const auto& god = *Main::player;
    EXPECT_EQ(god.name, "Nyx");
    EXPECT_EQ(god.gender, Ysmar::FEMALE);
    EXPECT_EQ(god.exp, 35);
    EXPECT_EQ(god.level, 5);
    EXPECT_EQ(god.alignment, FollowerType::GOOD);
    EXPECT_EQ(god.max_ysmar, 150);  // unsigned
    EXPECT_EQ(god.spell_lvls, (std::vector<int>{1, 0, 3, 0, 2}));
    EXPECT_EQ(god.hotbar, (std::vector<int>{0, -1}));
    EXPECT_EQ(Main::gold, 500);
    EXPECT_EQ(Main::loadTime, 900);
    // stTime comes from the fixture's clock at load time, not from the record.
    EXPECT_EQ(Main::stTime, now);
    // The record holds no custom species, so the list keeps only the built-in ones.
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));

    ASSERT_EQ(Main::player_team.size(), 1u);
    EXPECT_EQ(Main::player_team[0]->type, FollowerType::list[5]);
    // The level is derived from experience 35, the same as the god's level of 5.
    EXPECT_EQ(Main::player_team[0]->level, 5);
    EXPECT_EQ(Main::player_team[0]->owner, Main::player);
    EXPECT_TRUE(Main::player_reserves.empty());
    ASSERT_EQ(Main::player_list.size(), 1u);
    const auto& rex = *Main::player_list[0];
    EXPECT_EQ(rex.name, "Rex");
    EXPECT_EQ(rex.type, FollowerType::list[8]);
    EXPECT_EQ(rex.level, 0);
    ASSERT_EQ(rex.melee.size(), 2u);
    EXPECT_EQ(rex.melee[1], Equipment::list[23]);
    EXPECT_EQ(rex.sel_melee, 1);
    EXPECT_EQ(rex.add_hp, 20);
    EXPECT_EQ(rex.add_mp, -1);
    EXPECT_EQ(rex.add_skl, 10);
    EXPECT_EQ(rex.skills_enabled, 7);

    EXPECT_EQ(Main::item_list, (std::vector<int>{2, 127, -128}));
    EXPECT_EQ(Main::equipment_list[0], 1);
    EXPECT_EQ(Main::equipment_list[23], 5);
    EXPECT_EQ(Main::book_list, (std::vector<int>{0, 3}));
    EXPECT_EQ(Main::known_follower, (std::vector<int>{0, 0, 0, 1, 0, 3, 1, 1, 1, 127}));
    // Species 5 and 8 count once each, one from the team and one from the roster.
    EXPECT_EQ(Main::getOwnFollower(5), 1);
    EXPECT_EQ(Main::getOwnFollower(8), 1);
    EXPECT_EQ(SaveRecord::mapHooks().getProgress(), 5);
    EXPECT_TRUE(Main::isMap());
    EXPECT_FALSE(Follower::oldVer);

    ByteArray again;
    Main::instance->save(again);
    // Saving gives back the same bytes, so every field of the hand-written record was read and
    // kept.
    EXPECT_EQ(again.bytes(), record);
    // The header ends with the team: the reserve count comes next.
    const std::size_t header = 10 + 22 + 8 + 2 + 1 + 28;
    EXPECT_EQ(Main::header_pos, static_cast<int>(header));
    EXPECT_EQ(record[header], 0x00);
}

TEST_F(SaveRecordTest, VersionTwelveRecordReadsTheBonusesAsFloats) {
    ASSERT_TRUE(loadBytes(handRecord(12)));
    // Loading a version 12 record leaves oldVer cleared afterwards.
    EXPECT_FALSE(Follower::oldVer);
    const auto& rex = *Main::player_list.at(0);
    EXPECT_EQ(rex.add_hp, 20);
    EXPECT_EQ(rex.add_mp, -1);
    EXPECT_EQ(rex.add_skl, 10);
    EXPECT_EQ(rex.add_def, 0);
    // The team member's zero floats load as a zero bonus.
    EXPECT_EQ(Main::player_team.at(0)->add_hp, 0);
    EXPECT_EQ(Main::gold, 500);
    EXPECT_EQ(SaveRecord::mapHooks().getProgress(), 5);
    // Saved again, it is the current version.
    ByteArray again;
    Main::instance->save(again);
    EXPECT_EQ(again.bytes(), handRecord(13));
}

TEST_F(SaveRecordTest, RecordsOfOtherVersionsFailAndChangeNothing) {
    buildGame();
    const auto before = running();
    // 11 and 14 are the neighbours of 13. 0 and -1, stored as 0xFF 0xFF, are the edges of the
    // two-byte field.
    for (int version : {11, 14, 0, -1}) {
        SCOPED_TRACE(version);
        Bytes record = handRecord(13);
        // The version is written as a big-endian 16-bit value in place of the first two bytes.
        record[0] = static_cast<std::uint8_t>((version >> 8) & 0xFF);
        record[1] = static_cast<std::uint8_t>(version & 0xFF);
        EXPECT_FALSE(loadBytes(record));
        expectUnchanged(before);
    }
    EXPECT_TRUE(Main::canLoad(13));
    EXPECT_FALSE(Main::canLoad(12));
}

TEST_F(SaveRecordTest, SavedGameLoadsToTheSameRecordThroughARealFile) {
    buildGame();
    const Bytes saved = snapshot();
    ASSERT_TRUE(Main::saveGame("save001"));
    const Bytes onDisk = readBytesOf(data / "thaloric" / "save001");
    ASSERT_GE(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[0], 0x78);  // a zlib stream

    // Another game in play meanwhile, then the saved one back.
    Main::instance->initPlayer("Other", Ysmar::MALE, FollowerType::EVIL, IMP);
    // The clock moves before loading, and the byte comparison below shows the record read back
    // does not depend on it.
    now += 50;
    ASSERT_TRUE(Main::loadGame("save001"));
    const Bytes loaded = snapshot();
    EXPECT_EQ(loaded.size(), saved.size());
    const auto diff = std::mismatch(loaded.begin(), loaded.end(), saved.begin(), saved.end());
    // If all bytes match, the mismatch falls at the very end. On a failure the reported offset is
    // the first byte that differs.
    EXPECT_EQ(diff.first - loaded.begin(), static_cast<long>(loaded.size()));
    // The saved game carries its two custom species, so loading restores them and the reserve
    // follower points to the second one.
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL + 2));
    EXPECT_EQ(FollowerType::list[FollowerType::TOTAL + 1]->name, "Mirewalker");
    EXPECT_EQ(Main::player_reserves.at(0)->type, FollowerType::list[FollowerType::TOTAL + 1]);
    EXPECT_EQ(Main::player_reserves.at(0)->name, "Murk");
}

TEST_F(SaveRecordTest, TheHeaderIsTheRecordUpToTheTeam) {
    buildGame();
    // With no reserves, the byte at header_pos is a count of zero.
    Main::player_reserves.clear();
    ByteArray bytes;
    Main::instance->save(bytes);
    ByteArray team;
    for (const auto& f : Main::player_team) {
        f->write(team);
    }
    const auto h = static_cast<std::size_t>(Main::header_pos);
    ASSERT_LT(h, bytes.length());
    EXPECT_EQ(bytes.bytes()[h], 0x00);  // the empty reserve's count
    // The team's bytes end exactly at header_pos, so the header runs from the start of the record
    // through the last team member.
    EXPECT_TRUE(std::equal(team.bytes().begin(), team.bytes().end(),
                           bytes.bytes().begin() + static_cast<long>(h - team.length())));
}

TEST_F(SaveRecordTest, ARecordCutAtEveryByteFailsWithTheGameUnchanged) {
    buildGame(2);
    const Bytes whole = snapshot();
    // A different running game with a renamed team member means any partial apply of the cut
    // record would show in the comparison.
    Main::instance->initPlayer("Running", Ysmar::MALE, FollowerType::NEUTRAL, KNIGHT);
    Main::player_team[0]->name = "Keeper";
    const auto before = running();
    // Every proper prefix, from empty up to one byte short of whole, must be refused.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(loadBytes(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))));
        expectUnchanged(before);
        // Stops at the first failing cut so one fault does not repeat for every later length.
        if (HasFailure()) {
            break;
        }
    }
    // The whole record still loads, so the refusals were caused by the cuts alone.
    EXPECT_TRUE(loadBytes(whole));
    EXPECT_EQ(snapshot(), whole);
}

TEST_F(SaveRecordTest, RecordsWithFlippedBytesLoadOrFailWithTheGameUnchanged) {
    buildGame(2);
    const Bytes whole = snapshot();
    // A fixed seed makes the damaged records the same on every run.
    std::mt19937 rng(20261214);
    int loaded = 0;
    int refused = 0;
    for (int round = 0; round < 600; ++round) {
        Bytes damaged = whole;
        const int flips = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < flips; ++i) {
            // XOR with a value from 1 to 255 always changes the chosen byte.
            damaged[rng() % damaged.size()] ^= static_cast<std::uint8_t>(1 + rng() % 255);
        }
        const auto before = running();
        if (loadBytes(damaged)) {
            ++loaded;
            // Whatever loaded is a game the game can save and load again.
            const Bytes resaved = snapshot();
            // Loading the resaved record checks that the loaded game saves to bytes it accepts.
            // Loading whole afterwards makes every round start from the same game.
            ASSERT_TRUE(loadBytes(resaved)) << "round " << round;
            ASSERT_TRUE(loadBytes(whole));
        } else {
            ++refused;
            expectUnchanged(before);
            if (HasFailure()) {
                ADD_FAILURE() << "round " << round;
                break;
            }
        }
    }
    // Both outcomes must occur, so the rounds test both accepted and refused loads.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(SaveRecordTest, FollowersOfSpeciesTheRecordDoesNotHoldAreRefused) {
    buildGame(0);
    const Bytes whole = snapshot();
    Main::instance->initPlayer("Running", Ysmar::MALE, FollowerType::NEUTRAL, KNIGHT);
    // The running game gets species up to TOTAL + 2, so the id TOTAL + 1 exists here even after
    // the record loses it.
    FollowerType::list.push_back(customSpecies("Stranger", FollowerType::TOTAL));
    FollowerType::list.push_back(customSpecies("Wanderer", FollowerType::TOTAL + 1));
    FollowerType::list.push_back(customSpecies("Ghost", FollowerType::TOTAL + 2));
    const auto before = running();
    // The same game saved with one custom species fewer: the reserve of the second custom
    // species then names an id the record does not hold (though the running game does).
    ByteArray b(whole);
    SaveRecord parsed = SaveRecord::parse(b);
    ASSERT_EQ(parsed.species.size(), 2u);
    Bytes fewer = whole;
    // The offset of the two-byte custom species count: 10 header bytes, the god's record, then 8
    // bytes of gold and play time.
    const std::size_t at = 10 + [&] {
        ByteArray god;
        parsed.player->write(god);
        return god.length();
    }() + 8;
    ByteArray second;
    parsed.species[1]->write(second);
    // The count was 2 as asserted above, and setting its low byte makes it 1.
    fewer[at + 1] = 0x01;
    ByteArray first;
    parsed.species[0]->write(first);
    // Removes the second species' record, which follows the 2-byte count and the first record.
    fewer.erase(fewer.begin() + static_cast<long>(at + 2 + first.length()),
                fewer.begin() + static_cast<long>(at + 2 + first.length() + second.length()));
    // The reserve follower still names species TOTAL + 1, which the shortened record no longer
    // holds, so the load is refused.
    EXPECT_FALSE(loadBytes(fewer));
    expectUnchanged(before);
}

TEST_F(SaveRecordTest, VisitedLocationsGoThroughTheMapsFunctionsAndApplyOnlyWhenAllRead) {
    std::vector<std::pair<int, int>> placed;
    auto& hooks = SaveRecord::mapHooks();
    // Each location is written as an index byte followed by an int state.
    hooks.writeLocations = [](ByteArray& b) {
        b.writeByte(2);
        for (int index : {3, 200}) {
            b.writeByte(index);
            b.writeInt(index * 10);
        }
    };
    // The reader consumes a location's bytes but returns the change as a function to run later.
    // The test then checks that these functions run only after the whole record is read.
    hooks.readLocation = [&placed](ByteArray& b, int index, int version) -> std::function<void()> {
        EXPECT_EQ(version, 13);
        if (index != 3 && index != 200) {
            throw InvalidRecord("point " + std::to_string(index) + " is not a map location");
        }
        const int state = b.readInt();
        return [&placed, index, state] { placed.emplace_back(index, state); };
    };
    buildGame(1);
    const Bytes whole = snapshot();
    EXPECT_TRUE(loadBytes(whole));
    // Both deferred changes ran in record order once the load succeeded.
    EXPECT_EQ(placed, (std::vector<std::pair<int, int>>{{3, 30}, {200, 2000}}));

    // The second location cut short, or naming a point that is not a location: nothing of
    // the record is applied, the first location included.
    placed.clear();
    const auto before = running();
    // Cutting 6 bytes removes the 4-byte story progress and the last 2 bytes of the second
    // location's state.
    EXPECT_FALSE(loadBytes(Bytes(whole.begin(), whole.end() - 6)));
    Bytes wrongPoint = whole;
    // The last 4 bytes are the progress, and the second location's state is the 4 bytes before
    // them. The byte 5 back from the progress is therefore the second location's index.
    wrongPoint[whole.size() - 4 - 5] = 9;  // the second point index (unsigned: 200 was fine)
    EXPECT_FALSE(loadBytes(wrongPoint));
    // The first location was read successfully, yet its change never ran, because the record as a
    // whole failed.
    EXPECT_TRUE(placed.empty());
    expectUnchanged(before);

    // Without a map, no point is a location.
    SaveRecord::resetMapHooks();
    EXPECT_FALSE(loadBytes(whole));
}

TEST_F(SaveRecordTest, InventoryCountsStopAt127) {
    buildGame(0);
    // Adding 200 stops at 127, the most a signed byte holds.
    Main::addToInventory(Main::item_list, 0, 200);
    EXPECT_EQ(Main::item_list[0], 127);
    // A count also does not go below 0.
    Main::addToInventory(Main::book_list, 1, -50);
    EXPECT_EQ(Main::book_list[1], 0);
    // Adding at index 5 grows the list to six entries.
    Main::addToInventory(Main::item_list, 5, 2);
    EXPECT_EQ(Main::item_list.size(), 6u);
    // A count pushed past the limit another way is still saved as the most a byte holds.
    Main::item_list[1] = 300;
    ASSERT_TRUE(Main::saveGame("save002"));
    ASSERT_TRUE(Main::loadGame("save002"));
    EXPECT_EQ(Main::item_list, (std::vector<int>{127, 127, 127}));
}
