// The dark quests' maps with the game's own tables: Death's Door always has both altars and
// its seal, the cave's far opening and the volcano's Balrog stand at the end of the path, the
// volcano's vent wall has exactly one painted stretch where the scan starts, and the tile ids
// are known to areas only read from a save.
#include <gtest/gtest.h>

#include "areas/AreaContent.h"
#include "platform/ByteArray.h"
#include "shell/Main.h"
#include "support/TempDir.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "world/quest/Cave2.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"

namespace ysmar::world::quest {
namespace {

class QuestMaps : public ::testing::Test {
protected:
    void SetUp() override {
        Tomb2::WALL = Tomb2::PATH = Tomb2::WATER = -1;
        Cave2::WALL = Cave2::WATER = -1;
        Volcano1::WALL = Volcano1::WATER = -1;
        const auto problems = areas::AreaContent::load(test::contentDir());
        if (!problems.empty()) {
            GTEST_SKIP() << "the built content cannot be read (make content): " << problems.front();
        }
    }
    void TearDown() override { areas::AreaContent::unload(); }

    template <class Q>
    static std::shared_ptr<Q> build(int id, unsigned seed) {
        return std::static_pointer_cast<Q>(areas::AreaContent::build(
            [id](std::shared_ptr<Events> e) { return Quest::create(id, std::move(e)); }, id, seed));
    }
    template <class Q>
    static int count(const Q& q, int misc) {
        int n = 0;
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 64; ++y) {
                n += q.miscAt(x, y) == misc ? 1 : 0;
            }
        }
        return n;
    }
};

TEST_F(QuestMaps, EverySeedHasWhatItsQuestNeeds) {
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        auto tomb = build<Tomb2>(42, seed);
        EXPECT_TRUE(tomb->altarsPlaced());
        EXPECT_EQ(tomb->miscAt(12, 29), Tomb2::WAY_OUT);
        EXPECT_EQ(count(*tomb, Tomb2::INSCRIPTION), 1);
        EXPECT_FALSE(tomb->miscBlocking(Tomb2::SEAL));

        auto cave = build<Cave2>(39, seed);
        EXPECT_EQ(count(*cave, Cave2::OPENING), 1);
        EXPECT_EQ(cave->miscAt(13, 30), Cave2::GNOLL);
        EXPECT_EQ(cave->miscAt(12, 29), Cave2::WAY_OUT);

        auto volcano = build<Volcano1>(40, seed);
        EXPECT_EQ(count(*volcano, Volcano1::BALROG), 1);
        EXPECT_GE(count(*volcano, Volcano1::PAINTED), 1) << "a stretch of the wall can be crossed";
        EXPECT_EQ(volcano->miscAt(11, 30), Volcano1::DECORATION);
    }
}

TEST_F(QuestMaps, TheVentWallCountsRockAfterTheFirstCrossing) {
    auto volcano = std::static_pointer_cast<Volcano1>(Quest::create(40, nullptr));
    volcano->events = areas::AreaContent::record(40);
    const int x = Volcano1::FIRE_WALL_X;
    // Rows 0-9 rock, row 10 a corridor, rows 11-40 alternately rock and floor.
    for (int y = 0; y <= 40; ++y) {
        const int tile = y < 10 ? Volcano1::WALL : y == 10 ? Volcano1::PATH : (y % 2 == 1 ? Volcano1::WALL : Volcano1::FLOOR);
        volcano->setTile(x, y, Tile::at(tile));
    }
    int count = 0;
    for (int y = 0; y <= 40; ++y) {
        count = volcano->placeFireWall(x, y, count);
        if (y == 9) {
            EXPECT_EQ(count, 0) << "rock before the first crossing counts nothing";
        }
        if (y == 10) {
            EXPECT_EQ(count, 1);
        }
    }
    // Rock rows 11, 13, 15, 17, 19 raise the count to 6 by row 19: floor rows 12..18 are
    // painted, rows 20 onwards real.
    for (int y = 12; y <= 40; y += 2) {
        EXPECT_EQ(volcano->miscAt(x, y), y < 20 ? Volcano1::PAINTED : Volcano1::VENT) << y;
    }
    EXPECT_EQ(volcano->miscAt(x, 10), Volcano1::PAINTED);
    EXPECT_EQ(volcano->miscAt(x, 5), -1);
}

TEST_F(QuestMaps, AnAreaReadFromASaveKnowsItsTilesWithoutGenerating) {
    for (int id : {39, 40, 42}) {
        SCOPED_TRACE(id);
        auto built = Quest::create(id, areas::AreaContent::record(id));
        platform::ByteArray out;
        built->write(out);
        Tomb2::WALL = Tomb2::PATH = Tomb2::WATER = -1;
        Cave2::WALL = Cave2::WATER = -1;
        Volcano1::WALL = Volcano1::WATER = -1;
        auto loaded = Quest::create(id, nullptr);
        loaded->events = areas::AreaContent::record(id);
        platform::ByteArray in(out.bytes());
        loaded->read(in, Main::VERSION);
        platform::ByteArray again;
        loaded->write(again);
        EXPECT_EQ(again.bytes(), out.bytes());
        EXPECT_EQ(loaded->getWater() == Tomb2::WATER || id != 42, true);
        EXPECT_NE(id == 42 ? Tomb2::WATER : id == 39 ? Cave2::WATER : Volcano1::WATER, -1);
    }
}

}  // namespace
}  // namespace ysmar::world::quest
