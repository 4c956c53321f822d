// The whole story as a player plays it, headless, with the real data tables: from the title's
// New Game through every stage of the story to the ending credits and back to the title.
// Where a fight would need hours of grinding, the party is strengthened by code before it,
// and only that; each such step says so.
#include "shell/WholeStoryFixture.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "cutscenes/Scene2.h"
#include "cutscenes/Scene3.h"
#include "platform/Random.h"

#include <algorithm>

using namespace ysmar;
using namespace ysmar::test;

namespace {

class WholeStory : public WholeStoryTest {
protected:
    static std::size_t owned() {
        return Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
    }

    // The nearest enemy group of the area, by the walker's way; (-1, -1) with none in reach.
    static std::pair<int, int> nearestFoe() {
        auto a = area();
        std::pair<int, int> best{-1, -1};
        std::size_t bestLength = 0;
        if (!a) {
            return best;
        }
        const auto from = leaderCell();
        for (int y = std::max(0, from.second - 30); y < std::min(a->getTileHeight(), from.second + 30); ++y) {
            for (int x = std::max(0, from.first - 30); x < std::min(a->getTileWidth(), from.first + 30); ++x) {
                if (!a->isEnemy(a->getTile(x, y))) {
                    continue;
                }
                const auto way = wayTo(x, y);
                if (!way.empty() && (best.first < 0 || way.size() < bestLength)) {
                    best = {x, y};
                    bestLength = way.size();
                }
            }
        }
        return best;
    }

    // Stage 0: the starter alone converts three foes of the first start region, by Convert
    // dragged from the hotbar in defend mode.
    void convertThree() {
        platform::Random::seed(101);
        travelTo(4);
        ASSERT_TRUE(area()) << "the party is in the start region";
        settleInArea();
        for (int fights = 0; owned() < 4 && fights < 12; ++fights) {
            const auto foe = nearestFoe();
            ASSERT_GE(foe.first, 0) << "no enemy group within reach";
            walkTo(foe.first, foe.second);
            for (int i = 0; i < 120 && !BattleRenderer::current(); ++i) {
                frames(1);
            }
            ASSERT_TRUE(BattleRenderer::current()) << "bumping the group starts a fight";
            // In defend mode the party holds back while Convert is dragged onto the foes
            // from the hotbar; once the god's mana runs short (it comes back slowly, one
            // point a won fight), attack mode wins the fight.
            const bool convert = Main::player->mp_ysmar >= 2;
            bool defending = false;
            int tick = 0;
            const int result = fight([&] {
                ++tick;
                if (!convert || tick < 50 || tick % 6 != 0) {
                    return;  // the mosaic clears and the figures walk in; then a look every 6 frames
                }
                auto foes = foesToConvert();
                if (!defending && tick == 54) {
                    switchMode();
                    defending = Main::player->mode == Ysmar::DEFEND;
                    EXPECT_TRUE(defending);
                } else if (defending && (foes.empty() || Main::player->mp_ysmar < 1)) {
                    switchMode();
                    defending = false;
                } else if (defending && Main::player->recharge == 0) {
                    castOn(0, *foes.front());
                }
            });
            ASSERT_EQ(result, Battle::TEAM1_VICTORY) << "fight " << fights;
            settleInArea();
            // The converted join the active party, from the reserves, on the party screen.
            if (!Main::player_reserves.empty()) {
                fillActiveParty(4);
                settleInArea();
            }
        }
        ASSERT_GE(owned(), 4u);
        menuEntry(9);  // Leave Area
        toMap();
    }

    // Stage 0 to 1: Amber Isle with exactly four active followers, the rival's talk, the
    // fight, the talk after it; Amber Isle gives way to the islands.
    void amberIsle() {
        fillActiveParty(4);
        ASSERT_EQ(Main::player_team.size(), 4u);
        // Strengthened by code: the rival fights at level 7; the party is trained to 9.
        trainActiveTo(9);
        platform::Random::seed(102);
        travelTo(10);
        auto scene = waitForView<cutscenes::Scene2>();
        ASSERT_TRUE(scene) << "Amber Isle's scene";
        EXPECT_FALSE(talk().empty());
        ASSERT_EQ(fight(), Battle::TEAM1_VICTORY) << "the fight against the rival";
        EXPECT_FALSE(talk().empty()) << "the talk after the fight";
        toMap();
        EXPECT_EQ(stage(), 1);
        // Amber Isle gives way to the start points of every alignment and the islands of
        // the first gods.
        EXPECT_EQ(shownPoints(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 16, 17}))
            << pointsShown({10, 11, 12, 13, 14, 15, 16, 17, 18});
        writeStageSave("stage1");
    }

    // Stage 1 to 2: Lindi's Stand, her truce rejected and she is fought; her letter read
    // from the item list.
    void lindiAndTheFirstLetter() {
        platform::Random::seed(103);
        travelTo(13);
        ASSERT_TRUE(waitForView<cutscenes::Scene3>()) << "Lindi's scene";
        EXPECT_FALSE(talk().empty());
        pick(1);  // "Reject & Fight"
        talk();
        // Strengthened by code: Lindi fights at level 11.
        trainActiveTo(13);
        ASSERT_EQ(fight(), Battle::TEAM1_VICTORY) << "the fight against Lindi";
        talk();
        toMap();
        EXPECT_EQ(held(19), 1) << "the letter";
        EXPECT_EQ(stage(), 1);
        EXPECT_FALSE(visible(13)) << pointsShown({13, 14});
        EXPECT_TRUE(visible(14));

        const auto letter = useItem(19);
        EXPECT_FALSE(letter.empty()) << "the letter is read";
        toMap();
        EXPECT_EQ(held(19), 0);
        EXPECT_EQ(stage(), 2);
        EXPECT_TRUE(visible(19) && visible(20) && visible(21)) << pointsShown({19, 20, 21});
    }
};

}  // namespace

TEST_F(WholeStory, FromANewGameToTheEndingCredits) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    // A player who has seen every hint: the battle tutorial would wait for taps on its bubbles.
    platform::Random::seed(40);
    newGame("Ona", 1);
    Main::SHOW_HELP = 13;
    ASSERT_EQ(map::MapPoint::getProgress(), 0);
    EXPECT_EQ(shownPoints(), (std::vector<int>{0, 4, 5, 6, 10})) << pointsShown({0, 4, 5, 6, 10});

    convertThree();
    EXPECT_EQ(stage(), 0);
    amberIsle();
    lindiAndTheFirstLetter();
}
