/*
 * Checks the compact follower record and the battle snapshot against fixed bytes. Follower::write
 * must produce kFollower28 byte for byte, and Follower::read must consume a record exactly and
 * rebuild an equal follower. readFull and writeFull must round-trip a transformed follower's
 * battle state. Reading is also driven through the older weapon and bonus encodings and through
 * corrupted records, each of which must throw InvalidRecord. Every test runs on the tables from
 * test::installTables, and the static Follower::oldVer flag selects the bonus encoding for all
 * reads until TearDown clears it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/Follower.h"
#include "model/FollowerBytes.h"
#include "model/InvalidRecord.h"
#include "model/TestTables.h"

using namespace ysmar;
using platform::ByteArray;

namespace {

using test::kFollower28;

class FollowerRecord : public ::testing::Test {
protected:
    void SetUp() override {
        test::installTables();
        god = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 5);
    }
    // oldVer is static, so leaving it set would make every later read in the process expect float
    // bonuses.
    void TearDown() override { Follower::oldVer = false; }
    // Takes the bytes by value, reads one follower and fails the test unless the reader stopped
    // exactly at the end, so a record of the wrong length cannot pass.
    std::shared_ptr<Follower> readBytes(std::vector<std::uint8_t> bytes) {
        ByteArray b(std::move(bytes));
        auto f = Follower::read(b, god);
        EXPECT_EQ(b.bytesAvailable(), 0u);
        return f;
    }
    std::shared_ptr<Ysmar> god;
};

}  // namespace

TEST_F(FollowerRecord, TheTwentyEightByteRecord) {
    // Species 5 (difficulty 2) reaches level 5 at exactly 35 experience: two skills.
    Follower f(god, FollowerType::list[5], 5);
    ASSERT_EQ(f.exp, 35);
    // The header's skill bytes 10 and 11 must be these two ids for the written bytes to match.
    f.skills = f.orig_skills = {test::ICE_SHARD, test::TACKLE};
    ByteArray b;
    f.write(b);
    EXPECT_EQ(b.bytes(), kFollower28);

    // Reading back must rebuild the level from the experience and start at full hit points.
    auto r = readBytes(kFollower28);
    EXPECT_EQ(r->name, FollowerType::list[5]->name);
    EXPECT_EQ(r->level, 5);
    EXPECT_EQ(r->orig_skills, (std::vector<int>{test::ICE_SHARD, test::TACKLE}));
    EXPECT_EQ(r->skills, r->orig_skills);
    EXPECT_EQ(r->hp, r->max_hp);
    EXPECT_TRUE(r->equals(f));
    ByteArray again;
    r->write(again);
    EXPECT_EQ(again.bytes(), kFollower28);
}

TEST_F(FollowerRecord, NamesSurviveAndSpeciesNamesFollowTheSpecies) {
    Follower named(god, FollowerType::list[test::IMP], 6);
    named.name = "Sparky";
    ByteArray b;
    named.write(b);
    // Rewind before reading back what was just written.
    b.setPosition(0);
    EXPECT_EQ(Follower::read(b, god)->name, "Sparky");

    // A record written with an empty name takes the species' name at read time, so renaming the
    // shared table entry changes what reads back; the old name is put back because the table
    // outlives this test.
    auto species = FollowerType::list[5];
    const std::string old = species->name;
    species->name = "Renamed";
    EXPECT_EQ(readBytes(kFollower28)->name, "Renamed");
    species->name = old;
}

TEST_F(FollowerRecord, BareWeaponForm) {
    auto bytes = kFollower28;
    // The ranged list as the older bare 16-bit id 0x0015, with no selection byte.
    bytes.erase(bytes.begin() + 7, bytes.begin() + 10);
    bytes.insert(bytes.begin() + 7, {0x00, 0x15});
    auto r = readBytes(bytes);
    ASSERT_EQ(r->ranged.size(), 1u);
    EXPECT_EQ(r->ranged[0], Equipment::list[21]);
    EXPECT_EQ(r->sel_ranged, 0);
}

TEST_F(FollowerRecord, OlderFormatReadsBonusesAsFloats) {
    // Keeps name, species, weapons and experience (bytes 0 to 13), appends each float most
    // significant byte first, then the skills and enabled mask from byte 22 on, giving 16 bonus
    // bytes where the current format has 8.
    std::vector<std::uint8_t> bytes(kFollower28.begin(), kFollower28.begin() + 14);
    for (float v : {0.5f, 0.0f, 1.26f, -0.05f}) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int s = 24; s >= 0; s -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(u >> s));
        }
    }
    bytes.insert(bytes.end(), kFollower28.begin() + 22, kFollower28.end());
    Follower::oldVer = true;
    auto r = readBytes(bytes);
    // Each bonus is twenty times its float: 0.5 gives 10, 0 gives 0, 1.26 gives 25.2 and -0.05
    // gives -1.
    EXPECT_EQ(r->add_hp, 10);
    EXPECT_EQ(r->add_mp, 0);
    EXPECT_EQ(r->add_skl, 25);  // 25.2 rounds down
    EXPECT_EQ(r->add_def, -1);
    // At level 5 the species' hp is scaled by 1.5, and add_hp 10 adds a further 0.5.
    EXPECT_DOUBLE_EQ(r->max_hp, 1.5 * FollowerType::list[5]->hp + 0.5);
}

TEST_F(FollowerRecord, ReadingGainsSkillsTheLevelUnlocks) {
    auto bytes = kFollower28;
    // Byte 12 is the third experience byte, so 00 00 10 23 reads as 0x1023 = 4131.
    bytes[12] = 0x10;  // experience 0x1023: far past level 14
    auto r = readBytes(bytes);
    ASSERT_GE(r->level, 14);
    const auto& species = *FollowerType::list[5];
    // The two stored skills stay first and slots 2 and 3 come from the species in order; the
    // enabled mask stays 15.
    EXPECT_EQ(r->orig_skills,
              (std::vector<int>{test::ICE_SHARD, test::TACKLE, species.skills[2], species.skills[3]}));
    EXPECT_EQ(r->skills_enabled, 15);
}

TEST_F(FollowerRecord, SnapshotKeepsBattleStateAndTransformation) {
    Follower f(god, FollowerType::list[test::KNIGHT], 10, 23, 22);
    // setType switches the current species to IMP while orig_type keeps KNIGHT, so the snapshot
    // must carry both.
    f.setType(FollowerType::list[test::IMP]);
    f.hp = Follower::round(7.3);
    f.mp = 2;
    f.skl = Follower::round(12.125);
    f.nextTurn = 3;
    f.maxNextTurn = 5;
    f.hidden = 1;
    f.stunned = 2;
    f.swarm = 1;
    f.convert = 0.375;
    f.addDamageOverTime(DamageOverTime(3, 1.25));
    f.addDamageOverTime(DamageOverTime(1, 0.5));
    ByteArray b;
    f.writeFull(b);
    b.setPosition(0);
    auto r = Follower::readFull(b, god);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_EQ(r->type, FollowerType::list[test::IMP]);
    EXPECT_EQ(r->orig_type, FollowerType::list[test::KNIGHT]);
    EXPECT_TRUE(r->isChanged());
    EXPECT_TRUE(r->equals(f));
    ByteArray again;
    r->writeFull(again);
    EXPECT_EQ(again.bytes(), b.bytes());

    // The ordinary record of the same follower names its own species.
    ByteArray plain;
    // write stores orig_type, not the transformation.
    f.write(plain);
    plain.setPosition(0);
    auto own = Follower::read(plain, god);
    EXPECT_EQ(own->type, FollowerType::list[test::KNIGHT]);
}

TEST_F(FollowerRecord, EqualsIgnoresCritAndEnabledSkills) {
    Follower a(god, FollowerType::list[test::KNIGHT], 4);
    Follower b(god, FollowerType::list[test::KNIGHT], 4);
    b.crit = 4;
    b.skills_enabled = 1;
    b.owner = std::make_shared<Ysmar>(0, 1);
    // crit, skills_enabled and owner differ, yet the followers compare equal; hidden alone makes
    // them unequal.
    EXPECT_TRUE(a.equals(b));
    b.hidden = 1;
    EXPECT_FALSE(a.equals(b));
    // Equal species compare equal even as different objects.
    Follower c(god, std::make_shared<FollowerType>(*FollowerType::list[test::KNIGHT]), 4);
    c.melee = a.melee;
    c.ranged = a.ranged;
    // Species compare by their values, but weapons compare only as the same table objects, so a
    // copied Equipment with equal fields breaks equality.
    EXPECT_TRUE(a.equals(c));
    c.ranged = {std::make_shared<Equipment>(*Equipment::list[21])};  // same values, another object
    EXPECT_FALSE(a.equals(c));
}

TEST_F(FollowerRecord, RecordsNamingWhatDoesNotExistOrDoesNotFitAreRejected) {
    struct Case {
        const char* name;
        std::size_t at;
        std::vector<std::uint8_t> replace;
    };
    // Each case patches kFollower28 at byte offset at: offset 2 is the species id, 4 to 6 the
    // melee list, 7 to 9 the ranged list, and 23 onward the two skill ids.
    const Case cases[] = {
        {"species id past the table", 2, {0x00, 0x83}},
        {"negative species id", 2, {0xFF, 0xFF}},
        {"weapon id past the table", 5, {0x40}},
        {"weapon written as -1", 5, {0xFF}},
        {"bare weapon id past the table", 7, {0x02, 0x00}},
        {"selection past the list", 6, {0x01}},
        {"negative selection", 9, {0xFF}},
        {"empty weapon list", 4, {0xFF, 0x00}},
        // A melee weapon does not fit the ranged list, nor a ranged one the melee list.
        {"melee weapon 0 on the ranged list", 8, {0x00}},
        {"melee axe 23 on the ranged list", 8, {0x17}},
        {"ranged stones 21 on the melee list", 5, {0x15}},
        {"melee weapon 0 as a bare ranged id", 7, {0x00, 0x00}},
        {"skill id past the table", 23, {0x00, 0x63}},
        {"negative skill id", 25, {0xFF, 0xFE}},
    };
    for (const auto& c : cases) {
        auto bytes = kFollower28;
        std::copy(c.replace.begin(), c.replace.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        ByteArray b(bytes);
        EXPECT_THROW(Follower::read(b, god), InvalidRecord) << c.name;
    }
    // The snapshot's own species id is checked too.
    Follower f(god, FollowerType::list[test::KNIGHT], 2);
    ByteArray b;
    f.writeFull(b);
    // The last byte of a snapshot is the low byte of its trailing own-species id; 0xF0 there names
    // a species outside the table.
    b.bytes()[b.length() - 1] = 0xF0;
    b.setPosition(0);
    EXPECT_THROW(Follower::readFull(b, god), InvalidRecord);
}
