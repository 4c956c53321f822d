// Golden pictures of a battle in three locations: a plain field, the bog with its fog and the
// ice with its snow, each with two teams, a floating number, a skill icon and the panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "battle/ScreenFixture.h"
#include "battle/SkillIcon.h"
#include "support/Golden.h"

using namespace ysmar;

namespace {

// A repeatable stand-in for the platform's random source.
struct Lcg {
    std::uint32_t state = 12345;
    double operator()() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

class BattleGolden : public test::ScreenTest {
protected:
    platform::BitmapData fight(int location) {
        Lcg lcg;
        platform::Random::ScopedSource fixed([&lcg] { return lcg(); });
        add(battle->team1, test::KNIGHT, 100, "A");
        auto hurt = add(battle->team1, test::IMP, 100, "B");
        hurt->max_mp = 4;
        hurt->mp = 2;
        add(battle->team1, test::ANGEL, 100, "C");
        auto foe = add(battle->team2, test::WYRM, 100, "D");
        add(battle->team2, test::KNIGHT, 100, "E");
        for (const auto& f : battle->team1) {
            f->nextTurn = f->maxNextTurn = 1000;
        }
        for (const auto& f : battle->team2) {
            f->nextTurn = f->maxNextTurn = 1000;
        }
        player->hotbar = {0, 1, 4};
        show(location);
        frames(14);
        hurt->hp = 55;
        foe->convert = 0.5;
        view->addChild(SkillIcon::create(3, figure(false, 0)->x(), figure(false, 0)->y()));
        frames(6);
        return snapshot();
    }
};

TEST_F(BattleGolden, Field) {
    EXPECT_TRUE(test::matchesGolden(fight(BattleRenderer::FIELD), "tests/battle/golden/field.png"));
}

TEST_F(BattleGolden, BogWithFog) {
    EXPECT_TRUE(test::matchesGolden(fight(BattleRenderer::BOG), "tests/battle/golden/bog.png"));
}

TEST_F(BattleGolden, IceWithSnow) {
    EXPECT_TRUE(test::matchesGolden(fight(BattleRenderer::ICE), "tests/battle/golden/ice.png"));
}

}  // namespace
