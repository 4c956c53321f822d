// Resetting the game's statics after a game loaded from the built content: nothing of it stays
// for the next test, which may install tables and points of its own.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "areas/AreaContent.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "platform/ByteArray.h"
#include "platform/Random.h"
#include "shell/Main.h"
#include "shell/SaveRecord.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "support/TempDir.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "world/Area.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Dungeon.h"
#include "world/Field.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/Tile.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"
#include "world/content/Events.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Field1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

namespace ysmar::test {
namespace {

// The tile ids the regions and quests take from the catalogue on their first generation.
struct TileId {
    const char* name;
    const int& id;
};
const TileId kTileIds[] = {
    {"Field::PATH", world::Field::PATH},
    {"Cave::WALL", world::Cave::WALL},
    {"Dungeon::WALL", world::Dungeon::WALL},
    {"Beach::WATER", world::Beach::WATER},
    {"Woods::PATH", world::Woods::PATH},
    {"Bog::WATER", world::Bog::WATER},
    {"Tomb::PATH", world::Tomb::PATH},
    {"Ice::WALL", world::Ice::WALL},
    {"Volcano::WALL", world::Volcano::WALL},
    {"Sky::WALL", world::Sky::WALL},
    {"Field1::PATH", world::quest::Field1::PATH},
    {"Woods1::WALL", world::quest::Woods1::WALL},
    {"Bog1::WATER", world::quest::Bog1::WATER},
    {"Tomb1::WALL", world::quest::Tomb1::WALL},
    {"Cave2::WALL", world::quest::Cave2::WALL},
    {"Volcano1::WATER", world::quest::Volcano1::WATER},
};

TEST(ResetStatics, LeavesNothingOfAGameLoadedFromTheContent) {
    std::vector<std::string> problems{"no content folder"};
    try {
        problems = areas::AreaContent::load(contentDir());
    } catch (const std::exception&) {
    }
    if (!problems.empty()) {
        areas::AreaContent::unload();
        GTEST_SKIP() << "the built content cannot be read (make content)";
    }
    // The game in play: an area of every region and quest the map holds, the story moved on,
    // pictures cut from the content's sheets.
    ASSERT_EQ(map::MapPoint::list.size(), 62U);
    std::set<int> built;
    for (const auto& point : map::MapPoint::list) {
        auto location = std::dynamic_pointer_cast<map::MapLocation>(point);
        if (!location || !built.insert(location->quest ? 100 + location->events : location->terrain).second) {
            continue;
        }
        platform::Random::seed(7);
        location->createArea(world::Events::list.at(static_cast<std::size_t>(location->events))());
        ASSERT_TRUE(location->area) << location->name;
    }
    map::MapPoint::resetAll(1);
    map::MapPoint::addProgress(3);
    ui::Text::initTilesheet();
    ui::Frame::getBG();
    for (const auto& t : kTileIds) {
        EXPECT_NE(t.id, -1) << t.name << ": no area took it";
    }

    Main::resetStatics();
    EXPECT_TRUE(map::MapPoint::list.empty());
    EXPECT_EQ(map::MapPoint::progress, 0);
    EXPECT_EQ(SaveRecord::mapHooks().getProgress(), 0);
    EXPECT_TRUE(skill::Skill::list.empty());
    EXPECT_TRUE(skill::Spell::list.empty());
    EXPECT_TRUE(FollowerType::list.empty());
    EXPECT_TRUE(Equipment::list.empty());
    EXPECT_TRUE(Item::list.empty());
    EXPECT_TRUE(Book::list.empty());
    EXPECT_TRUE(world::Events::list.empty());
    EXPECT_TRUE(world::Tile::list.empty());
    EXPECT_EQ(world::Tile::AUTOTILE_ST, -1);
    EXPECT_EQ(Main::SKILL_ST, 0);
    EXPECT_EQ(Main::AUTO_TILE_ST, 0);
    EXPECT_FALSE(ui::Text::tilesheet);
    EXPECT_FALSE(ui::Frame::bg);
    for (const auto& t : kTileIds) {
        EXPECT_EQ(t.id, -1) << t.name << " names a tile of the catalogue that is gone";
    }
    platform::ByteArray location;
    EXPECT_ANY_THROW(SaveRecord::mapHooks().readLocation(location, 0, Main::VERSION))
        << "a saved location read into the gone map";
    areas::AreaContent::unload();
}

}  // namespace
}  // namespace ysmar::test
