// The quest areas built from the game's own tables: every map reachable over many seeds,
// and a picture of each.
#include <gtest/gtest.h>

#include "RegionChecks.h"
#include "areas/AreaContent.h"
#include "support/TempDir.h"
#include "world/Tile.h"
#include "world/quest/WillWisp.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "platform/ByteArray.h"
#include "world/Location.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Cave1.h"
#include "world/quest/Disco.h"
#include "world/quest/Field1.h"
#include "world/quest/Woods1.h"

namespace ysmar::test {
namespace {

template <class Q>
AreaMaker questMaker() {
    return [](std::shared_ptr<world::Events> record) { return world::Location::make<Q>(std::move(record)); };
}

TEST(QuestSweep, FieldQuest) {
    checkAreas("field quest", questMaker<world::quest::Field1>(), 29, regionSeeds());
}

TEST(QuestSweep, CaveEntrance) {
    checkAreas("cave entrance", questMaker<world::quest::Cave1>(), 26, regionSeeds());
}

TEST(QuestSweep, Woods) {
    checkAreas("woods", questMaker<world::quest::Woods1>(), 37, regionSeeds());
}

// The cells the party reaches on foot from the start (events are stepped on or bumped).
std::vector<std::int32_t> areaCells(const world::Area& area) {
    std::vector<std::int32_t> out;
    for (int y = 0; y < area.getTileHeight(); ++y) {
        for (int x = 0; x < area.getTileWidth(); ++x) {
            out.push_back(area.getTile(x, y));
        }
    }
    return out;
}

std::vector<bool> onFoot(const world::Area& area) {
    const int w = area.getTileWidth();
    const int h = area.getTileHeight();
    std::vector<bool> seen(static_cast<std::size_t>(w * h), false);
    std::vector<int> queue{area.startY() * w + area.startX()};
    seen[static_cast<std::size_t>(queue[0])] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int x = queue[i] % w;
        const int y = queue[i] / w;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (!area.inside(nx, ny) || seen[static_cast<std::size_t>(ny * w + nx)] ||
                world::Tile::isBlocking(area.getTile(nx, ny), area, true)) {
                continue;
            }
            seen[static_cast<std::size_t>(ny * w + nx)] = true;
            queue.push_back(ny * w + nx);
        }
    }
    return seen;
}

TEST(QuestSweep, TheGuideLightLeadsToTheStatue) {
    bool loaded = false;
    try {
        loaded = areas::AreaContent::load(contentDir()).empty();
    } catch (const std::exception&) {
    }
    if (!loaded) {
        areas::AreaContent::unload();
        GTEST_SKIP() << "the built content cannot be read (make content)";
    }
    const int seeds = regionSeeds();
    int failing = 0;
    for (int seed = 1; seed <= seeds && failing < 10; ++seed) {
        SCOPED_TRACE(seed);
        auto area = areas::AreaContent::build(questMaker<world::quest::Woods1>(), 37, static_cast<unsigned>(seed));
        auto& woods = static_cast<world::quest::Woods1&>(*area);
        ASSERT_TRUE(woods.wisp);
        const auto reach = onFoot(woods);
        const int w = woods.getTileWidth();
        // The statue's trigger: the one misc 0 of the map, on a cell the party walks onto.
        int sx = -1;
        int sy = -1;
        for (int y = 0; y < woods.getTileHeight(); ++y) {
            for (int x = 0; x < w; ++x) {
                if (world::Tile::unpackEvent(woods.getTile(x, y)) == woods.firstMiscId() + 1) {
                    sx = x;
                    sy = y;
                }
            }
        }
        const auto& points = woods.wisp->waypoints;
        const bool ok = sx != -1 && reach[static_cast<std::size_t>(sy * w + sx)] && points.size() >= 2 &&
                        points.size() % 2 == 0 && std::abs(points[0] - sx) + std::abs(points[1] - sy) == 1;
        EXPECT_TRUE(ok) << "statue (" << sx << ", " << sy << "), last stop (" << (points.empty() ? -1 : points[0]) << ", "
                        << (points.size() < 2 ? -1 : points[1]) << ")";
        // Every stop of the light lies on the way: the party can stand where it waits.
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            EXPECT_TRUE(reach[static_cast<std::size_t>(points[i + 1] * w + points[i])])
                << "stop (" << points[i] << ", " << points[i + 1] << ")";
        }
        failing += ok ? 0 : 1;
    }
    areas::AreaContent::unload();
}

