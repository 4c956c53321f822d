#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "map/MapLocation.h"
#include "map/MapRenderer.h"
#include "model/ItemFunc.h"
#include "shell/ShellFixture.h"
#include "support/OggWriter.h"
#include "ui/DialogBox.h"
#include "world/AreaRenderer.h"
#include "world/ChunkRenderer.h"
#include "world/Followers.h"
#include "TestWorld.h"

namespace ysmar::world {
namespace {

namespace tiles = test::tiles;

// A content record that counts its treasure draws.
class CountingEvents : public Events {
public:
    using Events::Events;
    void openBox(bool quiet) override { boxes.push_back(quiet); }
    std::vector<bool> boxes;
};

// A headless game on the stage, with the test world: the battles really run.
class MapBattleTest : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        test::installTables();
        test::installCatalogues(4, static_cast<int>(Equipment::list.size()), 3);
        test::installCatalogue();
        test::installCoreSheet();
        std::filesystem::create_directories(assets.path() / "sound");
        for (const char* name : {"chest", "battle_st", "air"}) {
            const std::string path = std::string("sound/") + name + ".ogg";
            test::writeOgg(assets.path() / path, 0.1);
            listed.push_back(path);
        }
        writeManifest();
        startMain();
        frames(1);
        Main::installInput(*host->stage());
        Main::SHOW_HELP = 4;
        // Followers above their god's level would flee.
        Main::player = std::make_shared<Ysmar>(0, 10);
        for (int i = 0; i < 2; ++i) {
            Main::player_team.push_back(
                std::make_shared<Follower>(Main::player, FollowerType::list[static_cast<std::size_t>(i)], 9));
        }
        BattleRenderer::FRAME_RATE = BattleRenderer::MIN_FR;
        // A location past the battle tutorial's and before the reinforcements'.
        map::MapLocation::cur_location = 7;
    }
    void TearDown() override {
        BattleRenderer::FRAME_RATE = 36;
        map::MapLocation::cur_location = -1;
        Item::list.clear();
        Book::list.clear();
        ShellTest::TearDown();
    }

    std::shared_ptr<Area> makeArea(const std::vector<int>& groups, int w = 2, int h = 2) {
        events = std::make_shared<CountingEvents>([&](Events::GroupList& list) {
            for (std::size_t g = 0; g < groups.size(); ++g) {
                list.push_back(test::makeGroup(std::vector<int>(static_cast<std::size_t>(groups[g]), 10), 0));
            }
        });
        auto area = std::make_shared<Area>(w, h, tiles::GRASS);
        area->events = events;
        return area;
    }
    std::shared_ptr<AreaRenderer> view() const { return Main::getArea(); }
    std::shared_ptr<Followers> walker() const {
        auto v = view();
        return v ? std::static_pointer_cast<Followers>(v->object->getChildAt(0)) : nullptr;
    }
    std::pair<int, int> leader() const {
        int x = -1, y = -1;
        if (auto w = walker()) {
            w->leaderCell(x, y);
        }
        return {x, y};
    }
    void clickCell(int x, int y) {
        auto p = view()->localToGlobal({(x + 0.5) * 32, (y + 0.5) * 32});
        window->click(p.x, p.y);
    }
    // Runs the fight on screen until it is decided, lets the screen call its end function
    // (calling it here when the screen does not) and closes the reports that follow, until
    // the next view is up.
    void fight(int forcedResult = 0) {
        auto screen = BattleRenderer::current();
        ASSERT_TRUE(screen);
        auto battle = screen->battle;
        auto ended = std::make_shared<bool>(false);
        screen->onEnd = [ended, original = screen->onEnd] {
            *ended = true;
            original();
        };
        if (forcedResult != 0) {
            battle->result = forcedResult;
        }
        for (int i = 0; i < 20000 && battle->result == Battle::IN_PROGRESS; ++i) {
            frames(1);
        }
        ASSERT_NE(battle->result, Battle::IN_PROGRESS);
        for (int i = 0; i < 600 && !*ended; ++i) {
            frames(1);
        }
        if (!*ended) {
            screen->onEnd();
        }
        for (int i = 0; i < 600 && BattleRenderer::current() == screen; ++i) {
            if (!Main::menus.empty()) {
                Main::closeAll();
            }
            frames(1);
        }
    }

    std::shared_ptr<CountingEvents> events;
};

