#pragma once

// The whole game as a player plays it, headless, with the real data tables: a new game from
// the title, the map's icons and "Travel", the boxes and choices clicked, walks in areas by
// the walker's own path search, fights played out by the battle's own ticks, items used from
// the in-game menu's item list, and games saved into a slot and loaded again from the title.

#include "map/JourneySteps.h"
#include "screens/FigureDrag.h"
#include "screens/Finders.h"
#include "ui/TitleFixture.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Item.h"
#include "platform/Assets.h"
#include "platform/KeyboardEvent.h"
#include "platform/Random.h"
#include "saves/LoadGame.h"
#include "saves/OptionsMenu.h"
#include "saves/SaveGame.h"
#include "screens/FollowerManager.h"
#include "screens/ItemInfo.h"
#include "screens/ItemList.h"
#include "screens/SelectFollower.h"
#include "shell/Main.h"
#include "soak/StartSaves.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/EnterName.h"
#include "ui/Frame.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/SelectAlignment.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ysmar::test {

class WholeStoryTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        if (!haveTables) {
            return;
        }
        // Started again from the splash on the built content as a whole: its pictures too,
        // whose hotbar icons, map icons and figures the clicks and drags land on.
        if (auto p = Main::instance->parent()) {
            p->removeChild(Main::instance);
        }
        Main::resetStatics();
        platform::Assets::setRoot(std::getenv("THALORIC_CONTENT_DIR"));
        startMain();
    }

    // --- Input ---------------------------------------------------------------------------

    // A key pressed and released.
    void key(int code) {
        if (code == platform::KeyboardEvent::ENTER || code == platform::KeyboardEvent::ESCAPE) {
            waitForInput();
        }
        host->keyDown(code, 0);
        frames(1);
        host->keyUp(code, 0);
        frames(1);
    }
    void escape() { key(platform::KeyboardEvent::ESCAPE); }

    // --- Windows -------------------------------------------------------------------------

    static std::shared_ptr<ui::Window> topWindow() { return Main::menus.empty() ? nullptr : Main::menus.back(); }
    template <class W>
    static std::shared_ptr<W> onTop() {
        return std::dynamic_pointer_cast<W>(topWindow());
    }
    // Steps frames until nothing waits to open and a window of that class is on top, settled.
    template <class W>
    std::shared_ptr<W> waitOnTop(int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            if (auto w = onTop<W>(); w && w->stage() && !Main::open_menu) {
                frames(6);
                return onTop<W>() == w ? w : nullptr;
            }
            frames(1);
        }
        return nullptr;
    }
    // Steps frames until the view is of that class and on the stage (a scene: started);
    // null when it does not come.
    template <class V>
    std::shared_ptr<V> waitForView(int limit = 240) {
        for (int i = 0; i < limit; ++i) {
            auto v = std::dynamic_pointer_cast<V>(Main::instance->getView());
            if (v && v->stage()) {
                if constexpr (requires { v->started(); }) {
                    if (!v->started()) {
                        frames(1);
                        continue;
                    }
                }
                return v;
            }
            frames(1);
        }
        return nullptr;
    }
    // Frames until a window is on top (or one waits to open), or the limit runs out.
    bool waitForWindow(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (topWindow() || Main::open_menu) {
                return true;
            }
            frames(1);
        }
        return false;
    }

    // Clicks through the boxes on top of the window stack, page by page, until for `quiet`
    // frames none is on top (a choice window, another window or none at all); every page
    // shown, in order, its lines joined by blanks.
    std::vector<std::string> talk(int quiet = 120, int limit = 200) {
        std::vector<std::string> pages;
        std::shared_ptr<ui::DialogBox> last;
        std::string lastText;
        for (int n = 0; n < limit; ++n) {
            for (int i = 0; i < quiet && !topWindow(); ++i) {
                frames(1);
            }
            frames(6);
            auto box = onTop<ui::DialogBox>();
            if (!box || !box->parent()) {
                break;
            }
            const std::string text = box->text();
            if (box != last || text != lastText) {
                std::string line = text;
                for (auto& c : line) {
                    c = c == '\n' ? ' ' : c;
                }
                pages.push_back(line);
            }
            last = box;
            lastText = text;
            for (int c = 0; c < 20; ++c) {
                press(160, 200);
                frames(1);
                release(160, 200);
                frames(1);
                if (onTop<ui::DialogBox>() != box || box->text() != text || box->isClosing()) {
                    break;
                }
                frames(4);
            }
        }
        frames(6);
        return pages;
    }

    // A click on entry i of the choice window on top.
    void pick(int i) {
        auto d = waitOnTop<ui::ChoiceDialog>();
        ASSERT_TRUE(d) << "no choice window on top";
        choose(*d, i);
        frames(4);
    }

    // Entry i of the in-game menu, opened by Escape: 0 Followers, 2 Items, 6 Save, 9 End
    // Game (on the map) or Leave Area (in an area).
    void menuEntry(int i) {
        escape();
        auto menu = waitOnTop<ui::ChoiceDialog>();
        ASSERT_TRUE(menu) << "no in-game menu";
        frames(8);  // the menu slides in
        choose(*menu, i);
        frames(2);
    }

    // --- The title's options ---------------------------------------------------------------

    // The title's "Options": "Show Tutorial?" clicked off (a player who knows the game), the
    // window closed by Escape.
    void tutorialOff() {
        auto title = toTitle();
        ASSERT_TRUE(title);
        choose(*title->menu(), 2);  // Options
        auto options = waitOnTop<ui::OptionsMenu>();
        ASSERT_TRUE(options) << "no options window";
        clickOn(*options->tutorial, 60, 5);
        ASSERT_GE(Main::SHOW_HELP, 13) << "the tutorial is off";
        escape();
        frames(20);
        ASSERT_FALSE(topWindow()) << "the options window has closed";
    }

    // --- A new game ----------------------------------------------------------------------

    // The title's "New Game": the name typed, the alignment by the arrow keys (0 Good,
    // 1 Neutral, 2 Evil), the opening scene paged, the starter chooser's first pick and the
    // rival's challenge over the map.
    void newGame(const std::string& god, int alignment) {
        chooseFirstStarter(god, alignment);
        ASSERT_FALSE(HasFatalFailure());
        frames(45);
        EXPECT_FALSE(talk().empty()) << "the rival's challenge";
        toMap();
    }

    // A new game up to the starter chooser's first pick (its "Choose ..." clicked): the
    // mosaic to the map begins.
    void chooseFirstStarter(const std::string& god, int alignment) {
        auto title = toTitle();
        ASSERT_TRUE(title);
        choose(*title->menu(), 0);
        auto name = waitFor<ui::EnterName>();
        ASSERT_TRUE(name);
        for (char c : god) {
            host->keyDown(0, c);
        }
        clickAt(*name, 8 + 5, 119 + 5);  // Ok
        auto select = waitFor<ui::SelectAlignment>();
        ASSERT_TRUE(select);
        for (int i = select->cur(); i != alignment; i += alignment < i ? -1 : 1) {
            const int arrow = alignment < i ? platform::KeyboardEvent::LEFT : platform::KeyboardEvent::RIGHT;
            key(arrow);
            frames(10);
        }
        ASSERT_EQ(select->cur(), alignment);
        clickAt(*select, 8 + 5, 144 + 5);  // Select
        ASSERT_TRUE(waitForScene());
        frames(16);
        EXPECT_FALSE(talk().empty()) << "the opening scene";
        auto starter = waitFor<ui::SelectFollower>();
        ASSERT_TRUE(starter);
        clickAt(*starter, 8 + 10, 180 + 10);  // "Choose ..."
    }

    // --- The map -------------------------------------------------------------------------

    static int stage() { return map::MapPoint::getPart(); }
    static bool visible(int point) { return map::MapPoint::list.at(static_cast<std::size_t>(point))->isVisible(); }
    // The points of the map shown now, by index.
    static std::vector<int> shownPoints() {
        std::vector<int> out;
        for (std::size_t i = 0; i < map::MapPoint::list.size(); ++i) {
            if (map::MapPoint::list[i]->isVisible()) {
                out.push_back(static_cast<int>(i));
            }
        }
        return out;
    }
    // Which of these points are shown and which are hidden, as a text for a readable failure.
    static std::string pointsShown(const std::vector<int>& points) {
        std::string s;
        for (int p : points) {
            s += std::to_string(p) + (visible(p) ? "+ " : "- ");
        }
        return s;
    }

    // Whether the view is on the stage: no transition holds it (the mosaic takes it off
    // while it runs).
    static bool settled() { return Main::instance->inner && Main::instance->inner->stage(); }

    // Steps frames (paging any box on the way) until the map is the view with no window.
    void toMap(int limit = 600) {
        for (int i = 0; i < limit && !(Main::isMap() && Main::menus.empty() && !Main::open_menu && settled()); ++i) {
            if (onTop<ui::DialogBox>()) {
                talk();
            } else {
                frames(1);
            }
        }
        frames(10);
        ASSERT_TRUE(Main::isMap()) << "the map is not the view";
        ASSERT_TRUE(Main::menus.empty()) << "a window is still open over the map";
    }

    // Waits for the map to stand still, then drags it, as a player does, until the icon is
    // well inside the screen.
    void bringIntoView(const map::MapRenderer& view, const platform::DisplayObject& icon) {
        for (int i = 0; i < 300 && (view.isMoving() || !settled()); ++i) {
            frames(1);
        }
        const auto topLeft = Main::instance->inner->localToGlobal(platform::Point(0, 0));
        const auto size = Main::instance->inner->localToGlobal(platform::Point(320, 224));
        const platform::Point middle{(topLeft.x + size.x) / 2, (topLeft.y + size.y) / 2};
        const double marginX = (size.x - topLeft.x) / 10;
        const double marginY = (size.y - topLeft.y) / 10;
        for (int drag = 0; drag < 8; ++drag) {
            const auto at = icon.localToGlobal(platform::Point(2, 0));
            if (at.x > topLeft.x + marginX && at.x < size.x - marginX && at.y > topLeft.y + marginY &&
                at.y < size.y - marginY) {
                return;
            }
            const double dx = std::clamp(middle.x - at.x, -3 * marginX, 3 * marginX);
            const double dy = std::clamp(middle.y - at.y, -3 * marginY, 3 * marginY);
            waitForInput();
            host->mouseDown(middle.x, middle.y);
            frames(1);
            for (int k = 1; k <= 10; ++k) {
                host->mouseMove(middle.x + dx * k / 10, middle.y + dy * k / 10);
                frames(1);
            }
            host->mouseUp(middle.x + dx, middle.y + dy);
            for (int i = 0; i < 300 && view.isMoving(); ++i) {
                frames(1);
            }
            frames(10);
        }
        ADD_FAILURE() << "the icon does not come into view";
    }

    // A click on point n's icon on the map and the information window's "Travel", and `after`
    // frames.
    void travelTo(int point, int after = 30) {
        auto view = Main::getMap();
        ASSERT_TRUE(view) << "not on the map";
        auto p = map::MapPoint::list.at(static_cast<std::size_t>(point));
        ASSERT_TRUE(p->isVisible()) << "point " << point << " is hidden";
        auto icon = iconOf(*view, p);
        ASSERT_TRUE(icon) << "point " << point << " has no icon";
        bringIntoView(*view, *icon);
        clickOn(*icon, 2, 0);
        auto info = infoOnTop();
        ASSERT_TRUE(info) << "no information window for point " << point;
        frames(12);
        auto travel = travelButton(*info);
        ASSERT_TRUE(travel);
        clickOn(*travel, 10, 8);
        lastPoint = point;
        frames(after);
    }
    int lastPoint = -1;  // the point of the last "Travel"

    // --- Areas ---------------------------------------------------------------------------

    static std::shared_ptr<world::Area> area() {
        auto v = Main::getArea();
        return v ? v->area : nullptr;
    }
    // Frames until the walker is on screen and no window is open, closing hints by Escape.
    void settleInArea(int limit = 200) {
        for (int i = 0; i < limit && !(walkerOnScreen() && walkerOnScreen()->stage() && Main::menus.empty() && settled()); ++i) {
            if (!Main::menus.empty()) {
                talk();
            }
            frames(1);
        }
    }

    // Whether the walk may go through the cell: open floor, or an enemy group or a find that
    // a bump fights or takes out of the way (not a sign).
    static bool passable(const world::Area& a, int x, int y) {
        if (world::Followers::canMove(x, y, a)) {
            return true;
        }
        if (stubborn.count(y * a.getTileWidth() + x) != 0) {
            return false;
        }
        const auto cell = a.getTile(x, y);
        const int byte = world::Tile::unpackEvent(cell);
        // Below the misc ids lie the groups, the finds, then eight kinds of sign (which stay).
        return byte != 0 && (a.isEnemy(cell) || byte - 1 < a.firstMiscId() - 8) &&
               !world::Tile::isBlocking(world::Tile::packEvent(cell, 0), a);
    }

    // Cells of finds that stayed where they were when bumped, in the area walked last.
    static inline std::set<int> stubborn;
    static inline const world::Area* stubbornIn = nullptr;

    // The walker's way to (tx, ty) through cells it may walk on, or fight or pick its way
    // through (the target itself may be a blocking event, which the walker bumps): the cells
    // after the leader's, in order; empty when there is none.
    static std::vector<std::pair<int, int>> wayTo(int tx, int ty) {
        auto a = area();
        const auto from = leaderCell();
        if (!a || from.first < 0 || !a->inside(tx, ty)) {
            return {};
        }
        const int w = a->getTileWidth();
        const int h = a->getTileHeight();
        // The cheapest way, where a group to fight costs as much as a long way round.
        constexpr int FIGHT = 60;
        std::vector<int> cost(static_cast<std::size_t>(w * h), -1);
        std::vector<int> prev(static_cast<std::size_t>(w * h), -1);
        using Node = std::pair<int, int>;  // cost, cell
        std::priority_queue<Node, std::vector<Node>, std::greater<>> open;
        const int start = from.second * w + from.first;
        const int target = ty * w + tx;
        cost[static_cast<std::size_t>(start)] = 0;
        open.push({0, start});
        while (!open.empty()) {
            const auto [c0, c] = open.top();
            open.pop();
            if (c0 != cost[static_cast<std::size_t>(c)] || c == target) {
                if (c == target) {
                    break;
                }
                continue;
            }
            const int x = c % w;
            const int y = c / w;
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                    continue;
                }
                const int n = ny * w + nx;
                if (n != target && !passable(*a, nx, ny)) {
                    continue;
                }
                const int step = a->isEnemy(a->getTile(nx, ny)) && n != target ? FIGHT : 1;
                auto& known = cost[static_cast<std::size_t>(n)];
                if (known < 0 || c0 + step < known) {
                    known = c0 + step;
                    prev[static_cast<std::size_t>(n)] = c;
                    open.push({known, n});
                }
            }
        }
        std::vector<std::pair<int, int>> way;
        if (cost[static_cast<std::size_t>(target)] < 0) {
            return way;
        }
        for (int c = target; c != start; c = prev[static_cast<std::size_t>(c)]) {
            way.insert(way.begin(), {c % w, c / w});
        }
        return way;
    }

    // A click on cell (x, y) of the area on screen: the walker's own path search walks there.
    void clickCell(int x, int y) {
        auto v = Main::getArea();
        ASSERT_TRUE(v);
        clickOn(*v, x * 32 + 16, y * 32 + 16);
    }

    // Walks to (tx, ty) by clicks on cells a few steps ahead on the way, each walked by the
    // walker's path search; a blocking target is bumped. Stops early when a window opens or
    // the view changes (a fight, a scene). True when the leader stands on the cell, or a
    // bump or a window stopped the walk next to it.
    bool walkTo(int tx, int ty, int limit = 3000) {
        auto a = area();
        if (stubbornIn != a.get()) {
            stubborn.clear();
            stubbornIn = a.get();
        }
        for (int n = 0; n < limit / 10 && a && area() == a; ++n) {
            if (topWindow() || Main::open_menu) {
                return true;
            }
            const auto at = leaderCell();
            if (at == std::pair{tx, ty}) {
                return true;
            }
            const auto way = wayTo(tx, ty);
            if (way.empty()) {
                ADD_FAILURE() << "no way from " << at.first << "," << at.second << " to " << tx << "," << ty;
                return false;
            }
            // The farthest cell of the way within the walker's search window.
            std::size_t k = 0;
            // A group or a find on the way is the hop's end: the walker bumps it.
            while (k + 1 < way.size() && world::Followers::canMove(way[k].first, way[k].second, *a) &&
                   std::abs(way[k + 1].first - at.first) <= 4 && std::abs(way[k + 1].second - at.second) <= 3) {
                ++k;
            }
            clickCell(way[k].first, way[k].second);
            for (int i = 0; i < 60 && area() == a && !topWindow() && !Main::open_menu && leaderCell() != way[k]; ++i) {
                frames(1);
            }
            frames(2);
            // A find that a bump leaves where it is (a guarded or locked one) is walked round.
            if (way.size() > 1 && leaderCell() == at && !topWindow() && !Main::open_menu && area() == a &&
                !BattleRenderer::current() && !world::Followers::canMove(way[k].first, way[k].second, *a)) {
                frames(10);
                if (leaderCell() == at && !topWindow() && area() == a &&
                    world::Tile::unpackEvent(a->getTile(way[k].first, way[k].second)) != 0) {
                    stubborn.insert(way[k].second * a->getTileWidth() + way[k].first);
                }
            }
            if (way.size() == 1 && leaderCell() == at && !topWindow() && area() == a) {
                frames(10);  // a bump that opens nothing: the walk is over
                return area() != a || topWindow() || leaderCell() != at;
            }
        }
        return area() != a || topWindow();
    }

    // The first cell (row by row) holding the area's misc object m; (-1, -1) with none.
    static std::pair<int, int> findMisc(int m) {
        auto a = area();
        if (!a) {
            return {-1, -1};
        }
        for (int y = 0; y < a->getTileHeight(); ++y) {
            for (int x = 0; x < a->getTileWidth(); ++x) {
                const int byte = world::Tile::unpackEvent(a->getTile(x, y));
                if (byte != 0 && byte - 1 - a->firstMiscId() == m) {
                    return {x, y};
                }
            }
        }
        return {-1, -1};
    }

    // Whether the party should rest before the next fight: fewer than four active, or one
    // of them low on hit points or out of mana.
    static bool worn() {
        if (Main::player_team.size() < 4) {
            return true;
        }
        for (const auto& f : Main::player_team) {
            if (f->hp < 0.5 * f->max_hp || (f->max_mp > 0 && f->mp < 0.3 * f->max_mp)) {
                return true;
            }
        }
        return false;
    }

    // A rest as a player takes one: "Leave Area" (the map heals everyone), the fainted back
    // into the active party, and "Travel" to the same point again.
    void restAndReturn() {
        const int point = lastPoint;
        menuEntry(9);  // Leave Area
        toMap();
        fillActiveParty(6);
        travelTo(point);
        settleInArea();
    }

    // Walks to (tx, ty) and bumps it as walkTo does, fighting out every group or ambush met
    // on the way (won, by the battle's ticks) and going on; true when a window opened next
    // to the target, the party stands on it or the bump took it into another area.
    bool walkThrough(int tx, int ty, int limit = 100) {
        const auto start = area();
        for (int n = 0; n < limit; ++n) {
            for (int i = 0; i < 120 && !area() && !BattleRenderer::current(); ++i) {
                frames(1);  // a change of view under way
            }
            if (!BattleRenderer::current() && area() != start) {
                return true;  // the bump took the party elsewhere
            }
            if (!BattleRenderer::current()) {
                walkTo(tx, ty);
            }
            for (int i = 0; i < 30 && !BattleRenderer::current() && !topWindow() && !Main::open_menu; ++i) {
                frames(1);
            }
            if (BattleRenderer::current()) {
                EXPECT_EQ(fight(), Battle::TEAM1_VICTORY) << "a fight on the way to " << tx << "," << ty;
                settleInArea();
                if (worn() && area() && area()->canLeave()) {
                    restAndReturn();
                } else if (Main::player_team.size() < 6 && !Main::player_reserves.empty()) {
                    fillActiveParty(6);  // an area that cannot be left: the reserves step in
                }
                continue;
            }
            const auto at = leaderCell();
            const bool near = std::abs(at.first - tx) + std::abs(at.second - ty) <= 1;
            if (topWindow() || Main::open_menu) {
                if (near) {
                    return true;
                }
                talk();  // a sign, a find or a hint on the way
                settleInArea();
                continue;
            }
            if (at == std::pair{tx, ty} || !area()) {
                return true;
            }
        }
        ADD_FAILURE() << "never reached " << tx << "," << ty << " from " << leaderCell().first << ","
                      << leaderCell().second << (topWindow() ? " under a window" : "");
        return false;
    }

    // One step (or bump) by an arrow key pressed and released: (dx, dy) one of the four.
    void arrowStep(int dx, int dy) {
        const int code = dx < 0   ? platform::KeyboardEvent::LEFT
                         : dx > 0 ? platform::KeyboardEvent::RIGHT
                         : dy < 0 ? platform::KeyboardEvent::UP
                                  : platform::KeyboardEvent::DOWN;
        host->keyDown(code, 0);
        frames(1);
        host->keyUp(code, 0);
        frames(8);
    }

    // --- Fights --------------------------------------------------------------------------

    // Plays the fight on screen out by the battle's own ticks, one frame at a time, with
    // `each` called before every frame (the player's casts), and clicks through the reports
    // after it until the fight's screen has gone; the fight's result.
    int fight(const std::function<void()>& each = {}) {
        for (int i = 0; i < 120 && !BattleRenderer::current(); ++i) {
            frames(1);
        }
        attackMode();
        return fightOut(
            [&] {
                if (!Main::menus.empty()) {
                    // A window over the fight (a foe's word before it starts) holds it.
                    press(160, 200);
                    frames(1);
                    release(160, 200);
                } else if (each) {
                    each();
                }
                frames(1);
            },
            [this] {
                press(160, 200);
                frames(1);
                release(160, 200);
            });
    }

    // The grinding a player would do before a hard fight, done by code: the god and every
    // active follower gain the experience that takes them to `level` (none loses any; a
    // follower above its god's level would run from the fight).
    static void trainActiveTo(int level) {
        auto& god = *Main::player;
        const int godNeeds = Ysmar::experienceToNextLevel(level - 1);
        if (godNeeds > god.exp) {
            god.gainExp(godNeeds - god.exp);
        }
        for (const auto& f : Main::player_team) {
            const int needed = f->type->experienceToNextLevel(level - 1, f->owner.get());
            if (needed > f->exp) {
                f->gainExp(needed - f->exp);
            }
        }
    }

    // A spell dragged from hotbar place `slot` onto a figure, as a player drags it.
    void castOn(int slot, const platform::DisplayObject& figure) {
        const double fromX = 60 + 32 * slot + 16;
        const double fromY = 204;
        const auto to = figure.localToGlobal(platform::Point(0, 0));
        const double toX = to.x / Main::scale;
        const double toY = to.y / Main::scale;
        press(fromX, fromY);
        for (int s = 1; s <= 4; ++s) {
            move(fromX + (toX - fromX) * s / 4, fromY + (toY - fromY) * s / 4);
            frames(1);
        }
        release(toX, toY);
    }

    // The battle's mode switched on its mode button: the press on the current mode, the
    // release over the first mode shown above it (defend above attack, attack above defend).
    void switchMode() {
        press(20, 204);
        move(20, 172);
        release(20, 172);
        frames(1);
    }

    // The god's mode stays from fight to fight: one left in defend mode attacks again.
    void attackMode() {
        auto view = BattleRenderer::current();
        if (view && Main::player && Main::player->mode == Ysmar::DEFEND) {
            frames(50);  // the mosaic clears and the figures walk in
            switchMode();
            EXPECT_EQ(Main::player->mode, Ysmar::ATTACK);
        }
    }

    // The enemy figures still standing and not yet converted.
    static std::vector<std::shared_ptr<FollowerRenderer>> foesToConvert() {
        std::vector<std::shared_ptr<FollowerRenderer>> out;
        auto view = BattleRenderer::current();
        if (!view || !view->team2) {
            return out;
        }
        for (int i = 0; i < view->team2->numChildren(); ++i) {
            auto f = std::dynamic_pointer_cast<FollowerRenderer>(view->team2->getChildAt(i));
            if (f && f->follower && f->follower->hp > 0 && f->follower->convert < 1 &&
                Battle::contains(f->follower, view->battle->team2)) {
                out.push_back(f);
            }
        }
        return out;
    }

    // --- The party -----------------------------------------------------------------------

    // Drags a figure of the party screen so that its top-left corner ends near `origin`, a
    // point in `into`'s coordinates.
    void dragFigure(const platform::DisplayObject& figure, const platform::Sprite& into, platform::Point origin) {
        waitForInput();
        dragFigureTo(*host, [this](int n) { frames(n); }, figure, into, origin);
        frames(1);
    }

    // Reserves dragged into the active column of the party screen shown, first to last,
    // until it holds `size`.
    void fillActiveColumn(const ui::FollowerManager& screen, std::size_t size) {
        while (static_cast<std::size_t>(screen.active->numChildren()) < size && screen.reserve->numChildren() > 0) {
            const int n = screen.active->numChildren();
            dragFigure(*screen.reserve->getChildAt(0), *screen.active, {7, 7 + 35.0 * n});
            ASSERT_EQ(screen.active->numChildren(), n + 1) << "the drop lands in the active column";
        }
    }

    // The in-game menu's "Followers": reserves dragged into the active column, first to
    // last, until it holds `size`; the screen closed by Escape.
    void fillActiveParty(std::size_t size) {
        menuEntry(0);
        auto screen = waitOnTop<ui::FollowerManager>();
        ASSERT_TRUE(screen) << "no party screen";
        fillActiveColumn(*screen, size);
        escape();
        frames(20);
        ASSERT_FALSE(topWindow()) << "the party screen has closed";
    }

    // --- Items ---------------------------------------------------------------------------

    static int held(int item) {
        return static_cast<std::size_t>(item) < Main::item_list.size() ? Main::item_list[static_cast<std::size_t>(item)]
                                                                         : 0;
    }
    // Item n used from the in-game menu's item list: its row, then "Use"; the pages it shows.
    std::vector<std::string> useItem(int item) {
        menuEntry(2);
        auto list = waitOnTop<ui::ItemList>();
        EXPECT_TRUE(list) << "no item list";
        if (!list) {
            return {};
        }
        std::string glyphs;
        for (char c : Item::list.at(static_cast<std::size_t>(item))->name) {
            if (c != ' ') {
                glyphs.push_back(c);
            }
        }
        auto row = findText(*list->inner(), glyphs);
        EXPECT_TRUE(row) << "no row for " << glyphs;
        if (!row) {
            return {};
        }
        clickOn(*row->parent(), 16, 16);
        auto info = waitOnTop<ui::ItemInfo>();
        EXPECT_TRUE(info) << "no item window";
        if (!info) {
            return {};
        }
        auto use = findButton(*info, "Use");
        EXPECT_TRUE(use) << "no Use";
        if (!use) {
            return {};
        }
        clickOn(*use, 20, 8);
        return talk();
    }

    // --- Saves ---------------------------------------------------------------------------

    // The game saved into a new slot from the in-game menu's "Save"; the slot's name.
    std::string saveToNewSlot() {
        const auto before = Main::listSaves();
        menuEntry(6);
        auto save = waitOnTop<ui::SaveGame>();
        EXPECT_TRUE(save) << "no save window";
        if (!save) {
            return "";
        }
        // "New Save Slot" is the row above "Upload".
        auto row = save->inner()->getChildAt(save->inner()->numChildren() - 2);
        clickOn(*row, 40, 20);
        auto notice = waitOnTop<ui::DialogBox>();
        EXPECT_TRUE(notice);
        if (notice) {
            EXPECT_EQ(notice->text(), "Game Successfully Saved!");
        }
        talk();
        while (topWindow()) {
            escape();
            frames(6);
        }
        for (const auto& s : Main::listSaves()) {
            if (std::find(before.begin(), before.end(), s) == before.end()) {
                return s;
            }
        }
        ADD_FAILURE() << "no new slot";
        return "";
    }

    // "End Game" from the map's in-game menu, confirmed: the game ends for the title.
    void endGame() {
        menuEntry(9);
        auto confirm = waitOnTop<ui::ConfirmWindow>();
        ASSERT_TRUE(confirm) << "End Game asks first";
        clickOn(*confirm->getChildAt(confirm->numChildren() - 2), 8, 8);
        frames(60);
        ASSERT_FALSE(Main::player) << "the game has ended";
    }

    // "End Game" confirmed from the map's in-game menu, then the slot loaded from the title's
    // "Load Game"; the game goes on on the map.
    void endAndLoad(const std::string& slot) {
        endGame();
        ASSERT_FALSE(HasFatalFailure());
        auto title = toTitle();
        ASSERT_TRUE(title);
        choose(*title->menu(), 1);
        auto load = waitFor<ui::LoadGame>();
        ASSERT_TRUE(load);
        const auto saves = Main::listSaves();
        const auto at = std::find(saves.begin(), saves.end(), slot);
        ASSERT_NE(at, saves.end()) << slot;
        auto row = load->inner()->getChildAt(static_cast<int>(at - saves.begin()));
        ASSERT_TRUE(row);
        clickOn(*row, 40, 20);
        frames(60);
        toMap();
    }

    // A start save in play, saved into the first slot and loaded from the title, as a player
    // starts it: the map shows its points.
    void loadedFrom(const std::string& startSave) {
        if (!toTitle() || !soak::writeStartSave(startSave, "save001")) {
            ADD_FAILURE() << "no game in play";
            return;
        }
        toMap();
        endAndLoad("save001");
    }

    // The game as it stands, written by the game's own autosave, and the autosave's bytes
    // copied for the soak into $THALORIC_STORY_SAVES/<name>; nothing when the variable is
    // unset.
    static void writeStageSave(const std::string& name) {
        const char* dir = std::getenv("THALORIC_STORY_SAVES");
        if (!dir || !*dir) {
            return;
        }
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(Main::autosave()) << "the autosave kept as " << name;
        const auto from = Main::getDataDir() / "autosave";
        std::filesystem::copy_file(from, std::filesystem::path(dir) / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace ysmar::test
