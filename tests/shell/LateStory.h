#pragma once

// The second half of the story, played as a player plays it: from Nimiah's accusation
// (stage 8) through the swamp, the proof, the case closed, the woods, the aftermath,
// Godmount and the tournament to the ending credits, the map and the title again.

#include "map/JourneySteps.h"
#include "screens/Finders.h"
#include "ui/TitleFixture.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Scene17.h"
#include "cutscenes/Scene19.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "screens/ItemInfo.h"
#include "screens/ItemList.h"
#include "shell/Main.h"
#include "saves/LoadGame.h"
#include "saves/SaveGame.h"
#include "shell/MainMenu.h"
#include "ui/ConfirmWindow.h"
#include "world/Tile.h"
#include "world/quest/Field1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Woods1.h"
#include "screens/ConfirmBuySell.h"
#include "screens/FollowerManager.h"
#include "shell/Credits.h"
#include "ui/Spinner.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <typeinfo>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace ysmar::test {

class LateStory : public TitleTest {
protected:
    using Cell = std::pair<int, int>;

    // --- Input as a player gives it ---------------------------------------------------------

    // A click on an object at (dx, dy) of its own, held over a frame.
    void clickOn(const platform::DisplayObject& object, double dx, double dy) {
        const auto p = object.localToGlobal(platform::Point(dx, dy));
        host->mouseDown(p.x, p.y);
        frames(1);
        host->mouseUp(p.x, p.y);
        frames(1);
    }
    void tapKey(int key) {
        host->keyDown(key, 0);
        frames(1);
        host->keyUp(key, 0);
        frames(1);
    }
    void escape() { tapKey(platform::KeyboardEvent::ESCAPE); }

    // --- The map ------------------------------------------------------------------------------

    static int stage() { return map::MapPoint::getPart(); }
    static bool visible(int point) { return map::MapPoint::list.at(static_cast<std::size_t>(point))->isVisible(); }
    static int held(int id) { return ItemList_countOf(id); }
    static int ItemList_countOf(int id) { return ui::ItemList::countOf(Main::item_list, id); }

