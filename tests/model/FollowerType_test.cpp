/*
 * Exercises FollowerType's arithmetic and its static species list. Covered here are the experience
 * curve by difficulty and owner alignment, level-scaled stats with bonuses, and the balance
 * formula behind computeDifficulty. Also covered are the read-time check that neutralises
 * unbalanced custom species, the stat-chart ratios, tile drawing, duplicate checks, and the reset,
 * store and restore cycle of custom entries. Tests that append to FollowerType::list rely on
 * TearDown calling reset to cut it back to the built-in species. CUSTOM_FOLLOWER_ST is a static
 * that the drawing test sets and puts back itself.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/EType.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/InvalidRecord.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "skill/Skill.h"

using namespace ysmar;
using platform::ByteArray;
using skill::Skill;

class FollowerTypeTest : public ::testing::Test {
protected:
    void SetUp() override { test::installTables(); }
    void TearDown() override { FollowerType::reset(); }

    // A custom species whose balance formula gives 4: stats 10/0/10/10 and skills of value
    // 2+3+4+3 = 12, Arcane so mana does not count: S = 10 x 3 = 30, (30 - 20 + 12) x 0.175
    // + 0.5 = 4.35 -> 4.
    static FollowerType custom(int difficulty, int rareness) {
        FollowerType t = test::makeSpecies(
            "Golemite", {EType::EARTH, -1}, FollowerType::NEUTRAL, FollowerType::ARCANE,
            {test::ATTACK, test::EVADE, test::HEAL, test::BLOCK}, difficulty, 10, 0, 10, 10);
        t.rareness = rareness;
        // TOTAL is the first custom id, the range whose records FollowerType::read balances.
        t.id = FollowerType::TOTAL;
        t.image = std::make_shared<CustomFollower>(0x123, 0x21);
        return t;
    }
};

TEST_F(FollowerTypeTest, ExperienceCurveByDifficultyAndAlignment) {
    auto evil = std::make_shared<Ysmar>(FollowerType::EVIL, 1);
    auto neutral = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 1);
    FollowerType good = *FollowerType::list[test::ANGEL];
    good.difficulty = 3;
    EXPECT_EQ(FollowerType::expMod(0, 2), 1.5);
    EXPECT_EQ(FollowerType::expMod(2, 0), 1.5);
    EXPECT_EQ(FollowerType::expMod(1, 2), 1.0);

    struct Case {
        const Ysmar* owner;
        int level;
        int least;  // experienceToNextLevel(level - 1)
    };
    // The thresholds follow floor(1.4^level x 4d) - 4d. The neutral owner and no owner use d = 3,
    // and the evil owner uses d = 4 for this good species. For example, level 1 gives floor(16.8)
    // - 12 = 4 and floor(22.4) - 16 = 6.
    const Case cases[] = {
        {neutral.get(), 0, 0},
        {neutral.get(), 1, 4},
        {nullptr, 1, 4},  // d = 3: floor(1.4 x 12) - 12
        {evil.get(), 0, 0},
        {evil.get(), 1, 6},  // d = 4: floor(1.4 x 16) - 16
        {neutral.get(), 5, static_cast<int>(std::floor(std::pow(1.4, 5) * 12)) - 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(good.experienceToNextLevel(c.level - 1, c.owner), c.least) << c.level;
        EXPECT_EQ(good.levelFromExperience(c.least, c.owner), c.level) << c.level;
    }
    // 5 is one short of the evil owner's level-1 threshold of 6, and 1 << 30 is past every
    // threshold, so the level is capped.
    EXPECT_EQ(good.levelFromExperience(5, evil.get()), 0);
    EXPECT_EQ(good.levelFromExperience(1 << 30, evil.get()), FollowerType::MAX_LEVEL);
    // Each threshold maps exactly to its level and one point less to the level below, so the two
    // functions agree at every boundary up to MAX_LEVEL.
    for (int level = 1; level <= FollowerType::MAX_LEVEL; ++level) {
        const int x = good.experienceToNextLevel(level - 1, evil.get());
        EXPECT_EQ(good.levelFromExperience(x, evil.get()), level);
        EXPECT_EQ(good.levelFromExperience(x - 1, evil.get()), level - 1);
    }

    // Difficulty 0: a flat curve, every total is already the top level.
    FollowerType flat = *FollowerType::list[test::WYRM];
    for (int level : {0, 1, 20}) {
        EXPECT_EQ(flat.experienceToNextLevel(level, neutral.get()), 0);
    }
    for (int exp : {0, 1, 5000}) {
        EXPECT_EQ(flat.levelFromExperience(exp, neutral.get()), FollowerType::MAX_LEVEL);
    }
    // A negative difficulty (only a crafted record holds one) has no real curve; whatever
    // the total, the level stays inside 0 .. 39.
    FollowerType odd = flat;
    odd.difficulty = -2;
    // INT_MIN and 1 << 30 probe both ends of the int range.
    for (int exp : {INT_MIN, -1000, -1, 0, 3, 8, 1 << 30}) {
        const int level = odd.levelFromExperience(exp, evil.get());
        EXPECT_GE(level, 0) << exp;
        EXPECT_LE(level, FollowerType::MAX_LEVEL) << exp;
    }
}

TEST_F(FollowerTypeTest, StatsByLevelAndBonuses) {
    auto god = std::make_shared<Ysmar>(1, 5);
    Follower f(god, FollowerType::list[test::IMP], 5);  // hp 8, mp 4, skl 9, def 4
    f.add_hp = 10;
    f.add_mp = 30;
    f.add_skl = 4;
    f.add_def = 2;
    const FollowerType& t = *f.type;
    // Each stat is 1.5 x its base at level 5 plus its bonus in twentieths: add_hp 10 adds 0.5,
    // add_skl 4 adds 0.2, and add_def 2 adds 0.1 on top of the extra 3 defence. Max mp is floored,
    // so 6 + 30/20 = 7.5 gives 7.
    EXPECT_DOUBLE_EQ(t.getMaxHP(f), 1.5 * 8 + 0.5);
    EXPECT_EQ(t.getMaxMP(f), 7);  // floor(6 + 1.5)
    EXPECT_DOUBLE_EQ(t.getSKL(f), 1.5 * 9 + 0.2);
    EXPECT_DOUBLE_EQ(t.getDEF(f), 1.5 * 4 + 3 + 0.1);
    // A species without mana never gains any from bonuses.
    Follower k(god, FollowerType::list[test::KNIGHT], 5);
    k.add_mp = 200;
    EXPECT_EQ(k.type->getMaxMP(k), 0);
}

TEST_F(FollowerTypeTest, ComputeDifficulty) {
    EXPECT_EQ(custom(4, 16).computeDifficulty(), 4);
    FollowerType martial = custom(4, 16);
    martial.power = FollowerType::MARTIAL;
    martial.skills[3] = test::FIREBALL;  // value 3, mana 2; Heal has mana 4: K = 12 + 4 x 6
    // Under MARTIAL, mana counts: (30 - 20 + 36) x 0.175 + 0.5 = 8.55, floored to 8.
    EXPECT_EQ(martial.computeDifficulty(), 8);
    // The exponent matters: 20/20/20/20 gives S = 40 x 2^1.538... = 116.2.
    FollowerType big = custom(0, 0);
    big.hp = big.mp = big.skl = big.def = 20;
    const double s = 10 * 4 * std::pow(2.0, FollowerType::DIFFICULTY_EXPONENT);
    EXPECT_EQ(big.computeDifficulty(), static_cast<int>(std::floor((s - 20 + 12) * 0.175 + 0.5)));
    // A negative stat has no real power: no difficulty, which no check accepts.
    FollowerType negative = custom(4, 16);
    negative.skl = -5;
    EXPECT_EQ(negative.computeDifficulty(), -1);
}

TEST_F(FollowerTypeTest, CustomSpeciesCheckAcceptsOrNeutralisesSilently) {
    struct Case {
        const char* name;
        int difficulty, rareness, hpOverride;
        bool accepted;
    };
    // Rareness 16 passes and 15 does not. A stored difficulty of 5 against a formula of 4 fails, a
    // formula of 8 fails even with rareness 32, and a negative stat fails.
    const Case cases[] = {
        {"balanced", 4, 16, 10, true},
        {"rareness one short", 4, 15, 10, false},
        {"difficulty stored wrong", 5, 20, 10, false},
        {"formula above 7", 8, 32, 22, false},  // hp 22 pushes the formula to 8
        {"negative stat", 4, 16, -3, false},
    };
    for (const auto& c : cases) {
        FollowerType t = custom(c.difficulty, c.rareness);
        // Every case overrides hp: 10 keeps the formula at 4, 22 raises it to 8 and -3 makes a
        // stat negative.
        t.hp = c.hpOverride;
        if (c.hpOverride == 22) {
            ASSERT_EQ(t.computeDifficulty(), 8);
        }
        ByteArray b;
        t.write(b);
        b.setPosition(0);
        auto r = FollowerType::read(b, FollowerType::TOTAL);
        EXPECT_EQ(b.bytesAvailable(), 0u) << c.name;
        // Rejection is silent: the record is still fully consumed, and image, name, difficulty,
        // rareness and alignment survive; only stats and skills are replaced.
        ASSERT_NE(r->image, nullptr);
        EXPECT_TRUE(r->image->equals(*t.image)) << c.name;
        EXPECT_EQ(r->name, t.name) << c.name;
        EXPECT_EQ(r->difficulty, c.difficulty) << c.name;
        EXPECT_EQ(r->rareness, c.rareness) << c.name;
        if (c.accepted) {
            EXPECT_TRUE(r->equals(t)) << c.name;
        } else {
            EXPECT_EQ(r->hp, 1) << c.name;
            EXPECT_EQ(r->mp, 0) << c.name;
            EXPECT_EQ(r->skl, 1) << c.name;
            EXPECT_EQ(r->def, 1) << c.name;
            EXPECT_EQ(r->skills, std::vector<int>(4, Skill::NOTHING)) << c.name;
            EXPECT_EQ(r->alignment, t.alignment) << c.name;
        }
    }
    // Ids below the custom range are never checked.
    FollowerType unbalanced = custom(4, 3);
    // Id 7 is below TOTAL, so even rareness 3 keeps its stats; this record is written with no
    // image.
    unbalanced.id = 7;
    unbalanced.image = nullptr;
    ByteArray b;
    unbalanced.write(b);
    b.setPosition(0);
    EXPECT_EQ(FollowerType::read(b, 7)->hp, 10);
}

TEST_F(FollowerTypeTest, ResetStoreThenRestoreLeavesTheListAsBefore) {
    for (int i = 0; i < 3; ++i) {
        auto t = std::make_shared<FollowerType>(custom(4, 16));
        t->name += std::to_string(i);
        t->id = FollowerType::TOTAL + i;
        FollowerType::list.push_back(t);
    }
    const auto before = FollowerType::list;
    // resetStore removes every entry past TOTAL and returns them last first.
    auto stored = FollowerType::resetStore();
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0], before[FollowerType::TOTAL + 2]);  // last first

    // Another save's species come and go in between.
    FollowerType::list.push_back(std::make_shared<FollowerType>(custom(4, 16)));
    // restore puts the stored species back in their old order, dropping the species appended in
    // between, and empties the vector it was given.
    FollowerType::restore(stored);
    EXPECT_EQ(FollowerType::list, before);
    EXPECT_TRUE(stored.empty());

    FollowerType::reset();
    EXPECT_EQ(FollowerType::list.size(), static_cast<std::size_t>(FollowerType::TOTAL));
    // reset keeps the built-in entries as the same objects.
    EXPECT_EQ(FollowerType::list[0], before[0]);
}

TEST_F(FollowerTypeTest, DuplicateCheckMessages) {
    FollowerType a = custom(4, 16);
    a.name = "Knight";
    // The name check against the species list is exact, so "knight" passes where "Knight" fails.
    EXPECT_EQ(FollowerType::checkDuplicate(a).value_or(""),
              "The name \"Knight\" is already in use. Please choose another name.");
    a.name = "knight";  // case counts
    EXPECT_FALSE(FollowerType::checkDuplicate(a).has_value());

    auto other = std::make_shared<FollowerType>(custom(4, 16));
    other->name = "Twin";
    // Appearance is compared against the extra species passed in, and the message names the
    // checked species first; changing one hat layer is enough to make them differ.
    EXPECT_EQ(FollowerType::checkDuplicate(a, {other}).value_or(""),
              "knight looks the same as Twin. Please change knight's appearance.");
    other->image->setLayer(CustomFollower::HAT, 3);
    EXPECT_FALSE(FollowerType::checkDuplicate(a, {other}).has_value());
}

TEST_F(FollowerTypeTest, StatChartRatios) {
    // Four skills with every chart field set, so each weight and each sum shows.
    struct Fields {
        int id, offense, defense, support, range, mana, value, recharge;
    };
    // The values are written into the shared Skill::list entries, and statChartRatios reads them
    // through the species' skill ids.
    const Fields fields[] = {{test::FIREBALL, 4, 2, 3, 2, 2, 3, 5},
                             {test::BITE, 2, 4, -2, 5, 0, 2, 4},
                             {test::HEAL, 8, 0, 1, 9, 4, 4, 6},  // range of slot 2 does not count
                             {test::ICE_SHARD, 4, 4, -1, 0, 1, 2, 2}};
    for (const auto& f : fields) {
        Skill& k = *Skill::list[f.id];
        k.offense = f.offense;
        k.defense = f.defense;
        k.support = f.support;
        k.range = f.range;
        k.mana = f.mana;
        k.value = f.value;
        k.recharge = f.recharge;
    }
    FollowerType chart = test::makeSpecies(
        "Chart", {0, -1}, 1, 1, {test::FIREBALL, test::BITE, test::HEAL, test::ICE_SHARD}, 3, 12, 8, 8, 4);
    // OFF 10.5, DFS 6, SUP 4, RNG 5, MAN 14.5, VAL 7, REC 17 - 3 = 14.
    auto r = chart.statChartRatios();
    EXPECT_DOUBLE_EQ(r.offense, 10.5 * 8 * 0.125 / 17);
    EXPECT_DOUBLE_EQ(r.defense, 4 * 0.125 * (12 + 6) / 22.0);
    EXPECT_DOUBLE_EQ(r.support, 8 * 0.125 * 4 / 10);
    EXPECT_DOUBLE_EQ(r.range, 5 / 6.0);
    EXPECT_DOUBLE_EQ(r.magic, 8 * 0.125 * (8 * 0.25 + 14.5 / 7) / 7);
    EXPECT_DOUBLE_EQ(r.speed, (10 - 0.25 * 14 - 2) / 5);
    // Doubled skill: offense, support and magic pass 1 and stop there; slow skills stop speed at 0.
    chart.skl = 16;
    Skill::list[test::HEAL]->recharge = 30;
    r = chart.statChartRatios();
    EXPECT_EQ(r.offense, 1.0);
    // Support is 16 x 0.125 x 4 / 10 = 0.8, below 1, so it is not clamped.
    EXPECT_DOUBLE_EQ(r.support, 0.8);
    EXPECT_EQ(r.magic, 1.0);
    EXPECT_EQ(r.speed, 0.0);

    FollowerType t = custom(4, 16);
    const auto c = t.statChartRatios();
    for (double v : {c.offense, c.defense, c.magic, c.support, c.range, c.speed}) {
        EXPECT_LE(v, 1.0);
    }
    EXPECT_GE(c.speed, 0.0);
    // Skills of value 0 everywhere: the mana share counts as 0, not as a division by zero.
    FollowerType zero = custom(4, 16);
    zero.skills = {test::NOTHING, test::NOTHING, test::NOTHING, test::NOTHING};
    zero.mp = 8;
    const auto z = zero.statChartRatios();
    // With no skill value, the mana term reduces to mp x 0.25, here 8 x 0.25 = 2.
    EXPECT_DOUBLE_EQ(z.magic, 10 * 0.125 * (8 * 0.25) / 7);
    zero.mp = 0;
    EXPECT_EQ(zero.statChartRatios().magic, 0);
    EXPECT_EQ(zero.statChartRatios().offense, 0);
}

TEST_F(FollowerTypeTest, DrawAppendsThePictureTiles) {
    // draw yields x, y and tile triples. A built-in species appends one tile (55 for entry 7), and
    // a default custom image appends two tiles counted from CUSTOM_FOLLOWER_ST, 500 and 504.
    Main::CUSTOM_FOLLOWER_ST = 500;
    std::vector<double> list = FollowerType::list[7]->draw(10, 20);
    EXPECT_EQ(list, (std::vector<double>{10, 20, 55}));
    FollowerType c = custom(4, 16);
    c.image = std::make_shared<CustomFollower>();
    c.draw(1, 2, list);
    EXPECT_EQ(list, (std::vector<double>{10, 20, 55, 1, 2, 500, 1, 2, 504}));
    EXPECT_EQ(c.image->getLayerImage(CustomFollower::RACE), 504);
    // The static offset is set back so later tests see 0.
    Main::CUSTOM_FOLLOWER_ST = 0;
}
