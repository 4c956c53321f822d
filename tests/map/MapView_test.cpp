/*
 * Drives the overworld map view through the shared fixture. newGame starts a player and returns
 * the live view. The tests then feed pointer presses, moves and releases at logical-screen points
 * and step frames. They watch the view's position, glide speed, icons and opened windows. The
 * camera lives in the static MapRenderer::mapX and mapY, so a later view, a save and a load all
 * see where the last view stopped. The helpers read back the view's icons, their text captions,
 * the top menu and the click sounds the silent audio recorded.
 */
#include "map/OverworldFixture.h"

#include "map/MapConfrontation.h"
#include "shell/help/BounceHelp.h"
#include "ui/LocationInfo.h"
#include "support/Flick.h"
#include "ui/Text.h"

#include <cmath>
#include <limits>
#include <string>

using namespace ysmar;
using namespace ysmar::test;
using map::MapPoint;
using map::MapRenderer;

namespace {

class MapViewTest : public OverworldTest {
protected:
    // Starts a game for a named player and runs one frame before fetching the map view; every test
    // here calls it first.
    std::shared_ptr<MapRenderer> newGame() {
        Main::instance->initPlayer("Nyx", Ysmar::FEMALE, FollowerType::GOOD, ANGEL);
        frames(1);
        return Main::getMap();
    }

    // The drawn characters of a line of text (blanks are not drawn).
    static std::string glyphs(const ui::Text& text) {
        std::string out;
        // Reads one character per three entries of the tile data, so the string holds only the
        // drawn glyphs; a caption "Off Lab" therefore reads "OffLab".
        for (int i = 0; i < static_cast<int>(text.tileData().size() / 3); ++i) {
            out += static_cast<char>(text.charAt(i));
        }
        return out;
    }

    // One text child of an icon: its glyphs and its offset within the icon, compared whole by the
    // defaulted ==.
    struct Caption {
        std::string text;
        double x;
        double y;
        bool operator==(const Caption&) const = default;
    };
    // Collects the icon's text children in child order; children of any other type are skipped.
    static std::vector<Caption> captions(const platform::Sprite& icon) {
        std::vector<Caption> out;
        for (const auto& child : icon.children()) {
            if (auto text = std::dynamic_pointer_cast<ui::Text>(child)) {
                out.push_back({glyphs(*text), text->x(), text->y()});
            }
        }
        return out;
    }

    // Finds the icon whose point is the same shared object as entry `point` of the point list, or
    // null when that point has no icon in the view.
    std::shared_ptr<map::PointRenderer> iconOf(const MapRenderer& view, int point) {
        for (const auto& icon : icons(view)) {
            if (icon->point == MapPoint::list[static_cast<std::size_t>(point)]) {
                return icon;
            }
        }
        return nullptr;
    }

    // Where an icon of the view is on the logical screen.
    static platform::Point onScreen(const MapRenderer& view, const map::PointRenderer& icon) {
        return {view.x() + icon.x() + 2, view.y() + icon.y()};
    }

    std::shared_ptr<ui::LocationInfo> infoWindow() const {
        // Null when no menu is open or when the top menu is some other kind of window.
        return Main::menus.empty() ? nullptr : std::dynamic_pointer_cast<ui::LocationInfo>(Main::menus.back());
    }

    int clicks() const {
        int n = 0;
        for (const auto& e : audio->events()) {
            // Adds one for each recorded Play event whose sound path contains "click"; the bool
            // converts to 0 or 1.
            n += e.kind == platform::SilentAudio::Event::Kind::Play && e.path.find("click") != std::string::npos;
        }
        return n;
    }
};

// A point whose caption is given.
class LabelledPoint : public MapPoint {
public:
    // Fixed name, description and position; only the caption text and the point type vary between
    // instances.
    LabelledPoint(std::string label, int type) : MapPoint("Name", "Desc", type, 40, 50), label_(std::move(label)) {}
    // Captions come from getLabel, not from the name, so the tests below see the label while the
    // name stays "Name".
    std::string getLabel() const override { return label_; }

private:
    std::string label_;
};

}  // namespace

