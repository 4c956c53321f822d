// The Naga Swamp: the reachable bridges taken away with one board for every four, the
// merchant's questions and sale with the pause they hold, and the Hydra's bite and fight.
#include <gtest/gtest.h>

#include <algorithm>

#include "cutscenes/StoryFixture.h"
#include "map/JourneySteps.h"
#include "shell/GameOver.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/TestWorld.h"
#include "world/quest/Bog1.h"

namespace ysmar::world::quest {
namespace {

// Sets up one Naga Swamp quest area (id 30) laid with grass over its full 256 by 64 grid, with the
// merchant at (11, 31) and the Hydra at (200, 32), in a story started at stage 8.
class SwampPlay : public test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        test::installCatalogue();
        // These tile ids are static, so they are reset before each test rather than carried over
        // from an earlier one.
        Bog1::PATH = Bog1::WATER = -1;
        newStory(8);
        events = std::make_shared<Events>([](Events::GroupList& list) { list.push_back(test::makeGroup({0}, 1)); });
        bog = std::static_pointer_cast<Bog1>(Quest::create(30, nullptr));
        bog->events = events;
        // Every cell is grass first, so nothing blocks the walker before the two figures are
        // placed on it.
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 64; ++y) {
                bog->setTile(x, y, Tile::at(test::tiles::GRASS));
            }
        }
        bog->placeMisc(11, 31, Bog1::GNOLL);
        bog->placeMisc(200, 32, Bog1::HYDRA);
    }
    void enter(int x, int y) {
        Main::instance->enterArea(bog, x, y, false);
        // Three frames let the area's view come up before the test acts on it.
        frames(3);
    }
    std::shared_ptr<Followers> walker() const { return test::walkerOnScreen(); }
    // A pause sits on the menu stack as a null entry, so counting the nulls counts the pauses
    // held.
    static long pauses() { return std::count(Main::menus.begin(), Main::menus.end(), nullptr); }

    std::shared_ptr<Events> events;
    std::shared_ptr<Bog1> bog;
};

TEST_F(SwampPlay, TheReachableBridgesGoAndOneBoardLiesForEveryFour) {
    struct Case {
        int bridges;
        int boards;
    };
    // Boards are a quarter of the bridges, rounded down: 13 gives 3, 8 gives 2, and 3 gives none.
    for (const Case c : {Case{13, 3}, Case{3, 0}, Case{8, 2}}) {
        SCOPED_TRACE(c.bridges);
        auto area = std::static_pointer_cast<Bog1>(Quest::create(30, nullptr));
        area->events = events;
        std::vector<int> free;
        // `free` holds cells as flattened x, y pairs: the 40 cells of row 10 from x 20 to 59 make
        // 80 ints.
        for (int i = 0; i < 40; ++i) {
            free.push_back(20 + i);
            free.push_back(10);
            area->setTile(20 + i, 10, Tile::at(test::tiles::GRASS));
            if (i < c.bridges) {
                area->placeTile(20 + i, 10, Tile::at(Tile::BRIDGE));
            }
        }
        Bog1::placePlanks(*area, free);
        int boards = 0;
        for (int i = 0; i < 40; ++i) {
            EXPECT_FALSE(Tile::at(Tile::BRIDGE).is(area->getTile(20 + i, 10))) << i;
            boards += Tile::unpackEvent(area->getTile(20 + i, 10)) != 0 ? 1 : 0;
        }
        EXPECT_EQ(boards, c.boards);
        // Bridged cells and boarded cells both leave `free`: with 13 bridges and 3 boards, 2 * (40
        // - 13 - 3) = 48 ints remain.
        EXPECT_EQ(free.size(), static_cast<std::size_t>(2 * (40 - c.bridges - c.boards)));
    }
}

TEST_F(SwampPlay, TheMerchantAnswersThreeQuestionsThenOnlySells) {
    enter(12, 32);
    EXPECT_TRUE(Main::menus.empty()) << "no intro here";
    const std::vector<std::size_t> pagesPerQuestion = {4, 2, 2};
    for (int q = 0; q < 3; ++q) {
        SCOPED_TRACE(q);
        bog->handleMisc(Bog1::GNOLL, walker(), 11, 31);
        // The question menu holds exactly one pause until an answer is chosen.
        EXPECT_EQ(pauses(), 1);
        playBoxes();
        choose(0);
        auto pages = playBoxes();
        EXPECT_GE(pages.size(), pagesPerQuestion[std::size_t(q)]);
        EXPECT_EQ(pauses(), 0);
        // `state` counts the questions answered so far, reaching 3 after the last.
        EXPECT_EQ(bog->state, q + 1);
    }
    // With the questions used up and no gold, the next visit goes straight to the sale, whose
    // second page refuses it.
    Main::gold = 0;
    bog->handleMisc(Bog1::GNOLL, walker(), 11, 31);
    auto pages = playBoxes();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].text, "Not enough money!");
    EXPECT_EQ(pauses(), 0);
    EXPECT_TRUE(bog->canLeave());
}

TEST_F(SwampPlay, TheHydraBitesThenFightsAndALossIsTheOrdinaryGameOver) {
    enter(199, 32);
    bog->handleMisc(Bog1::HYDRA, walker(), 200, 32);
    // The Hydra leaves the map before the fight, so it is not met again afterwards.
    EXPECT_EQ(bog->miscAt(200, 32), -1) << "gone from the map before the fight";
    auto pages = playBoxes();
    ASSERT_GE(pages.size(), 3u);
    EXPECT_NE(pages[1].text.find("*chomp*"), std::string::npos);
    EXPECT_TRUE(played("poison"));
    // The fight starts only after the bite's pages, so the test waits up to 100 frames for it.
    for (int i = 0; i < 100 && !Main::isBattle(); ++i) {
        frames(1);
    }
    ASSERT_TRUE(Main::isBattle());
    EXPECT_EQ(pauses(), 0) << "the fight's view empties the stack";
    endFight(Battle::TEAM2_VICTORY);
    frames(10);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameOver>(Main::instance->getView()));
}

TEST_F(SwampPlay, WinningTheHydrasFightGivesThePrizeAndReturnsToTheMap) {
    enter(199, 32);
    ASSERT_TRUE(bog->fightHydra(walker()));
    ASSERT_TRUE(Main::isBattle());
    // The prize count is read first, so the win must add exactly one.
    const int before = item(Bog1::PRIZE);
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    for (int i = 0; i < 60 && !showingMap(); ++i) {
        playBoxes();
        frames(2);
    }
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(item(Bog1::PRIZE), before + 1);

    // Without a party the fight does not start and the pause goes.
    enter(199, 32);
    Main::player_team.clear();
    // A pause is pushed by hand with the party emptied, and the refused fight has to take it off
    // again.
    Main::pause(nullptr);
    EXPECT_FALSE(bog->fightHydra(walker()));
    EXPECT_EQ(pauses(), 0);
}

}  // namespace
}  // namespace ysmar::world::quest
