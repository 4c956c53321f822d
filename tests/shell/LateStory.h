#pragma once

// The second half of the story as a player plays it: from the map after Nimiah's accusation
// (stage 8) through the Sacred Fields, Nimiah's proof, the case closed, the Lost Woods, the
// aftermath, Godmount and the tournament to the ending credits, the map and the title.

#include "shell/WholeStoryFixture.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Scene17.h"
#include "cutscenes/Scene19.h"
#include "cutscenes/Scene20.h"
#include "map/MapPoint.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "screens/FollowerManager.h"
#include "shell/Credits.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/SaveRecord.h"
#include "soak/StartSaves.h"
#include "ui/DialogBox.h"
#include "world/Followers.h"
#include "world/Tile.h"
#include "world/quest/Cave2.h"
#include "world/quest/Field1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Woods1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace ysmar::test {

class LateStory : public WholeStoryTest {
protected:
    using Cell = std::pair<int, int>;

    // --- Playing on ------------------------------------------------------------------------

    // Plays the fight on screen out by the battle's ticks; the boxes shown during it (its
    // opening line) are paged as a player pages them.
    int fightThrough() {
        return fight([this] {
            if (onTop<ui::DialogBox>()) {
                press(160, 200);
                frames(1);
                release(160, 200);
            }
        });
    }

    // Plays on until the map shows, settled, with no window: pages the boxes, fights the
    // fights, skips the credits by Escape. The results of the fights fought.
    std::vector<int> playToMap(int limit = 6000) {
        std::vector<int> results;
        for (int i = 0; i < limit; ++i) {
            if (Main::isMap() && Main::menus.empty() && !Main::open_menu && settled()) {
                break;
            }
            if (BattleRenderer::current()) {
                results.push_back(fightThrough());
                if (results.back() != Battle::TEAM1_VICTORY) {
                    break;
                }
            } else if (onTop<ui::DialogBox>()) {
                talk();
            } else if (std::dynamic_pointer_cast<Credits>(Main::instance->getView())) {
                frames(30);
                escape();
            } else {
                frames(1);
            }
        }
        toMap();
        return results;
    }

    // --- Walking ----------------------------------------------------------------------------

    // The cell of the area's misc object m (a figure, a statue, an opening); (-1, -1) without.
    static Cell miscCell(const world::Area& a, int m) {
        const int first = a.firstMiscId();
        for (int y = 0; y < a.getTileHeight(); ++y) {
            for (int x = 0; x < a.getTileWidth(); ++x) {
                const int byte = world::Tile::unpackEvent(a.getTile(x, y));
                if (byte != 0 && byte - 1 - first == m) {
                    return {x, y};
                }
            }
        }
        return {-1, -1};
    }

    // The cheapest way from the leader's cell to (tx, ty): the cells after the leader's, the
    // goal last (it may be a figure to walk into). Unlike wayTo it may lead through a thing
    // lying about (an item, an enemy group), at a high price: the quests' corridors are held
    // by groups that must be fought, while elsewhere the way goes round them.
    static std::vector<Cell> routeTo(int tx, int ty) {
        auto a = area();
        const auto from = leaderCell();
        std::vector<Cell> cells;
        if (!a || from.first < 0) {
            return cells;
        }
        const int w = a->getTileWidth();
        const int h = a->getTileHeight();
        auto cost = [&a, tx, ty](int x, int y) {
            const std::int32_t cell = a->getTile(x, y);
            const int byte = world::Tile::unpackEvent(cell);
            if (x == tx && y == ty) {
                return 1;
            }
            if (world::Followers::canMove(x, y, *a)) {
                return byte != 0 ? 500 : 1;
            }
            const bool thing = byte != 0 && byte - 1 < a->firstMiscId() && !world::Tile::isBlocking(cell, *a, true);
            return thing ? 500 : -1;
        };
        std::vector<int> dist(static_cast<std::size_t>(w * h), -1);
        std::vector<int> prev(static_cast<std::size_t>(w * h), -1);
        using Entry = std::pair<int, int>;  // distance, cell
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        const int start = from.second * w + from.first;
        const int goal = ty * w + tx;
        dist[static_cast<std::size_t>(start)] = 0;
        open.emplace(0, start);
        while (!open.empty()) {
            const auto [d, c] = open.top();
            open.pop();
            if (d != dist[static_cast<std::size_t>(c)] || c == goal) {
                continue;
            }
            for (const auto& [dx, dy] : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
                const int x = c % w + dx;
                const int y = c / w + dy;
                if (x < 0 || y < 0 || x >= w || y >= h) {
                    continue;
                }
                const int step = cost(x, y);
                const auto n = static_cast<std::size_t>(y * w + x);
                if (step > 0 && (dist[n] < 0 || d + step < dist[n])) {
                    dist[n] = d + step;
                    prev[n] = c;
                    open.emplace(d + step, y * w + x);
                }
            }
        }
        if (goal == start || dist[static_cast<std::size_t>(goal)] < 0) {
            return cells;
        }
        for (int c = goal; c != start; c = prev[static_cast<std::size_t>(c)]) {
            cells.emplace_back(c % w, c / w);
        }
        std::reverse(cells.begin(), cells.end());
        return cells;
    }