TEST_F(MapViewTest, TheFirstViewShowsTheLeftEdgeWithAnIconForEveryVisiblePoint) {
    auto view = newGame();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->x(), 0);
    // The view is centred vertically in the 224-pixel logical screen: (224 - 336) / 2 = -56, and
    // the static camera holds the same value.
    EXPECT_EQ(view->y(), (224 - MAP_H) / 2);
    EXPECT_EQ(MapRenderer::mapY, view->y());
    const auto shown = icons(*view);
    ASSERT_EQ(shown.size(), 5u);
    // For this new player only points 0, 1, 2, 3 and 10 are visible; icons follow point order and
    // sit at the points' own map coordinates.
    const int expected[] = {0, 1, 2, 3, 10};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& point = MapPoint::list[static_cast<std::size_t>(expected[i])];
        EXPECT_EQ(shown[i]->point, point);
        EXPECT_EQ(shown[i]->x(), point->x);
        EXPECT_EQ(shown[i]->y(), point->y);
    }

    // A confrontation shows its name on two lines beside its tile.
    EXPECT_EQ(captions(*shown[4]), (std::vector<Caption>{{"Amber", 4, -5}, {"Isle", 4, 7}}));
    // A location's caption starts at the tile's right edge; a name with two blanks is split
    // at the first.
    auto location = map::PointRenderer::create(std::make_shared<LabelledPoint>("Woods", MapPoint::LOCATION));
    // A single line starts at x 0, where the two-line captions start at 4.
    EXPECT_EQ(captions(*location), (std::vector<Caption>{{"Woods", 0, -5}}));
    auto lab = map::PointRenderer::create(std::make_shared<LabelledPoint>("Far Off Lab", MapPoint::LAB));
    EXPECT_EQ(captions(*lab), (std::vector<Caption>{{"Far", 4, -5}, {"OffLab", 4, 7}}));
    // The invisible hit area covers the tile and the caption.
    EXPECT_EQ(lab->contentBounds(platform::Matrix()), platform::Rectangle(-12, -12, 54, 24));
}

TEST_F(MapViewTest, AFlickGlidesOnSlowingByAQuarterAndStopsAtTheEdges) {
    auto view = newGame();
    press(200, 100);
    move(160, 100);
    move(140, 90);
    EXPECT_EQ(view->x(), 0) << "the pointer only adds to the speed";
    release(140, 90);
    // The glide speed is half the pointer's travel from press to release: x 200 to 140 gives -30,
    // y 100 to 90 gives -5.
    EXPECT_EQ(view->velocityX, -30);
    EXPECT_EQ(view->velocityY, -5);
    // The steps between these positions are 30, 23, 17, 13, 10, 8, 6, 5, 4, 3, 2, 2 and then none,
    // so the speed falls to about three quarters each frame until it stops.
    const double xs[] = {-30, -53, -70, -83, -93, -101, -107, -112, -116, -119, -121, -123, -123, -123};
    for (double x : xs) {
        frames(1);
        EXPECT_EQ(view->x(), x);
        EXPECT_EQ(MapRenderer::mapX, x);
    }
    EXPECT_EQ(view->velocityX, 0);
    // The y speed of -5 decays the same way from the start at -56, by 5, 4, 3, 3, 2 and 2 pixels.
    EXPECT_EQ(view->y(), -56 - 5 - 4 - 3 - 3 - 2 - 2);
    EXPECT_EQ(MapRenderer::mapY, view->y());
    EXPECT_EQ(view->velocityY, 0);

    // Far to the left: the right edge of the picture stops it.
    for (int flick = 0; flick < 2; ++flick) {
        // Each of the two flicks drags 300 pixels left in 20-pixel moves, then lets 40 frames
        // pass; together they must reach the limit.
        press(300, 100);
        for (int x = 280; x >= 0; x -= 20) {
            move(x, 100);
        }
        release(0, 100);
        frames(40);
    }
    // x never goes below 320 - 1152 = -832, where the map's right edge meets the screen's right
    // edge.
    EXPECT_EQ(view->x(), 320 - MAP_W);
    EXPECT_EQ(view->velocityX, 0);
    // Back to the right: the left edge stops it.
    for (int flick = 0; flick < 2; ++flick) {
        press(10, 100);
        for (int x = 30; x <= 310; x += 20) {
            move(x, 100);
        }
        release(310, 100);
        frames(40);
    }
    // Nor above 0, and the static camera follows the view there too.
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(MapRenderer::mapX, 0);
}