TEST_F(MapBattleTest, TheParty_walks_across_chunks_fights_and_comes_back) {
    auto area = makeArea({3});
    {
        test::ScriptedUniform random({0, 0});
        ASSERT_TRUE(area->placeEnemyGroup(21, 12, 0));  // members on (21, 12), (20, 12), (19, 12)
    }
    Main::instance->enterArea(area, 13, 14, false);
    ASSERT_TRUE(walker());
    // Keys: held right until the party has crossed the chunk border at column 16.
    host->keyDown(39, 0);
    for (int i = 0; i < 40 && leader().first < 16; ++i) {
        frames(1);
    }
    host->keyUp(39, 0);
    frames(8);
    const int crossed = leader().first;
    EXPECT_GE(crossed, 16);
    EXPECT_LE(crossed, 17);
    EXPECT_EQ(leader().second, 14);
    EXPECT_GE(view()->floor->getChildIndex(view()->chunks[1]), 0);
    // A click one row down and on.
    clickCell(18, 15);
    frames(20);
    EXPECT_EQ(leader(), (std::pair<int, int>{18, 15}));
    // A click on the group's last member: the party walks next to it and bumps it.
    auto party = walker();
    clickCell(19, 12);
    for (int i = 0; i < 40 && !BattleRenderer::current(); ++i) {
        frames(1);
    }
    ASSERT_TRUE(BattleRenderer::current());
    std::pair<int, int> cell;
    party->leaderCell(cell.first, cell.second);
    EXPECT_EQ(std::abs(cell.first - 19) + std::abs(cell.second - 12), 1);
    for (int x = 19; x <= 21; ++x) {
        EXPECT_EQ(Tile::unpackEvent(area->getTile(x, 12)), 0);  // the whole group left the map
    }
    EXPECT_EQ(BattleRenderer::current()->battle->team2, area->events->enemy_groups[0]->team);
    auto battle = BattleRenderer::current()->battle;
    fight();
    EXPECT_EQ(BattleRenderer::current(), nullptr);
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->area, area);
    EXPECT_EQ(leader(), cell);
    // Back on the map, once the mosaic is over, the walker walks on.
    for (int i = 0; i < 100 && !walker()->stage(); ++i) {
        frames(1);
    }
    host->keyDown(37, 0);
    frames(1);
    host->keyUp(37, 0);
    frames(8);
    EXPECT_EQ(leader(), (std::pair<int, int>{cell.first - 1, cell.second}));
}

TEST_F(MapBattleTest, RemovingAGroupWalksItsChainBothWays) {
    auto area = makeArea({5});
    // Members 0 to 4 in a row, member 4 standing apart from member 3.
    area->placeEvent(2, 5, 0);
    area->placeEvent(3, 5, 1);
    area->placeEvent(4, 5, 2);
    area->placeEvent(5, 5, 3);
    area->placeEvent(5, 6, 4);
    area->placeEvent(9, 9, 4);  // a stray copy of member 4 elsewhere stays
    EXPECT_EQ(area->removeEvent(5, 5, 0, 3, -1, -2), -2);
    for (int x = 2; x <= 5; ++x) {
        EXPECT_EQ(Tile::unpackEvent(area->getTile(x, 5)), 0);
    }
    EXPECT_EQ(area->removeEvent(5, 5, 0, 3, +1, -2), -2);
    EXPECT_EQ(Tile::unpackEvent(area->getTile(5, 6)), 0);
    EXPECT_EQ(Tile::unpackEvent(area->getTile(9, 9)), 5);
    // The first item found next to a member is carried, the second stays.
    area->placeEvent(2, 5, 0);
    area->placeEvent(3, 5, 1);
    area->placeItem(3, 4, 2);
    area->placeItem(1, 5, 1);
    EXPECT_EQ(area->removeEvent(3, 5, 0, 1, -1, -2), 2);
    EXPECT_EQ(Tile::unpackEvent(area->getTile(3, 4)), 0);
    EXPECT_NE(Tile::unpackEvent(area->getTile(1, 5)), 0);
}

