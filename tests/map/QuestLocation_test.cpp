// Quest points: their areas are the quests, saved with the state byte, and left through the
// quests' shared way out onto a rope cell.
#include <gtest/gtest.h>

#include "map/MapFixture.h"
#include "map/MapRenderer.h"
#include "platform/ByteArray.h"
#include "world/quest/Tomb1.h"

namespace ysmar::map {
namespace {

class QuestLocationTest : public test::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        makeMap({0});
        // The second number, 13, is what enter() records as MapLocation::cur_location, as the
        // first test checks.
        catacombs = std::make_shared<MapLocation>("The Catacombs", "Spirits.", 6, 13, 295, 251, true);
        catacombs->visible = true;
        // Pushing the point into MapPoint::list is what lets the save and load below carry its
        // quest area.
        MapPoint::list.push_back(catacombs);
    }
    std::shared_ptr<MapLocation> catacombs;
};

TEST_F(QuestLocationTest, TheQuestIsBuiltOnceEnteredAtColumnTwelveAndSavedWithItsState) {
    catacombs->enter();
    auto quest = std::dynamic_pointer_cast<world::quest::Tomb1>(catacombs->area);
    ASSERT_TRUE(quest);
    EXPECT_EQ(MapLocation::cur_location, 13);
    EXPECT_EQ(quest->events->enemy_groups.size(), 2u);
    // After entering, the party leader stands on column 12 of row 32.
    int x = 0;
    int y = 0;
    walker()->leaderCell(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(12, 32));

    // Any non-default state works here; the load below must bring back this same byte.
    quest->state = 0x45;
    const auto before = cells(*quest);
    // The snapshot is taken before reset() drops the area, so load() has to rebuild the quest from
    // the bytes alone. EXPECT_NE below shows that it builds a new object rather than keeping the
    // old one.
    platform::ByteArray bytes(snapshot());
    catacombs->reset();
    ASSERT_TRUE(Main::instance->load(bytes));
    auto loaded = std::dynamic_pointer_cast<world::quest::Tomb1>(catacombs->area);
    ASSERT_TRUE(loaded);
    EXPECT_NE(loaded, quest);
    EXPECT_EQ(loaded->state, 0x45);
    EXPECT_EQ(cells(*loaded), before);
}

TEST_F(QuestLocationTest, TheWayOutLeavesARopeCellForTheNextEntryAndAutosavesUnlessTold) {
    catacombs->enter();
    auto quest = std::static_pointer_cast<world::quest::Quest>(catacombs->area);
    const auto autosave = Main::getDataDir() / "autosave";
    // Each pass removes the autosave file first, so its existence afterwards shows what this
    // exit() call did with `save`.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        std::filesystem::remove(autosave);
        auto party = std::make_shared<world::Followers>();
        // Only the party's second sprite is moved, to (100, 70); the first stays at the origin.
        // The rope cell (3, 2) is checked against this layout.
        auto leader = std::make_shared<platform::Sprite>();
        leader->setX(100);
        leader->setY(70);
        party->addChild(std::make_shared<platform::Sprite>());
        party->addChild(leader);
        quest->exit(party, save);
        EXPECT_EQ(quest->ropeX, 3);
        EXPECT_EQ(quest->ropeY, 2);
        EXPECT_TRUE(std::dynamic_pointer_cast<MapRenderer>(Main::instance->getView()));
        EXPECT_EQ(MapLocation::cur_location, -1);
        EXPECT_EQ(std::filesystem::exists(autosave), save);
    }
    // The next entry puts the leader on the rope cell and then clears ropeX to -1, so the rope
    // cell is used for only one entry.
    catacombs->enter();
    int x = 0;
    int y = 0;
    walker()->leaderCell(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 2));
    EXPECT_EQ(quest->ropeX, -1);
}

}  // namespace
}  // namespace ysmar::map