    // One step onto a neighbouring cell by its arrow key, held for a frame. False when the
    // party is not there afterwards with nothing open (a thing bumped, a box, a fight).
    bool step(const Cell& to) {
        const auto [x, y] = leaderCell();
        using platform::KeyboardEvent;
        const int arrow = to.first > x   ? KeyboardEvent::RIGHT
                          : to.first < x ? KeyboardEvent::LEFT
                          : to.second > y ? KeyboardEvent::DOWN
                                          : KeyboardEvent::UP;
        host->keyDown(arrow, 0);
        frames(1);
        host->keyUp(arrow, 0);
        frames(4);
        return leaderCell() == to && Main::menus.empty() && !Main::open_menu && !BattleRenderer::current();
    }

    // Whatever a step started, played until the party stands in the area again with no
    // window: a picked-up item's box, a fight met on the way (which must be won).
    void settleAfterStep() {
        for (int i = 0; i < 600; ++i) {
            if (BattleRenderer::current()) {
                EXPECT_EQ(fightThrough(), Battle::TEAM1_VICTORY) << "a fight met on the way";
                ++fightsOnTheWay;
                // Strengthened by code: the party healed after each fight met on the way, for
                // the next (a player would rest or drink between them; a walk meets up to ten).
                heal();
            } else if (topWindow() || Main::open_menu) {
                talk();
            } else if (walkerOnScreen() && walkerOnScreen()->stage() && settled()) {
                frames(2);
                if (!BattleRenderer::current() && !topWindow() && !Main::open_menu) {
                    return;
                }
            } else {
                frames(1);
            }
        }
    }

    // Walks by the arrow keys, a way at a time, until the leader stands next to (tx, ty),
    // planning again after whatever stopped a walk.
    bool walkNextTo(int tx, int ty) {
        for (int leg = 0; leg < 60 && area(); ++leg) {
            auto cells = routeTo(tx, ty);
            if (cells.size() == 1) {
                return true;
            }
            if (cells.empty()) {
                ADD_FAILURE() << "no way to " << tx << "," << ty << " from " << leaderCell().first << ","
                              << leaderCell().second;
                return false;
            }
            cells.pop_back();
            for (const auto& c : cells) {
                if (!step(c)) {
                    settleAfterStep();
                    break;
                }
            }
        }
        return false;
    }

    // Walks up to the figure at `cell`, then into it.
    void walkInto(const Cell& cell, const std::function<void()>& beforeTheLastStep = {}) {
        ASSERT_GE(cell.first, 0) << "no such figure in the area";
        ASSERT_TRUE(walkNextTo(cell.first, cell.second));
        if (beforeTheLastStep) {
            beforeTheLastStep();
        }
        step(cell);
    }