TEST_F(MapBattleTest, GuardedItemsAndChestsBecomeTheReward) {
    auto area = makeArea({2});
    area->placeEvent(6, 6, 0);
    area->placeEvent(7, 6, 1);
    area->placeItem(5, 6, 3);
    Main::instance->enterArea(area, 5, 8, false);
    // Picking up the item starts the guard's fight; the item's cell is empty at once.
    walker()->bump(5, 6);
    ASSERT_TRUE(BattleRenderer::current());
    EXPECT_EQ(Tile::unpackEvent(area->getTile(5, 6)), 0);
    Main::item_list.assign(4, 0);
    fight(Battle::TEAM1_VICTORY);
    EXPECT_EQ(Main::item_list[3], 1);
    EXPECT_TRUE(events->boxes.empty());

    // A chest next to a group: opened as the fight starts, "chest" plays, the treasure is drawn
    // quietly after the win.
    area->placeEvent(6, 6, 0);
    area->placeEvent(7, 6, 1);
    area->placeSign(8, 6, 6);
    area->startBattle(1, walker(), 7, 6);
    const int opened = 6 + Area::catalogueCount() + 4;
    EXPECT_EQ(Tile::unpackEvent(area->getTile(8, 6)) - 1, opened);
    EXPECT_TRUE(played("chest"));
    fight(Battle::TEAM1_VICTORY);
    EXPECT_EQ(events->boxes, std::vector<bool>{true});
    // A lost fight loses what it carried.
    area->placeEvent(6, 6, 0);
    area->placeSign(5, 6, 6);
    area->startBattle(0, walker(), 6, 6);
    fight(Battle::TEAM2_VICTORY);
    EXPECT_EQ(events->boxes.size(), 1u);
}

TEST_F(MapBattleTest, ABeatenGroupLeavesDownItsChainFirstAndCarriesTheItemFoundThere) {
    auto area = makeArea({3});
    // Members 0, 1 and 2 in a row; an item above member 0 and another above member 2.
    area->placeEvent(4, 6, 0);
    area->placeEvent(5, 6, 1);
    area->placeEvent(6, 6, 2);
    area->placeItem(4, 5, 2);
    area->placeItem(6, 5, 3);
    Main::instance->enterArea(area, 5, 8, false);
    Main::item_list.assign(4, 0);
    area->startBattle(1, walker(), 5, 6);
    EXPECT_EQ(Tile::unpackEvent(area->getTile(4, 5)), 0);
    EXPECT_NE(Tile::unpackEvent(area->getTile(6, 5)), 0);
    fight(Battle::TEAM1_VICTORY);
    EXPECT_EQ(Main::item_list[2], 1);
    EXPECT_EQ(Main::item_list[3], 0);
}

TEST_F(MapBattleTest, TheGodOfAnAreaGroupPutsAllItsManaIntoItsFollowers) {
    auto area = makeArea({2});
    const auto battle = area->makeBattle(*events->enemy_groups[0], false);
    const auto& god = *battle->enemy;
    EXPECT_EQ(god.max_ysmar, 0);
    EXPECT_EQ(god.max_follower, god.level + 10);
    EXPECT_EQ(god.mp_follower, god.max_follower);
}

TEST_F(MapBattleTest, AGuardedUniqueRewardIsFoughtForByAStrongGroupAndGivenOnlyOnAWin) {
    struct Case {
        bool twoTiers;
        int result;
        std::size_t group;
        int owned;
    };
    // A draw of 0.5: the third group of tier 3, or of tier 1 where the groups keep to two tiers.
    for (const Case c : {Case{false, Battle::TEAM1_VICTORY, 17, 1}, Case{true, Battle::TEAM1_VICTORY, 7, 1},
                         Case{false, Battle::TEAM2_VICTORY, 17, 0}}) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " result " << c.result);
        auto area = makeArea(std::vector<int>(20, 1));
        events->unique = {2, 1};
        events->battle_ct = 0;
        events->unique_group = c.twoTiers;
        Main::instance->enterArea(area, 5, 8, false);
        Main::item_list.assign(4, 0);
        {
            test::ScriptedUniform random({0.5});
            events->openChest(*area, walker(), 5, 7, 0);
        }
        auto screen = BattleRenderer::current();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->battle->team2, events->enemy_groups[c.group]->team);
        fight(c.result);
        EXPECT_EQ(Main::item_list[2], c.owned);
    }
}

TEST_F(MapBattleTest, AWinWithoutRewardSometimesDrawsTreasure) {
    auto area = makeArea({1});
    Main::instance->enterArea(area, 5, 8, false);
    for (double draw : {0.1, 0.2}) {
        area->placeEvent(6, 8, 0);
        area->startBattle(0, walker(), 6, 8);
        test::ScriptedUniform random({}, draw);
        fight(Battle::TEAM1_VICTORY);
    }
    EXPECT_EQ(events->boxes, std::vector<bool>{true});
}

