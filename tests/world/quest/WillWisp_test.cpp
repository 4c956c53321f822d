// The guide light of the woods: its record in front of the quest record, the checks on
// reading it, and its legs between waypoints.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ByteArray.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/TestWorld.h"
#include "world/quest/WillWisp.h"
#include "world/quest/Woods1.h"

namespace ysmar::world::quest {
namespace {

class WillWispTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::resetStatics();
        test::installTables();
        test::installCatalogue();
    }
    void TearDown() override { Main::resetStatics(); }

    static platform::ByteArray record(int x, int y, const std::vector<int>& points, int count = -1) {
        platform::ByteArray bytes;
        bytes.writeInt(x);
        bytes.writeInt(y);
        bytes.writeByte(count < 0 ? static_cast<int>(points.size()) : count);
        for (int p : points) {
            bytes.writeByte(p);
        }
        bytes.setPosition(0);
        return bytes;
    }
};

TEST_F(WillWispTest, ALightReadBackStartsAFreshLegToItsLastWaypoint) {
    WillWisp light(400, 1040, {100, 33, 60, 31});
    light.curx = 700;
    light.cury = 1000;
    platform::ByteArray bytes;
    light.write(bytes);
    EXPECT_EQ(bytes.bytes().size(), 4u + 4u + 1u + 4u);
    bytes.setPosition(0);
    auto read = WillWisp::read(bytes, 256 * 32, 64 * 32);
    EXPECT_EQ(read->curx, 700);
    EXPECT_EQ(read->cury, 1000);
    EXPECT_EQ(read->waypoints, (std::vector<int>{100, 33, 60, 31}));
    // Straight on to (60, 31) from where it was saved: 1936 - 700 = 1236 pixels across,
    // 1008 - 1000 = 8 down, four pixels a frame.
    EXPECT_EQ(read->endX, 60 * 32 + 16);
    EXPECT_EQ(read->endY, 31 * 32 + 16);
    EXPECT_EQ(read->stX, 700);
    EXPECT_EQ(read->interp, 0);
    EXPECT_EQ(read->total, 309);
}

TEST_F(WillWispTest, OnlyAnEvenCountOfTwoOrMoreIsReadAndThePositionStaysOnTheMap) {
    struct Case {
        std::vector<int> points;
        int count;
    };
    for (const auto& c : std::vector<Case>{{{}, 0}, {{5}, 1}, {{5, 6, 7}, 3}, {{5, 6}, 4}}) {
        auto bytes = record(10, 10, c.points, c.count);
        EXPECT_THROW(WillWisp::read(bytes, 8192, 2048), AreaRecordError) << c.count;
    }
    auto bytes = record(-500, 99999, {5, 6});
    auto light = WillWisp::read(bytes, 8192, 2048);
    EXPECT_EQ(light->curx, 0);
    EXPECT_EQ(light->cury, 2047);
}

TEST_F(WillWispTest, TheWoodsRecordIsTheLightsRecordThenTheQuestRecord) {
    Woods1 woods;
    woods.wisp = std::make_shared<WillWisp>(48, 80, std::vector<int>{20, 30});
    woods.state = 1;
    woods.setTile(40, 20, Tile::at(test::tiles::ROCK));
    platform::ByteArray bytes;
    woods.write(bytes);
    // The light: x, y, two entries; then the state byte.
    EXPECT_EQ(bytes.bytes()[8], 2);
    EXPECT_EQ(bytes.bytes()[11], 1);
    bytes.setPosition(0);
    Woods1 read;
    read.read(bytes, 13);
    EXPECT_EQ(read.state, 1);
    ASSERT_TRUE(read.wisp);
    EXPECT_EQ(read.wisp->waypoints, (std::vector<int>{20, 30}));
    EXPECT_EQ(read.getTile(40, 20), woods.getTile(40, 20));

    // A damaged light leaves the woods as they were, the light included.
    auto damaged = bytes.bytes();
    damaged[8] = 3;
    platform::ByteArray bad(damaged);
    EXPECT_THROW(read.read(bad, 13), AreaRecordError);
    EXPECT_EQ(read.wisp->waypoints, (std::vector<int>{20, 30}));
    // So does a quest record cut short behind a sound light.
    auto cut = bytes.bytes();
    cut.resize(cut.size() - 3);
    platform::ByteArray shorter(cut);
    const auto light = read.wisp;
    EXPECT_ANY_THROW(read.read(shorter, 13));
    EXPECT_EQ(read.wisp, light);
}

}  // namespace
}  // namespace ysmar::world::quest
