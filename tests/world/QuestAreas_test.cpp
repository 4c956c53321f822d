// The quest areas built from the game's own tables: every map reachable over many seeds,
// and a picture of each.
#include <gtest/gtest.h>

#include "RegionChecks.h"
#include "areas/AreaContent.h"
#include "support/TempDir.h"
#include "world/Tile.h"
#include "world/quest/WillWisp.h"
#include "world/Location.h"
#include "world/quest/Cave1.h"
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

TEST(QuestGolden, FieldQuest) {
    checkAreaGolden(questMaker<world::quest::Field1>(), 29, 7, "quest_field");
}

TEST(QuestGolden, Woods) {
    checkAreaGolden(questMaker<world::quest::Woods1>(), 37, 7, "quest_woods");
}

}  // namespace
}  // namespace ysmar::test
