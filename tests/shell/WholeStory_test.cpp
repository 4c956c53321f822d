// The whole story as a player plays it, headless, with the real data tables: from the title's
// New Game through every stage of the story to the ending credits and back to the title.
// Where a fight would need hours of grinding, the party is strengthened by code before it,
// and only that; each such step says so.
#include "shell/LateStory.h"
#include "shell/WholeStoryFixture.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "cutscenes/Scene2.h"
#include "cutscenes/DuelMoves.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene5.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene10.h"
#include "platform/Random.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/BoulderSolver.h"
#include "world/quest/Cave1.h"
#include "world/quest/Disco.h"
#include "world/quest/Sky1.h"

#include <algorithm>

using namespace ysmar;
using namespace ysmar::test;

namespace {

class WholeStory : public LateStory {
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

    // Stage 0: the starter alone converts foes of the first start region, by Convert dragged
    // from the hotbar in defend mode: three for Amber Isle, and two more for a full party of
    // six later on. The lone starter loses most runs of these fights; the seed is one whose
    // fights it wins, with the game's pace of input (a click waits for what it opened).
    void convertFollowers() {
        platform::Random::seed(59);
        travelTo(4);
        ASSERT_TRUE(area()) << "the party is in the start region";
        settleInArea();
        for (int fights = 0; owned() < 6 && fights < 40; ++fights) {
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
        ASSERT_GE(owned(), 6u);
        menuEntry(9);  // Leave Area
        toMap();
    }

    // A rival's confrontation at a point: the scene's talk, the fight, the talk after it, the
    // map.
    template <class SceneClass>
    void confrontation(int point, const char* what) {
        travelTo(point);
        ASSERT_TRUE(waitForView<SceneClass>()) << what;
        EXPECT_FALSE(talk().empty()) << what;
        ASSERT_EQ(fight(), Battle::TEAM1_VICTORY) << "the fight at " << what;
        EXPECT_FALSE(talk().empty()) << "the talk after the fight at " << what;
        toMap();
    }

    // Stage 0 to 1: Amber Isle with exactly four active followers, the rival's talk, the
    // fight, the talk after it; Amber Isle gives way to the islands.
    void amberIsle() {
        fillActiveParty(4);
        ASSERT_EQ(Main::player_team.size(), 4u);
        // Strengthened by code: the rival fights at level 7; the party is trained to 9.
        trainActiveTo(9);
        writeStageSave("stage0");
        platform::Random::seed(102);
        confrontation<cutscenes::Scene2>(10, "Amber Isle");
        EXPECT_EQ(stage(), 1);
        // Amber Isle gives way to the start points of every alignment and the islands of
        // the first gods.
        EXPECT_EQ(shownPoints(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15, 16, 17}))
            << pointsShown({10, 11, 12, 13, 14, 15, 16, 17, 18});
        writeStageSave("stage1");
        fillActiveParty(6);  // the whole party from now on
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

    // Stage 2 to 3: Cloudhaven, walked to the Sand Man through its ambushes, the Sand Man
    // fought; his letter read.
    void cloudhavenAndTheSecondLetter() {
        // Strengthened by code: the Sand Man's groups and ambushes fight at levels 9 to 11, up
        // to six to a group, and Cloudhaven cannot be left to rest before its end; the party
        // is trained to 40.
        fillActiveParty(6);
        trainActiveTo(40);
        platform::Random::seed(104);
        travelTo(20);
        ASSERT_TRUE(area()) << "Cloudhaven";
        talk();     // the warning on arrival
        pick(0);    // "Continue"
        settleInArea();
        const auto sandman = findMisc(world::quest::Sky1::SANDMAN);
        ASSERT_GE(sandman.first, 0) << "the Sand Man";
        ASSERT_TRUE(walkThrough(sandman.first, sandman.second));
        talk();
        pick(0);  // "Fight"
        talk();   // the player's line
        ASSERT_EQ(fight(), Battle::TEAM1_VICTORY) << "the fight against the Sand Man";
        toMap();
        EXPECT_EQ(held(19), 1) << "the letter";
        EXPECT_EQ(stage(), 2);

        EXPECT_FALSE(useItem(19).empty()) << "the letter is read";
        toMap();
        EXPECT_EQ(stage(), 3);
        EXPECT_TRUE(visible(22)) << pointsShown({19, 20, 21, 22});
        writeStageSave("stage3");
    }

    // Stage 3 to 4: the rival on the Mainland Road; the mainland opens.
    void mainlandRoad() {
        platform::Random::seed(105);
        confrontation<cutscenes::Scene5>(22, "the Mainland Road");
        EXPECT_EQ(stage(), 4);
        EXPECT_FALSE(visible(22));
        for (int p : {23, 24, 25, 28, 29, 30}) {
            EXPECT_TRUE(visible(p)) << pointsShown({22, 23, 24, 25, 28, 29, 30});
        }
    }

    // A save into a new slot from the in-game menu, "End Game", and that slot loaded from
    // the title's "Load Game": the same game goes on.
    void saveAndLoadBack() {
        const Played before = inPlay(nullptr);
        const auto shown = shownPoints();
        const auto items = Main::item_list;
        const auto slot = saveToNewSlot();
        ASSERT_FALSE(slot.empty());
        endAndLoad(slot);
        EXPECT_EQ(inPlay(nullptr), before);
        EXPECT_EQ(shownPoints(), shown);
        EXPECT_EQ(Main::item_list, items);
    }

    // Stage 4: Ell's trial at Keirwood Dell, the magic duel won with the best element every
    // turn, then Ell fought; Keirwood and the Mainland Road open.
    void ellsTrial() {
        platform::Random::seed(106);
        travelTo(25);
        ASSERT_TRUE(waitForView<cutscenes::Scene6>()) << "Ell's scene";
        EXPECT_FALSE(talk().empty());
        pick(0);  // "Accept Trial"
        talk();  // the player accepts, Ell states the terms, the rules over the duel
        auto duel = waitForView<cutscenes::MagicBattle>();
        ASSERT_TRUE(duel) << "the magic duel";
        int turns = 0;
        for (int i = 0; i < 2000 && Main::instance->getView() == duel; ++i) {
            if (topWindow()) {
                talk();
                continue;
            }
            if (duel->spells->numChildren() == 0) {
                frames(1);
                continue;
            }
            frames(12);  // the buttons settle
            // The element that hits the species shown hardest, dragged onto its figure.
            dragElement(*host, [this](int n) { frames(n); }, *duel, bestOffered(*duel),
                        duel->enemy->getChildAt(0)->localToGlobal({0, 0}));
            ++turns;
            for (int k = 0; k < 800 && Main::instance->getView() == duel && duel->spells->numChildren() > 0; ++k) {
                frames(1);
            }
        }
        EXPECT_EQ(turns, 6) << "six species";
        ASSERT_TRUE(waitForView<cutscenes::Scene6>()) << "back in the wood";
        EXPECT_FALSE(talk().empty()) << "Ell owns the duel lost";
        EXPECT_EQ(held(15), 1) << "a perfect duel's gift";
        pick(0);  // "Fight"
        talk();   // the player's line
        ASSERT_EQ(fight(), Battle::TEAM1_VICTORY) << "the fight against Ell";
        talk();
        toMap();
        EXPECT_EQ(stage(), 4);
        EXPECT_FALSE(visible(25));
        EXPECT_TRUE(visible(26) && visible(27)) << pointsShown({25, 26, 27});
        writeStageSave("stage4");
    }

    // Stage 4 to 5: Keirwood entered and left by "Leave Area": the astral summons.
    void theSummons() {
        platform::Random::seed(107);
        travelTo(26);
        ASSERT_TRUE(area()) << "Keirwood";
        settleInArea();
        menuEntry(9);  // Leave Area
        EXPECT_GE(talk().size(), 10u) << "the summons and the meeting";
        toMap();
        EXPECT_EQ(stage(), 5);
        EXPECT_TRUE(visible(33)) << pointsShown({33});
        writeStageSave("stage5");
    }

    // Stage 5 to 6: working with the rival, and the fight at its end.
    void cooperation() {
        platform::Random::seed(108);
        confrontation<cutscenes::Scene10>(33, "the cooperation");
        EXPECT_EQ(stage(), 6);
        EXPECT_FALSE(visible(33));
        for (int p : {34, 35, 36, 37, 38}) {
            EXPECT_TRUE(visible(p)) << pointsShown({33, 34, 35, 36, 37, 38});
        }
    }

    // One boulder room solved by pushes: each push walked to and made by an arrow key, then
    // the open gate walked into.
    void solveBoulderRoom() {
        auto room = std::dynamic_pointer_cast<world::quest::BlockPuzzle>(area());
        ASSERT_TRUE(room) << "a boulder room";
        settleInArea();
        std::vector<BoulderPush> pushes;
        const auto at = leaderCell();
        ASSERT_GE(BoulderSolver(*room).solve(bouldersOf(*room), at.first, at.second, room->ex, room->ey, &pushes), 0)
            << "the room has a solution";
        for (const auto& p : pushes) {
            walkTo(p.x - p.dx, p.y - p.dy);
            ASSERT_EQ(leaderCell(), (std::pair{p.x - p.dx, p.y - p.dy})) << "at the boulder";
            arrowStep(p.dx, p.dy);
            for (int i = 0; i < 30 && findMiscAt(p.x + p.dx, p.y + p.dy) != world::quest::BlockPuzzle::BOULDER; ++i) {
                frames(1);
            }
            ASSERT_EQ(findMiscAt(p.x + p.dx, p.y + p.dy), world::quest::BlockPuzzle::BOULDER) << "the push moved it";
            talk();  // the gate's rumble
        }
        ASSERT_EQ(findMiscAt(room->ex, room->ey), world::quest::BlockPuzzle::OPEN_GATE) << "the gate is open";
        walkTo(room->ex, room->ey);
        for (int i = 0; i < 60 && area() == room; ++i) {
            frames(1);
        }
        ASSERT_NE(area(), room) << "through the gate";
    }
    // The misc object on a cell of the area; -1 with none.
    static int findMiscAt(int x, int y) {
        auto a = area();
        const int byte = a ? world::Tile::unpackEvent(a->getTile(x, y)) : 0;
        return byte != 0 && byte - 1 >= a->firstMiscId() ? byte - 1 - a->firstMiscId() : -1;
    }

    // Stage 6 to 7: the Dubious Cave walked to its far door, three boulder rooms, and the
    // disco: Boudri and the gnoll.
    void dubiousCave() {
        platform::Random::seed(109);
        travelTo(38);
        ASSERT_TRUE(area()) << "the Dubious Cave";
        settleInArea();
        const auto door = findMisc(world::quest::Cave1::FAR_DOOR);
        ASSERT_GE(door.first, 0) << "the far door";
        ASSERT_TRUE(walkThrough(door.first, door.second));
        for (int room = 0; room < 3; ++room) {
            SCOPED_TRACE(room);
            solveBoulderRoom();
            if (HasFatalFailure()) {
                return;
            }
        }
        ASSERT_TRUE(std::dynamic_pointer_cast<world::quest::Disco>(area())) << "the disco";
        settleInArea();
        const auto boudri = findMisc(world::quest::Disco::BOUDRI);
        ASSERT_GE(boudri.first, 0) << "Boudri";
        ASSERT_TRUE(walkThrough(boudri.first, boudri.second));
        EXPECT_GE(talk().size(), 12u) << "Boudri's lines";
        toMap();
        EXPECT_EQ(stage(), 7);
        for (int p : {39, 40, 41}) {
            EXPECT_TRUE(visible(p)) << pointsShown({39, 40, 41});
        }
        writeStageSave("stage7");
    }

    // Stage 7 to 8: Nimiah's Abode, first visit: the accusation.
    void nimiahsAccusation() {
        platform::Random::seed(110);
        travelTo(41);
        EXPECT_GE(talk().size(), 11u) << "the accusation";
        toMap();
        EXPECT_EQ(stage(), 8);
        EXPECT_TRUE(visible(42) && visible(43)) << pointsShown({41, 42, 43});
    }
};

}  // namespace

TEST_F(WholeStory, FromANewGameToTheEndingCredits) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    platform::Random::seed(40);
    // A player who knows the game switches the tutorial's hints off first.
    tutorialOff();
    newGame("Ona", 1);
    ASSERT_EQ(map::MapPoint::getProgress(), 0);
    EXPECT_EQ(shownPoints(), (std::vector<int>{0, 4, 5, 6, 10})) << pointsShown({0, 4, 5, 6, 10});

    convertFollowers();
    EXPECT_EQ(stage(), 0);
    amberIsle();
    lindiAndTheFirstLetter();
    cloudhavenAndTheSecondLetter();
    mainlandRoad();
    saveAndLoadBack();
    ellsTrial();
    theSummons();
    cooperation();
    dubiousCave();
    saveAndLoadBack();
    nimiahsAccusation();
    lateStory();
}