TEST(QuestSaves, EachQuestPlaceVisitedReadsBackToTheSameCells) {
    bool loaded = false;
    try {
        loaded = areas::AreaContent::load(contentDir()).empty();
    } catch (const std::exception&) {
    }
    if (!loaded) {
        areas::AreaContent::unload();
        GTEST_SKIP() << "the built content cannot be read (make content)";
    }
    // The cave, the field and the woods as the map's quest points, each visited once.
    auto& list = map::MapPoint::list;
    list.clear();
    const std::vector<std::pair<std::string, int>> places{{"Dubious Cave", 26}, {"Sacred Fields", 29}, {"Lost Woods", 37}};
    for (const auto& [name, events] : places) {
        auto point = std::make_shared<map::MapLocation>(name, "A quest.", 0, events, 0, 0, true);
        point->visible = true;
        platform::Random::seed(static_cast<std::uint64_t>(events));
        point->createArea(world::Events::list[static_cast<std::size_t>(events)]());
        list.push_back(point);
    }
    auto woodsArea = std::static_pointer_cast<map::MapLocation>(list[2])->area;
    auto& woods = static_cast<world::quest::Woods1&>(*woodsArea);
    woods.state = 1;
    woods.wisp->curx = 1234;
    woods.wisp->waypoints.resize(4);
    platform::ByteArray bytes;
    map::MapLocation::writeLocations(bytes);
    std::vector<std::vector<std::int32_t>> before;
    for (const auto& point : list) {
        before.push_back(areaCells(*std::static_pointer_cast<map::MapLocation>(point)->area));
    }
    bytes.setPosition(0);
    ASSERT_EQ(bytes.readUnsignedByte(), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        const int index = bytes.readUnsignedByte();
        ASSERT_EQ(index, static_cast<int>(i));
        map::MapLocation::readLocation(bytes, index, 13)();
    }
    EXPECT_EQ(bytes.bytesAvailable(), 0u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(places[i].first);
        EXPECT_EQ(areaCells(*std::static_pointer_cast<map::MapLocation>(list[i])->area), before[i]);
    }
    auto& read = static_cast<world::quest::Woods1&>(*std::static_pointer_cast<map::MapLocation>(list[2])->area);
    EXPECT_NE(&read, &woods);
    EXPECT_EQ(read.state, 1);
    ASSERT_TRUE(read.wisp);
    EXPECT_EQ(read.wisp->curx, 1234);
    EXPECT_EQ(read.wisp->waypoints, woods.wisp->waypoints);
    list.clear();
    areas::AreaContent::unload();
}

TEST(QuestGolden, FieldQuest) {
    checkAreaGolden(questMaker<world::quest::Field1>(), 29, 7, "quest_field");
}

TEST(QuestGolden, BoulderRoom) {
    checkAreaGolden([](std::shared_ptr<world::Events> record) {
        return world::quest::BlockPuzzle::make(std::move(record), nullptr, nullptr);
    }, 26, 7, "quest_boulder_room");
}

TEST(QuestGolden, Disco) {
    checkAreaGolden([](std::shared_ptr<world::Events> record) { return world::quest::Disco::make(std::move(record)); },
                    26, 7, "quest_disco");
}

TEST(QuestGolden, CaveEntrance) {
    checkAreaGolden(questMaker<world::quest::Cave1>(), 26, 7, "quest_cave");
}

TEST(QuestGolden, Woods) {
    checkAreaGolden(questMaker<world::quest::Woods1>(), 37, 7, "quest_woods");
}

}  // namespace
}  // namespace ysmar::test
