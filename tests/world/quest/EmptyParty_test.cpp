// The story's and the quests' fights met with no active party, by injected input: the party
// walks into the figure by an arrow key, the notice says why nothing happens, a click closes
// it, and the area goes on with the figure where it was and nothing of the story used up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cutscenes/Scene13.h"
#include "cutscenes/Scene18.h"
#include "cutscenes/StoryFixture.h"
#include "map/JourneySteps.h"
#include "map/MapPoint.h"
#include "platform/KeyboardEvent.h"
#include "shell/PartyCheck.h"
#include "world/Beach.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/TestWorld.h"
#include "world/Tomb.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Field1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"

namespace ysmar::world::quest {
namespace {

class EmptyPartyTest : public test::StoryTest {
protected:
    static constexpr int FX = 20;  // the figure's cell; the party starts left of it
    static constexpr int FY = 20;

    void SetUp() override {
        StoryTest::SetUp();
        test::installCatalogue();
        Bog1::PATH = Bog1::WATER = -1;
        newStory(12);
    }

    // Open floor round the figure's cell, the figure on it.
    static void prepare(Area& area, int misc) {
        area.events = test::makeEvents({2, 3});
        for (int x = FX - 8; x <= FX + 8; ++x) {
            for (int y = FY - 4; y <= FY + 4; ++y) {
                area.setTile(x, y, Tile::at(test::tiles::GRASS));
            }
        }
        area.placeMisc(FX, FY, misc);
    }

    // The party enters left of the figure; whatever the area says on entry is paged away.
    void enter(const std::shared_ptr<Area>& area) {
        Main::instance->enterArea(area, FX - 1, FY, false);
        frames(3);
        playBoxes();
        frames(3);
    }

    // The party walks right, into the figure, by the arrow key.
    void bump() {
        host->keyDown(platform::KeyboardEvent::RIGHT, 0);
        for (int i = 0; i < 60 && Main::menus.empty() && !Main::open_menu && Main::isArea(); ++i) {
            frames(1);
        }
        host->keyUp(platform::KeyboardEvent::RIGHT, 0);
    }
};

// Each figure that starts a fight of the story or of a quest, met with no active party.
TEST_F(EmptyPartyTest, EveryFigureWithAFightToldThereIsNoPartyAndTheAreaGoesOn) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Area>()> make;
        int misc;
    };
    const std::vector<Case> cases = {
        {"the Rat Captain",
         [] {
             auto q = std::static_pointer_cast<Quest>(Quest::create(29, nullptr));
             q->state = 1;  // its first words heard on an earlier visit
             return std::shared_ptr<Area>(q);
         },
         0},
        {"the Hydra", [] { return Quest::create(30, nullptr); }, Bog1::HYDRA},
        {"the goddess's opening", [] { return Quest::create(39, nullptr); }, Cave2::OPENING},
        {"Bogral", [] { return Quest::create(40, nullptr); }, Volcano1::BALROG},
        {"Death's door", [] { return Quest::create(42, nullptr); }, Tomb2::DOOR},
        {"the catacombs' passage", [] { return Quest::create(13, nullptr); }, Tomb1::PASSAGE},
        {"the celestial", [] { return Location::make<Sky>(nullptr); }, 0},
        {"the lich", [] { return Location::make<Tomb>(nullptr); }, 0},
        {"the water master", [] { return Location::make<Beach>(nullptr); }, 0},
        {"the ice cream man", [] { return Location::make<Ice>(nullptr); }, 0},
        {"the ice lord", [] { return Location::make<Ice>(nullptr); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto area = c.make();
        prepare(*area, c.misc);
        enter(area);
        // As the area stands once entered (its first words heard).
        auto quest = std::dynamic_pointer_cast<Quest>(area);
        const int questState = quest ? quest->state : 0;
        const int progress = map::MapPoint::progress;
        const int investigation = cutscenes::Scene13::state;
        const int ropeX = area->ropeX;
        ASSERT_TRUE(Main::isArea());
        ASSERT_EQ(test::leaderCell(), std::make_pair(FX - 1, FY));
        const auto party = Main::player_team;
        Main::player_team.clear();

        bump();
        const auto pages = playBoxes();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].text, PartyCheck::NOTICE);
        // The way back: the area again, going on, with nothing used up.
        EXPECT_TRUE(Main::menus.empty()) << "nothing holds the area";
        EXPECT_FALSE(Main::open_menu);
        ASSERT_TRUE(Main::isArea());
        EXPECT_EQ(Main::getArea()->area, area);
        EXPECT_EQ(Tile::unpackEvent(area->getTile(FX, FY)), area->firstMiscId() + c.misc + 1)
            << "the figure stays";
        EXPECT_EQ(quest ? quest->state : 0, questState);
        EXPECT_EQ(map::MapPoint::progress, progress);
        EXPECT_EQ(cutscenes::Scene13::state, investigation);
        EXPECT_EQ(area->ropeX, ropeX);
        EXPECT_FALSE(Main::isBattle());

        // With the party back the same figure takes the story on: something other than the
        // notice comes.
        Main::player_team = party;
        bump();
        frames(2);
        const bool talk = topBox() && topBox()->text() != PartyCheck::NOTICE;
        EXPECT_TRUE(talk || !Main::isArea() || Main::getArea()->area != area) << "the figure still works";
        Main::instance->setView(map::MapRenderer::create(), true);
        frames(2);
    }
}

// An encounter scene started with no party all the same (a scene's own guard): its talk, the
// notice, and back out of it.
TEST_F(EmptyPartyTest, AnEncounterWithNoPartyTalksThenTellsAndLeaves) {
    auto area = Quest::create(40, nullptr);
    prepare(*area, Volcano1::WAY_OUT);
    Main::player_team.clear();
    Main::instance->setView(cutscenes::Scene18::create(area), false);
    const auto pages = playBoxes();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().text, PartyCheck::NOTICE);
    EXPECT_EQ(pages.size(), cutscenes::Scene18::dialog.size() + 1);
    frames(30);
    EXPECT_TRUE(Main::isMap() || Main::isArea()) << "out of the scene";
    EXPECT_FALSE(Main::isBattle());
    EXPECT_TRUE(Main::menus.empty());
}

}  // namespace
}  // namespace ysmar::world::quest
