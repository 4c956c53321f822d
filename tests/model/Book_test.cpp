/*
 * Checks which followers a Book can teach and what using it does. The first test builds one
 * species per case, with a chosen type pair, power, warrior flag, mana and skill list, and asks
 * canLearn of a Book whose skill and types mask come from the case. The second test swaps in a
 * silent audio backend to catch the sound that use plays, then puts the old backend back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/Book.h"
#include "model/EType.h"
#include "model/Follower.h"
#include "model/TestTables.h"
#include "platform/SilentAudio.h"
#include "shell/Main.h"

using namespace ysmar;

namespace {
constexpr int bit(int b) {
    return 1 << b;
}
// These are the three bits the cases set to admit every power; the "power not admitted" case keeps
// only bit 17 and is refused for a power-1 species.
constexpr int ALL_POWERS = bit(17) | bit(18) | bit(19);
}  // namespace

TEST(BookTest, CanLearnByElementPowerManaWarriorAndKnownSkills) {
    test::installTables();
    auto god = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 5);
    auto species = [](std::vector<int> types, int power, bool warrior, int mp, std::vector<int> skills) {
        auto t = std::make_shared<FollowerType>(
            test::makeSpecies("S", std::move(types), 1, power, std::move(skills), 2, 10, mp, 5, 5));
        t->warrior = warrior;
        return t;
    };
    const std::vector<int> plainSkills = {test::ATTACK, test::BITE, test::SHOOT, test::TACKLE};
    const std::vector<int> fireSkills = {test::TACKLE, test::FIREBALL, test::SHOOT, test::BITE};
    struct Case {
        const char* name;
        std::shared_ptr<FollowerType> species;
        int skill;
        int mask;
        bool expected;
    };
    // This mask admits fire, every power and bit 20; the warrior pair of cases shows that bit 20
    // is what lets a non-warrior learn.
    const int fire = bit(EType::FIRE) | ALL_POWERS | bit(20);
    const Case cases[] = {
        {"second type admitted", species({EType::WATER, EType::FIRE}, 0, false, 0, plainSkills), test::HEAL,
         fire, true},
        {"no type admitted", species({EType::WATER, -1}, 0, false, 0, plainSkills), test::HEAL, fire, false},
        // Fireball sits at slot 1, which a level-0 follower has not learnt: the species counts.
        {"a species skill of the element", species({EType::WATER, -1}, 0, false, 0, fireSkills), test::HEAL,
         fire, true},
        {"power not admitted", species({EType::FIRE, -1}, 1, false, 4, plainSkills), test::HEAL,
         bit(EType::FIRE) | bit(17) | bit(20), false},
        {"non-warrior without bit 20", species({EType::FIRE, -1}, 0, false, 0, plainSkills), test::HEAL,
         bit(EType::FIRE) | ALL_POWERS, false},
        {"warrior without bit 20", species({EType::FIRE, -1}, 0, true, 0, plainSkills), test::HEAL,
         bit(EType::FIRE) | ALL_POWERS, true},
        {"arcane short of mana", species({EType::FIRE, -1}, 1, false, 3, plainSkills), test::HEAL, fire,
         false},
        {"arcane with mana", species({EType::FIRE, -1}, 1, false, 4, plainSkills), test::HEAL, fire, true},
        {"divine ignores mana", species({EType::FIRE, -1}, 2, false, 0, plainSkills), test::HEAL, fire, true},
        {"already known", species({EType::FIRE, -1}, 0, false, 0, plainSkills), test::ATTACK, fire, false},
    };
    // Each case gets a fresh Follower built without a level argument, which the fireball case
    // treats as level 0, so only skills learnt at that level count as known.
    for (const auto& c : cases) {
        Follower f(god, c.species);
        Book b;
        b.skill = c.skill;
        b.types = c.mask;
        EXPECT_EQ(b.canLearn(f), c.expected) << c.name;
    }
}

TEST(BookTest, UseTeachesTheSlotTakesOneFromStockAndPlaysHoly) {
    test::installTables();
    const auto savedAudio = platform::Audio::current();
    auto audio = std::make_shared<platform::SilentAudio>();
    platform::Audio::install(audio);
    auto god = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 5);
    Follower f(god, FollowerType::list[test::KNIGHT], 9);
    Book b;
    b.id = 1;
    b.skill = test::FIREBALL;
    b.name = "Red Tome";
    // The stock is indexed by book id: with id 1, the entry 2 drops to 1 and the others stay.
    std::vector<int> stock = {0, 2, 5};
    // This teaches slot 2 and overwrites both the current and the original skill of that slot.
    b.use(f, 2, stock);
    EXPECT_EQ(stock, (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(f.skills[2], test::FIREBALL);
    EXPECT_EQ(f.orig_skills[2], test::FIREBALL);
    std::vector<std::string> played;
    for (const auto& e : audio->events()) {
        if (e.kind == platform::SilentAudio::Event::Kind::Play) {
            played.push_back(std::filesystem::path(e.path).stem().string());
        }
    }
    EXPECT_EQ(played, std::vector<std::string>{"holy"});
    // Drops the cached holy entry so later tests start without it.
    Main::music_cache.erase("holy");
    platform::Audio::install(savedAudio);
    EXPECT_EQ(b.getDesc(), "Teaches a follower Fireball.");
    EXPECT_EQ(b.toString(), "Red Tome");
}
