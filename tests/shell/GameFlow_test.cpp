/*
 * Tests the game flow on GameTest's game in play. It covers starting a new game from the tables
 * and saving and reloading it, with play time measured on the fixture's fixed clock. It also
 * covers returning to the title, counting known and owned species, swapping a fainted team with
 * the reserves or losing the game, trap damage, and the tutorial hint. The follower helper reads
 * Main::player, so it is only called after initPlayer.
 */
#include "shell/GameFixture.h"

#include "battle/BattleRenderer.h"
#include "map/MapRenderer.h"
#include "model/EType.h"
#include "shell/MainMenu.h"

using namespace ysmar;
using namespace ysmar::test;
using platform::ByteArray;

namespace {

class GameFlowTest : public GameTest {};

// The default hp of -1 keeps the hp the constructor gave. Any value of 0 or more overrides it, and
// 0 is how the tests make a fainted follower.
std::shared_ptr<Follower> follower(int species, int level, double hp = -1) {
    auto f = std::make_shared<Follower>(Main::player, FollowerType::list[static_cast<std::size_t>(species)],
                                        level);
    if (hp >= 0) {
        f->hp = hp;
    }
    return f;
}

}  // namespace

TEST_F(GameFlowTest, ANewGameStartsWithTheTabledStateOnTheMap) {
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::NEUTRAL, ANGEL);
    const auto& god = *Main::player;
    EXPECT_EQ(god.name, "Nyx");
    EXPECT_EQ(god.gender, Ysmar::FEMALE);
    EXPECT_EQ(god.level, 5);
    EXPECT_EQ(god.spell_lvls[0], 1);
    EXPECT_EQ(god.hotbar, (std::vector<int>{0, -1}));
    EXPECT_EQ(Main::gold, 50);
    EXPECT_EQ(Main::loadTime, 0);
    EXPECT_EQ(Main::stTime, now);
    ASSERT_EQ(Main::player_team.size(), 1u);
    EXPECT_EQ(Main::player_team[0]->type, FollowerType::list[ANGEL]);
    EXPECT_EQ(Main::player_team[0]->level, 3);
    EXPECT_EQ(Main::player_team[0]->owner, Main::player);
    EXPECT_TRUE(Main::player_reserves.empty());
    EXPECT_TRUE(Main::player_list.empty());
    EXPECT_EQ(Main::item_list, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(Main::equipment_list, std::vector<int>(Equipment::list.size(), 0));
    EXPECT_EQ(Main::book_list, (std::vector<int>{0, 0}));
    // Neutral gods know species 6 to 8; the first follower (one skill at level 3) adds its own.
    EXPECT_EQ(Main::known_follower, (std::vector<int>{0, 0, 1, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(Main::getOwnFollower(ANGEL), 1);
    EXPECT_EQ(Main::getOwnFollower(500), 0);

    ASSERT_TRUE(Main::isMap());
    EXPECT_FALSE(Main::isBattle());
    // While the view is a map, asking for the battle throws instead of returning null.
    EXPECT_THROW(Main::getBattle(), std::logic_error);
    auto view = Main::getMap();
    EXPECT_EQ(view->x(), 0);
    // The map is centred vertically: its y is half of the height it leaves free, and
    // MapRenderer::mapY tracks the same value.
    EXPECT_EQ(view->y(), (Main::HEIGHT - map::MapRenderer::map->height()) * 0.5);
    EXPECT_EQ(map::MapRenderer::mapY, view->y());
}

TEST_F(GameFlowTest, EveryAlignmentKnowsItsThreeSpecies) {
    // The first known species for each alignment: alignment 0 knows 3 to 5, alignment 1 knows 6 to
    // 8, and alignment 2 knows 0 to 2. Starting species 50 lies outside 0 to 8, so only the
    // alignment's marks appear in the checked range.
    const std::vector<int> first = {3, 6, 0};
    for (int alignment = 0; alignment < 3; ++alignment) {
        Main::instance->initPlayer("Nyx", Ysmar::MALE, alignment, 50);
        for (int i = 0; i < 9; ++i) {
            const bool marked = i >= first[static_cast<std::size_t>(alignment)] &&
                                i < first[static_cast<std::size_t>(alignment)] + 3;
            EXPECT_EQ(Main::known_follower[static_cast<std::size_t>(i)], marked ? 1 : 0)
                << alignment << " " << i;
        }
    }
}

TEST_F(GameFlowTest, ANewGameIsSavedAndLoadedAgainWithItsEmptySpellButton) {
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, KNIGHT);
    // now is the fixture's clock source. stTime was taken at now, so moving the clock 100 ahead
    // gives a play time of 100.
    now += 100;
    EXPECT_EQ(Main::getPlayTime(), 100);
    ASSERT_TRUE(Main::saveGame("save001"));
    const auto record = snapshot();
    now += 30;
    // The 30 seconds between saving and loading do not count. loadTime is the saved 100, and later
    // play time adds only what passes after the load.
    ASSERT_TRUE(Main::loadGame("save001"));
    EXPECT_EQ(Main::loadTime, 100);
    EXPECT_EQ(Main::getPlayTime(), 100);
    EXPECT_EQ(Main::player->hotbar, (std::vector<int>{0, -1}));
    now += 5;
    EXPECT_EQ(Main::getPlayTime(), 105);
    // Putting the clock back makes a fresh record equal the saved bytes, which shows that loading
    // and saving again round-trip byte for byte.
    now -= 5;
    EXPECT_EQ(snapshot(), record);
}

TEST_F(GameFlowTest, ReturningToTheTitleDropsTheGodAndKeepsTheRest) {
    buildGame(1);
    // The team is copied before the call so the comparison afterwards shows that player_team
    // survives the return to the title.
    const auto team = Main::player_team;
    Main::instance->returnToTitle();
    EXPECT_EQ(Main::player, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MainMenu>(Main::instance->getView()), nullptr);
    EXPECT_EQ(Main::player_team, team);
    EXPECT_EQ(Main::gold, 123456);
    EXPECT_FALSE(Main::isMap());
}

TEST_F(GameFlowTest, SummonedAndHiddenSpeciesAreNeverCounted) {
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, KNIGHT);
    const auto known = Main::known_follower;
    const auto own = Main::own_follower;
    // Owning, viewing and losing each of these three species leaves the known and owned counts
    // untouched.
    for (int species : {FollowerType::SHEEP, FollowerType::WALL, FollowerType::GOLEM}) {
        auto f = follower(species, 2);
        Main::ownFollower(*f);
        Main::viewFollower(*f);
        Main::loseFollower(*f);
    }
    // A follower turned into another species is counted under the species it shows now, and
    // one that was a summon stays uncounted whatever it became.
    auto sheep = follower(FollowerType::SHEEP, 2);
    sheep->type = FollowerType::list[IMP];
    Main::ownFollower(*sheep);
    EXPECT_EQ(Main::known_follower, known);
    EXPECT_EQ(Main::own_follower, own);

    auto knight = follower(KNIGHT, 2);
    knight->type = FollowerType::list[IMP];
    Main::ownFollower(*knight);
    EXPECT_EQ(Main::getOwnFollower(IMP), 1);
    // A second loss leaves the count at 0, not -1: 1 becomes 0 and then stays 0.
    Main::loseFollower(*knight);
    Main::loseFollower(*knight);
    EXPECT_EQ(Main::getOwnFollower(IMP), 0);

    // Viewing species 12 grows the list from 9 to 13 entries. A later, lower value of 1 leaves the
    // stored 2 in place, so the stored value only rises.
    Main::known_follower.resize(9);
    Main::_viewFollower(12, 2);
    EXPECT_EQ(Main::known_follower.size(), 13u);
    EXPECT_EQ(Main::getKnownFollower(12), 2);
    Main::_viewFollower(12, 1);
    EXPECT_EQ(Main::getKnownFollower(12), 2);
}

TEST_F(GameFlowTest, AFaintedTeamSwapsWithTheReservesOrTheGameIsLost) {
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, KNIGHT);
    auto fainted = follower(KNIGHT, 3, 0);
    auto healthy = follower(IMP, 3);
    Main::player_reserves = {healthy};
    // With a healthy reserve, the fainted team trades places with the reserves, the call returns
    // true and the map stays.
    EXPECT_TRUE(Main::setActiveSwap({fainted}));
    EXPECT_EQ(Main::player_team, (Main::FollowerList{healthy}));
    EXPECT_EQ(Main::player_reserves, (Main::FollowerList{fainted}));
    EXPECT_TRUE(Main::isMap());

    healthy->hp = 0;
    // The reserves now hold only the fainted knight, so no swap is possible, the call returns
    // false and the view leaves the map.
    EXPECT_FALSE(Main::setActiveSwap({healthy}));
    EXPECT_FALSE(Main::isMap());  // the game-over screen
}

