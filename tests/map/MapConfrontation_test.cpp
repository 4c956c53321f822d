/*
 * Tests map confrontation points: the opponent named in a point's detail, the rival's alignment
 * and portrait, each point's cutscene, the Amber Isle party-size rules, gold rewards, icons, and a
 * full Amber Isle fight that ends back on the map. The fixture replaces Screens::partyScreen with
 * a stub that records its title and completion callback, so a test can finish the party screen
 * itself by calling partyDone. Dialogue boxes are reached through Main::open_menu, and scenes are
 * recognized by the dynamic type of the current view.
 */
#include "map/PointsFixture.h"
#include "support/StubWindow.h"

#include "cutscenes/Scene10.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Scene19.h"
#include "cutscenes/Scene2.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene5.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "platform/Graphics.h"
#include "screens/YsmarInfo.h"
#include "platform/Random.h"
#include "ui/DialogBox.h"
#include "ui/ItemPopup.h"

#include <functional>

using namespace ysmar;
using namespace ysmar::test;
using map::MapConfrontation;

namespace {

// Fixture whose party screen never opens a real window; the test chooses when it completes.
class ConfrontationTest : public MapPointsTest {
protected:
    // Runs after the base setup, so the stub replaces whatever party screen that setup leaves.
    void SetUp() override {
        MapPointsTest::SetUp();
        // The party screen as the player leaves it: the test decides the active party.
        Screens::partyScreen = [this](Screens::FollowerList, Screens::FollowerList, Screens::FollowerList,
                                      bool, const std::string& title, std::function<void()> onComplete) {
            // Keeps the last title and callback, so a later opening overwrites the earlier one.
            partyTitle = title;
            partyDone = std::move(onComplete);
            return ysmar::test::stubWindow(title);
        };
    }

    // The pending window as a dialogue box (null when it is something else).
    static std::shared_ptr<ui::DialogBox> pendingBox() {
        // Looks at the window waiting to open, not at the open menus.
        return std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    }

    template <class SceneClass>
    static bool showing() {
        // True only while the current view is of that exact scene type or one derived from it.
        return std::dynamic_pointer_cast<SceneClass>(Main::instance->getView()) != nullptr;
    }

    std::string partyTitle;
    std::function<void()> partyDone;
};

}  // namespace

// The fourth constructor argument selects the opponent shown after "WITH: ", and index 0 is the
// rival, whose name follows the player's gender when getDetail is called.
TEST_F(ConfrontationTest, TheDetailNamesTheOpponentAndTheRivalFollowsThePlayersGender) {
    newGame(Ysmar::MALE, FollowerType::NEUTRAL);
    const MapConfrontation amber("Amber Isle", "", 0, 0, 0, 0);
    const MapConfrontation keirwood("Keirwood Dell", "", 4, 8, 0, 0);
    const MapConfrontation tournament("Tournament", "", 10, MapConfrontation::UPPER_YSMARS, 0, 0);
    const MapConfrontation lindi("Lindi's Stand", "", 1, 2, 0, 0);
    EXPECT_EQ(amber.getDetail(), "WITH: Ryga");
    EXPECT_EQ(keirwood.getDetail(), "WITH: Ell");
    EXPECT_EQ(tournament.getDetail(), "WITH: Upper Ysmars");
    EXPECT_EQ(lindi.getDetail(), "WITH: Lindi");
    Main::player->gender = Ysmar::FEMALE;
    EXPECT_EQ(amber.getDetail(), "WITH: Ryus");
    EXPECT_EQ(amber.type, map::MapPoint::CONFRONTATION);

    // getName takes an index and an optional gender. Valid indexes run from 0 to 22, and anything
    // outside that range, negative included, gives an empty name.
    EXPECT_EQ(MapConfrontation::getName(0), "Ryga");
    EXPECT_EQ(MapConfrontation::getName(0, 1), "Ryus");
    EXPECT_EQ(MapConfrontation::getName(3), "Tak");
    EXPECT_EQ(MapConfrontation::getName(22), "Death");
    EXPECT_EQ(MapConfrontation::getName(23), "");  // past the table
    EXPECT_EQ(MapConfrontation::getName(-2), "");
}

