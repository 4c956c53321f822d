/*
 * Checks that every record reader in the model either reads a record or throws EOFError or
 * InvalidRecord, whatever bytes it is given. readers() pairs each reader with the bytes its writer
 * produces for a sample object, and the first test feeds each reader its valid bytes, every proper
 * prefix, randomly damaged copies and random byte strings. attempt() runs one read and turns its
 * outcome into an empty string or a message. installTables() must run before readers(), because
 * the sample objects come from the installed test tables. The second test checks that a cut
 * catalogue leaves the spell and species lists as they were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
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
#include "skill/Skill.h"
#include "skill/Spell.h"

// Every record reader meets bytes from outside (save files, imports, downloads). Fed cut,
// damaged or random bytes, each must either read a record or throw the end-of-file or the
// invalid-record error; nothing else, and no crash (the sanitizer build runs this too).

using namespace ysmar;
using platform::ByteArray;
using platform::EOFError;

namespace {

// One reader under test: the bytes it is fed start from `valid`, and `read` consumes a ByteArray,
// throwing to refuse it.
struct Reader {
    std::string name;
    std::vector<std::uint8_t> valid;  // a whole record, as its writer produces it
    std::function<void(ByteArray&)> read;
    // When true, reading `valid` must use up every byte and every proper prefix must be refused.
    // It is false for the older-format follower read, which is fed bytes from the current writer.
    bool whole = true;  // `valid` is a whole record for this reader
};

// A small fixed generator, so a failure can be replayed.
struct Lcg {
    std::uint64_t s;
    std::uint32_t next() {
        // Unsigned 64-bit arithmetic wraps by definition, and only the top 31 bits of the state
        // are returned.
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(s >> 33);
    }
};

// Runs a writer on a fresh ByteArray and returns the bytes, so each table entry holds a plain
// vector.
template <typename Write>
std::vector<std::uint8_t> written(Write write) {
    ByteArray b;
    write(b);
    return b.bytes();
}

// The samples are locals captured by reference, but written() runs each writer at once while the
// list is built, so nothing refers to them after return. The read lambdas capture only `god`, by
// value.
std::vector<Reader> readers(const std::shared_ptr<Ysmar>& god) {
    auto knight = FollowerType::list[test::KNIGHT];
    Follower f(god, knight, 12, 23, 22);
    f.name = "Named";
    Follower transformed(god, knight, 8);
    transformed.setType(FollowerType::list[test::IMP]);
    transformed.addDamageOverTime(DamageOverTime(2, 1.5));
    FollowerType customSpecies = *knight;
    // A species copied from the knight, given the id TOTAL and a custom appearance, so that the
    // species reader also meets an appearance record.
    customSpecies.id = FollowerType::TOTAL;
    customSpecies.image = std::make_shared<CustomFollower>(0x421, 0x41);
    Book book;
    book.name = "Tome";
    book.skill = test::HEAL;
    Item item;
    item.name = "Apple";
    Ysmar g(2, 12);
    g.name = "Vey";
    g.hotbar = {1, 3};

    return {
        {"skill", written([](ByteArray& b) { test::testSkills()[3].write(b); }),
         [](ByteArray& b) { skill::Skill::read(b, 3); }},
        {"spell", written([](ByteArray& b) { test::testSpells()[3].write(b); }),
         [](ByteArray& b) { skill::Spell::read(b, 4); }},
        {"equipment", written([](ByteArray& b) { test::testWeapons()[22].write(b); }),
         [](ByteArray& b) { Equipment::read(b, 22); }},
        {"item", written([&](ByteArray& b) { item.write(b); }), [](ByteArray& b) { Item::read(b, 0); }},
        {"book", written([&](ByteArray& b) { book.write(b); }), [](ByteArray& b) { Book::read(b, 0); }},
        {"species", written([&](ByteArray& b) { knight->write(b); }),
         [](ByteArray& b) { FollowerType::read(b, 5); }},
        {"custom species", written([&](ByteArray& b) { customSpecies.write(b); }),
         [](ByteArray& b) { FollowerType::read(b, FollowerType::TOTAL + 1); }},
        {"appearance", written([&](ByteArray& b) { customSpecies.image->write(b); }),
         [](ByteArray& b) { CustomFollower::read(b); }},
        {"god", written([&](ByteArray& b) { g.write(b); }), [](ByteArray& b) { Ysmar::read(b); }},
        {"follower", written([&](ByteArray& b) { f.write(b); }),
         [god](ByteArray& b) { Follower::read(b, god); }},
        {"follower, older format", written([&](ByteArray& b) { f.write(b); }),
         [god](ByteArray& b) {
             // oldVer is a static flag. It is cleared on both the normal and the throwing path, so
             // later readers and the final check see it off.
             Follower::oldVer = true;
             try {
                 Follower::read(b, god);
             } catch (...) {
                 Follower::oldVer = false;
                 // Rethrows so attempt() can still sort the error.
                 throw;
             }
             Follower::oldVer = false;
         },
         false},
        {"follower snapshot", written([&](ByteArray& b) { transformed.writeFull(b); }),
         [god](ByteArray& b) { Follower::readFull(b, god); }},
    };
}

// "" when the read ended acceptably, else what went wrong.
std::string attempt(const Reader& r, std::vector<std::uint8_t> bytes, bool mustFail) {
    // The bytes are taken by value, so each call gets its own buffer and the caller's vector is
    // untouched.
    ByteArray b(std::move(bytes));
    try {
        r.read(b);
    } catch (const EOFError&) {
        return "";
    } catch (const InvalidRecord&) {
        return "";
    } catch (const std::exception& e) {
        return std::string("unexpected error: ") + e.what();
    }
    // For prefixes of a whole record a successful read is itself a failure, since the reader
    // accepted an incomplete record.
    return mustFail ? "a cut record was read as whole" : "";
}

}  // namespace

TEST(RecordFuzz, CutDamagedAndRandomBytesReadOrThrowTheRecordErrors) {
    test::installTables();
    auto god = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 5);
    Lcg rng{12345};
    for (const auto& r : readers(god)) {
        ASSERT_EQ(attempt(r, r.valid, false), "") << r.name;
        if (r.whole) {
            ByteArray whole(r.valid);
            r.read(whole);
            EXPECT_EQ(whole.bytesAvailable(), 0u) << r.name;
        }
        // Every prefix from 0 to size − 1 bytes: a 10-byte record gives 10 cuts, of lengths 0
        // through 9.
        for (std::size_t cut = 0; cut < r.valid.size(); ++cut) {
            std::vector<std::uint8_t> prefix(r.valid.begin(),
                                             r.valid.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_EQ(attempt(r, prefix, r.whole), "") << r.name << " cut at " << cut;
        }
        for (int i = 0; i < 400; ++i) {
            auto bytes = r.valid;
            // 1 to 4 overwrites (next() % 4 is 0..3). Positions may repeat, and a byte may be
            // rewritten with its own value.
            const int flips = 1 + static_cast<int>(rng.next() % 4);
            for (int k = 0; k < flips; ++k) {
                bytes[rng.next() % bytes.size()] = static_cast<std::uint8_t>(rng.next());
            }
            EXPECT_EQ(attempt(r, bytes, false), "") << r.name << " damaged, round " << i;
        }
        for (int i = 0; i < 200; ++i) {
            // Random strings of 0 to 79 bytes, each tried on every reader in turn.
            std::vector<std::uint8_t> bytes(rng.next() % 80);
            for (auto& byte : bytes) {
                byte = static_cast<std::uint8_t>(rng.next());
            }
            EXPECT_EQ(attempt(r, bytes, false), "") << r.name << " random, round " << i;
        }
    }
    // No reader path may leave the static old-format flag set.
    EXPECT_FALSE(Follower::oldVer);
}

TEST(RecordFuzz, CataloguesKeepTheirTableWhenTheFileIsCut) {
    test::installTables();
    auto spells = test::writeAll(test::testSpells());
    auto species = test::writeAll(std::vector<FollowerType>{*FollowerType::list[0], *FollowerType::list[1]});
    const auto spellsBefore = skill::Spell::list;
    const auto speciesBefore = FollowerType::list;
    // Drops the last 3 bytes. init must throw EOFError and keep the list exactly as it was before
    // the call.
    ByteArray cutSpells(std::vector<std::uint8_t>(spells.bytes().begin(), spells.bytes().end() - 3));
    EXPECT_THROW(skill::Spell::init(cutSpells), EOFError);
    EXPECT_EQ(skill::Spell::list, spellsBefore);
    ByteArray cutSpecies(std::vector<std::uint8_t>(species.bytes().begin(), species.bytes().end() - 1));
    EXPECT_THROW(FollowerType::init(cutSpecies), EOFError);
    EXPECT_EQ(FollowerType::list, speciesBefore);
}
