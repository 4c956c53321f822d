/*
 * Checks the element damage chart and the two ways of reading it. getMod multiplies the attack's
 * entry against each defending type. getModifier first picks the attack element from a follower's
 * own types or its equipped weapon.
 */
#include <gtest/gtest.h>

#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"

using namespace ysmar;

namespace {
// Builds a species with only its two types set; -1 as the second type means it has none.
FollowerType species(int t0, int t1) {
    FollowerType t;
    t.types = {t0, t1};
    return t;
}
}  // namespace

TEST(EType, ChartHoldsTheStatedCountsAndSelfEntries) {
    int halves = 0, twos = 0, ones = 0;
    for (const auto& row : EType::damage_table) {
        for (double v : row) {
            halves += v == 0.5;
            twos += v == 2;
            ones += v == 1;
        }
    }
    // 42 + 34 + 213 = 289 = 17 x 17, so every entry of the 17-element chart is 0.5, 2 or 1.
    EXPECT_EQ(halves, 42);
    EXPECT_EQ(twos, 34);
    EXPECT_EQ(ones, 213);
    for (int t : {EType::LARGE, EType::SMALL, EType::LIGHTNING, EType::METAL, EType::GHOST, EType::CRYSTAL}) {
        EXPECT_EQ(EType::damage_table[t][t], 2) << t;
    }
    EXPECT_EQ(EType::damage_table[EType::DARK][EType::DARK], 0.5);
    EXPECT_EQ(EType::damage_table[EType::HOLY][EType::HOLY], 0.5);
    EXPECT_EQ(EType::type_names[9], "Bolt");
    EXPECT_EQ(EType::type_names[16], "Shard");
}

TEST(EType, GetModMultipliesBothDefendingTypes) {
    struct Case {
        int attack, t0, t1;
        double expected;
    };
    const Case cases[] = {
        {EType::FIRE, EType::PLANT, -1, 2},
        {EType::FIRE, EType::PLANT, EType::WATER, 1},
        {EType::GHOST, EType::GHOST, EType::UNDEAD, 2},
        {EType::NORMAL, EType::GHOST, EType::CRYSTAL, 0.25},
        {EType::LIGHTNING, EType::WATER, EType::AIR, 4},
        {EType::WATER, EType::FIRE, -1, 2},
        {EType::NORMAL, EType::FIRE, -1, 1},
        // Elements outside the chart count as neutral instead of reading past it.
        {17, EType::FIRE, -1, 1},
        {-3, EType::FIRE, EType::WATER, 1},
    };
    // Worked products: normal against ghost and crystal is 0.5 x 0.5 = 0.25, and lightning against
    // water and air is 2 x 2 = 4.
    for (const auto& c : cases) {
        EXPECT_EQ(EType::getMod(c.attack, species(c.t0, c.t1)), c.expected)
            << c.attack << " vs " << c.t0 << "/" << c.t1;
    }
}

TEST(EType, GetModifierUsesOwnTypesOrTheSelectedWeapon) {
    test::installTables();
    auto god = std::make_shared<Ysmar>(1, 5);
    auto fireEarth = std::make_shared<FollowerType>(species(EType::FIRE, EType::EARTH));
    fireEarth->name = "Salamander";
    fireEarth->skills = {test::ATTACK, test::SHOOT, test::BITE, test::HEAL};
    fireEarth->hp = 5;
    fireEarth->skl = 5;
    fireEarth->def = 5;
    fireEarth->difficulty = 2;
    Follower f(god, fireEarth, 0, 23 /* axe, metal */, 22 /* flame bow, fire */);
    const FollowerType ice = species(EType::ICE, -1);
    const FollowerType plant = species(EType::PLANT, -1);

    EXPECT_EQ(EType::getModifier(-1, f, ice), 2);    // fire 2 x earth 1
    EXPECT_EQ(EType::getModifier(-2, f, plant), 2);  // melee axe: metal vs plant
    // Leaving out the last argument reads the same as false, so the melee weapon is used.
    EXPECT_EQ(EType::getModifier(-2, f, plant, false), 2);
    EXPECT_EQ(EType::getModifier(-2, f, ice, true), 2);  // ranged flame bow: fire vs ice
    f.setRanged(0);                                      // stones: normal
    EXPECT_EQ(EType::getModifier(-2, f, ice, true), 1);
    // A real element id is used as given, against both of the defender's types.
    EXPECT_EQ(EType::getModifier(EType::WATER, f, *fireEarth), 2);
}