TEST_F(ConfrontationTest, TheRivalsPortraitIsTheNextAlignmentAround) {
    // (alignment, gender) -> cell: an evil god meets a neutral rival, a neutral one a good
    // rival, a good one an evil rival; the female rivals' cells follow the male ones.
    const int expected[3][2] = {{7, 10}, {8, 11}, {6, 9}};
    // Checks all six combinations of alignment and gender against the table.
    for (int alignment = 0; alignment < 3; ++alignment) {
        for (int gender = 0; gender < 2; ++gender) {
            EXPECT_EQ(MapConfrontation::getRivalAlign(alignment, gender), expected[alignment][gender])
                << alignment << "/" << gender;
        }
    }
    // A good female god has an evil rival named Ryus.
    newGame(Ysmar::FEMALE, FollowerType::GOOD);
    EXPECT_EQ(MapConfrontation::rivalAlignment(), FollowerType::EVIL);
    EXPECT_EQ(MapConfrontation::rivalName(), "Ryus");
}

// Each confrontation script, from 0 to 10, must show its own scene, play the travel sound and
// leave no menu open.
TEST_F(ConfrontationTest, EveryPointRunsItsScriptIntoItsScene) {
    newGame(Ysmar::MALE, FollowerType::EVIL, 4);
    const std::vector<std::pair<int, std::function<bool()>>> scripts = {
        {0, showing<cutscenes::Scene2>},  {1, showing<cutscenes::Scene3>},   {2, showing<cutscenes::Scene4>},
        {3, showing<cutscenes::Scene5>},  {4, showing<cutscenes::Scene6>},   {5, showing<cutscenes::Scene7>},
        {6, showing<cutscenes::Scene10>}, {7, showing<cutscenes::Scene13>},  {8, showing<cutscenes::Scene14>},
        {9, showing<cutscenes::Scene16>}, {10, showing<cutscenes::Scene19>},
    };
    // Keeps this list in step with MapConfrontation::confrontations, so a script added there fails
    // here until it is listed.
    ASSERT_EQ(scripts.size(), MapConfrontation::confrontations.size());
    for (const auto& [id, shows] : scripts) {
        // Each iteration starts from the map again. The events are cleared, so played("travel")
        // refers to this script only.
        Main::instance->leaveArea(false);
        frames(60);  // past the mosaic
        audio->clearEvents();
        MapConfrontation point("Point", "", id, 1, 0, 0);
        point.enter();
        EXPECT_TRUE(shows()) << "script " << id;
        EXPECT_TRUE(played("travel")) << "script " << id;
        EXPECT_TRUE(Main::menus.empty());
    }
}

TEST_F(ConfrontationTest, AmberIsleWithExactlyFourActiveFollowersGoesStraightToItsScene) {
    // The arguments after the alignment are the active followers and the reserves; here 4 active
    // and 2 in reserve.
    newGame(Ysmar::MALE, FollowerType::NEUTRAL, 4, 2);
    MapConfrontation::amber_isle();
    EXPECT_TRUE(showing<cutscenes::Scene2>());
    // No message is queued when the party already fits.
    EXPECT_EQ(Main::open_menu, nullptr);
}

TEST_F(ConfrontationTest, AmberIsleAsksForExactlyFourAndOpensThePartyScreenAfterTheMessage) {
    // Three active and one in reserve, then five active: the rule is exactly four.
    for (std::size_t active : {3u, 5u}) {
        newGame(Ysmar::MALE, FollowerType::NEUTRAL, active, 1);
        MapConfrontation::amber_isle();
        auto box = pendingBox();
        ASSERT_NE(box, nullptr) << active;
        EXPECT_EQ(box->text(),
                  "You must bring exactly four\nfollowers to Amber Island.\nDrag four followers into your\n"
                  "\"Active Followers\" list.");
        EXPECT_EQ(box->numLines(), 4);
        EXPECT_FALSE(showing<cutscenes::Scene2>());

        // The party screen waits until the message has left the screen.
        frames(2);
        partyDone = nullptr;
        box->close();
        // Still unset right after close(): the party screen opens only once the message has gone,
        // which 40 frames allow.
        EXPECT_FALSE(partyDone);
        frames(40);
        ASSERT_TRUE(partyDone) << active;
        EXPECT_EQ(partyTitle, "Choose 4 Followers");
    }

    // Leaving the party screen with three does nothing; with four the scene starts.
    Main::player_team.resize(3);
    partyDone();
    EXPECT_FALSE(showing<cutscenes::Scene2>());
    Main::player_team.push_back(Main::player_reserves.back());
    Main::player_reserves.pop_back();
    partyDone();
    EXPECT_TRUE(showing<cutscenes::Scene2>());
}