TEST_F(MapViewTest, TheCameraIsKeptForTheNextViewAndInTheSavedGame) {
    auto view = newGame();
    press(200, 150);
    move(120, 110);
    release(120, 110);
    frames(30);
    const double x = view->x();
    const double y = view->y();
    ASSERT_LT(x, -100);
    ASSERT_LT(y, -56);

    // Replacing the view and creating a new one shows the camera is read from the static mapX and
    // mapY, not from the old view.
    Main::instance->setView(std::make_shared<platform::Sprite>(), false);
    auto next = MapRenderer::create();
    EXPECT_EQ(next->x(), x);
    EXPECT_EQ(next->y(), y);

    ASSERT_TRUE(Main::saveGame("save001"));
    // Spoiling the statics proves that the load, not leftover values, puts the camera back.
    MapRenderer::mapX = -1;
    MapRenderer::mapY = -1;
    ASSERT_TRUE(Main::loadGame("save001"));
    ASSERT_TRUE(Main::isMap());
    EXPECT_EQ(Main::getMap()->x(), x);
    EXPECT_EQ(Main::getMap()->y(), y);

    // A camera that is no number is placed anew instead of hiding the map for good.
    MapRenderer::mapX = std::numeric_limits<double>::quiet_NaN();
    // A NaN x falls back to the first view's place: x 0 and y -56.
    auto placed = MapRenderer::create();
    EXPECT_EQ(placed->x(), 0);
    EXPECT_EQ(placed->y(), (224 - MAP_H) / 2);
}

TEST_F(MapViewTest, AClickOnAnIconOpensItsInformationButTheEndOfADragDoesNot) {
    auto view = newGame();
    auto amber = iconOf(*view, 10);
    ASSERT_TRUE(amber);
    // The press goes to the icon's place on the logical screen, which changes whenever the view
    // scrolls.
    auto at = onScreen(*view, *amber);
    press(at.x, at.y);
    release(at.x, at.y);
    ASSERT_TRUE(infoWindow());
    // The information window is parented to the game's inner container, not to the map view.
    EXPECT_EQ(infoWindow()->parent(), Main::instance->inner);
    // The click plays exactly one click sound.
    EXPECT_EQ(clicks(), 1);

    Main::closeAll();
    frames(20);
    ASSERT_TRUE(Main::menus.empty());

    // While the game is paused the map neither opens a window nor starts a drag.
    Main::menus.push_back(nullptr);
    // With the null entry on the stack, view->last stays unset, so no drag began, and the release
    // leaves the stack holding only that entry.
    press(at.x, at.y);
    EXPECT_FALSE(view->last);
    release(at.x, at.y);
    EXPECT_EQ(Main::menus.size(), 1u);
    EXPECT_EQ(clicks(), 1);
    Main::menus.clear();

    // A drag that scrolled more than 16 pixels and ends on the icon is no click.
    press(at.x, at.y);
    // A 40-pixel move goes past the 16-pixel limit; after two frames isMoving reports the scroll.
    move(at.x - 40, at.y);
    frames(2);
    EXPECT_TRUE(view->isMoving());
    // The icon has moved with the view, so its screen place is taken again before the release.
    at = onScreen(*view, *amber);
    release(at.x, at.y);
    EXPECT_TRUE(Main::menus.empty());
    EXPECT_FALSE(view->isMoving());
    // These frames let the glide die out before the next case.
    frames(30);

    // A small wobble of the pointer is still a click.
    at = onScreen(*view, *amber);
    press(at.x, at.y);
    // 4 pixels stay under the limit: the view does not start moving, and the release still counts
    // as a click, the second sound.
    move(at.x - 4, at.y);
    frames(1);
    EXPECT_FALSE(view->isMoving());
    at = onScreen(*view, *amber);
    release(at.x, at.y);
    EXPECT_TRUE(infoWindow());
    EXPECT_EQ(clicks(), 2);
}

