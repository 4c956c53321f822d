#include <gtest/gtest.h>

#include "platform/Event.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/content/Sign.h"
#include "WorldFixture.h"

namespace ysmar::world {
namespace {

using test::WorldTest;
namespace tiles = test::tiles;

class WalkerTest : public WorldTest {
protected:
    void walkOn(std::shared_ptr<Area> shown, int x, int y, int partySize = 3) {
        area = std::move(shown);
        if (Main::player_team.empty()) {
            makeParty(partySize);
        }
        view = AreaRenderer::create(area);
        walker = Followers::create(view, Main::player_team, x, y);
        view->object->addChild(walker);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform::Event e(platform::Event::ENTER_FRAME);
            walker->enter_frame(e);
        }
    }
    std::pair<int, int> leader() const {
        int x, y;
        walker->leaderCell(x, y);
        return {x, y};
    }
    // The cells of the found path, start first.
    static std::vector<std::pair<int, int>> chain(std::shared_ptr<Node> n) {
        std::vector<std::pair<int, int>> cells;
        for (; n; n = n->parent) {
            cells.insert(cells.begin(), {n->x, n->y});
        }
        return cells;
    }

    std::shared_ptr<Area> area;
    std::shared_ptr<AreaRenderer> view;
    std::shared_ptr<Followers> walker;
};

TEST_F(WalkerTest, SearchLimits) {
    auto open = grassArea(4, 1);
    auto found = [&](int tx, int ty, int sx, int sy, int rx, int ry) {
        std::shared_ptr<Node> hit;
        const bool ok = Followers::pathfind(tx, ty, sx, sy, 0, *open, [&](auto n) { hit = n; }, rx, ry);
        return ok && hit ? hit->depth : -1;
    };
    // Depth: nodes of depth 32 are still expanded, so a cell 33 steps away is found, 34 not.
    EXPECT_EQ(found(33, 0, 0, 0, 100, 100), 33);
    EXPECT_EQ(found(34, 0, 0, 0, 100, 100), -1);
    // The window limits expansion, not arrival: 7 columns away is found from the click window
    // of 6, 8 is not; the default window of 16 reaches 8.
    EXPECT_EQ(found(17, 5, 10, 5, 6, 4), 7);
    EXPECT_EQ(found(18, 5, 10, 5, 6, 4), -1);
    EXPECT_EQ(found(18, 5, 10, 5, 16, 16), 8);
    EXPECT_EQ(found(10, 10, 10, 5, 6, 4), 5);
    EXPECT_EQ(found(10, 11, 10, 5, 6, 4), -1);
    // Start equals target: found without a node.
    bool called = false;
    EXPECT_TRUE(Followers::pathfind(3, 3, 3, 3, 0, *open, [&](auto) { called = true; }));
    EXPECT_FALSE(called);
    // A blocked target is approached to a neighbour (distance 1).
    open->setTile(20, 5, tile(tiles::ROCK));
    std::shared_ptr<Node> next;
    EXPECT_TRUE(Followers::pathfind(20, 5, 17, 5, 1, *open, [&](auto n) { next = n; }, 6, 4));
    EXPECT_EQ(chain(next).back(), (std::pair<int, int>{19, 5}));
    // Walled in: nothing found.
    for (auto [x, y] : {std::pair{29, 5}, {31, 5}, {30, 4}, {30, 6}}) {
        open->setTile(x, y, tile(tiles::ROCK));
    }
    EXPECT_FALSE(Followers::pathfind(40, 5, 30, 5, 0, *open, nullptr));
}

TEST_F(WalkerTest, TheHeldBackTileIsQueuedLast) {
    auto open = grassArea();
    std::shared_ptr<Node> hit;
    auto search = [&] { Followers::pathfind(6, 6, 5, 5, 0, *open, [&](auto n) { hit = n; }); };
    search();
    EXPECT_EQ(chain(hit), (std::vector<std::pair<int, int>>{{5, 5}, {6, 5}, {6, 6}}));
    open->setTile(6, 5, tile(tiles::VENT));
    search();
    EXPECT_EQ(chain(hit), (std::vector<std::pair<int, int>>{{5, 5}, {5, 6}, {6, 6}}));
    // With every neighbour held back, the last held back is queued first: of up (held)
    // and right (held), right comes out first.
    open->setTile(5, 6, tile(tiles::VENT));
    open->setTile(4, 5, tile(tiles::VENT));
    open->setTile(5, 4, tile(tiles::VENT));
    Followers::pathfind(6, 4, 5, 5, 0, *open, [&](auto n) { hit = n; });
    EXPECT_EQ(chain(hit)[1], (std::pair<int, int>{6, 5}));
}

TEST_F(WalkerTest, KeysWalkAQuarterCellAFrameAndTheTrailStaysShort) {
    walkOn(grassArea(2, 1), 10, 8);
    ASSERT_EQ(walker->numChildren(), 3);
    EXPECT_DOUBLE_EQ(walker->y(), -8);
    Main::key_dir = {0, 0, 1, 0};  // right
    for (int step = 0; step < 12; ++step) {
        frames(4);
        EXPECT_EQ(leader(), (std::pair<int, int>{11 + step, 8}));
        // At most one pair per follower behind the newest cell.
        EXPECT_LE(walker->path.size(), 10u);
    }
    // The walk crossed into the second chunk and the view followed the leader.
    EXPECT_EQ(leader().first, 22);
    EXPECT_DOUBLE_EQ(view->x(), -(walker->getX() - 168));
    // Followers trail one cell apart.
    EXPECT_DOUBLE_EQ(walker->getChildAt(1)->x(), walker->getX() - 32);
    EXPECT_DOUBLE_EQ(walker->getChildAt(0)->x(), walker->getX() - 64);
    Main::key_dir = {0, 0, 0, 0};
    frames(8);
    EXPECT_EQ(leader(), (std::pair<int, int>{22, 8}));
    // A window stops the walker.
    Main::key_dir = {0, 0, 1, 0};
    Main::menus.push_back(nullptr);
    frames(8);
    EXPECT_EQ(leader(), (std::pair<int, int>{22, 8}));
    Main::menus.clear();
}

TEST_F(WalkerTest, DeadFollowersHaveNoSprite) {
    makeParty(3);
    Main::player_team[1]->hp = 0;
    walkOn(grassArea(), 4, 4);
    EXPECT_EQ(walker->numChildren(), 2);
    Main::player_team[1]->hp = 5;
    walker->setFollowers(Main::player_team);
    EXPECT_EQ(walker->numChildren(), 3);
    // With no follower shown the trail's cell stands for the party.
    for (auto& f : Main::player_team) {
        f->hp = 0;
    }
    walker->setFollowers(Main::player_team);
    EXPECT_EQ(walker->numChildren(), 0);
    EXPECT_EQ(leader(), (std::pair<int, int>{4, 4}));
    EXPECT_TRUE(walker->move(1, 0));
    frames(4);
    EXPECT_EQ(leader(), (std::pair<int, int>{5, 4}));
}

TEST_F(WalkerTest, AClickWhileWalkingStartsFromTheNextCell) {
    walkOn(grassArea(), 2, 8, 1);
    walker->clickCell(8, 8);
    EXPECT_EQ(walker->hitX, 8);
    frames(6);  // between cells 3 and 4
    EXPECT_DOUBLE_EQ(walker->interp, 1.5);
    walker->clickCell(4, 12);
    // The trail was cut after the next cell (4, 8) and the new path goes on from there.
    const auto& p = walker->path;
    ASSERT_GE(p.size(), 4u);
    const std::size_t a = static_cast<std::size_t>(walker->interp);
    EXPECT_EQ(p[2 * a + 2], 4);
    EXPECT_EQ(p[2 * a + 3], 8);
    EXPECT_EQ(p.back(), 12);
    frames(40);
    EXPECT_EQ(leader(), (std::pair<int, int>{4, 12}));
    // Clicking the cell walked to while walking there: the trail ends after the next cell, no
    // bump is due.
    walker->clickCell(4, 8);
    frames(2);
    const std::size_t b = static_cast<std::size_t>(walker->interp);
    ASSERT_GE(p.size(), 2 * b + 4);
    walker->clickCell(p[2 * b + 2], p[2 * b + 3]);
    EXPECT_EQ(walker->hitX, -1);
    EXPECT_EQ(walker->path.size(), 2 * b + 4);
}

TEST_F(WalkerTest, BumpsPassingEndingAndBlocked) {
    auto shown = grassArea(1, 1, test::makeEvents({}, 0));
    walkOn(shown, 2, 8, 1);
    // A one-shot handler gets the ending bump of a blocked cell and is cleared first.
    shown->setTile(2, 7, tile(tiles::ROCK));
    std::vector<std::tuple<int, int, int>> bumps;
    Followers::onBump = [&](const std::shared_ptr<Followers>& w, int x, int y, int cell) {
        EXPECT_EQ(w, walker);
        EXPECT_FALSE(Followers::onBump);
        bumps.emplace_back(x, y, cell);
    };
    EXPECT_FALSE(walker->move(0, -1));
    ASSERT_EQ(bumps.size(), 1u);
    EXPECT_EQ(bumps[0], std::make_tuple(2, 7, tile(tiles::ROCK).pack(0)));
    EXPECT_FALSE(Followers::onBump);
    // Walking onto an open cell bumps it at the end of the walk (handler again).
    Followers::onBump = [&](const std::shared_ptr<Followers>&, int x, int y, int) { bumps.emplace_back(x, y, 0); };
    walker->clickCell(5, 8);
    frames(12);
    ASSERT_EQ(bumps.size(), 2u);
    EXPECT_EQ(bumps[1], std::make_tuple(5, 8, 0));
    // Passing over a hidden ambush triggers it on the way: the busy marker stops the walker.
    shown->placeMisc(7, 8, Area::AMBUSH);
    walker->clickCell(9, 8);
    frames(8);
    EXPECT_EQ(leader(), (std::pair<int, int>{7, 8}));
    ASSERT_EQ(Main::menus.size(), 1u);
    EXPECT_FALSE(Main::menus[0]);
    EXPECT_EQ(Tile::unpackEvent(shown->getTile(7, 8)), 0);  // it never triggers twice
    frames(8);
    EXPECT_EQ(leader(), (std::pair<int, int>{7, 8}));
    Main::menus.clear();
}

TEST_F(WalkerTest, MoveBackStepsTowardsThePreviousCell) {
    walkOn(grassArea(), 5, 5, 1);
    EXPECT_FALSE(walker->moveBack());  // nowhere to go back to
    walker->clickCell(7, 5);
    frames(8);
    EXPECT_EQ(leader(), (std::pair<int, int>{7, 5}));
    EXPECT_TRUE(walker->moveBack());
    frames(4);
    EXPECT_EQ(leader(), (std::pair<int, int>{6, 5}));
}

TEST_F(WalkerTest, FountainsAndItems) {
    test::installCatalogues(4, static_cast<int>(Equipment::list.size()), 3);
    auto shown = grassArea(1, 1, test::makeEvents({2}));
    walkOn(shown, 2, 8, 2);
    for (auto& f : Main::player_team) {
        f->hp = 1;
    }
    shown->placeSign(3, 8, 0);  // healing fountain
    {
        test::ScriptedUniform random({0.1});  // dries up
        walker->move(1, 0);
    }
    for (auto& f : Main::player_team) {
        EXPECT_EQ(f->hp, f->max_hp);
    }
    const int dried = 6 * 1 + Area::catalogueCount() + 3;
    EXPECT_EQ(Tile::unpackEvent(shown->getTile(3, 8)) - 1, dried);
    EXPECT_TRUE(Tile::isBlocking(shown->getTile(3, 8), *shown));
    // An item lying free is taken and its cell cleared.
    Main::item_list.assign(4, 0);
    shown->placeItem(2, 9, 2);
    walker->move(0, 1);
    EXPECT_EQ(Main::item_list[2], 1);
    EXPECT_EQ(Tile::unpackEvent(shown->getTile(2, 9)), 0);
}

}  // namespace
}  // namespace ysmar::world