TEST_F(ConfrontationTest, AmberIsleWithFewerThanFourOwnedNamesTheRival) {
    // 2 active and 1 in reserve make 3 owned followers, below four, whatever the gender.
    for (int gender : {Ysmar::MALE, Ysmar::FEMALE}) {
        newGame(gender, FollowerType::GOOD, 2, 1);
        MapConfrontation::amber_isle();
        auto box = pendingBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), std::string("You must have four followers\nbefore you can challenge ") +
                                   (gender == Ysmar::MALE ? "Ryga" : "Ryus") + ".");
        EXPECT_EQ(box->numLines(), 2);
        // The box has no close handler, so closing it does not lead to the party screen.
        EXPECT_FALSE(box->hasOnClose());
        EXPECT_FALSE(showing<cutscenes::Scene2>());
    }
}

TEST_F(ConfrontationTest, ThePartyScreenClosedUntouchedKeepsThePartyAndReportsBackOnce) {
    // Resetting after the fixture's setup means the callback here is really called; the stub would
    // only store it, leaving completed at 0.
    Screens::reset();
    newGame(Ysmar::MALE, FollowerType::NEUTRAL, 4, 1);
    const auto team = Main::player_team;
    int completed = 0;
    auto screen = Screens::partyScreen(Main::player_team, Main::player_reserves, Main::player_list, true,
                                       "Choose 4 Followers", [&] { ++completed; });
    Main::openMenuLater(screen);
    frames(2);
    // Closing without moving anyone must keep the party as it was and call the completion callback
    // exactly once.
    screen->beginClose();
    frames(40);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Main::player_team, team);
    EXPECT_EQ(Main::player_reserves.size(), 1u);
}

TEST_F(ConfrontationTest, GoldRewardsCoverTheWholeRangeAndShowAtOnce) {
    newGame(Ysmar::MALE, FollowerType::NEUTRAL);
    // Over the range 20 to 30, fixed rolls of 0.0, 0.5 and 0.9999 must give 20, 25 and 30, so both
    // ends can be reached.
    for (const auto& [r, amount] : std::vector<std::pair<double, int>>{{0.0, 20}, {0.5, 25}, {0.9999, 30}}) {
        // The init-capture copies the structured binding r into the lambda.
        platform::Random::ScopedSource source([r = r] { return r; });
        const int before = Main::gold;
        const int children = Main::instance->inner->numChildren();
        MapConfrontation::getGold(20, 30);
        EXPECT_EQ(Main::gold - before, amount) << r;
        // Each reward adds exactly one child to the inner view, an item popup appended at the end.
        ASSERT_EQ(Main::instance->inner->numChildren(), children + 1);
        EXPECT_NE(std::dynamic_pointer_cast<ui::ItemPopup>(Main::instance->inner->getChildAt(children)),
                  nullptr);
    }
}

