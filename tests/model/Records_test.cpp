/*
 * Checks that the model's binary records read back exactly what their `write` produced:
 * byte-for-byte round trips, ids taken from table position, special skill ids picked by exact
 * name, packed bit fields, and `InvalidRecord` for ids outside the loaded tables. The fixture
 * reloads the small test catalogues before every test, because several readers change shared
 * static state such as `Skill::BLOCK` or the catalogue lists. It also clears the static
 * `Follower::oldVer` afterwards, so one test's setting never reaches the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/Book.h"
#include "model/CustomFollower.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/InvalidRecord.h"
#include "model/Item.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

using namespace ysmar;
using platform::ByteArray;
using skill::Skill;
using skill::Spell;

namespace {

// Reads `bytes` with `read`, writes the result back and expects the same bytes.
template <typename Read>
void expectRoundTrip(const ByteArray& bytes, Read read, const char* what) {
    // A freshly written array has its position at the end, so the bytes are copied into a new
    // array that the reader starts at the beginning of.
    ByteArray in(bytes.bytes());
    auto record = read(in);
    // No bytes left over means the reader took exactly one record; reading too few or too many
    // would shift every later record in a catalogue.
    EXPECT_EQ(in.bytesAvailable(), 0u) << what;
    ByteArray out;
    record->write(out);
    EXPECT_EQ(out.bytes(), bytes.bytes()) << what;
}

class Records : public ::testing::Test {
protected:
    void SetUp() override { test::installTables(); }
    void TearDown() override { Follower::oldVer = false; }
};

}  // namespace

TEST_F(Records, EveryCatalogueRecordRoundTripsByteForByte) {
    // Skill::read gives a special id such as BLOCK to whatever id it is passed when the name
    // matches (see SpecialSkillNamesMatchExactly), so this loop moves those ids to 3; SetUp
    // reloads the tables before the next test.
    for (const auto& s : test::testSkills()) {
        ByteArray b;
        s.write(b);
        expectRoundTrip(
            b, [](ByteArray& in) { return Skill::read(in, 3); }, s.name.c_str());
    }
    for (const auto& s : test::testSpells()) {
        // Spells are read as id 4 because a spell's parent must come earlier than the spell
        // itself; the test spells' parents are 0, 1 and 2, all below 4.
        ByteArray b;
        s.write(b);
        expectRoundTrip(
            b, [](ByteArray& in) { return Spell::read(in, 4); }, s.name.c_str());
    }
    for (const auto& w : test::testWeapons()) {
        ByteArray b;
        w.write(b);
        expectRoundTrip(
            b, [](ByteArray& in) { return Equipment::read(in, 0); }, w.name.c_str());
    }
    // A negative target of -1 checks that signed values keep their sign through the record.
    Item item;
    item.name = "Rope";
    item.desc = "Leaves an area";
    item.target = -1;
    item.cost = 300;
    ByteArray ib;
    item.write(ib);
    expectRoundTrip(
        ib, [](ByteArray& in) { return Item::read(in, 6); }, "item");

    Book book;
    book.name = "Tome";
    book.skill = test::FIREBALL;
    // The mask is 2 + 262144 + 1048576 = 0x140002, so the round trip covers a value wider than 16
    // bits; the cost of -2 covers a negative value.
    book.types = (1 << 1) | (1 << 18) | (1 << 20);
    book.cost = -2;
    ByteArray bb;
    book.write(bb);
    expectRoundTrip(
        bb, [](ByteArray& in) { return Book::read(in, 0); }, "book");

    // Each species is read under its own id, because the id changes how much the reader takes (see
    // BuiltInSpeciesNeverReadsAnAppearance).
    for (const auto& t : FollowerType::list) {
        ByteArray b;
        t->write(b);
        const int id = t->id;
        expectRoundTrip(
            b, [id](ByteArray& in) { return FollowerType::read(in, id); }, t->name.c_str());
    }
}

TEST_F(Records, CataloguesNumberRecordsByPosition) {
    ASSERT_EQ(Skill::list.size(), static_cast<std::size_t>(test::N_TEST_SKILLS));
    for (std::size_t i = 0; i < Skill::list.size(); ++i) {
        EXPECT_EQ(Skill::list[i]->id, static_cast<int>(i));
    }
    // These constants are not fixed in code: loading the skills set them by name, so they match
    // the test table's positions.
    EXPECT_EQ(Skill::NOTHING, test::NOTHING);
    EXPECT_EQ(Skill::EVADE, test::EVADE);
    EXPECT_EQ(Skill::BLOCK, test::BLOCK);
    EXPECT_EQ(Skill::REFLECT, test::REFLECT);
    EXPECT_EQ(Skill::REGENERATE, test::REGENERATE);
    // Reinforcements is 3 because it is the fourth entry of testSpells.
    EXPECT_EQ(Spell::REINFORCEMENTS, 3);
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));
    EXPECT_EQ(FollowerType::list[130]->id, 130);

    // Loading an empty catalogue yields an empty list rather than an error.
    ByteArray empty;
    Item::init(empty);
    EXPECT_TRUE(Item::list.empty());
}

TEST_F(Records, SpecialSkillNamesMatchExactly) {
    // Setting BLOCK to 77 first makes it visible whether a read changed it.
    Skill::BLOCK = 77;
    auto lower = test::makeSkill("block", 0, 0, 0, 0, 0);
    ByteArray b;
    lower.write(b);
    // write leaves the position at the end, so it is rewound before reading.
    b.setPosition(0);
    Skill::read(b, 9);
    EXPECT_EQ(Skill::BLOCK, 77);
    auto exact = test::makeSkill("Block", 0, 0, 0, 0, 0);
    ByteArray c;
    exact.write(c);
    c.setPosition(0);
    Skill::read(c, 9);
    EXPECT_EQ(Skill::BLOCK, 9);
}

// A spell without an earlier parent is worth 2, and each step down the parent chain doubles it:
// Heal (parent 1) is 4, and Reinforcements (parent 2) is 8.
TEST_F(Records, SpellValueFollowsTheParentChain) {
    EXPECT_EQ(Spell::list[0]->value, 2);
    EXPECT_EQ(Spell::list[1]->value, 2);
    EXPECT_EQ(Spell::list[2]->value, 4);
    EXPECT_EQ(Spell::list[3]->value, 8);
    // Byte 7 of a spell record packs p_level in bits 5-7 and parent in bits 0-4.
    auto s = test::makeSpell("Deep", 3, 2, 1, 1);
    ByteArray b;
    s.write(b);
    // The offset skips two bytes before each of name and desc, then fields of 1, 2, 1 and 1 bytes.
    const std::size_t packedAt = 2 + s.name.size() + 2 + s.desc.size() + 1 + 2 + 1 + 1;
    // p_level 2 shifted into bits 5-7 gives 0x40, and parent 3 in bits 0-4 gives 0x03, which
    // together make 0x43.
    EXPECT_EQ(b.bytes()[packedAt], 0x43);
    b.setPosition(0);
    auto r = Spell::read(b, 5);
    EXPECT_EQ(r->p_level, 2);
    EXPECT_EQ(r->parent, 3);
    // Deep's parent is Reinforcements, which is worth 8, so Deep is worth 16.
    EXPECT_EQ(r->value, 16);
}

TEST_F(Records, SpellWhoseParentIsNotEarlierIsRejected) {
    // With the spell read as id 4, parent 4 points to itself and parents 9 and 31 point to later
    // spells; 31 is the largest value five bits can hold.
    for (int parent : {4, 9, 31}) {
        auto s = test::makeSpell("Loop", parent, 0, 1, 1);
        ByteArray b;
        s.write(b);
        b.setPosition(0);
        EXPECT_THROW(Spell::read(b, 4), InvalidRecord) << parent;
    }
}

TEST_F(Records, ItemAndEquipmentByteForms) {
    Item item;
    item.target = -1;
    ByteArray ib;
    item.write(ib);
    ib.setPosition(0);
    EXPECT_EQ(Item::read(ib, 0)->target, -1);
    item.name = "Apple";
    EXPECT_EQ(item.toString(), "Apple");

    // Only a ranged byte of exactly 1 means ranged.
    for (auto [byte, expected] :
         std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}, {0xFF, false}}) {
        Equipment e = test::makeWeapon("Sling", true, 0, 4);
        ByteArray b;
        e.write(b);
        // The ranged byte comes 4 bytes after the two strings and their two-byte prefixes; it is
        // overwritten in place to test each value.
        const std::size_t rangedAt = 2 + e.name.size() + 2 + e.desc.size() + 4;
        b.bytes()[rangedAt] = static_cast<std::uint8_t>(byte);
        b.setPosition(0);
        EXPECT_EQ(Equipment::read(b, 0)->ranged, expected) << byte;
    }
    Equipment e = test::makeWeapon("Pike", false, 0, 4);
    e.damage = 1.1;
    ByteArray b;
    e.write(b);
    b.setPosition(0);
    // Damage is kept as a 32-bit float, so 1.1 comes back as the nearest float, widened to double.
    EXPECT_EQ(Equipment::read(b, 0)->damage, 1.100000023841858);
}

TEST_F(Records, SpeciesPackedByteIgnoresBitSix) {
    auto t = *FollowerType::list[0];
    // 0xD2 is 0x92 with only bit 6 (0x40) set, and both must decode to the same warrior, GOOD and
    // DIVINE.
    for (std::uint8_t packed : {0x92, 0xD2}) {
        ByteArray b;
        t.write(b);
        const std::size_t at = 2 + t.name.size() + 2 + t.desc.size() + 2;
        b.bytes()[at] = packed;
        b.setPosition(0);
        auto r = FollowerType::read(b, 0);
        EXPECT_TRUE(r->warrior);
        EXPECT_EQ(r->alignment, FollowerType::GOOD);
        EXPECT_EQ(r->power, FollowerType::DIVINE);
    }
}

TEST_F(Records, BuiltInSpeciesNeverReadsAnAppearance) {
    auto t = *FollowerType::list[2];
    ByteArray b;
    t.write(b);
    const std::size_t len = b.length();
    b.writeInt(0x7fffffff);  // not an appearance: a following record's bytes
    b.setPosition(0);
    // Id 130 is read as a built-in species, so the reader must stop right after the species
    // record, leave the appended int unread and set no image.
    auto r = FollowerType::read(b, 130);
    EXPECT_EQ(b.position(), len);
    EXPECT_EQ(r->image, nullptr);
}

TEST_F(Records, SingleTypedSpeciesKeepsMinusOneAndToStringOmitsTheSlash) {
    const auto& knight = *FollowerType::list[test::KNIGHT];
    // -1 in the second element slot means the species has one element, and toString then prints
    // "Normal" alone instead of two elements joined by a slash.
    EXPECT_EQ(knight.types[1], -1);
    EXPECT_EQ(knight.toString(),
              "Knight #1: Normal Neutral Martial {Attack, Evade, Block, Reflect} A Knight.");
    const auto& imp = *FollowerType::list[test::IMP];
    EXPECT_EQ(imp.toString(), "Imp #2: Fire/Earth Evil Arcane {Fireball, Bite, Heal, Ice Shard} A Imp.");
}

TEST_F(Records, RecordTextsLoseControlCodes) {
    auto t = *FollowerType::list[0];
    // The newline, the bytes 0x01-0x07 and the lone bytes 0xC0 and 0xFF are all expected to vanish
    // on reading.
    t.name = std::string("Kni\xC0ght\x07\x01\x02\x03") + "\n";
    t.desc =
        "line\x0A\xFF"
        "two";
    ByteArray b;
    t.write(b);
    b.setPosition(0);
    auto r = FollowerType::read(b, 0);
    EXPECT_EQ(r->name, "Knight");
    EXPECT_EQ(r->desc, "linetwo");
}

TEST_F(Records, OutOfTableIdsAreRejected) {
    struct Case {
        const char* name;
        std::function<void(ByteArray&)> write;
        std::function<void(ByteArray&)> read;
    };
    // Builds a writer that copies the knight, applies one bad edit, and writes the result.
    auto species = [](std::function<void(FollowerType&)> edit) {
        return [edit](ByteArray& b) {
            auto t = *FollowerType::list[0];
            edit(t);
            t.write(b);
        };
    };
    auto readSpecies = [](ByteArray& b) { FollowerType::read(b, 3); };
    const Case cases[] = {
        {"species skill", species([](FollowerType& t) { t.skills[2] = 500; }), readSpecies},
        {"negative species skill", species([](FollowerType& t) { t.skills[0] = -1; }), readSpecies},
        {"element type", species([](FollowerType& t) { t.types[0] = 17; }), readSpecies},
        {"second element", species([](FollowerType& t) { t.types[1] = -2; }), readSpecies},
        {"alignment", species([](FollowerType& t) { t.alignment = 5; }), readSpecies},
        {"power", species([](FollowerType& t) { t.power = 3; }), readSpecies},
        {"book skill",
         [](ByteArray& b) {
             Book k;
             // N_TEST_SKILLS is one past the last skill id.
             k.skill = test::N_TEST_SKILLS;
             k.write(b);
         },
         [](ByteArray& b) { Book::read(b, 0); }},
        {"appearance option",
         [](ByteArray& b) {
             CustomFollower c;
             c.setLayer(CustomFollower::BEHIND, 4);  // Behind has None + 3 options
             c.write(b);
         },
         [](ByteArray& b) { CustomFollower::read(b); }},
        {"race option",
         [](ByteArray& b) {
             CustomFollower c;
             c.setLayer(CustomFollower::RACE, 18);
             c.write(b);
         },
         [](ByteArray& b) { CustomFollower::read(b); }},
        {"hotbar spell",
         [](ByteArray& b) {
             Ysmar g(1, 3);
             // Only five test spells exist, so spell code 9 falls outside the table.
             g.hotbar = {1, 9};
             g.write(b);
         },
         [](ByteArray& b) { Ysmar::read(b); }},
        {"god gender",
         [](ByteArray& b) {
             Ysmar g(1, 3);
             // The first argument of Ysmar is the alignment and the second the level, as
             // RecordRoundTripRestoresEverythingButBattleState shows with alignment 2.
             g.gender = 7;
             g.write(b);
         },
         [](ByteArray& b) { Ysmar::read(b); }},
    };
    for (const auto& c : cases) {
        ByteArray b;
        c.write(b);
        // Each case writes first and then rewinds, so the reader sees the record from its start.
        b.setPosition(0);
        EXPECT_THROW(c.read(b), InvalidRecord) << c.name;
    }
}
