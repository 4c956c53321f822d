// The party screen: figures dragged between the active column, the reserves and the grid,
// with the column swap and the guard on the last active follower, written back on close.
#include "screens/ScreensFixture.h"

#include "screens/FigureDrag.h"

#include "platform/KeyboardEvent.h"
#include "screens/FollowerInfo.h"
#include "screens/FollowerManager.h"
#include "screens/_FollowerManager/DragFollower.h"
#include "shell/Screens.h"
#include "support/Flick.h"
#include "ui/DialogBox.h"

#include <algorithm>
#include <optional>

using namespace ysmar;
using test::ScreensTest;
using ui::FollowerManager;
using ui::_FollowerManager::DragFollower;

namespace {

using List = std::vector<std::shared_ptr<Follower>>;

// Adds helpers to open the party screen with chosen lists, move figures by a slow drag or by a
// one-frame flick, read back the order of each column, and close the screen with its effects
// settled.
class PartyScreen : public ScreensTest {
protected:
    // n followers named prefix + 0 .. prefix + (n - 1), each able to fight.
    static List named(const std::string& prefix, int n) {
        List out;
        for (int i = 0; i < n; ++i) {
            auto f = follower(prefix + std::to_string(i), i % 4);
            // With 10 health out of 10, every follower made here can fight, so the guards that
            // refuse a drop are set off only by followers that tests knock out.
            f->max_hp = f->hp = 10;
            out.push_back(f);
        }
        return out;
    }

    std::shared_ptr<FollowerManager> open(const List& active, const List& reserve, const List& list,
                                          bool accessList = true, std::function<void()> onComplete = nullptr) {
        // The globals are set to the very lists the screen gets, so a test can check they stay
        // untouched until close.
        Main::player_team = active;
        Main::player_reserves = reserve;
        Main::player_list = list;
        auto screen = ui::Window::create<FollowerManager>(active, reserve, list, accessList, "Other Followers:",
                                                          std::move(onComplete));
        Main::openMenuLater(screen);
        // Fourteen frames let the window finish opening.
        frames(14);
        // Sound events from the opening are cleared, so played counts only what the test itself
        // does.
        audio->clearEvents();
        return screen;
    }

    // Returns the followers in the container's child order, which is the order that gets written
    // back.
    static List shown(const platform::Sprite& container) { return FollowerManager::followersOf(container); }
    static std::vector<std::string> names(const List& list) {
        std::vector<std::string> out;
        for (const auto& f : list) {
            out.push_back(f->name);
        }
        return out;
    }
    static std::shared_ptr<DragFollower> figure(const platform::Sprite& container, int i) {
        return std::dynamic_pointer_cast<DragFollower>(container.getChildAt(i));
    }

    void drag(const DragFollower& f, const platform::Sprite& into, platform::Point origin, bool drop = true) {
        // A helper drags the figure until it is over origin within into. With drop false, the
        // release is left to the test, so the figure stays held.
        test::dragFigureTo(*host, [this](int n) { frames(n); }, f, into, origin, drop);
    }

    // A drag as a flick gives it, all in one frame: a press on the figure's middle, `motions`
    // motion events on the straight way to the middle of slot `slot` of `into` (or of `last`,
    // when given: the release then lies beyond the last motion), and the release there.
    void flick(const DragFollower& f, const platform::Sprite& into, platform::Point slot, int motions,
               std::optional<platform::Point> last = std::nullopt) {
        const auto& inner = *Main::instance->inner;
        auto middle = [&](platform::Point p) {
            // The middle of a slot is its top-left corner plus 16 on each axis. It is taken
            // through global space into the coordinates of the main inner sprite, where the flick
            // is played.
            return inner.globalToLocal(into.localToGlobal({p.x + 16, p.y + 16}));
        };
        const auto from = inner.globalToLocal(f.localToGlobal({16, 16}));
        // The flick is built with the window scale, the number of motions, and whether the last
        // motion stops short of the release point.
        const test::Flick how{static_cast<int>(Main::scale), motions, last.has_value(), false};
        // The last motion goes to the middle of last, when last is given, and otherwise to the
        // middle of slot. The release always lands on slot.
        test::flickVia(*host, how, from, middle(last.value_or(slot)), middle(slot), [] {});
        // Two frames let the drop and its snap finish.
        frames(2);
    }

