#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "model/Follower.h"
#include "model/FollowerBytes.h"
#include "model/InvalidRecord.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "skill/Spell.h"

// Records that are whole and name only what exists, yet carry values that would break the
// game once loaded: each is either read to sound values or refused with InvalidRecord.

using namespace ysmar;
using platform::ByteArray;

namespace {

using test::kFollower28;
constexpr std::size_t kExpAt = 10;

struct BattleValues {
    double hp = 5, skl = 6, def = 7, dmg = 1.5, convert = 0.25;
};

// The smallest follower record followed by a battle state with one damage over time.
std::vector<std::uint8_t> snapshot(const BattleValues& v) {
    ByteArray b(kFollower28);
    b.setPosition(b.length());
    b.writeDouble(v.hp);
    b.writeByte(2);  // mp
    b.writeDouble(v.skl);
    b.writeDouble(v.def);
    for (int counter = 0; counter < 4; ++counter) {
        b.writeByte(0);  // nextTurn, hidden, stunned, swarm
    }
    b.writeByte(1);  // one damage over time
    b.writeByte(3);
    b.writeDouble(v.dmg);
    b.writeByte(4);  // maxNextTurn
    b.writeDouble(v.convert);
    b.writeShort(5);  // own species
    return b.bytes();
}

std::vector<std::uint8_t> withExp(std::int32_t exp) {
    auto bytes = kFollower28;
    for (int i = 0; i < 4; ++i) {
        bytes[kExpAt + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(exp) >> (24 - 8 * i));
    }
    return bytes;
}

// A god named "", of gender 0 and alignment 1, with 30 in its own pool, the five spell
// levels of the test table and an empty hotbar.
std::vector<std::uint8_t> god(std::int32_t exp, std::vector<std::uint8_t> levels) {
    ByteArray b;
    b.writeUTF("");
    b.writeByte(0);
    b.writeInt(exp);
    b.writeByte(1);
    b.writeByte(30);
    for (auto l : levels) {
        b.writeByte(l);
    }
    b.writeByte(0);
    return b.bytes();
}

class HostileRecords : public ::testing::Test {
protected:
    void SetUp() override { test::installTables(); }
    std::shared_ptr<Ysmar> owner = nullptr;
};

}  // namespace

TEST_F(HostileRecords, SnapshotValuesBeyondAnyFightAreRefused) {
    struct Case {
        const char* name;
        BattleValues v;
    };
    // Quantising 1e304 to 1/65536 overflowed to infinity: a follower that cannot be killed.
    const Case refused[] = {
        {"hp 1e304", {.hp = 1e304}},
        {"skill -1e304", {.skl = -1e304}},
        {"defence 1e304", {.def = 1e304}},
        {"hp 2^31", {.hp = 2147483648.0}},
        {"damage over time 1e300", {.dmg = 1e300}},
        {"conversion -1e300", {.convert = -1e300}},
    };
    for (const auto& c : refused) {
        ByteArray b(snapshot(c.v));
        EXPECT_THROW(Follower::readFull(b, owner), InvalidRecord) << c.name;
    }
    // Large values a fight could still hold read and write back exactly.
    const auto bytes = snapshot({.hp = 2147483647.5, .skl = -1e6, .def = 0.5});
    ByteArray b(bytes);
    auto f = Follower::readFull(b, owner);
    EXPECT_EQ(f->hp, 2147483647.5);
    EXPECT_EQ(f->skl, -1e6);
    ByteArray again;
    f->writeFull(again);
    EXPECT_EQ(again.bytes(), bytes);
}

TEST_F(HostileRecords, ExperienceAtTheTopOfIntStillGains) {
    ByteArray g(god(INT_MAX, {0, 0, 0, 0, 0}));
    auto ysmar = Ysmar::read(g);
    EXPECT_EQ(ysmar->level, Ysmar::MAX_LEVEL);
    EXPECT_FALSE(ysmar->gainExp(1000));
    EXPECT_EQ(ysmar->exp, INT_MAX);
    EXPECT_EQ(ysmar->level, Ysmar::MAX_LEVEL);

    ByteArray b(withExp(INT_MAX - 5));
    auto f = Follower::read(b, owner);
    EXPECT_EQ(f->level, FollowerType::MAX_LEVEL);
    EXPECT_FALSE(f->gainExp(1000));
    EXPECT_EQ(f->exp, INT_MAX);
    EXPECT_EQ(f->level, FollowerType::MAX_LEVEL);

    // The bottom holds as well.
    ByteArray low(withExp(INT_MIN + 1));
    auto l = Follower::read(low, owner);
    l->gainExp(-10);
    EXPECT_EQ(l->exp, INT_MIN);
    EXPECT_EQ(l->level, 0);
}

TEST_F(HostileRecords, SpellLevelsOutsideTheSpellsRangeAreRefused) {
    // The test spells all reach level 3.
    ByteArray top(god(500, {3, 0, 3, 0, 0}));
    EXPECT_EQ(Ysmar::read(top)->spell_lvls, (std::vector<int>{3, 0, 3, 0, 0}));
    for (auto levels : {std::vector<std::uint8_t>{0, 4, 0, 0, 0}, std::vector<std::uint8_t>{0, 0, 0, 0, 0x7F},
                        std::vector<std::uint8_t>{0xFF, 0, 0, 0, 0}}) {
        ByteArray b(god(500, levels));
        EXPECT_THROW(Ysmar::read(b), InvalidRecord) << int{levels[0]} << " " << int{levels[1]};
    }
}

TEST_F(HostileRecords, SpellChainTooDeepToValueIsRefusedAndTheTableKept) {
    // Spell i names spell i - 1 as its parent: spell 31 has 30 ancestors, a value of 2^31.
    // Spell 0 is named Reinforcements, which the refused table must not leave behind.
    auto table = [](int count) {
        std::vector<skill::Spell> spells;
        for (int i = 0; i < count; ++i) {
            spells.push_back(
                test::makeSpell(i == 0 ? "Reinforcements" : "Link", i == 0 ? 0 : i - 1, 0, 1, 1));
        }
        return test::writeAll(spells);
    };
    const auto before = skill::Spell::list;
    auto chain32 = table(32);
    EXPECT_THROW(skill::Spell::init(chain32), InvalidRecord);
    EXPECT_EQ(skill::Spell::list, before);
    EXPECT_EQ(skill::Spell::REINFORCEMENTS, 3);

    auto chain31 = table(31);
    skill::Spell::init(chain31);
    EXPECT_EQ(skill::Spell::list.back()->value, 1 << 30);
    test::installTables();
}
