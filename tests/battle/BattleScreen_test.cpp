// The battle screen's frame against a scripted tick: the clock, the freeze under windows,
// the figure sync, the deferred displays, the one sound per frame and the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/ScreenFixture.h"
#include "battle/SkillIcon.h"
#include "battle/TickFixture.h"
#include "ui/BounceWriter.h"

using namespace ysmar;

namespace {

// Runs every screen test against a ScriptedBattle, so each test decides every follower's wait and
// action and can read back what acted.
class FrameTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The fixture's battle is replaced before any test builds the screen, so the screen and
        // the script share one object.
        scripted = std::make_shared<test::ScriptedBattle>(player, enemy);
        battle = scripted;
    }

    // A follower that acts at the given tick (and then every 1000 ticks).
    std::shared_ptr<Follower> actor(Battle::Team& team, int firstTurn = 1000, const std::string& name = "") {
        auto f = add(team, test::KNIGHT, 100, name);
        f->nextTurn = f->maxNextTurn = firstTurn;
        // After each action the script sets this follower's next wait to 1000 ticks, which keeps
        // it out of the way for the rest of a test.
        scripted->wait[f.get()] = 1000;
        return f;
    }

    // Frames until the first action of the script (0 when none within the limit).
    int framesUntilAction(int limit) {
        // Calls frames(1) until the script's log holds an action. The log is not cleared here, so
        // a caller that wants a second count must clear acted first.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (!scripted->acted.empty()) {
                return n;
            }
        }
        return 0;
    }

    int sounds(const std::string& word) const {
        int n = 0;
        // Counts only sound-effect plays whose path contains the word; music events and other
        // event kinds add nothing.
        for (const auto& e : audio->events()) {
            n += e.kind == platform::SilentAudio::Event::Kind::Play && !e.music &&
                         e.path.find(word) != std::string::npos
                     ? 1
                     : 0;
        }
        return n;
    }

    std::shared_ptr<test::ScriptedBattle> scripted;
};

// With firstTurn 1 the follower acts in the first tick, which this test expects on the 36th frame;
// the frame counter reads 0 right after that tick.
TEST_F(FrameTest, TheFirstTickComesInThe36thFrameCountingTheBuildingFrame) {
    auto a = actor(battle->team1, 1);
    actor(battle->team2);
    show();
    EXPECT_EQ(framesUntilAction(100), 36);
    EXPECT_EQ(view->frame, 0);
    // A new speed counts from the next comparison on.
    BattleRenderer::FRAME_RATE = 16;
    a->nextTurn = 1;
    scripted->acted.clear();
    EXPECT_EQ(framesUntilAction(100), 16);
}

// Any entry in Main::menus, even a null one, counts as an open window. While it is there, five
// frames leave the clock, the figure's x and the queued handler untouched. The first frame after
// the list is cleared advances all three.
TEST_F(FrameTest, AnOpenWindowFreezesClockFiguresAndQueue) {
    actor(battle->team1);
    actor(battle->team2);
    show();
    frames(3);
    const auto f = figure(true, 0);
    const double x = f->x();
    const int clock = view->frame;
    int ran = 0;
    view->handlers.push_back([&ran] { ++ran; });
    Main::menus.push_back(nullptr);
    frames(5);
    EXPECT_EQ(view->frame, clock);
    EXPECT_EQ(f->x(), x);
    EXPECT_EQ(ran, 0);
    Main::menus.clear();
    frames(1);
    EXPECT_EQ(view->frame, clock + 1);
    EXPECT_EQ(ran, 1);
    EXPECT_NE(f->x(), x);
}

// Handlers are drained from the back: b runs first and pushes c, c runs before a in the same
// frame, and the queue ends empty.
TEST_F(FrameTest, TheQueueRunsLastInFirstOutWithEntriesAddedWhileDraining) {
    actor(battle->team1);
    actor(battle->team2);
    show();
    frames(1);
    std::vector<std::string> order;
    view->handlers.push_back([&] { order.push_back("a"); });
    view->handlers.push_back([&] {
        order.push_back("b");
        view->handlers.push_back([&] { order.push_back("c"); });
    });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(view->handlers.empty());
}

