// The quest areas built from the game's own tables: every map reachable over many seeds,
// and a picture of each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

#include "RegionChecks.h"
#include "areas/AreaContent.h"
#include "support/TempDir.h"
#include "world/Tile.h"
#include "world/quest/WillWisp.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "platform/ByteArray.h"
#include "platform/Random.h"
#include "world/Location.h"
#include "world/content/Events.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Bog1.h"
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

// Loads the built area content for a sweep; false (with nothing left loaded) when it cannot
// be read.
bool questAreasContentLoads() {
    bool loaded = false;
    try {
        loaded = areas::AreaContent::load(contentDir()).empty();
    } catch (const std::exception&) {
    }
    if (!loaded) {
        areas::AreaContent::unload();
    }
    return loaded;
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
    if (!questAreasContentLoads()) {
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
    if (!questAreasContentLoads()) {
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

// A player crossing the swamp on its own cells: from the entrance the party walks wherever it
// can and picks up every board lying there; then it lays boards (one a water cell that takes
// one: animated water with nothing on its first upper layer) along the cheapest way to the
// Hydra when it holds enough, and otherwise along the cheapest way to the nearest board it can
// reach with those it holds, and walks on from there.
class SwampCrossing {
public:
    explicit SwampCrossing(const world::Area& area)
        : area_(area), w_(area.getTileWidth()), h_(area.getTileHeight()),
          bridged_(static_cast<std::size_t>(w_ * h_), false), taken_(static_cast<std::size_t>(w_ * h_), false) {
        hydraByte_ = area.firstMiscId() + world::quest::Bog1::HYDRA + 1;
        boardByte_ = 6 * area.groupCount() + world::quest::Bog1::BOARD + 1;
        for (int c = 0; c < w_ * h_; ++c) {
            const int byte = world::Tile::unpackEvent(area.getTile(c % w_, c / w_));
            lying += byte == boardByte_ ? 1 : 0;
            hydra = byte == hydraByte_ ? c : hydra;
        }
    }

    // Whether the party reaches the Hydra with `bought` boards besides those it finds; `laid`
    // counts the boards laid on the way.
    bool cross(int bought) {
        held = bought;
        std::vector<bool> reached(static_cast<std::size_t>(w_ * h_), false);
        walk(area_.startY() * w_ + area_.startX(), reached);
        for (;;) {
            std::vector<int> dist;
            std::vector<int> from;
            spread(reached, dist, from);
            // The cheapest way next to the Hydra, or else to the nearest board not yet in reach.
            int goal = -1;
            for (int c = 0; c < w_ * h_; ++c) {
                const int d = dist[static_cast<std::size_t>(c)];
                if (d >= 0 && nextToHydra(c) && (goal < 0 || d < dist[static_cast<std::size_t>(goal)])) {
                    goal = c;
                }
            }
            if (goal >= 0 && dist[static_cast<std::size_t>(goal)] <= held) {
                laid += dist[static_cast<std::size_t>(goal)];
                return true;
            }
            goal = -1;
            for (int c = 0; c < w_ * h_; ++c) {
                const int d = dist[static_cast<std::size_t>(c)];
                if (d > 0 && d <= held && isBoard(c) && (goal < 0 || d < dist[static_cast<std::size_t>(goal)])) {
                    goal = c;
                }
            }
            if (goal < 0) {
                return false;
            }
            for (int c = goal; !reached[static_cast<std::size_t>(c)]; c = from[static_cast<std::size_t>(c)]) {
                if (cost(c) == 1) {
                    bridged_[static_cast<std::size_t>(c)] = true;
                    --held;
                    ++laid;
                }
            }
            walk(goal, reached);
        }
    }

    int hydra = -1;
    int lying = 0;
    int held = 0;
    int laid = 0;

private:
    bool isBoard(int c) const {
        return !taken_[static_cast<std::size_t>(c)] &&
               world::Tile::unpackEvent(area_.getTile(c % w_, c / w_)) == boardByte_;
    }
    bool nextToHydra(int c) const {
        return hydra >= 0 && std::abs(c % w_ - hydra % w_) + std::abs(c / w_ - hydra / w_) == 1;
    }
    // 0 for a cell the party walks on, 1 for a water cell a board may be laid on, -1 otherwise
    // (a figure, a wall).
    int cost(int c) const {
        if (bridged_[static_cast<std::size_t>(c)]) {
            return 0;
        }
        const std::int32_t cell = area_.getTile(c % w_, c / w_);
        const int byte = world::Tile::unpackEvent(cell);
        if (byte != 0 && byte - 1 >= area_.firstMiscId() && area_.miscBlocking(byte - 1 - area_.firstMiscId())) {
            return -1;
        }
        if (!world::Tile::isBlocking(cell, area_, true)) {
            return 0;
        }
        const auto lower = static_cast<std::size_t>(world::Tile::unpackLower(cell));
        const auto& tiles = world::Tile::list;
        const bool wet =
            lower < tiles.size() && tiles[lower] && (tiles[lower]->placement == 3 || tiles[lower]->placement == 4);
        const bool layer1Empty = ((static_cast<std::uint32_t>(cell) >> 8) & 0xFF) == 0;
        return wet && layer1Empty && byte == 0 ? 1 : -1;
    }
    template <class F>
    void neighbours(int c, F f) const {
        const int x = c % w_;
        const int y = c / w_;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            if (area_.inside(x + dx, y + dy)) {
                f((y + dy) * w_ + x + dx);
            }
        }
    }
    // Everywhere the party walks from `c` without laying a board, picking up the boards there.
    void walk(int c, std::vector<bool>& reached) {
        std::vector<int> queue{c};
        reached[static_cast<std::size_t>(c)] = true;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            if (isBoard(queue[i])) {
                taken_[static_cast<std::size_t>(queue[i])] = true;
                ++held;
            }
            neighbours(queue[i], [&](int n) {
                if (!reached[static_cast<std::size_t>(n)] && cost(n) == 0) {
                    reached[static_cast<std::size_t>(n)] = true;
                    queue.push_back(n);
                }
            });
        }
    }
    // The boards laid to reach each cell from the cells in reach (-1: none reaches it), and the
    // cell each is reached from.
    void spread(const std::vector<bool>& reached, std::vector<int>& dist, std::vector<int>& from) const {
        dist.assign(static_cast<std::size_t>(w_ * h_), -1);
        from.assign(static_cast<std::size_t>(w_ * h_), -1);
        std::deque<int> open;
        for (int c = 0; c < w_ * h_; ++c) {
            if (reached[static_cast<std::size_t>(c)]) {
                dist[static_cast<std::size_t>(c)] = 0;
                open.push_back(c);
            }
        }
        while (!open.empty()) {
            const int c = open.front();
            open.pop_front();
            neighbours(c, [&](int n) {
                const int step = cost(n);
                const int d = dist[static_cast<std::size_t>(c)] + step;
                if (step < 0 || (dist[static_cast<std::size_t>(n)] >= 0 && dist[static_cast<std::size_t>(n)] <= d)) {
                    return;
                }
                dist[static_cast<std::size_t>(n)] = d;
                from[static_cast<std::size_t>(n)] = c;
                if (step == 0) {
                    open.push_front(n);
                } else {
                    open.push_back(n);
                }
            });
        }
    }

    const world::Area& area_;
    int w_;
    int h_;
    int hydraByte_ = 0;
    int boardByte_ = 0;
    std::vector<bool> bridged_;
    std::vector<bool> taken_;
};

// The Naga Swamp can be finished: over many generated swamps, the boards lying about plus the
// boards bought from the merchant take the party from the entrance to the Hydra, for a player
// who brings 1,000 gold. (The whole story's player holds 379 gold at stage 7 and 452 at stage
// 10; about one swamp in seven asks for more boards than 379 gold buy, the worst of these
// seeds for 48.)
TEST(QuestSweep, TheSwampsBoardsReachTheHydra) {
    if (!questAreasContentLoads()) {
        GTEST_SKIP() << "the built content cannot be read (make content)";
    }
    constexpr int kGold = 1000;
    const int bought = kGold / world::quest::Bog1::PRICE;
    // (A crossing takes some 50 walks of the whole map: fewer seeds than the other sweeps.)
    const int seeds = std::max(8, regionSeeds() / 20);
    int failing = 0;
    for (int seed = 1; seed <= seeds && failing < 10; ++seed) {
        SCOPED_TRACE(seed);
        auto area = areas::AreaContent::build(questMaker<world::quest::Bog1>(), 30, static_cast<unsigned>(seed));
        SwampCrossing crossing(*area);
        ASSERT_GE(crossing.hydra, 0) << "the Hydra";
        const bool crossed = crossing.cross(bought);
        EXPECT_TRUE(crossed) << crossing.lying << " boards lying, " << crossing.laid << " laid, " << crossing.held
                             << " left";
        failing += crossed ? 0 : 1;
    }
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
