#include "cutscenes/StoryFixture.h"

#include "cutscenes/Scene9.h"
#include "map/MapLocation.h"

using namespace ysmar;
using namespace ysmar::test;

namespace {

class SummonsTest : public StoryTest {
protected:
    // Back to the map from the location of that events id, as every way out of an area does.
    void leave(int events) {
        map::MapLocation::cur_location = events;
        Main::instance->leaveArea(true);
        frames(4);
    }
};

}  // namespace

TEST_F(SummonsTest, OnlyTheFourPlacesBeyondTheFirstUpperGodCallAtStageFour) {
    struct Case {
        int stage;
        int events;
        bool summons;
    };
    // Events ids 19 to 22 are Keirwood, the Mainland Road's fields, Harpy's Cove and
    // Ansitan Keep (points 26, 27, 31 and 32), not the points numbered 19 to 22.
    const std::vector<Case> cases = {{4, 19, true},  {4, 20, true},  {4, 21, true}, {4, 22, true},
                                     {4, 18, false}, {4, 23, false}, {4, -1, false}, {3, 19, false},
                                     {5, 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage << ", events " << c.events);
        newStory(c.stage);
        leave(c.events);
        auto box = topBox();
        EXPECT_EQ(box && speakerOf(*box) == "AcademyHead", c.summons);
        EXPECT_EQ(map::MapLocation::cur_location, -1);
        Main::closeAll();
    }
}

// The stage moves on only once the meeting has been seen: the autosave written on the way
// out of the area still holds stage 4, so a game quit during the summons or the meeting
// replays it on the next way out.
TEST_F(SummonsTest, TheSummonsLeadsToTheMeetingAndTheStoryMovesOnOnceItIsSeen) {
    newStory(4);
    leave(19);
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(stage(), 4);
    EXPECT_EQ(autosaved().progress & 15, 4);
    auto summons = playBoxes();
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].speaker, "AcademyHead");
    EXPECT_EQ(summons[0].align, 2);

    auto scene = waitForScene<cutscenes::Scene9>();
    ASSERT_TRUE(scene);
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Cutscene8"));
    const auto stamp = autosaveStamp();
    auto pages = playBoxes();
    std::vector<std::string> speakers;
    for (const auto& p : pages) {
        if (speakers.empty() || speakers.back() != p.speaker) {
            speakers.push_back(p.speaker);
        }
        EXPECT_EQ(p.text.find('$'), std::string::npos);
    }
    EXPECT_EQ(speakers, (std::vector<std::string>{"AcademyHead", "Ryga", "AcademyHead", "Nyx", "AcademyHead",
                                                  "Ryga", "AcademyHead", "Ryga", "Nyx"}));
    EXPECT_TRUE(showingMap());
    EXPECT_EQ(stage(), 5);
    EXPECT_TRUE(visible(33)) << "the cooperation's point";
    EXPECT_EQ(autosaveStamp(), stamp) << "the meeting writes no autosave of its own";

    // Leaving such a place again calls nobody.
    leave(20);
    EXPECT_TRUE(Main::menus.empty());
}

TEST_F(SummonsTest, AGameQuitDuringTheSummonsReplaysItOnTheNextWayOut) {
    newStory(4);
    leave(21);
    ASSERT_TRUE(topBox());
    // Quit: the autosave is loaded again.
    Main::closeAll();
    ASSERT_TRUE(Main::loadGame("autosave"));
    EXPECT_EQ(stage(), 4);
    leave(21);
    auto box = topBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(speakerOf(*box), "AcademyHead");
}