TEST_F(GameFlowTest, TrapDamageSkipsTheFaintedAndStopsAtZero) {
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, KNIGHT);
    auto strong = follower(KNIGHT, 10);
    auto weak = follower(KNIGHT, 1, 0.5);
    auto down = follower(KNIGHT, 1, 0);
    Main::player_team = {strong, weak, down};
    const double before = strong->hp;
    // The damage is 1.25 scaled by the element-0 modifier for the species, then rounded. weak, at
    // 0.5 hp, stops at 0 instead of going negative, down is skipped, and strong still stands, so
    // the map stays.
    Main::damageActiveFollowers(1.25, 0);
    EXPECT_EQ(strong->hp, Follower::round(before - 1.25 * EType::getMod(0, *strong->type)));
    EXPECT_EQ(weak->hp, 0);
    EXPECT_EQ(down->hp, 0);
    EXPECT_TRUE(Main::isMap());
}

TEST_F(GameFlowTest, TheSecondAreaHintMovesTheTutorialOnOnce) {
    Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, KNIGHT);
    // Stage 3 advances to 4, the new stage is written to the store under "help", and no child is
    // added to inner.
    Main::SHOW_HELP = 3;
    const int children = Main::instance->inner->numChildren();
    Main::instance->nextHelp();
    EXPECT_EQ(Main::SHOW_HELP, 4);
    EXPECT_EQ(store->getInt("help"), 4);
    EXPECT_EQ(Main::instance->inner->numChildren(), children);  // no bubble over the map
    // A stored stage of 7 is already past this hint, so nextHelp leaves the stored value at 7.
    store->set("help", 7);
    Main::instance->nextHelp();
    EXPECT_EQ(store->getInt("help"), 7);  // already past it: nothing
}