namespace ysmar::world {
namespace {

// A content record that counts chests and unique rewards opened.
class OpeningEvents : public Events {
public:
    OpeningEvents() : Events([](GroupList& list) { list.push_back(test::makeGroup({4})); }) {
        unique = {5, 1, 6, 1};
    }
    void openBox(bool quiet) override { boxes.push_back(quiet); }
    void openChest(Area&, const std::shared_ptr<Followers>&, int, int, int k) override { chests.push_back(k); }
    std::vector<bool> boxes;
    std::vector<int> chests;
};

TEST_F(WalkerTest, ObjectsReactWhenBumped) {
    auto content = std::make_shared<OpeningEvents>();
    auto shown = grassArea(1, 1, content);
    walkOn(shown, 8, 8, 2);
    const int base = 6 + Area::catalogueCount();  // 6G + M
    auto kindAt = [&](int x, int y) { return Tile::unpackEvent(shown->getTile(x, y)) - 1 - base; };
    Main::player = Main::player_team[0]->owner;
    for (auto& f : Main::player_team) {
        f->mp = 0;
    }
    Main::player->mp_ysmar = 0;
    struct Case {
        int kind;
        int after;  // the kind the cell shows afterwards
    };
    // Fountains that stay (draw 0.5), a dried one, opened chests, a closed chest, a reward chest.
    const std::vector<Case> cases = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 4}, {7 + 1, 5}};
    test::ScriptedUniform random({}, 0.5);
    for (const auto& c : cases) {
        shown->placeSign(9, 8, c.kind);
        walker->bump(9, 8);
        EXPECT_EQ(kindAt(9, 8), c.after) << c.kind;
    }
    for (auto& f : Main::player_team) {
        EXPECT_EQ(f->mp, f->max_mp);
    }
    EXPECT_EQ(Main::player->mp_ysmar, Main::player->max_ysmar);
    EXPECT_EQ(content->boxes, std::vector<bool>{false});  // the closed chest, with its sound
    EXPECT_EQ(content->chests, std::vector<int>{1});
    // A dried fountain and opened chests still block.
    EXPECT_TRUE(Tile::isBlocking(shown->getTile(9, 8), *shown));
}

}  // namespace
}  // namespace ysmar::world

namespace ysmar::world {
namespace {

TEST_F(WalkerTest, ASignTurnsToItsNextTip) {
    ASSERT_EQ(Sign::list.size(), 22U);
    auto shown = grassArea(1, 1, test::makeEvents({1}, 0, 5));
    walkOn(shown, 8, 8, 1);
    for (auto [tip, next] : {std::pair{3, 4}, {21, 0}}) {
        shown->placeMisc(9, 8, tip);
        walker->bump(9, 8);
        EXPECT_EQ(Tile::unpackEvent(shown->getTile(9, 8)) - 1 - shown->firstMiscId(), next);
    }
}

}  // namespace
}  // namespace ysmar::world
