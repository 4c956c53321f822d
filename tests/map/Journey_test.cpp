// The road of a game through the overworld, headless and by clicks: the map after a new game,
// a click on a location's icon, "Travel" in its information window, the area, back to the
// map, a save, the title, and the save and the autosave loaded again. The locations are plain
// test areas (the regions' own generators are tested with the world).
#include "map/MapFixture.h"
#include "map/JourneySteps.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "cutscenes/Scene6.h"
#include "map/MapRenderer.h"
#include "map/PointRenderer.h"
#include "model/Follower.h"
#include "platform/Random.h"
#include "ui/Button.h"
#include "ui/LocationInfo.h"

#include <string>
#include <vector>

using namespace ysmar;
using namespace ysmar::test;
using map::MapPoint;
using map::MapRenderer;

namespace {

class JourneyTest : public MapTest {
protected:
    static Played inPlay(const map::MapLocation& place) { return test::inPlay(place.area); }

    void click(double x, double y) {
        const auto p = Main::instance->inner->localToGlobal(platform::Point(x, y));
        host->mouseDown(p.x, p.y);
        host->mouseUp(p.x, p.y);
    }

    static std::pair<int, int> leader() { return leaderCell(); }

    // The arrow key held until the leader stands on column x (or the frames run out).
    void walkRightTo(int x) {
        host->keyDown(39, 0);
        for (int i = 0; i < 120 && leader().first < x && !BattleRenderer::current(); ++i) {
            frames(1);
        }
        host->keyUp(39, 0);
        frames(8);
    }
};

}  // namespace

TEST_F(JourneyTest, TravelToALocationAndBackThenSaveAndLoadTheSameGame) {
    platform::Random::seed(11);  // the area, the fight and its rewards
    auto places = makeMap({0, 4});
    places[1]->x = 150;
    places[1]->y = 120;
    // The map's own reset and story value (the Good start points are the two places here).
    MapPoint::installStoryHooks();
    MapPoint::progress = 3 | (7 << 4);
    // A player who has seen every hint (the battle tutorial would wait for taps).
    Main::SHOW_HELP = 13;
    Main::installInput(*host->stage());
    Main::instance->setView(MapRenderer::create(), true);
    frames(30);
    auto view = Main::getMap();
    ASSERT_TRUE(view);
    const double cameraX = view->x();
    const double cameraY = view->y();

    // A click on the icon opens the information window; "Travel" goes into the area.
    auto& place = *places[1];
    auto icon = iconOf(*view, MapPoint::list[2]);
    ASSERT_TRUE(icon);
    click(view->x() + icon->x() + 2, view->y() + icon->y());
    auto info = infoOnTop();
    ASSERT_TRUE(info);
    frames(12);
    auto travel = travelButton(*info);
    ASSERT_TRUE(travel);
    const auto at = travel->localToGlobal(platform::Point(10, 8));
    host->mouseDown(at.x, at.y);
    frames(1);
    host->mouseUp(at.x, at.y);
    frames(30);
    ASSERT_TRUE(areaView()) << "the party is in the location";
    ASSERT_TRUE(place.area);
    EXPECT_EQ(areaView()->area, place.area);
    EXPECT_EQ(map::MapLocation::cur_location, 1);

    // The party walks, and walks into an enemy group: the fight is on.
    for (int i = 0; i < 100 && !(walker() && walker()->stage() && Main::menus.empty()); ++i) {
        frames(1);
    }
    const auto start = leader();
    const int row = start.second;
    for (int x = start.first + 1; x < start.first + 12; ++x) {
        place.area->placeTile(x, row, world::Tile::at(tiles::GRASS));
    }
    walkRightTo(start.first + 3);
    ASSERT_EQ(leader(), std::make_pair(start.first + 3, row));
    {
        ScriptedUniform random({0, 0});
        ASSERT_TRUE(place.area->placeEnemyGroup(start.first + 7, row, 0));  // members leftwards from x + 7
    }
    walkRightTo(start.first + 8);
    ASSERT_TRUE(BattleRenderer::current()) << "bumping the group starts the fight";
    ASSERT_EQ(fightOut([this] { frames(1); }, [] { Main::closeAll(); }), Battle::TEAM1_VICTORY);
    ASSERT_TRUE(areaView()) << "back in the location after the fight";
    for (int x = start.first + 5; x <= start.first + 7; ++x) {
        EXPECT_EQ(world::Tile::unpackEvent(place.area->getTile(x, row)), 0) << "the beaten group is gone";
    }

    // The party comes back to the map where it left it.
    Main::gold = 777;
    Main::instance->leaveArea();
    frames(30);
    view = Main::getMap();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->x(), cameraX);
    EXPECT_EQ(view->y(), cameraY);
    const Played autosaved = inPlay(place);

    // Saved into a slot, played on, back to the title, and the slot loaded again.
    Main::gold = 900;
    MapPoint::addProgress(5);
    ASSERT_TRUE(Main::saveGame("save001"));
    const Played saved = inPlay(place);
    Main::gold = 1;
    MapPoint::setProgressFlag(2, 7);
    place.area->placeEvent(6, 6, -1);
    Main::instance->returnToTitle();
    frames(30);
    EXPECT_FALSE(Main::player);

    ASSERT_TRUE(Main::loadGame("save001"));
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(inPlay(place), saved);
    EXPECT_EQ(cutscenes::Scene6::state, 0) << "the scene field of the other game is gone";

    // The autosave of the return from the area loads too.
    ASSERT_TRUE(Main::loadGame("autosave"));
    EXPECT_EQ(inPlay(place), autosaved);
}
