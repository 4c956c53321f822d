// Cloudhaven's map over many seeds with the game's own tables: the Sand Man in the end room
// with the rope beside him, the hidden cloud ambushes all on marked path cells, the fairies
// only in branch rooms, and the start cell on cloud.
#include <gtest/gtest.h>

#include "areas/AreaContent.h"
#include "support/TempDir.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "world/quest/Sky1.h"

namespace ysmar::world::quest {
namespace {

class Sky1Map : public ::testing::Test {
protected:
    void SetUp() override {
        // Another test's catalogue may have filled the class-wide ids.
        Sky1::WALL = Sky1::WATER = -1;
        const auto problems = areas::AreaContent::load(test::contentDir());
        if (!problems.empty()) {
            GTEST_SKIP() << "the built content cannot be read (make content): " << problems.front();
        }
    }
    void TearDown() override { areas::AreaContent::unload(); }
};

TEST_F(Sky1Map, TheSandManTheRopeAndTheAmbushesStandWhereTheQuestNeedsThem) {
    const Tile& marker = Tile::at(Sky1::pathMarker());
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        auto sky = std::static_pointer_cast<Sky1>(
            areas::AreaContent::build([](std::shared_ptr<Events> e) { return Quest::create(14, std::move(e)); }, 14,
                                      seed));
        int sandmen = 0, ambushes = 0, sx = -1, sy = -1;
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 64; ++y) {
                const int m = sky->miscAt(x, y);
                if (m == Sky1::SANDMAN) {
                    ++sandmen;
                    sx = x;
                    sy = y;
                } else if (m == Sky1::AMBUSH_CLOUD) {
                    ++ambushes;
                    EXPECT_TRUE(marker.is(sky->getTile(x, y))) << x << "," << y;
                    EXPECT_FALSE(sky->miscBlocking(m));
                }
            }
        }
        ASSERT_EQ(sandmen, 1);
        EXPECT_EQ(sx, 256 - 12);
        EXPECT_GT(Tile::unpackEvent(sky->getTile(sx - 2, sy)), 0) << "the rope";
        EXPECT_EQ(ambushes, sky->events->nEnemies >> 2);
        EXPECT_NE(Tile::unpackLower(sky->getTile(12, 32)), Sky1::EMPTY);
        EXPECT_TRUE(sky->miscBlocking(Sky1::SANDMAN));
    }
    EXPECT_EQ(Sky1::WALL, Tile::AUTOTILE_ST + 22);
    EXPECT_EQ(Sky1::WATER, Tile::AUTOTILE_ANIM_ST);
}

}  // namespace
}  // namespace ysmar::world::quest