TEST_F(MapBattleTest, ReinforcementsFollowInLaterLocationsAndMayEndTheGame) {
    auto area = makeArea({2, 2, 2});
    Main::instance->enterArea(area, 5, 8, false);
    // Location 22: never.
    map::MapLocation::cur_location = 22;
    area->placeEvent(6, 8, 6);
    area->startBattle(6, walker(), 6, 8);
    {
        test::ScriptedUniform random({}, 0.3);
        fight(Battle::TEAM1_VICTORY);
    }
    EXPECT_TRUE(view());
    // Location 23 with a draw below one half: group 1 brings group 0 at once, with a message.
    map::MapLocation::cur_location = 23;
    area->placeEvent(6, 8, 6);
    area->startBattle(6, walker(), 6, 8);
    {
        test::ScriptedUniform random({}, 0.3);
        fight(Battle::TEAM1_VICTORY);
    }
    auto screen = BattleRenderer::current();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->battle->team2, area->events->enemy_groups[0]->team);
    EXPECT_EQ(screen->battle->enemy->spell_lvls[0], -1);
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_TRUE(box);
    // A won reinforcement fight goes back to the map with one quiet treasure draw, never a
    // second reinforcement.
    events->boxes.clear();
    {
        test::ScriptedUniform random({}, 0.3);
        fight(Battle::TEAM1_VICTORY);
    }
    EXPECT_TRUE(view());
    EXPECT_EQ(events->boxes, std::vector<bool>{true});
    // After group 0 they bring group 1; a lost reinforcement fight is the end of the game.
    area->placeEvent(6, 8, 0);
    area->startBattle(0, walker(), 6, 8);
    {
        test::ScriptedUniform random({}, 0.3);
        fight(Battle::TEAM1_VICTORY);
    }
    ASSERT_TRUE(BattleRenderer::current());
    EXPECT_EQ(BattleRenderer::current()->battle->team2, area->events->enemy_groups[1]->team);
    fight(Battle::TEAM2_VICTORY);
    // The game-over view: neither the fight nor the map.
    EXPECT_FALSE(BattleRenderer::current());
    EXPECT_FALSE(Main::isArea());
}

TEST_F(MapBattleTest, AnAmbushInAnAreaOfFewGroupsFightsItsNearestGroup) {
    // G - 2 - floor(0.99 x 5) would be group -4 of 2.
    auto area = makeArea({1, 2});
    Main::instance->enterArea(area, 5, 8, false);
    test::ScriptedUniform random({}, 0.99);
    area->callReinforcements(2 - 2 - 4, walker(), Area::ambush);
    ASSERT_TRUE(BattleRenderer::current());
    EXPECT_EQ(BattleRenderer::current()->battle->team2, area->events->enemy_groups[0]->team);
    // And an area without groups has no ambush to spring.
    auto empty = makeArea({});
    Main::instance->enterArea(empty, 5, 8, false);
    empty->callReinforcements(-6, walker(), Area::ambush);
    EXPECT_TRUE(Main::isArea());
}

TEST_F(MapBattleTest, TheHiddenAmbushShakesThenAttacks) {
    auto area = makeArea(std::vector<int>(8, 1));
    area->placeMisc(7, 8, Area::AMBUSH);
    Main::instance->enterArea(area, 5, 8, false);
    clickCell(9, 8);
    test::ScriptedUniform random({}, 0.99);  // the shake's draws, then the group
    for (int i = 0; i < 60 && !BattleRenderer::current(); ++i) {
        frames(1);
    }
    ASSERT_TRUE(BattleRenderer::current());
    EXPECT_TRUE(played("air"));
    // G - 2 - floor(0.99 x 5) = 8 - 2 - 4: group 2; the busy marker is gone.
    EXPECT_EQ(BattleRenderer::current()->battle->team2, area->events->enemy_groups[2]->team);
    EXPECT_TRUE(std::none_of(Main::menus.begin(), Main::menus.end(), [](const auto& w) { return !w; }));
    EXPECT_EQ(Tile::unpackEvent(area->getTile(7, 8)), 0);
}

}  // namespace
}  // namespace ysmar::world