    // Map point `point` travelled into with the party set down beside the area's misc object m
    // (as the soak starts beside one), `arrival` run once the travel is over (the place's first
    // words and choice, answered as a player answers them), then walked into the object.
    void walkIntoFromBeside(int point, int m, const std::function<void()>& arrival = {}) {
        ASSERT_TRUE(soak::startBesideMisc(point, m, 0)) << "point " << point << " has no misc object " << m;
        travelTo(point);
        if (arrival) {
            arrival();
        }
        settleInArea();
        auto a = area();
        ASSERT_TRUE(a) << "point " << point << " is no area";
        walkInto(miscCell(*a, m));
    }

    // --- Strengthening by code ----------------------------------------------------------------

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

    // The party healed and trained to `level`, each follower armed with the catalogue's
    // strongest weapon of each kind it fights with (as bought at the blacksmith): the story's
    // last fights stand above the levels a player reaches without grinding, and their
    // healers outlast the default weapons.
    static void strengthen(int level) {
        heal();
        trainActiveTo(level);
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

    // --- The stages -------------------------------------------------------------------------

    // Stage 8: Sacred Fields (point 42), walked east through the band of tall growth and up
    // the terraced hill, the groups holding its corridor fought, to the Rat Captain: his talk
    // and his fight give item 21, the proof. (Of the two proofs this one: the swamp's
    // crossing takes some 140 boards at 20 gold each.)
    void sacredFields() {
        using world::quest::Field1;
        // Strengthened by code: the corridor's groups grow towards the top, and the captain's
        // own level stands five above the party's god.
        strengthen(36);
        platform::Random::seed(42);
        travelTo(42);
        settleInArea();
        auto field = std::dynamic_pointer_cast<Field1>(area());
        ASSERT_TRUE(field) << "point 42 is the sacred fields";
        EXPECT_FALSE(field->canLeave()) << "no quick way out before the captain";
        const int proof = held(Field1::BOOK_OF_SEALING);
        // Strengthened by code before the boss: the party healed after the corridor.
        walkInto(miscCell(*field, 0), [] { heal(); });
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY}) << "the captain's fight";
        EXPECT_EQ(held(Field1::BOOK_OF_SEALING), proof + 1) << "the Book of Sealing";
        EXPECT_EQ(stage(), 8);
    }

    // Stage 8 to 9: Nimiah's Abode (point 41) again with the proof: the proof scene. The case
    // closes at point 46.
    void nimiahProof() {
        travelTo(41);
        ASSERT_TRUE(waitForView<cutscenes::Scene13>()) << "Nimiah's scene";
        EXPECT_TRUE(playToMap().empty()) << "no fight at Nimiah's";
        EXPECT_EQ(stage(), 9);
        EXPECT_TRUE(visible(46)) << pointsShown({46});
        writeStageSave("stage9");
    }

    // Stage 9 to 10: Case Closed (point 46), the rival's confrontation and fight. 46 goes;
    // the Archives, the Valley of Ice and the Lost Woods show (47 to 50, 52).
    void caseClosed() {
        // Strengthened by code: the rival stands at level 31.
        strengthen(36);
        platform::Random::seed(46);
        travelTo(46);
        ASSERT_TRUE(waitForView<cutscenes::Scene14>()) << "the rival's scene";
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY}) << "the rival's fight";
        EXPECT_EQ(stage(), 10);
        EXPECT_FALSE(visible(46));
        for (int p : {47, 48, 49, 50, 52}) {
            EXPECT_TRUE(visible(p)) << pointsShown({47, 48, 49, 50, 52});
        }
        EXPECT_FALSE(visible(60));
    }

    // Stage 10 to 11: the Lost Woods (point 52): the intro line, the walk to the statue's
    // centre, Aia's accusation and fight, the finale and its jingle. The aftermath shows (60).
    void lostWoods() {
        // Strengthened by code: Aia stands at level 35, her healers outlast a weaker party.
        strengthen(FollowerType::MAX_LEVEL);
        platform::Random::seed(52);
        travelTo(52);
        settleInArea();
        auto woods = std::dynamic_pointer_cast<world::quest::Woods1>(area());
        ASSERT_TRUE(woods) << "point 52 is the woods";
        EXPECT_FALSE(woods->canLeave()) << "no way out before the statue";
        // Strengthened by code before the boss: the party healed after the walk.
        walkInto(miscCell(*woods, 0), [] { heal(); });
        ASSERT_TRUE(waitForView<cutscenes::Scene15>()) << "Aia's scene";
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY}) << "Aia's fight";
        EXPECT_EQ(stage(), 11);
        EXPECT_TRUE(visible(60));
    }

    // Stage 11 to 12: the aftermath (point 60), two parts, no fight. 60 goes; 53 to 56 show.
    void aftermath() {
        travelTo(60);
        ASSERT_TRUE(waitForView<cutscenes::Scene16>()) << "the aftermath";
        EXPECT_TRUE(playToMap().empty());
        EXPECT_EQ(stage(), 12);
        EXPECT_FALSE(visible(60));
        for (int p : {53, 54, 55, 56}) {
            EXPECT_TRUE(visible(p)) << pointsShown({53, 54, 55, 56});
        }
        EXPECT_FALSE(visible(57));
    }

    // Stage 12 to 13: Godmount (point 54), the dark cave walked east to its far opening,
    // the Goddess's scene and fight. The tournament shows (57).
    void godmount() {
        // Strengthened by code: the cave's groups and the Goddess are the strongest yet.
        strengthen(FollowerType::MAX_LEVEL);
        platform::Random::seed(54);
        travelTo(54);
        settleInArea();
        auto cave = std::dynamic_pointer_cast<world::quest::Cave2>(area());
        ASSERT_TRUE(cave) << "point 54 is Godmount";
        // Strengthened by code before the boss: the party healed after the walk.
        walkInto(miscCell(*cave, world::quest::Cave2::OPENING), [] { heal(); });
        ASSERT_TRUE(waitForView<cutscenes::Scene17>()) << "the Goddess's scene";
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY}) << "the Goddess's fight";
        EXPECT_EQ(stage(), 13);
        EXPECT_TRUE(visible(57));
    }

    // Stage 13 to 15: the tournament (point 57): Boudri, the party screen, the rival, the
    // celebration, "The End" and the ending credits (skipped by Escape), then the map: 57
    // goes; Death's Door, the Preserve and the Lab show.
    void tournament() {
        // Strengthened by code: Boudri stands at level 39, the rival at 41.
        strengthen(FollowerType::MAX_LEVEL);
        platform::Random::seed(57);
        travelTo(57);
        ASSERT_TRUE(waitForView<cutscenes::Scene19>()) << "the tournament";
        std::vector<int> results;
        bool partyScreen = false;
        bool credits = false;
        for (int i = 0; i < 8000; ++i) {
            if (Main::isMap() && Main::menus.empty() && !Main::open_menu && settled()) {
                break;
            }
            if (auto screen = onTop<ui::FollowerManager>()) {
                // Strengthened by code before the final: the party healed after Boudri's
                // fight. The fallen stay in the reserves on the screen: they are dragged back
                // into the active column, and the screen is closed by its button.
                partyScreen = true;
                heal();
                frames(6);
                fillActiveColumn(*screen, 6);
                ASSERT_TRUE(screen->closeButton());
                clickOn(*screen->closeButton(), 6, 6);
                frames(10);
            } else if (BattleRenderer::current()) {
                results.push_back(fightThrough());
            } else if (onTop<ui::DialogBox>()) {
                talk();
            } else if (std::dynamic_pointer_cast<Credits>(Main::instance->getView())) {
                credits = true;
                frames(30);
                escape();
            } else {
                frames(1);
            }
        }
        toMap();
        EXPECT_EQ(results, (std::vector<int>{Battle::TEAM1_VICTORY, Battle::TEAM1_VICTORY})) << "Boudri, the rival";
        EXPECT_TRUE(partyScreen) << "the party screen before the final";
        EXPECT_TRUE(credits) << "the ending credits";
        EXPECT_EQ(stage(), 15);
        EXPECT_FALSE(visible(57));
        for (int p : {58, 59, 61}) {
            EXPECT_TRUE(visible(p)) << pointsShown({58, 59, 61});
        }
    }

    // After the credits, the second ending: Death's Door (point 58), its two altars walked
    // into and their fights won, the star seal that opens the door, Death's scene and fight,
    // "The End" and the credits again, the map. The game in front of the open door is kept
    // for the soak.
    void deathsDoor() {
        using world::quest::Tomb2;
        // Strengthened by code: the altars' guards and Death are the strongest of the game.
        strengthen(FollowerType::MAX_LEVEL);
        platform::Random::seed(58);
        travelTo(58);
        settleInArea();
        auto tomb = std::dynamic_pointer_cast<Tomb2>(area());
        ASSERT_TRUE(tomb) << "point 58 is Death's Door";
        for (int altar : {0, 1}) {
            SCOPED_TRACE(altar);
            // Strengthened by code before each altar's fight: the party healed after the walk.
            walkInto(miscCell(*tomb, altar), [] { heal(); });
            ASSERT_TRUE(BattleRenderer::current()) << "the fight of altar " << altar;
            settleAfterStep();
        }
        walkInto(miscCell(*tomb, Tomb2::SEAL));
        frames(60);  // the quake that opens the door holds the game a moment
        settleAfterStep();
        const auto door = miscCell(*tomb, Tomb2::DOOR);
        ASSERT_GE(door.first, 0) << "the seal opens Death's Door";
        writeStageSave("stage15_door");
        walkInto(door, [] { heal(); });
        ASSERT_TRUE(waitForView<cutscenes::Scene20>()) << "Death's scene";
        EXPECT_EQ(playToMap(), std::vector<int>{Battle::TEAM1_VICTORY}) << "Death's fight";
        EXPECT_EQ(stage(), 15);
    }

    // The story stage of the autosave on disk (what a stage save for the soak copies).
    static int autosavedStage() {
        auto bytes = Main::loadFile("autosave");
        if (!bytes) {
            return -1;
        }
        Main::uncompress(*bytes);
        return SaveRecord::parse(*bytes).progress & 15;
    }

    // --- The whole second half ----------------------------------------------------------------

    // From the map at stage 8 (after Nimiah's accusation) to the title after the credits and
    // Death's Door, with a slot saved and loaded again at stage 11 and the game kept for the
    // soak at stages 9 to 13 and 15.
    void lateStory() {
        ASSERT_EQ(stage(), 8);
        sacredFields();
        ASSERT_FALSE(HasFatalFailure());
        nimiahProof();
        caseClosed();
        ASSERT_EQ(stage(), 10);
        EXPECT_EQ(autosavedStage(), 10) << "the autosave kept for the soak";
        writeStageSave("stage10");
        lostWoods();
        ASSERT_EQ(stage(), 11);
        writeStageSave("stage11");

        // Saved into a slot at stage 11, the game ended, the slot loaded from the title.
        const Played saved = inPlay(nullptr);
        const auto slot = saveToNewSlot();
        ASSERT_FALSE(slot.empty());
        endAndLoad(slot);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(inPlay(nullptr), saved) << "the game goes on as it was saved";

        aftermath();
        writeStageSave("stage12");
        godmount();
        ASSERT_EQ(stage(), 13);
        EXPECT_EQ(autosavedStage(), 13) << "the autosave kept for the soak";
        writeStageSave("stage13");
        tournament();
        ASSERT_EQ(stage(), 15);
        writeStageSave("stage15");
        deathsDoor();
        ASSERT_FALSE(HasFatalFailure());

        endGame();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(toTitle()) << "the title";
    }

    // Fights met on the walks (groups bumped, ambushes), all won.
    int fightsOnTheWay = 0;
};

}  // namespace ysmar::test