// Only one playSFX request plays per frame. Of two at priority 3 the first, sword, wins; of 2 and
// 5 the higher, holy, wins. After the frame the stored priority is back at -1.
TEST_F(FrameTest, OneSoundAFrameTheFirstAmongEqualsAndTheHigherOtherwise) {
    actor(battle->team1);
    actor(battle->team2);
    show();
    frames(1);
    audio->clearEvents();
    view->playSFX("sword", 3);
    view->playSFX("fire", 3);
    frames(1);
    EXPECT_EQ(sounds("sword"), 1);
    EXPECT_EQ(sounds("fire"), 0);
    view->playSFX("earth", 2);
    view->playSFX("holy", 5);
    frames(1);
    EXPECT_EQ(sounds("earth"), 0);
    EXPECT_EQ(sounds("holy"), 1);
    EXPECT_EQ(view->priority, -1);
}

// After one tick the dead first follower moves behind the living second one, and the screen
// reorders the same figure objects to match.
TEST_F(FrameTest, AFollowerThatFallsMovesBehindTheLivingAndItsFigureWithIt) {
    auto first = actor(battle->team1, 1000, "first");
    auto second = actor(battle->team1, 1000, "second");
    actor(battle->team2);
    show();
    frames(2);
    const auto firstFigure = figure(true, 0);
    const auto secondFigure = figure(true, 1);
    first->hp = 0;
    frames(BattleRenderer::FRAME_RATE);  // one tick: the team is compacted
    ASSERT_EQ(battle->team1, (Battle::Team{second, first}));
    EXPECT_EQ(figure(true, 0), secondFigure);
    EXPECT_EQ(figure(true, 1), firstFigure);
}

