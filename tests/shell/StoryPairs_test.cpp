// The halves of the story's pairs the whole-story test leaves out, each played as a player
// plays it in story order, from a save of its stage loaded from the title: Vysara's quiz
// trial (the whole story takes Ell's duel), Smoldermount's Bogral (it takes Godmount's
// goddess); and the Lost Woods after Aia, left by the in-game menu on two later visits.
#include "shell/LateStory.h"

#include "cutscenes/Quiz.h"
#include "cutscenes/Scene7.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene18.h"
#include "soak/StartSaves.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ysmar;
using namespace ysmar::test;

namespace {

class StoryPairs : public LateStory {
protected:
    // The start save of that name written into a slot (built in play, as a new game builds
    // it, which leaves its map on screen), the game ended and the slot loaded from the title's
    // "Load Game"; the map shows.
    void startFrom(const std::string& name) {
        ASSERT_TRUE(toTitle());
        const std::string slot = "save001";
        ASSERT_TRUE(soak::writeStartSave(name, slot)) << name;
        toMap();
        endAndLoad(slot);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Main::isMap());
    }
};

}  // namespace

// Stage 4: Ansitan (point 30), Vysara's quiz passed with the extra credit, her gift, her fight
// won; the trial's point goes and the story stays at stage 4, as after Ell's.
TEST_F(StoryPairs, VysarasQuizTrialInStoryOrder) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    startFrom("trial");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(stage(), 4);
    // Strengthened by code: Vysara fights at level 21, five above her side.
    strengthen(FollowerType::MAX_LEVEL);
    platform::Random::seed(30);
    travelTo(30);
    ASSERT_TRUE(waitForView<cutscenes::Scene7>()) << "Vysara's scene";
    EXPECT_FALSE(talk().empty());
    pick(0);  // "Accept Trial"
    talk();   // the player accepts, the rules
    int asked = 0;
    for (; asked < cutscenes::Quiz::QUESTIONS; ++asked) {
        auto quiz = cutscenes::Quiz::latest.lock();
        ASSERT_TRUE(quiz) << "question " << asked;
        ASSERT_TRUE(waitOnTop<ui::ChoiceDialog>()) << "question " << asked;
        pick(quiz->current().right);
        talk();  // Vysara's reply
    }
    pick(cutscenes::Quiz::HYDRA_ANSWER);  // the extra credit
    EXPECT_EQ(cutscenes::Scene7::state, 3) << "passed";
    talk();  // the tip, the gift, line 13
    EXPECT_EQ(held(cutscenes::Scene7::GIFT), 1) << "the extra credit's gift";
    pick(0);  // "Fight"
    EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY}) << "Vysara's fight";
    EXPECT_EQ(cutscenes::Scene7::state, 7);
    EXPECT_EQ(stage(), 4);
    EXPECT_FALSE(visible(30));
}

// Stage 12 to 13: Smoldermount (point 55) walked from beside the Bogral's chamber into him,
// his scene and fight; the tournament shows (57), as after Godmount's goddess.
TEST_F(StoryPairs, SmoldermountsBogralInStoryOrder) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    using world::quest::Volcano1;
    startFrom("smoldermount");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(stage(), 12);
    // The party starts a few steps short of the Bogral, past the vent wall.
    ASSERT_TRUE(soak::startBesideMisc(55, Volcano1::BALROG));
    // Strengthened by code: the Bogral's side stands at levels 29 to 31, five above.
    strengthen(FollowerType::MAX_LEVEL);
    platform::Random::seed(55);
    travelTo(55);
    settleInArea();
    auto volcano = std::dynamic_pointer_cast<Volcano1>(area());
    ASSERT_TRUE(volcano) << "point 55 is Smoldermount";
    walkInto(miscCell(*volcano, Volcano1::BALROG), [] { heal(); });
    ASSERT_TRUE(waitForView<cutscenes::Scene18>()) << "the Bogral's scene";
    EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY}) << "the Bogral's fight";
    EXPECT_EQ(stage(), 13);
    EXPECT_TRUE(visible(57));
}

// Stage 10 to 11 and on: the Lost Woods' statue walked into, Aia's scene and fight; then the
// woods travelled to again and left by the in-game menu's "Leave Area", twice.
TEST_F(StoryPairs, TheLostWoodsAfterAiaAreLeftByTheMenuEveryTime) {
    if (!haveTables) {
        GTEST_SKIP() << "no built data tables";
    }
    using world::quest::Woods1;
    startFrom("woods");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(stage(), 10);
    ASSERT_TRUE(soak::startBesideMisc(52, 0));
    // Strengthened by code: Aia stands at level 35.
    strengthen(FollowerType::MAX_LEVEL);
    platform::Random::seed(52);
    travelTo(52);
    settleInArea();
    auto woods = std::dynamic_pointer_cast<Woods1>(area());
    ASSERT_TRUE(woods) << "point 52 is the woods";
    EXPECT_FALSE(woods->canLeave()) << "no way out before the statue";
    const auto statue = miscCell(*woods, 0);
    walkInto(statue, [] { heal(); });
    ASSERT_TRUE(waitForView<cutscenes::Scene15>()) << "Aia's scene";
    EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY}) << "Aia's fight";
    EXPECT_EQ(stage(), 11);

    // The first visit after Aia starts on the statue's cell (where the party left the woods),
    // the next at the woods' start: neither has a way out but the menu's.
    for (const auto& at : {statue, Cell{woods->startX(), woods->startY()}}) {
        SCOPED_TRACE(at == statue ? "on the statue's cell" : "at the start");
        travelTo(52);
        settleInArea();
        ASSERT_EQ(area(), woods) << "the woods again";
        EXPECT_EQ(leaderCell(), at);
        EXPECT_TRUE(woods->canLeave());
        menuEntry(9);  // Leave Area
        toMap();
        ASSERT_TRUE(Main::isMap()) << "out of the woods";
        EXPECT_EQ(stage(), 11);
    }
}