// A flick of the map that ends on an icon: no click, as after a slow drag, though the view
// has had no frame to scroll; and the speed takes the whole way to the release.
TEST_F(MapViewTest, AFlickEndingOnAnIconScrollsAndOpensNothing) {
    auto view = newGame();
    auto amber = iconOf(*view, 10);
    ASSERT_TRUE(amber);
    // Each way of delivering a flick is tried in turn, and the trace names the one that fails.
    for (const auto& f : test::flicks()) {
        SCOPED_TRACE(::testing::Message() << f);
        test::prepareFlick(*host, f);
        frames(1);
        const auto to = onScreen(*view, *amber);
        // The flick starts 50 pixels right of and 30 below the icon and ends on it in 8 steps, so
        // the speeds must be -25 and -15.
        const platform::Point from{to.x + 50, to.y + 30};
        test::flick(*host, f, from, to, 8);
        EXPECT_FALSE(infoWindow());
        EXPECT_NEAR(view->velocityX, (to.x - from.x) * 0.5, 1e-9);
        EXPECT_NEAR(view->velocityY, (to.y - from.y) * 0.5, 1e-9);
        EXPECT_FALSE(view->last) << "the drag is over";
        Main::closeAll();
        // Stopping the glide and closing any window gives each flick the same starting state.
        view->velocityX = view->velocityY = 0;
        frames(20);
    }
}

TEST_F(MapViewTest, TheQuickMenuWaitsForTheEndOfADrag) {
    auto view = newGame();
    press(200, 100);
    move(100, 100);
    frames(1);
    ASSERT_TRUE(view->isMoving());
    // During a drag the request opens nothing, even after a frame; after the release the same
    // request opens a menu.
    Main::instance->openMenu();
    frames(1);
    EXPECT_TRUE(Main::menus.empty());
    release(100, 100);
    Main::instance->openMenu();
    frames(1);
    EXPECT_FALSE(Main::menus.empty());
}

TEST_F(MapViewTest, AViewOffTheStageNeitherGlidesNorHearsTheMouse) {
    auto view = newGame();
    press(200, 100);
    move(100, 100);
    // With the view taken off the stage in the middle of a drag, five frames move neither the view
    // nor the static camera.
    Main::instance->setView(std::make_shared<platform::Sprite>(), false);
    frames(5);
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(MapRenderer::mapX, 0);
    release(100, 100);
    EXPECT_TRUE(view->last) << "the stage's release no longer reaches it";
}

TEST_F(MapViewTest, ANewPlayerGetsTheTwoMapHintsOnce) {
    // 0 means no hint has been shown yet; the fixture otherwise sets 2.
    Main::SHOW_HELP = 0;
    auto view = newGame();
    std::shared_ptr<help::BounceHelp> first;
    // Keeps the first BounceHelp child of the view; the ternary stops later ones from replacing
    // it.
    for (const auto& child : view->children()) {
        first = first ? first : std::dynamic_pointer_cast<help::BounceHelp>(child);
    }
    ASSERT_TRUE(first) << "the first hint scrolls with the map";
    EXPECT_EQ(first->x(), 35 - 5) << "beside the Food Stand";
    EXPECT_EQ(glyphs(*first), help::BounceHelp::getArrow(0) + "Clickalocationfordetails");
    // Showing the hint advances the counter and writes it to the store at once.
    EXPECT_EQ(Main::SHOW_HELP, 1);
    EXPECT_EQ(store->getInt("help"), 1);

    std::shared_ptr<help::BounceHelp> second;
    // Waits up to 400 frames for the second hint to appear on the game's inner container rather
    // than in the view.
    for (int i = 0; i < 400 && !second; ++i) {
        frames(1);
        for (const auto& child : Main::instance->inner->children()) {
            second = second ? second : std::dynamic_pointer_cast<help::BounceHelp>(child);
        }
    }
    ASSERT_TRUE(second) << "the second hint stays in place above the view";
    EXPECT_EQ(glyphs(*second), help::BounceHelp::getArrow(4) + "Clickhereformainmenu");
    EXPECT_EQ(Main::SHOW_HELP, 2);
    EXPECT_EQ(store->getInt("help"), 2);

    // The next view shows no hint.
    Main::instance->setView(std::make_shared<platform::Sprite>(), false);
    // With the counter at 2, a new view adds no BounceHelp and leaves the counter unchanged.
    auto next = MapRenderer::create();
    for (const auto& child : next->children()) {
        EXPECT_FALSE(std::dynamic_pointer_cast<help::BounceHelp>(child));
    }
    EXPECT_EQ(Main::SHOW_HELP, 2);
}