// The summoner's action puts the imp at index 0 and queues its skill display in the same call; 2 +
// 34 = 36 frames reach the first tick.
TEST_F(FrameTest, ASummonGetsAFigureAtIndexZeroAndItsDisplayFindsItTheSameFrame) {
    auto summoner = actor(battle->team1, 1, "summoner");
    auto other = actor(battle->team1, 1000, "other");
    actor(battle->team2);
    auto imp = std::make_shared<Follower>(player, FollowerType::list[test::IMP], 0);
    imp->nextTurn = imp->maxNextTurn = 1000;
    scripted->action[summoner.get()] = [&](test::ScriptedBattle&, Battle::Team& team, int) {
        team.insert(team.begin(), imp);
        view->showSkill(team, 0, *skill::Skill::list[0], nullptr);
    };
    show();
    frames(2);
    const auto before0 = figure(true, 0);
    const auto before1 = figure(true, 1);
    ASSERT_EQ(framesUntilAction(100), 34);
    ASSERT_EQ(view->team1->numChildren(), 3);
    EXPECT_EQ(figure(true, 0)->follower, imp);
    // The old figures are the same objects, one place on.
    EXPECT_EQ(figure(true, 1), before0);
    EXPECT_EQ(figure(true, 2), before1);
    // The summon's skill display ran in the frame of the tick: its icon is on the view.
    int icons = 0;
    for (const auto& c : view->children()) {
        icons += std::dynamic_pointer_cast<SkillIcon>(c) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(icons, 1);
    // The other figures start sliding to their new places: nine frames in between, the
    // tenth lands.
    const auto moved = figure(true, 1);
    EXPECT_EQ(moved->idx, 1);
    EXPECT_EQ(moved->x(), FollowerRenderer::placeX(0, true));
    frames(9);
    EXPECT_NE(moved->x(), FollowerRenderer::placeX(1, true));
    EXPECT_GT(moved->move, 0);
    frames(1);
    EXPECT_EQ(moved->x(), FollowerRenderer::placeX(1, true));
    EXPECT_EQ(moved->y(), FollowerRenderer::placeY(1));
    EXPECT_EQ(moved->move, 0);
}

// The runner goes into escape2 during its action; 1 + 35 frames reach the tick, after which
// team2's layer holds only the other follower's figure.
TEST_F(FrameTest, AFledFigureLeavesItsLayerInTheFrameOfTheTick) {
    auto runner = actor(battle->team2, 1, "runner");
    actor(battle->team2);
    actor(battle->team1);
    scripted->action[runner.get()] = [&](test::ScriptedBattle& b, Battle::Team&, int) {
        b.escape2.push_back(runner);
    };
    show();
    frames(1);
    const auto leaving = figure(false, 0);
    ASSERT_EQ(leaving->follower, runner);
    ASSERT_EQ(framesUntilAction(100), 35);
    EXPECT_EQ(view->team2->numChildren(), 1);
    EXPECT_NE(figure(false, 0)->follower, runner);
    // It runs off behind everything and is gone after ten frames.
    EXPECT_EQ(view->getChildIndex(leaving), 0);
    frames(10);
    EXPECT_EQ(leaving->parent(), nullptr);
}

// The display is queued while the target is still in team2. Once the target has moved to escape2,
// draining that display adds no SkillIcon.
TEST_F(FrameTest, AQueuedSkillWhoseTargetLeftShowsNothing) {
    auto user = actor(battle->team1);
    auto gone = actor(battle->team2);
    actor(battle->team2);
    show();
    frames(1);
    view->showSkill(battle->team1, 0, *skill::Skill::list[0], gone);
    battle->team2.erase(battle->team2.begin());
    battle->escape2.push_back(gone);
    frames(1);
    for (const auto& c : view->children()) {
        EXPECT_EQ(std::dynamic_pointer_cast<SkillIcon>(c), nullptr);
    }
    (void)user;
}

// The hero's action empties the foe's hp in the 36th frame, so the same tick ends the fight as a
// team1 victory.
TEST_F(FrameTest, VictoryShowsTheTextPlaysItsMusicAndCallsTheEndOnce) {
    auto hero = actor(battle->team1, 1);
    auto foe = actor(battle->team2);
    scripted->action[hero.get()] = [&](test::ScriptedBattle&, Battle::Team&, int) { foe->hp = 0; };
    show();
    ASSERT_EQ(framesUntilAction(100), 36);
    ASSERT_EQ(battle->result, Battle::TEAM1_VICTORY);
    ASSERT_NE(view->writer, nullptr);
    // The victory text sits at (40, 65); the draw in the next test puts it at x 85.
    EXPECT_EQ(view->writer->x(), 40);
    EXPECT_EQ(view->writer->y(), 65);
    bool victoryMusic = false;
    for (const auto& e : musicEvents()) {
        victoryMusic = victoryMusic || e.path.find("Victory") != std::string::npos;
    }
    EXPECT_TRUE(victoryMusic);
    int framesToEnd = 0;
    // The end callback count is polled for up to 400 frames. When it reaches 1 the writer is off
    // the view, and 50 more frames do not call the end again.
    while (ended == 0 && framesToEnd < 400) {
        frames(1);
        ++framesToEnd;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(view->writer->parent(), nullptr);
    frames(50);
    EXPECT_EQ(ended, 1);
}

TEST_F(FrameTest, ADrawLeavesTheMusicPlaying) {
    actor(battle->team1);
    actor(battle->team2);
    show();
    frames(1);
    const auto before = musicEvents().size();
    // Both sides lose their only follower in the same tick, which makes the result a draw and adds
    // no music event.
    battle->team1.front()->hp = 0;
    battle->team2.front()->hp = 0;
    frames(40);
    ASSERT_NE(view->writer, nullptr);
    EXPECT_EQ(battle->result, Battle::DRAW);
    EXPECT_EQ(view->writer->x(), 85);
    EXPECT_EQ(musicEvents().size(), before);
}

}  // namespace