TEST_F(ConfrontationTest, TheIconIsTheOpponentsPortrait) {
    using ui::YsmarInfo;
    // Whose portrait is the rival's depends on the player's alignment, so this must come before
    // the points are built.
    newGame(Ysmar::MALE, FollowerType::GOOD);  // an evil rival: cell 6
    // One portrait cropped at (3.5, 3.5): the rival's, or the god's cell ysmar + 11.
    for (const auto& [ysmar, cell] : std::vector<std::pair<int, int>>{{0, 6}, {2, 13}, {8, 19}, {15, 26}}) {
        // With the icon drawn at (3, 3), the bitmap's translation places the cell's offset (5, 30)
        // at 3.5, so tx and ty locate the expected cell.
        MapConfrontation point("Point", "", 0, ysmar, 0, 0);
        auto picture = std::make_shared<platform::Sprite>();
        point.drawIcon(*picture, 3, 3);
        const auto& commands = picture->graphics().commands();
        ASSERT_EQ(commands.size(), 1u) << ysmar;
        const auto& m = commands[0].bitmapMatrix;
        EXPECT_EQ(m.tx, 3.5 - (YsmarInfo::column(cell) * YsmarInfo::CELL + 5)) << ysmar;
        EXPECT_EQ(m.ty, 3.5 - (YsmarInfo::row(cell) * YsmarInfo::CELL + 30)) << ysmar;
    }

    // The Tournament: the rival above, Boudri (cell 24) left and Nimiah (cell 26) right, mirrored.
    MapConfrontation tournament("Tournament", "", 10, MapConfrontation::UPPER_YSMARS, 0, 0);
    auto picture = std::make_shared<platform::Sprite>();
    tournament.drawIcon(*picture, 3, 3);
    const auto& commands = picture->graphics().commands();
    // The Tournament icon draws three portraits, in the order listed below.
    ASSERT_EQ(commands.size(), 3u);
    struct Scaled {
        double x, y;
        int cell;
        double scale;
        bool mirrored;
    };
    // The rival at 0.85 scale, and two half-size portraits below it, the right one mirrored.
    const std::vector<Scaled> expected = {
        {5.5, -11.5, 6, 0.85, false}, {-11.5, 23.5, 24, 0.5, false}, {31.5, 23.5, 26, 0.5, true}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& e = expected[i];
        const auto& m = commands[i].bitmapMatrix;
        // The side of one scaled cell. A mirrored portrait has a negative horizontal scale, so its
        // translation adds one side to x; the others subtract the cell's column offset.
        const double side = YsmarInfo::CELL * e.scale;
        EXPECT_EQ(m.a, e.mirrored ? -e.scale : e.scale) << i;
        // DOUBLE_EQ is used because the scaled offsets are not whole numbers.
        EXPECT_DOUBLE_EQ(m.tx, e.mirrored ? e.x + side + YsmarInfo::column(e.cell) * side
                                          : e.x - YsmarInfo::column(e.cell) * side)
            << i;
        EXPECT_DOUBLE_EQ(m.ty, e.y - YsmarInfo::row(e.cell) * side) << i;
    }
}

TEST_F(ConfrontationTest, AWonAmberIsleFightTakesTheStoryOnAndBackToTheMap) {
    // The mouse clicks below go through the host's stage, so input is installed first.
    Main::installInput(*host->stage());
    newGame(Ysmar::MALE, FollowerType::NEUTRAL, 4);
    // Sets the points and the story for a neutral player, so that winning moves the story part.
    map::MapPoint::init();
    map::MapPoint::resetAll(FollowerType::NEUTRAL);
    MapConfrontation amber("Amber Isle", "", 0, 0, 0, 0);
    amber.enter();
    frames(80);  // the mosaic, then the scene's wait
    // The quarrel with the rival, box by box, then the fight.
    for (int click = 0; click < 40 && !Main::isBattle(); ++click) {
        host->mouseDown(10, 400);
        frames(1);
        host->mouseUp(10, 400);
        frames(10);
    }
    ASSERT_TRUE(Main::isBattle());
    auto view = Main::getBattle();
    EXPECT_EQ(view->battle->enemy->name, "Ryga");
    // The fight is not played: the result is set and the battle screen's end callback is called
    // directly.
    view->battle->result = Battle::TEAM1_VICTORY;
    auto onEnd = view->onEnd;
    onEnd();
    closeReports();  // the reports, then the words after the fight
    frames(80);
    closeReports();
    // A win at Amber Isle moves the story to part 1 and returns to the map.
    EXPECT_EQ(map::MapPoint::getPart(), 1);
    EXPECT_TRUE(Main::isMap());
}