namespace ysmar::world {
namespace {

using AreaEntryTest = MapBattleTest;

TEST_F(AreaEntryTest, EnteringShowsTheViewWithThePartyAndTheAreaMusic) {
    struct Cave : Area {
        Cave(int type) : Area(2, 2, 0), type(type) {}
        int getType() const override { return type; }
        void enter(const std::shared_ptr<Followers>& w) override { entered = w; }
        int type;
        std::shared_ptr<Followers> entered;
    };
    for (const char* name : {"Caves", "Field"}) {
        const std::string path = std::string("sound/") + name + ".ogg";
        test::writeOgg(assets.path() / path, 0.5);
        listed.push_back(path);
    }
    writeManifest();
    Main::SHOW_HELP = 2;
    auto cave = std::make_shared<Cave>(1);
    Main::instance->enterArea(cave, 3, 20);
    ASSERT_TRUE(Main::isArea());
    EXPECT_EQ(Main::getArea()->area, cave);
    ASSERT_TRUE(cave->entered);
    EXPECT_EQ(cave->entered, walker());
    EXPECT_EQ(leader(), (std::pair<int, int>{3, 20}));
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Caves"));
    // The first entry shows the area hint and moves the tutorial on.
    EXPECT_EQ(Main::SHOW_HELP, 3);
    EXPECT_EQ(store->getInt("help"), std::optional<int>(3));
    // Terrain type 10 keeps the music that plays.
    auto crystal = std::make_shared<Cave>(10);
    Main::instance->enterArea(crystal, 5, 5, false);
    EXPECT_EQ(Main::cur_bgm, std::optional<std::string>("Caves"));
    EXPECT_EQ(Main::SHOW_HELP, 3);
}

TEST_F(AreaEntryTest, ANewActiveTeamWalksOnTheMap) {
    Main::instance->enterArea(makeArea({1}), 5, 5, false);
    ASSERT_EQ(walker()->numChildren(), 2);
    auto team = Main::player_team;
    team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list[5], 4));
    Main::setActive(team);
    EXPECT_EQ(walker()->numChildren(), 3);
    // The second area hint shows over the area view once the first is gone.
    Main::SHOW_HELP = 3;
    const int before = Main::instance->inner->numChildren();
    Main::instance->nextHelp();
    EXPECT_EQ(Main::SHOW_HELP, 4);
    EXPECT_EQ(Main::instance->inner->numChildren(), before + 1);
}

TEST_F(AreaEntryTest, LeavingHealsEveryoneAndReturnsToTheMap) {
    auto area = makeArea({1});
    Main::instance->enterArea(area, 5, 5, false);
    Main::player_reserves.push_back(
        std::make_shared<Follower>(Main::player, FollowerType::list[3], 4));
    for (const auto* list : {&Main::player_team, &Main::player_reserves}) {
        for (const auto& f : *list) {
            f->hp = 1;
        }
    }
    Main::player->mp_ysmar = 0;
    map::MapLocation::cur_location = 20;
    area->leave();
    EXPECT_FALSE(Main::isArea());
    EXPECT_TRUE(std::dynamic_pointer_cast<map::MapRenderer>(Main::instance->getView()));
    EXPECT_EQ(map::MapLocation::cur_location, -1);
    for (const auto* list : {&Main::player_team, &Main::player_reserves}) {
        for (const auto& f : *list) {
            EXPECT_EQ(f->hp, f->max_hp);
        }
    }
    EXPECT_EQ(Main::player->mp_ysmar, Main::player->max_ysmar);
}

}  // namespace
}  // namespace ysmar::world

namespace ysmar::world {
namespace {

TEST_F(AreaEntryTest, TheItemsSeeTheAreaView) {
    EXPECT_FALSE(ItemFunc::links().currentArea());
    auto area = makeArea({1});
    Main::instance->enterArea(area, 5, 6, false);
    auto site = ItemFunc::links().currentArea();
    ASSERT_TRUE(site);
    EXPECT_TRUE(site->canUseRope());
    EXPECT_DOUBLE_EQ(site->partyPosition().x, 5.5 * 32);
    site->setRope(5, 6);
    EXPECT_EQ(area->ropeX, 5);
    EXPECT_EQ(area->ropeY, 6);
    ASSERT_TRUE(site->cell(20, 17));
    *site->cell(20, 17) = Tile::at(tiles::ROCK).pack(0);
    EXPECT_EQ(area->getTile(20, 17), Tile::at(tiles::ROCK).pack(0));
    EXPECT_EQ(site->cell(-1, 0), nullptr);
    EXPECT_TRUE(ItemFunc::links().walkerArea(walker()));
}

}  // namespace
}  // namespace ysmar::world