    static std::shared_ptr<ui::DialogBox> notice() { return top<ui::DialogBox>(); }

    void closeAndSettle(const std::shared_ptr<FollowerManager>& screen) {
        // Closing writes the shown lists back to the globals. Fourteen frames pass so that write,
        // and any completion, has happened before the test reads the globals.
        screen->beginClose();
        frames(14);
    }
};

// Windows are 35 units per row of five grid figures plus 14, with at least one row.
TEST_F(PartyScreen, TheGridIsAsTallAsItsRows) {
    struct Case {
        int followers;
        int height;
    };
    // The grid gets every follower but the first. 0 or 5 in the grid make one row (49), 6 make two
    // (84), and 11 make three (119).
    for (const Case c : {Case{1, 49}, Case{6, 49}, Case{7, 84}, Case{12, 119}}) {
        const List all = named("F", c.followers);
        auto screen = ui::Window::create<FollowerManager>(List{all[0]}, List{}, List(all.begin() + 1, all.end()),
                                                          true);
        EXPECT_EQ(screen->winHeight(), c.height) << c.followers;
        Main::closeAll();
    }
    // Without the default check every follower counts.
    auto all = named("F", 5);
    // The last argument is the check that picks which followers count toward the rows. Here it
    // accepts all five active followers, giving one row. Six accepted followers give two.
    auto custom = ui::Window::create<FollowerManager>(all, List{}, List{}, true, "Mine", nullptr, "Team:",
                                                      [](const List&) { return true; });
    EXPECT_EQ(custom->winHeight(), 49);
    auto six = named("G", 6);
    auto more = ui::Window::create<FollowerManager>(six, List{}, List{}, true, "Mine", nullptr, "Team:",
                                                    [](const List&) { return true; });
    EXPECT_EQ(more->winHeight(), 84);
    Main::closeAll();
    // With no followers at all, the window keeps the one-row height.
    auto none = ui::Window::create<FollowerManager>(List{}, List{}, List{}, true);
    EXPECT_EQ(none->winHeight(), 49);
}

TEST_F(PartyScreen, ADragIntoAColumnWithRoomMakesRoomAndIsWrittenBackOnClose) {
    const List active = named("A", 3), grid = named("G", 4);
    int completed = 0;
    // The completion counter shows whether, and how often, the completion runs when the screen
    // closes.
    auto screen = open(active, {}, grid, true, [&] { ++completed; });
    EXPECT_EQ(screen->x(), 118);
    // G2 goes between A0 and A1.
    drag(*figure(*screen->list, 2), *screen->active, {7, 7 + 35});
    EXPECT_EQ(names(shown(*screen->active)), (std::vector<std::string>{"A0", "G2", "A1", "A2"}));
    EXPECT_EQ(names(shown(*screen->list)), (std::vector<std::string>{"G0", "G1", "G3"}));
    EXPECT_EQ(played("drop"), 1);
    // Every figure rests in its slot, the dropped one too.
    for (int i = 0; i < 4; ++i) {
        // After the drop, each of the four figures rests at x 7 and at y 7 + 35 × its index.
        EXPECT_EQ(figure(*screen->active, i)->x(), 7);
        EXPECT_EQ(figure(*screen->active, i)->y(), 7 + 35 * i);
    }
    // Grid slots step by 32 across, so index 2 rests at x 71.
    EXPECT_EQ(figure(*screen->list, 2)->x(), 7 + 64);
    // Until the screen closes, the globals keep the lists that were passed in.
    EXPECT_EQ(Main::player_team, active) << "nothing is written before the window closes";
    closeAndSettle(screen);
    EXPECT_EQ(names(Main::player_team), (std::vector<std::string>{"A0", "G2", "A1", "A2"}));
    EXPECT_EQ(names(Main::player_list), (std::vector<std::string>{"G0", "G1", "G3"}));
    EXPECT_TRUE(Main::player_reserves.empty());
    // The completion runs once, when the screen closes.
    EXPECT_EQ(completed, 1);
}

TEST_F(PartyScreen, AFullColumnSwapsItsTargetIntoTheDraggedFiguresOldPlace) {
    struct Case {
        const char* what;
        int from;  // 0 active, 1 reserve, 2 grid
        int to;
        int fromIndex;
        int toIndex;
        std::vector<std::string> active, reserve, grid;
    };
    const std::vector<Case> cases = {
        {"grid to full active", 2, 0, 1, 3,
         {"A0", "A1", "A2", "G1", "A4", "A5"}, {"R0"}, {"G0", "A3", "G2"}},
        {"reserve to full active", 1, 0, 0, 0,
         {"R0", "A1", "A2", "A3", "A4", "A5"}, {"A0"}, {"G0", "G1", "G2"}},
    };
    for (const Case& c : cases) {
        auto screen = open(named("A", 6), named("R", 1), named("G", 3));
        const std::shared_ptr<platform::Sprite> containers[3] = {screen->active, screen->reserve, screen->list};
        // The reserve column sits at x 65, while the active column and the grid's first column sit
        // at x 7.
        const double x = c.to == 1 ? 65 : 7;
        drag(*figure(*containers[c.from], c.fromIndex), *containers[c.to], {x, 7.0 + 35 * c.toIndex});
        EXPECT_EQ(names(shown(*screen->active)), c.active) << c.what;
        EXPECT_EQ(names(shown(*screen->reserve)), c.reserve) << c.what;
        EXPECT_EQ(names(shown(*screen->list)), c.grid) << c.what;
        // Even after a swap, the active column never holds more than six figures.
        EXPECT_LE(screen->active->numChildren(), 6);
        closeAndSettle(screen);
        EXPECT_EQ(names(Main::player_team), c.active) << c.what;
        EXPECT_EQ(names(Main::player_reserves), c.reserve) << c.what;
        EXPECT_EQ(names(Main::player_list), c.grid) << c.what;
    }
}

TEST_F(PartyScreen, TheLastActiveFollowerCannotLeaveTheColumn) {
    const List active = named("A", 1);
    auto screen = open(active, named("R", 2), named("G", 2));
    for (bool toGrid : {false, true}) {
        const auto& into = toGrid ? *screen->list : *screen->reserve;
        // The figure is held over another column without a drop. The active column still counts it
        // as its own, so the count stays 1.
        drag(*figure(*screen->active, 0), into, {toGrid ? 39.0 : 65.0, 42}, false);
        EXPECT_EQ(screen->active->numChildren(), 1) << toGrid;
        // The release lands at global (0, 0), away from either target column.
        host->mouseUp(0, 0);
        frames(2);
        // The released figure returns to slot 0 at (7, 7), and no notice is shown, since the
        // screen stays on top.
        EXPECT_EQ(figure(*screen->active, 0)->x(), 7) << "it snaps back when dropped";
        EXPECT_EQ(figure(*screen->active, 0)->y(), 7);
        EXPECT_EQ(top<FollowerManager>(), screen) << "released over its own column: nothing refused, nothing said";
    }
    EXPECT_EQ(names(shown(*screen->reserve)), (std::vector<std::string>{"R0", "R1"}));
    // With a second active follower the first may go.
    drag(*figure(*screen->reserve, 1), *screen->active, {7, 42});
    drag(*figure(*screen->active, 0), *screen->reserve, {65, 7});
    EXPECT_EQ(names(shown(*screen->active)), (std::vector<std::string>{"R1"}));
    EXPECT_EQ(names(shown(*screen->reserve)), (std::vector<std::string>{"A0", "R0"}));
    closeAndSettle(screen);
    EXPECT_EQ(names(Main::player_team), (std::vector<std::string>{"R1"}));
}

TEST_F(PartyScreen, AQuickDragLandsWhereItIsReleasedAtEveryWindowScale) {
    struct Case {
        const char* what;
        int from, fromIndex;  // 0 active, 1 reserve, 2 grid
        int to, toIndex;
        std::vector<std::string> active, reserve, grid;
    };
    const std::vector<Case> cases = {
        {"reserve to active slot 1", 1, 0, 0, 1, {"A0", "R0", "A1", "A2"}, {"R1", "R2"}, {"G0", "G1", "G2"}},
        {"active to reserve slot 0", 0, 2, 1, 0, {"A0", "A1"}, {"A2", "R0", "R1", "R2"}, {"G0", "G1", "G2"}},
        {"grid to active slot 0", 2, 1, 0, 0, {"G1", "A0", "A1", "A2"}, {"R0", "R1", "R2"}, {"G0", "G2"}},
        {"active slot 0 to slot 2", 0, 0, 0, 2, {"A1", "A2", "A0"}, {"R0", "R1", "R2"}, {"G0", "G1", "G2"}},
        {"reserve to grid slot 1", 1, 0, 2, 1, {"A0", "A1", "A2"}, {"R1", "R2"}, {"G0", "R0", "G1", "G2"}},
    };
    for (int scale = 1; scale <= 4; ++scale) {
        // A window of 320 by 224 times the scale makes Main::scale equal that scale.
        host->resize(320 * scale, 224 * scale);
        ASSERT_EQ(Main::scale, scale);
        for (const Case& c : cases) {
            // Each case is played with 0, 1, 2 and 8 motion events, and with the release on or
            // beyond the last motion. That makes 160 flicks over the four scales.
            for (int motions : {0, 1, 2, 8}) {
                for (bool beyond : {false, true}) {
                    const std::string what = std::string(c.what) + ", scale " + std::to_string(scale) + ", " +
                                             std::to_string(motions) + " motions" +
                                             (beyond ? ", released a slot beyond the last" : "");
                    // A fresh screen with three in each list opens for each flick, so the cases do
                    // not build on one another.
                    auto screen = open(named("A", 3), named("R", 3), named("G", 3));
                    const std::shared_ptr<platform::Sprite> containers[3] = {screen->active, screen->reserve,
                                                                             screen->list};
                    const auto& into = *containers[c.to];
                    // Released beyond, the motion ends over the slot next to the target: a
                    // drop where the last motion left the figure lands in that slot instead.
                    const int next = c.toIndex > 0 ? c.toIndex - 1 : c.toIndex + 1;
                    flick(*figure(*containers[c.from], c.fromIndex), into,
                          screen->restingPos(into, c.toIndex), motions,
                          beyond ? std::optional(screen->restingPos(into, next)) : std::nullopt);
                    EXPECT_EQ(names(shown(*screen->active)), c.active) << what;
                    EXPECT_EQ(names(shown(*screen->reserve)), c.reserve) << what;
                    EXPECT_EQ(names(shown(*screen->list)), c.grid) << what;
                    const auto dropped = figure(into, c.toIndex);
                    // A quick drop must still end the drag and snap the figure to the resting
                    // place of the slot it was released on.
                    EXPECT_FALSE(dropped->isDragging()) << what;
                    EXPECT_EQ(dropped->x(), screen->restingPos(into, c.toIndex).x) << what;
                    EXPECT_EQ(dropped->y(), screen->restingPos(into, c.toIndex).y) << what;
                    EXPECT_EQ(played("drop"), 1) << what;
                    EXPECT_EQ(top<FollowerManager>(), screen) << what << ": no sheet, no notice";
                    // Every window is closed, and 14 frames pass, before the next case.
                    Main::closeAll();
                    frames(14);
                }
            }
        }
    }
}

TEST_F(PartyScreen, ARefusedDropSnapsBackAndSaysWhy) {
    // The list is taken by value, but its entries are shared pointers, so the followers themselves
    // are knocked out.
    auto fainted = [](List list) {
        for (const auto& f : list) {
            f->hp = 0;
        }
        return list;
    };
    const List able = named("A", 1), down = fainted(named("D", 5)), reserve = named("R", 2),
               downReserve = fainted(named("S", 1)), grid = named("G", 2), downGrid = fainted(named("H", 1));
    const std::string lastActive = "One follower must stay active!";
    const std::string lastFighter = "Keep a follower who can fight\nactive or in reserve!";
    struct Case {
        const char* what;
        List active, reserve, grid;
        int from, fromIndex, to, toIndex;  // 0 active, 1 reserve, 2 grid
        // An empty line means the drop is allowed. Any other line is the exact text the notice
        // must show.
        std::string line;                  // empty: the drop is taken
    };
    const std::vector<Case> cases = {
        {"the only active follower to the reserves", able, reserve, grid, 0, 0, 1, 0, lastActive},
        {"the only active follower to the grid", able, reserve, grid, 0, 0, 2, 1, lastActive},
        {"the last who can fight from the active column to the grid", {able[0], down[0]}, downReserve, grid, 0, 0,
         2, 0, lastFighter},
        {"the last who can fight from the reserves to the grid", {down[0]}, {reserve[0], downReserve[0]}, grid, 1,
         0, 2, 0, lastFighter},
        {"a follower who cannot fight to the grid", {able[0], down[0]}, downReserve, grid, 0, 1, 2, 0, ""},
        {"one of two who can fight to the grid", {able[0], down[0]}, {reserve[0]}, grid, 0, 0, 2, 0, ""},
        {"a fallen grid follower swapping out the last who can fight", {able[0], down[0], down[1], down[2],
         down[3], down[4]}, {}, downGrid, 2, 0, 0, 0, lastFighter},
        {"a fallen grid follower swapping out another", {able[0], down[0], down[1], down[2], down[3], down[4]}, {},
         downGrid, 2, 0, 0, 1, ""},
    };
    for (const Case& c : cases) {
        auto screen = open(c.active, c.reserve, c.grid);
        const std::shared_ptr<platform::Sprite> containers[3] = {screen->active, screen->reserve, screen->list};
        const auto dragged = figure(*containers[c.from], c.fromIndex);
        const auto& into = *containers[c.to];
        // One motion: a longer walk would take the figure through the other column on the way.
        flick(*dragged, into, screen->restingPos(into, c.toIndex), 1);
        if (c.line.empty()) {
            EXPECT_EQ(dragged->parent(), containers[c.to]) << c.what;
            EXPECT_EQ(top<FollowerManager>(), screen) << c.what << ": nothing said";
        } else {
            // It stays in its column (at the place there that its height gives, as in any
            // drop step) and snaps into its slot.
            auto sorted = [](const List& list) {
                auto n = names(list);
                std::sort(n.begin(), n.end());
                return n;
            };
            EXPECT_EQ(dragged->parent(), containers[c.from]) << c.what;
            EXPECT_EQ(sorted(shown(*screen->active)), sorted(c.active)) << c.what;
            EXPECT_EQ(sorted(shown(*screen->reserve)), sorted(c.reserve)) << c.what;
            EXPECT_EQ(names(shown(*screen->list)), names(c.grid)) << c.what;
            const auto& column = *containers[c.from];
            // The home slot is worked out from the figure's index after the refusal, not from
            // where it started.
            const auto home = screen->restingPos(column, column.getChildIndex(dragged.get()));
            EXPECT_EQ(dragged->x(), home.x) << c.what << ": it snaps back";
            EXPECT_EQ(dragged->y(), home.y) << c.what;
            ASSERT_NE(notice(), nullptr) << c.what;
            // The notice's text must match the case's line exactly, including the line break in
            // the fighter message.
            EXPECT_EQ(notice()->text(), c.line) << c.what;
            // The line is read and clicked away; the screen takes drags again.
            frames(60);
            clickOn(*notice());
            frames(14);
            // Once the notice is clicked away, the screen is back on top and still open.
            EXPECT_EQ(top<FollowerManager>(), screen) << c.what;
            EXPECT_FALSE(screen->isClosing()) << c.what;
        }
        Main::closeAll();
        frames(14);
    }
}

TEST_F(PartyScreen, DroppingRightOfTheGridKeepsTheLastColumnOfTheRow) {
    auto screen = open(named("A", 1), {}, named("G", 7));
    // The drop point is x 175, beyond the fifth column (x 135), in row 1. With seven figures, row
    // 1 holds indices 5 and 6, so G0 moves to the end, index 6.
    drag(*figure(*screen->list, 0), *screen->list, {7 + 32 * 4 + 40, 7 + 35});
    EXPECT_EQ(names(shown(*screen->list)), (std::vector<std::string>{"G1", "G2", "G3", "G4", "G5", "G6", "G0"}));
    // Dropped right of row 0, G0 takes index 4, that row's last column, and G5 and G6 stay in row
    // 1.
    drag(*figure(*screen->list, 6), *screen->list, {7 + 32 * 4 + 40, 7});
    EXPECT_EQ(names(shown(*screen->list)), (std::vector<std::string>{"G1", "G2", "G3", "G4", "G0", "G5", "G6"}));
}

TEST_F(PartyScreen, AShortPressOpensTheSheetAndALongerOneDrags) {
    auto screen = open(named("A", 2), {}, named("G", 2));
    const double s = Main::scale;
    struct Case {
        double dx, dy;
        bool sheet;
    };
    // Distances are in game units, multiplied by the scale. A move of (8, 7) still counts as a
    // press and opens the sheet, but (8, 8) starts a drag.
    for (const Case c : {Case{8, 7, true}, Case{8, 8, false}, Case{0, 0, true}}) {
        auto f = figure(*screen->active, 1);
        const auto at = f->localToGlobal({16, 16});
        host->mouseDown(at.x, at.y);
        host->mouseMove(at.x + c.dx * s, at.y + c.dy * s);
        host->mouseUp(at.x + c.dx * s, at.y + c.dy * s);
        frames(2);
        auto sheet = top<ui::FollowerInfo>();
        EXPECT_EQ(sheet != nullptr, c.sheet) << c.dx << "," << c.dy;
        if (sheet) {
            EXPECT_EQ(sheet->follower, f->follower);
            // A sheet opened from this screen allows editing.
            EXPECT_TRUE(sheet->canEdit);
            Main::closeLast();
            frames(14);
        }
        EXPECT_EQ(top<FollowerManager>(), screen);
    }
}

TEST_F(PartyScreen, WithoutAccessTheGridFiguresOnlyOpenTheirSheets) {
    auto screen = open(named("A", 2), named("R", 1), named("G", 3), false);
    // With access off, a grid figure dragged toward the active column moves nothing.
    drag(*figure(*screen->list, 0), *screen->active, {7, 7});
    EXPECT_EQ(names(shown(*screen->active)), (std::vector<std::string>{"A0", "A1"}));
    EXPECT_EQ(names(shown(*screen->list)), (std::vector<std::string>{"G0", "G1", "G2"}));
    EXPECT_FALSE(figure(*screen->list, 0)->allowDrag);
    frames(20);
    // Once the window has settled, a click on a grid figure opens that follower's sheet.
    clickOn(*figure(*screen->list, 1));
    frames(1);
    ASSERT_NE(top<ui::FollowerInfo>(), nullptr);
    EXPECT_EQ(top<ui::FollowerInfo>()->follower->name, "G1");
    Main::closeLast();
    frames(14);
    // The columns' figures still go into the grid and come back out.
    drag(*figure(*screen->reserve, 0), *screen->list, {7, 7});
    EXPECT_EQ(names(shown(*screen->list)), (std::vector<std::string>{"R0", "G0", "G1", "G2"}));
    drag(*figure(*screen->list, 0), *screen->reserve, {65, 7});
    EXPECT_EQ(names(shown(*screen->reserve)), (std::vector<std::string>{"R0"}));
}

TEST_F(PartyScreen, ADragGoingOnWhenTheWindowClosesStopsAndWhatIsShownIsWritten) {
    int completed = 0;
    auto screen = open(named("A", 2), {}, named("G", 2), true, [&] { ++completed; });
    // G1 is held over active slot 0. While it is held, the column already shows it there.
    drag(*figure(*screen->list, 1), *screen->active, {7, 7}, false);
    const auto dragged = figure(*screen->active, 0);
    ASSERT_TRUE(dragged->isDragging());
    EXPECT_EQ(names(shown(*screen->active)), (std::vector<std::string>{"G1", "A0", "A1"}));
    // Escape closes the screen in the middle of the drag.
    host->keyDown(platform::KeyboardEvent::ESCAPE, 0);
    host->keyUp(platform::KeyboardEvent::ESCAPE, 0);
    frames(1);
    // The close ends the drag and puts the figure in its slot, at (7, 7).
    EXPECT_FALSE(dragged->isDragging());
    EXPECT_EQ(dragged->x(), 7);
    EXPECT_EQ(dragged->y(), 7);
    // Moving the pointer on changes nothing any more.
    const auto away = screen->list->localToGlobal({40, 40});
    host->mouseMove(away.x, away.y);
    host->mouseUp(away.x, away.y);
    frames(14);
    // What gets written is what was shown when the close came, G1 included, and the completion
    // runs once.
    EXPECT_EQ(names(Main::player_team), (std::vector<std::string>{"G1", "A0", "A1"}));
    EXPECT_EQ(names(Main::player_list), (std::vector<std::string>{"G0"}));
    EXPECT_EQ(completed, 1);
    Main::closeAll();
    frames(14);
    // A later closeAll does not run the completion a second time.
    EXPECT_EQ(completed, 1);
}

TEST_F(PartyScreen, APressOnTheLeftPanelIsInsideAndOneBesideTheWindowCloses) {
    auto screen = open(named("A", 1), {}, named("G", 25));
    // Twenty-five grid figures make five rows: 5 × 35 + 14 = 189.
    ASSERT_EQ(screen->winHeight(), 5 * 35 + 14);
    EXPECT_TRUE(screen->dragToScroll()->visible());
    EXPECT_EQ(screen->dragToScroll()->x(), 190 + 10 - 14);
    // The list scrolled to its end: the panel still counts as inside.
    screen->inner()->setY(-40);
    click(100, 215);
    frames(14);
    EXPECT_EQ(top<FollowerManager>(), screen);
    EXPECT_FALSE(screen->isClosing());
    // A press at x 315, beside the window, closes it and writes the team back.
    click(315, 215);
    frames(14);
    EXPECT_EQ(top<FollowerManager>(), nullptr);
    EXPECT_EQ(names(Main::player_team), (std::vector<std::string>{"A0"}));
}

TEST_F(PartyScreen, AnActivePartyThatCannotFightRunsNoCompletion) {
    auto fallen = named("A", 1);
    fallen[0]->hp = 0;
    auto reserve = named("R", 1);
    reserve[0]->hp = 0;
    int completed = 0;
    // Neither the active follower nor the reserve can fight.
    auto screen = open(fallen, reserve, named("G", 1), true, [&] { ++completed; });
    closeAndSettle(screen);
    // Closing writes the lists back, but the completion is never called, since no one can fight.
    EXPECT_EQ(completed, 0);
}

TEST_F(PartyScreen, TheMenusFollowersEntryOpensIt) {
    Main::player_team = named("A", 2);
    Main::player_reserves = named("R", 1);
    Main::player_list = named("G", 3);
    // Screens is reset before the menu opens the screen from the globals.
    Screens::reset();
    Main::instance->selectMenu(0);
    frames(14);
    auto screen = top<FollowerManager>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(names(shown(*screen->active)), (std::vector<std::string>{"A0", "A1"}));
    EXPECT_EQ(names(shown(*screen->reserve)), (std::vector<std::string>{"R0"}));
    EXPECT_EQ(names(shown(*screen->list)), (std::vector<std::string>{"G0", "G1", "G2"}));
    // Opened from the menu this way, the screen gets no access to the grid.
    EXPECT_FALSE(screen->accessList) << "not on the overworld map";
}

TEST_F(PartyScreen, GoldenPartyScreen) {
    // The golden image shows a full two-row grid of seven figures, with two reserves.
    auto screen = open(named("A", 3), named("R", 2), named("G", 7));
    EXPECT_TRUE(test::matchesGolden(snapshot(), "tests/screens/golden/party_screen.png"));
}

}  // namespace
