/*
 * Tests the window that presents newly converted followers one species page at a time. A fixture
 * makes a follower of each given species for the player and opens the window on the menu stack,
 * with a close continuation that only counts into closed. The tests then page through the window
 * or close it.
 */
#include "cutscenes/SceneFixture.h"

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "screens/ConvertedInfo.h"

using ysmar::Follower;
using ysmar::FollowerType;
using ysmar::Main;
using ysmar::test::SceneTest;
using ysmar::ui::ConvertedInfo;
using ysmar::ui::Window;

namespace {

class NewSpeciesPages : public SceneTest {
protected:
    std::shared_ptr<ConvertedInfo> open(std::vector<int> species) {
        std::vector<std::shared_ptr<Follower>> converted;
        for (int s : species) {
            converted.push_back(std::make_shared<Follower>(Main::player, FollowerType::list[s], 3));
        }
        // The window takes the followers by move; the continuation must run exactly once,
        // whichever way the window is closed.
        auto w = Window::create<ConvertedInfo>(std::move(converted), [this] { ++closed; });
        Main::openMenuLater(w);
        // Twenty frames let the window finish opening before any input or query reaches it.
        frames(20);
        return w;
    }
    int closed = 0;
};

}  // namespace

TEST_F(NewSpeciesPages, PagingWrapsFromTheLastPageToTheFirst) {
    auto w = open({3, 6, 0});
    // Three species give pages 0, 1 and 2, so the highest page index is 2.
    EXPECT_EQ(w->getMaxCur(), 2);
    std::vector<int> seen = {w->cur()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w->next());
        frames(10);
        seen.push_back(w->cur());
    }
    // Three next() calls from page 0 pass pages 1 and 2 and wrap back to 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(w->links().skills) << "each page is a whole species page";
}

TEST_F(NewSpeciesPages, EveryWayOfClosingRunsTheContinuationOnce) {
    // Escape, a click outside, the close button.
    for (int way = 0; way < 3; ++way) {
        // The fixture outlives the loop, so the counter is reset for each way of closing.
        closed = 0;
        auto w = open({3});
        if (way == 0) {
            escape();
        } else if (way == 1) {
            click(2, 2);
        } else {
            w->beginClose();
        }
        frames(20);
        EXPECT_TRUE(Main::menus.empty()) << "way " << way;
        w->onClose();  // a second report changes nothing
        EXPECT_EQ(closed, 1) << "way " << way;
    }
}