    // The points shown on the map, in index order.
    static std::vector<int> shownPoints() {
        std::vector<int> out;
        for (std::size_t i = 0; i < map::MapPoint::list.size(); ++i) {
            if (map::MapPoint::list[i]->isVisible()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }

    // Point n by its icon on the map and the information window's "Travel".
    void travelTo(int point) {
        auto view = Main::getMap();
        ASSERT_TRUE(view) << "the map is not the view";
        for (int i = 0; i < 300 && view->isMoving(); ++i) {
            frames(1);  // the map still glides to the party
        }
        frames(20);
        auto icon = iconOf(*view, map::MapPoint::list.at(static_cast<std::size_t>(point)));
        ASSERT_TRUE(icon) << "no icon of point " << point;
        // An icon off the screen is dragged into it, as a player drags the map.
        for (int drag = 0; drag < 6; ++drag) {
            const auto at = icon->localToGlobal(platform::Point(2, 0));
            if (at.x > 60 && at.x < 1220 && at.y > 60 && at.y < 836) {
                break;
            }
            const double dx = std::clamp(640 - at.x, -500.0, 500.0);
            const double dy = std::clamp(448 - at.y, -350.0, 350.0);
            host->mouseDown(640, 448);
            frames(1);
            for (int k = 1; k <= 10; ++k) {
                host->mouseMove(640 + dx * k / 10, 448 + dy * k / 10);
                frames(1);
            }
            host->mouseUp(640 + dx, 448 + dy);
            for (int i = 0; i < 300 && view->isMoving(); ++i) {
                frames(1);
            }
            frames(10);
        }
        clickOn(*icon, 2, 0);
        auto info = infoOnTop();
        ASSERT_TRUE(info) << "no information window of point " << point;
        frames(12);
        auto travel = travelButton(*info);
        ASSERT_TRUE(travel);
        clickOn(*travel, 10, 8);
        frames(30);
    }

    // The map is the view, on the stage (no transition over it), with no window open.
    static bool mapReady() {
        return Main::isMap() && Main::instance->getView()->stage() && Main::menus.empty() && !Main::open_menu;
    }
    // Steps frames until the map is ready for a player's clicks.
    bool waitForMap(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (mapReady()) {
                frames(4);
                return mapReady();
            }
            frames(1);
        }
        return false;
    }

    // --- Talk, fights -------------------------------------------------------------------------

    // Pages every box on top by clicks until none is left for a while.
    std::vector<std::string> talk(int limit = 80) {
        std::vector<std::string> seen;
        for (int round = 0; round < 4; ++round) {
            auto more = playBoxes(limit);
            seen.insert(seen.end(), more.begin(), more.end());
            frames(20);
            if (!topBox()) {
                break;
            }
        }
        return seen;
    }

    // Plays the fight on screen out by its own ticks and closes its reports.
    int fight() {
        // Boxes during the fight (its opening lines, a hint) are paged as they come.
        const int result = fightOut(
            [this] {
                if (topBox()) {
                    press(160, 200);
                    frames(1);
                    release(160, 200);
                }
                frames(1);
            },
                                    [this] {
                                        if (topBox()) {
                                            press(160, 200);
                                            frames(1);
                                            release(160, 200);
                                        } else {
                                            escape();
                                        }
                                    });
        frames(10);
        return result;
    }
    bool waitForBattle(int limit = 300) {
        for (int i = 0; i < limit && !BattleRenderer::current(); ++i) {
            if (topBox()) {
                talk();
            }
            frames(1);
        }
        return BattleRenderer::current() != nullptr;
    }

    // --- The in-game menu ---------------------------------------------------------------------

    void menuEntry(int i) {
        escape();
        auto menu = waitFor<ui::ChoiceDialog>();
        ASSERT_TRUE(menu) << "the in-game menu does not open";
        frames(10);
        const int first = menu->closeButton() ? 1 : 0;
        clickOn(*menu->getChildAt(first + 2 * i), 5, 3);
        frames(2);
    }

    // Item `id` used from the menu's item list: its row, then "Use".
    void useItem(int id) {
        menuEntry(2);
        auto items = waitFor<ui::ItemList>();
        ASSERT_TRUE(items) << "no item list";
        auto row = findText(*items->inner(), Item::list.at(static_cast<std::size_t>(id))->name);
        ASSERT_TRUE(row) << "no row of item " << id;
        clickOn(*row->parent(), 16, 16);
        frames(24);
        auto info = waitFor<ui::ItemInfo>();
        ASSERT_TRUE(info) << "no item window";
        auto use = findButton(*info, "Use");
        ASSERT_TRUE(use) << "the item cannot be used";
        clickOn(*use, 20, 8);
        frames(12);
    }

    // --- Walking ------------------------------------------------------------------------------

    // The cheapest route from the leader's cell to (tx, ty) over the cells the party may step
    // on (and the goal itself, which may be a figure to walk into), without the leader's
    // cell. `extra(x, y)` prices a blocking cell the walk may cross (-1: never); a thing
    // lying about (an item, an enemy group) is bumped out of the way at a high price: the walk
    // goes round the groups where it can.
    template <class Extra>
    std::vector<Cell> route(int tx, int ty, Extra extra) {
        auto view = Main::getArea();
        std::vector<Cell> cells;
        if (!view) {
            return cells;
        }
        const auto& area = *view->area;
        const int w = area.getTileWidth();
        const int h = area.getTileHeight();
        const auto [sx, sy] = leaderCell();
        auto cost = [&area, tx, ty, &extra](int x, int y) {
            if (x == tx && y == ty) {
                return 1;
            }
            const std::int32_t cell = area.getTile(x, y);
            const int byte = world::Tile::unpackEvent(cell);
            if (world::Followers::canMove(x, y, area)) {
                return byte != 0 ? 500 : 1;
            }
            // A thing lying about (an item, a group) is bumped out of the way; a figure
            // (a misc object) is not walked into on the way.
            if (byte != 0 && byte - 1 < area.firstMiscId() && !world::Tile::isBlocking(cell, area, true)) {
                return 500;
            }
            return extra(x, y);
        };
        std::vector<int> dist(static_cast<std::size_t>(w * h), -1);
        std::vector<int> from(static_cast<std::size_t>(w * h), -1);
        using Entry = std::pair<int, int>;  // distance, cell index
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        dist[static_cast<std::size_t>(sy * w + sx)] = 0;
        open.emplace(0, sy * w + sx);
        while (!open.empty()) {
            const auto [d, at] = open.top();
            open.pop();
            if (d != dist[static_cast<std::size_t>(at)] || at == ty * w + tx) {
                continue;
            }
            for (const auto& [dx, dy] : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}}) {
                const int x = at % w + dx;
                const int y = at / w + dy;
                if (x < 0 || y < 0 || x >= w || y >= h) {
                    continue;
                }
                const int c = cost(x, y);
                const auto next = static_cast<std::size_t>(y * w + x);
                if (c >= 0 && (dist[next] < 0 || d + c < dist[next])) {
                    dist[next] = d + c;
                    from[next] = at;
                    open.emplace(d + c, y * w + x);
                }
            }
        }
        if (dist[static_cast<std::size_t>(ty * w + tx)] < 0) {
            return cells;
        }
        for (int at = ty * w + tx; at != sy * w + sx; at = from[static_cast<std::size_t>(at)]) {
            cells.emplace_back(at % w, at / w);
        }
        std::reverse(cells.begin(), cells.end());
        return cells;
    }
    std::vector<Cell> route(int tx, int ty) {
        return route(tx, ty, [](int, int) { return -1; });
    }

    // One step onto a neighbouring cell by its arrow key. False when the party did not get
    // there (a blocking cell bumped, a window or a fight started on the way).
    bool step(const Cell& to) {
        const auto [x, y] = leaderCell();
        const int dx = to.first - x;
        const int dy = to.second - y;
        using platform::KeyboardEvent;
        const int key = dx > 0   ? KeyboardEvent::RIGHT
                        : dx < 0 ? KeyboardEvent::LEFT
                        : dy > 0 ? KeyboardEvent::DOWN
                                 : KeyboardEvent::UP;
        host->keyDown(key, 0);
        frames(1);
        host->keyUp(key, 0);
        frames(4);
        return leaderCell() == to && Main::menus.empty() && !BattleRenderer::current();
    }

    // Walks the route cell by cell; the number of cells walked before it stopped.
    std::size_t walk(const std::vector<Cell>& cells) {
        std::size_t i = 0;
        for (; i < cells.size(); ++i) {
            if (!step(cells[i])) {
                break;
            }
        }
        return i;
    }

    // Walks by routes of the grid search until the leader stands next to (tx, ty), planning
    // again after whatever stops a walk (a picked-up item's box, a fight met on the way).
    // `extra` prices blocking cells the walk may cross; `cross(cell)` makes such a cell
    // passable before the party steps onto it.
    template <class Extra, class Cross>
    bool walkNextTo(int tx, int ty, Extra extra, Cross cross) {
        for (int leg = 0; leg < 60; ++leg) {
            auto cells = route(tx, ty, extra);
            if (cells.size() == 1) {
                return true;
            }
            if (cells.empty()) {
                ADD_FAILURE() << "no way to (" << tx << ", " << ty << ") from (" << leaderCell().first << ", "
                              << leaderCell().second << ")";
                return false;
            }
            cells.pop_back();
            for (const auto& c : cells) {
                auto view = Main::getArea();
                if (view && !world::Followers::canMove(c.first, c.second, *view->area)) {
                    cross(c);
                }
                if (!step(c)) {
                    settleAfterBump();
                    break;
                }
            }
        }
        return false;
    }
    // Whatever a bump started, played until the party stands in the area again with no
    // window open: a picked-up item's box, a fight met on the way (which must be won).
    void settleAfterBump() {
        for (int i = 0; i < 600; ++i) {
            if (BattleRenderer::current()) {
                EXPECT_EQ(fight(), Battle::TEAM1_VICTORY) << "a fight met on the way";
                // Strengthened by code: the party healed after each fight met on the way, for
                // the next (a player would rest or drink between them; these walks meet ten).
                heal();
                fightsOnTheWay++;
            } else if (topBox()) {
                talk();
            } else if (walkerOnScreen() && walkerOnScreen()->stage() && Main::menus.empty() && !Main::open_menu) {
                frames(2);
                if (!BattleRenderer::current() && Main::menus.empty() && !Main::open_menu) {
                    return;
                }
            } else {
                frames(1);
            }
        }
    }
    bool walkNextTo(int tx, int ty) {
        return walkNextTo(tx, ty, [](int, int) { return -1; }, [](const Cell&) {});
    }
    // Walks up to the figure at `cell` and into it.
    void walkInto(const Cell& cell) {
        ASSERT_TRUE(walkNextTo(cell.first, cell.second));
        step(cell);
    }

    // Clears an area's first-visit windows (its intro line).
    void settleInArea() {
        for (int i = 0; i < 120 && !(walkerOnScreen() && walkerOnScreen()->stage() && Main::menus.empty()); ++i) {
            if (topBox()) {
                talk();
            }
            frames(1);
        }
    }

    // Plays on until the map shows with no window: pages the boxes, fights the fights by
    // their own ticks, skips the credits by Escape. The results of the fights fought.
    std::vector<int> playToMap(int limit = 6000) {
        std::vector<int> results;
        for (int i = 0; i < limit; ++i) {
            if (mapReady()) {
                frames(10);
                if (mapReady()) {
                    break;
                }
                continue;
            }
            if (BattleRenderer::current()) {
                results.push_back(fight());
                if (results.back() != Battle::TEAM1_VICTORY) {
                    break;
                }
            } else if (topBox()) {
                playBoxes();
            } else if (std::dynamic_pointer_cast<Credits>(Main::instance->getView())) {
                frames(30);
                escape();
            } else {
                frames(1);
            }
        }
        return results;
    }

    // The cell of the area's misc object m; (-1, -1) without one.
    static Cell miscCell(const world::Area& area, int m) {
        const int first = area.firstMiscId();
        for (int y = 0; y < area.getTileHeight(); ++y) {
            for (int x = 0; x < area.getTileWidth(); ++x) {
                const int byte = world::Tile::unpackEvent(area.getTile(x, y));
                if (byte != 0 && byte - 1 - first == m) {
                    return {x, y};
                }
            }
        }
        return {-1, -1};
    }

    // --- The stages -------------------------------------------------------------------------

    // Sacred Fields (point 42): the walk east through the band of tall growth and up the
    // terraced hill, fighting the groups that guard its corridor, to the Rat Captain, his
    // talk and his fight. Stage 8 goes on, with item 21 (the proof, the Book of Sealing) held.
    // (Of the two proofs this one: the swamp's crossing takes some 140 boards at 20 gold.)
    void sacredFields() {
        using world::quest::Field1;
        // Strengthened by code: the captain's side stands at levels 21 to 23 and his own
        // level above the party's; the groups of the corridor grow towards the top.
        liftParty(36);
        platform::Random::seed(42);
        travelTo(42);
        settleInArea();
        auto view = Main::getArea();
        ASSERT_TRUE(view);
        auto field = std::dynamic_pointer_cast<Field1>(view->area);
        ASSERT_TRUE(field) << "point 42 is the sacred fields";
        EXPECT_FALSE(field->canLeave()) << "no quick way out before the captain";
        const Cell captain = miscCell(*field, 0);
        ASSERT_GE(captain.first, 0);
        const int proof = held(Field1::BOOK_OF_SEALING);
        ASSERT_TRUE(walkNextTo(captain.first, captain.second));
        // Strengthened by code before the boss: the party healed after the corridor.
        heal();
        step(captain);
        ASSERT_TRUE(waitForBattle()) << "the captain talks, then fights";
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY});
        EXPECT_EQ(held(Field1::BOOK_OF_SEALING), proof + 1) << "the Book of Sealing";
        EXPECT_EQ(stage(), 8);
    }

    // Nimiah's Abode (point 41) again, the Hydra's key held: the proof. Stage 9; the case
    // closes at point 46.
    void nimiahProof() {
        travelTo(41);
        EXPECT_TRUE(playToMap().empty()) << "no fight at Nimiah's";
        EXPECT_EQ(stage(), 9);
        EXPECT_TRUE(visible(46));
    }

    // Case Closed (point 46): the rival's confrontation and fight. Stage 10: 46 goes, the
    // Archives, the Valley of Ice and the Lost Woods show.
    void caseClosed() {
        // Strengthened by code: the rival stands at level 31.
        liftParty(33);
        travelTo(46);
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY});
        EXPECT_EQ(stage(), 10);
        EXPECT_FALSE(visible(46));
        for (int p : {47, 48, 49, 50, 52}) {
            EXPECT_TRUE(visible(p)) << p;
        }
        EXPECT_FALSE(visible(60));
    }

    // Lost Woods (point 52): the intro line, the walk to the statue's centre, Aia's
    // accusation and fight, the finale and the jingle. Stage 11: the aftermath shows (60).
    void lostWoods() {
        // Strengthened by code: Aia stands at level 35.
        liftParty(FollowerType::MAX_LEVEL);
        platform::Random::seed(52);
        travelTo(52);
        settleInArea();
        auto view = Main::getArea();
        ASSERT_TRUE(view);
        auto woods = std::dynamic_pointer_cast<world::quest::Woods1>(view->area);
        ASSERT_TRUE(woods) << "point 52 is the woods";
        EXPECT_FALSE(woods->canLeave()) << "no way out before the statue";
        const Cell statue = miscCell(*woods, 0);
        ASSERT_GE(statue.first, 0);
        ASSERT_TRUE(walkNextTo(statue.first, statue.second));
        // Strengthened by code before the boss: the party healed after the walk.
        heal();
        step(statue);
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY});
        EXPECT_EQ(stage(), 11);
        EXPECT_TRUE(visible(60));
    }

    // The aftermath (point 60): two parts, no fight. Stage 12: 60 goes, 53 to 56 show.
    void aftermath() {
        travelTo(60);
        EXPECT_TRUE(playToMap().empty());
        EXPECT_EQ(stage(), 12);
        EXPECT_FALSE(visible(60));
        for (int p : {53, 54, 55, 56}) {
            EXPECT_TRUE(visible(p)) << p;
        }
        EXPECT_FALSE(visible(57));
    }

    // Godmount (point 54): the dark cave walked east to the far opening, the Goddess. Stage
    // 13: the tournament shows (57).
    void godmount() {
        // Strengthened by code: the Goddess's side is the strongest yet.
        liftParty(FollowerType::MAX_LEVEL);
        platform::Random::seed(54);
        travelTo(54);
        settleInArea();
        auto view = Main::getArea();
        ASSERT_TRUE(view);
        auto cave = std::dynamic_pointer_cast<world::quest::Cave2>(view->area);
        ASSERT_TRUE(cave) << "point 54 is Godmount";
        const Cell opening = miscCell(*cave, world::quest::Cave2::OPENING);
        ASSERT_GE(opening.first, 0);
        ASSERT_TRUE(walkNextTo(opening.first, opening.second));
        // Strengthened by code before the boss: the party healed after the walk.
        heal();
        step(opening);
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY});
        EXPECT_EQ(stage(), 13);
        EXPECT_TRUE(visible(57));
    }

    // The tournament (point 57): Boudri, the party screen, the rival, the celebration, "The
    // End" and the credits (skipped by Escape), then the map at stage 15: 57 goes, Death's
    // Door, the Preserve and the Lab show.
    void tournament() {
        // Strengthened by code: Boudri stands at level 39, the rival at 41.
        liftParty(FollowerType::MAX_LEVEL);
        travelTo(57);
        std::vector<int> results;
        bool partyScreen = false;
        bool credits = false;
        for (int i = 0; i < 8000; ++i) {
            if (mapReady()) {
                break;
            }
            auto top = Main::menus.empty() ? nullptr : Main::menus.back();
            if (auto manager = std::dynamic_pointer_cast<ui::FollowerManager>(top)) {
                // Strengthened by code before the final: the party healed after Boudri's
                // fight, the fallen back in it. The party screen is then closed by its button.
                partyScreen = true;
                heal();
                frames(2);
                ASSERT_TRUE(manager->closeButton());
                clickOn(*manager->closeButton(), 6, 6);
                frames(10);
            } else if (BattleRenderer::current()) {
                results.push_back(fight());
            } else if (topBox()) {
                playBoxes();
            } else if (std::dynamic_pointer_cast<Credits>(Main::instance->getView())) {
                credits = true;
                frames(30);
                escape();
            } else {
                frames(1);
            }
        }
        EXPECT_EQ(results, (std::vector<int>{Battle::TEAM1_VICTORY, Battle::TEAM1_VICTORY}));
        EXPECT_TRUE(partyScreen) << "the party screen before the final";
        EXPECT_TRUE(credits) << "the ending credits";
        ASSERT_TRUE(waitForMap());
        EXPECT_EQ(stage(), 15);
        EXPECT_FALSE(visible(57));
        for (int p : {58, 59, 61}) {
            EXPECT_TRUE(visible(p)) << p;
        }
    }

    // Fights met on the way of the walks (groups bumped), all won.
    int fightsOnTheWay = 0;

    // The party healed, and the followers that fell in a fight (the game sends them to the
    // reserves) back in it, up to six, as a player sets the party again between fights.
    static void heal() {
        while (Main::player_team.size() < 6 && !Main::player_reserves.empty()) {
            Main::player_team.push_back(Main::player_reserves.front());
            Main::player_reserves.erase(Main::player_reserves.begin());
        }
        for (const auto* list : {&Main::player_team, &Main::player_reserves}) {
            for (const auto& f : *list) {
                f->fullHeal();
            }
        }
        Main::player->fullHeal();
    }

    // Each follower of the party armed with the catalogue's strongest weapon of each kind it
    // fights with (as bought at the blacksmith): the late fights' healers outlast the
    // default weapons.
    static void arm() {
        std::shared_ptr<Equipment> best[2];
        for (const auto& w : Equipment::list) {
            auto& b = best[w && w->ranged ? 1 : 0];
            if (w && (!b || w->damage > b->damage)) {
                b = w;
            }
        }
        for (const auto& f : Main::player_team) {
            if (best[0] && f->canEquip(1, best[0])) {
                f->addMeleeWeapon(best[0]);
            }
            if (best[1] && f->canEquip(2, best[1])) {
                f->addRangedWeapon(best[1]);
            }
        }
    }

    // --- Saving -------------------------------------------------------------------------------

    // "Save" into a new slot from the in-game menu, then "End Game" and the slot loaded again
    // from the title's "Load Game": the game goes on from what was loaded.
    void saveAndLoadBack() {
        const auto before = Main::listSaves();
        const Played saved = inPlay(nullptr);
        ASSERT_TRUE(waitForMap());
        menuEntry(6);
        auto save = waitFor<ui::SaveGame>();
        ASSERT_TRUE(save) << "no save window";
        clickOn(*save->inner()->getChildAt(save->inner()->numChildren() - 2), 40, 20);  // New Save Slot
        auto notice = waitFor<ui::DialogBox>();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->text(), "Game Successfully Saved!");
        escape();
        frames(12);
        auto after = Main::listSaves();
        ASSERT_EQ(after.size(), before.size() + 1) << "one new slot";
        std::string slot;
        for (const auto& name : after) {
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                slot = name;
            }
        }
        endGame();
        auto title = toTitle();
        ASSERT_TRUE(title);
        choose(*title->menu(), 1);
        auto load = waitFor<ui::LoadGame>();
        ASSERT_TRUE(load) << "no load window";
        const auto names = Main::listSaves();
        const auto row = std::find(names.begin(), names.end(), slot) - names.begin();
        clickOn(*load->inner()->getChildAt(static_cast<int>(row)), 40, 20);
        frames(60);
        ASSERT_TRUE(waitForMap()) << "the loaded game opens on the map";
        EXPECT_EQ(inPlay(nullptr), saved) << "the game as it was saved";
        Main::SHOW_HELP = 13;
    }

    // "End Game" from the in-game menu, confirmed: the title.
    void endGame() {
        menuEntry(9);
        auto confirm = waitFor<ui::ConfirmWindow>();
        ASSERT_TRUE(confirm) << "End Game asks first";
        clickOn(*confirm->getChildAt(confirm->numChildren() - 2), 8, 8);
        frames(60);
        EXPECT_FALSE(Main::player) << "no game in play";
        EXPECT_TRUE(std::dynamic_pointer_cast<MainMenu>(Main::instance->getView())) << "the title";
    }

    // The game written to the file `name` of the folder THALORIC_STORY_SAVES, for the soak runs
    // that start from it (nothing without the variable): saved to a slot of its own through
    // the game's save code, copied, and the slot removed again.
    static void writeStageSave(const std::string& name) {
        const char* folder = std::getenv("THALORIC_STORY_SAVES");
        if (!folder || !*folder) {
            return;
        }
        const std::string slot = "save999";  // a slot no play reaches, removed again
        ASSERT_TRUE(Main::saveGame(slot));
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::filesystem::copy_file(Main::getDataDir() / slot, std::filesystem::path(folder) / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        EXPECT_FALSE(error) << error.message();
        std::filesystem::remove(Main::getDataDir() / slot, error);
    }

    // --- The whole second half -------------------------------------------------------------------

    // From the map at stage 8 (after Nimiah's accusation) to the title after the credits.
    void lateStory() {
        ASSERT_EQ(stage(), 8);
        ASSERT_TRUE(Main::isMap());
        sacredFields();
        ASSERT_FALSE(HasFatalFailure());
        nimiahProof();
        caseClosed();
        ASSERT_EQ(stage(), 10);
        writeStageSave("stage10");
        lostWoods();
        ASSERT_EQ(stage(), 11);
        saveAndLoadBack();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(stage(), 11);
        aftermath();
        godmount();
        ASSERT_EQ(stage(), 13);
        writeStageSave("stage13");
        tournament();
        ASSERT_EQ(stage(), 15);
        endGame();
    }

    // Lifts the god and every follower of the active party to at least `level` by
    // experience, healed: the story's boss fights stand above the levels a player reaches
    // without grinding. (A follower above its god's level runs from fights: the god first.)
    static void liftParty(int level) {
        heal();
        for (int i = 0; i < 10000 && Main::player->level < level; ++i) {
            Main::player->gainExp(std::max(200, Main::player->exp / 8));
        }
        for (const auto& f : Main::player_team) {
            for (int i = 0; i < 10000 && f->level < level; ++i) {
                f->gainExp(std::max(200, f->exp / 8));
            }
        }
        heal();
        arm();
    }
};

}  // namespace ysmar::test
