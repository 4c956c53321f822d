// The catacombs' map over many seeds with the game's own tables: every altar, the spirit and
// the sealed door stand where the quest needs them, the tile ids are known to an area that
// was only read from a save, and a save reads back the same cells.
#include <gtest/gtest.h>

#include "areas/AreaContent.h"
#include "platform/ByteArray.h"
#include "shell/Main.h"
#include "support/TempDir.h"
#include "world/Tile.h"
#include "world/content/Events.h"
#include "world/quest/Tomb1.h"

namespace ysmar::world::quest {
namespace {

class Tomb1Map : public ::testing::Test {
protected:
    void SetUp() override {
        Tomb1::WALL = Tomb1::PATH = Tomb1::WATER = -1;
        const auto problems = areas::AreaContent::load(test::contentDir());
        if (!problems.empty()) {
            GTEST_SKIP() << "the built content cannot be read (make content): " << problems.front();
        }
    }
    void TearDown() override { areas::AreaContent::unload(); }

    static std::shared_ptr<Tomb1> build(unsigned seed) {
        return std::static_pointer_cast<Tomb1>(
            areas::AreaContent::build([](std::shared_ptr<Events> e) { return Quest::create(13, std::move(e)); }, 13,
                                      seed));
    }
    static std::vector<std::uint8_t> bytes(const Area& area) {
        platform::ByteArray out;
        area.write(out);
        return out.bytes();
    }
};

TEST_F(Tomb1Map, EverySeedHasItsAltarsSpiritAndSealedDoor) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        auto tomb = build(seed);
        EXPECT_TRUE(tomb->altarsPlaced());
        EXPECT_EQ(tomb->miscAt(12, 30), Tomb1::SPIRIT);
        EXPECT_EQ(tomb->miscAt(11, 30), Tomb1::ORNAMENT);
        EXPECT_TRUE(Tile::at(11).is(tomb->getTile(12, 29)));
        EXPECT_TRUE(Tile::at(10).is(tomb->getTile(12, 28)));
        EXPECT_EQ(tomb->state, 0);
        ASSERT_GT(tomb->events->enemy_groups.size(), 13u) << "the template has no altar and boss groups";
    }
    EXPECT_EQ(Tomb1::WALL, Tile::AUTOTILE_ST + 5);
    EXPECT_EQ(Tomb1::PATH, Tile::AUTOTILE_ST + 11);
    EXPECT_EQ(Tomb1::WATER, Tile::AUTOTILE_ANIM_ST + 2);
}

TEST_F(Tomb1Map, ASavedCryptReadsBackTheSameCellsAndKnowsItsTilesWithoutGenerating) {
    auto tomb = build(7);
    tomb->state = 0x4B;
    const auto saved = bytes(*tomb);
    // A fresh run that loads a save: the class has never generated.
    Tomb1::WALL = Tomb1::PATH = Tomb1::WATER = -1;
    auto loaded = std::static_pointer_cast<Tomb1>(Quest::create(13, nullptr));
    loaded->events = areas::AreaContent::record(13);
    EXPECT_EQ(Tomb1::PATH, Tile::AUTOTILE_ST + 11);
    EXPECT_EQ(Tomb1::WATER, Tile::AUTOTILE_ANIM_ST + 2);
    platform::ByteArray in(saved);
    loaded->read(in, Main::VERSION);
    EXPECT_EQ(loaded->state, 0x4B);
    EXPECT_EQ(bytes(*loaded), saved);
    EXPECT_TRUE(loaded->isPath(loaded->getTile(12, 30)));
}

}  // namespace
}  // namespace ysmar::world::quest
