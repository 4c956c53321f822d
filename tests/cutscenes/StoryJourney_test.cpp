#include "cutscenes/StoryFixture.h"

#include "cutscenes/Scene2.h"
#include "cutscenes/Scene4.h"

using namespace ysmar;
using namespace ysmar::test;
using map::MapConfrontation;

namespace {
class StoryJourney : public StoryTest {};
}  // namespace

// From a new game over Amber Isle and one island god to the first letter read: the story
// passes stage 1 only through the letter the beaten god gives.
TEST_F(StoryJourney, FromANewGamePastTheFirstLetter) {
    newStory(0);
    ASSERT_EQ(stage(), 0);
    EXPECT_FALSE(visible(17)) << "the islands beyond Amber Isle wait for it";

    MapConfrontation::amber_isle();
    ASSERT_TRUE(waitForScene<cutscenes::Scene2>());
    playBoxes();
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    ASSERT_TRUE(waitForScene<cutscenes::Scene2>());
    playBoxes();
    ASSERT_EQ(stage(), 1);
    ASSERT_TRUE(visible(17));

    MapConfrontation::tak_pass();
    ASSERT_TRUE(waitForScene<cutscenes::Scene4>());
    playBoxes();
    choose(1);  // "Reject & Fight"
    playBoxes();
    endFight(Battle::TEAM1_VICTORY);
    closeFightReports();
    playBoxes();
    ASSERT_EQ(item(19), 1);
    EXPECT_EQ(fought, (std::vector<std::string>{"Ryga", "Tak"}));
    EXPECT_EQ(stage(), 1);

    // The letter read. Until the item list can be opened from the menu, its use is called
    // as the item list calls it.
    ASSERT_TRUE(Item::list[19]->use(nullptr));
    EXPECT_EQ(stage(), 2);
    auto letter = playBoxes();
    ASSERT_FALSE(letter.empty()) << "the letter is shown";
    EXPECT_TRUE(visible(19) && visible(20) && visible(21)) << "the places of stage 2 show";
}
