// The quest area base: the quest by id, the state byte of the record, the main path's
// rooms, bands and branches, and the shared way out; and the road rule of the caves and
// crypts: a path is never drawn over, a river gives way only to more water or to a bridge
// where the path crosses it, and only a road's own end (not a river's) takes an enemy group.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <typeinfo>

#include "platform/ByteArray.h"
#include "platform/Random.h"
#include "world/TestWorld.h"
#include "world/content/Events.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Field1.h"
#include "world/quest/Quest.h"
#include "world/quest/QuestRoads.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

namespace ysmar::world::quest {
namespace {

namespace tiles = test::tiles;

constexpr int FLOOR = tiles::GRASS;
constexpr int WALL = tiles::ROCK;
constexpr int PATH = tiles::PATH;

// A quest of rock that records the rooms it is told about and every road cell drawn.
class TestQuest : public Quest {
public:
    TestQuest() : Quest(WALL) {}
    void addCircle(int x, int y, int side) override { rooms.push_back({x, y, side}); }
    void placeRoad(int x, int y, int tile) override {
        roads.push_back({x, y, tile});
        Quest::placeRoad(x, y, tile);
    }
    bool has(int x, int y, int tile) const { return holds(x, y, tile); }
    std::vector<std::array<int, 3>> rooms;
    std::vector<std::array<int, 3>> roads;
};

class QuestTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main::resetStatics();
        test::installTables();
        test::installCatalogues(4, 4, 3);
        test::installCatalogue();
    }
    void TearDown() override { Main::resetStatics(); }
};

TEST_F(QuestTest, EachQuestIdBuildsItsQuestAndOtherIdsNone) {
    const std::vector<std::pair<int, const std::type_info*>> quests{
        {13, &typeid(Tomb1)}, {14, &typeid(Sky1)},  {26, &typeid(Cave1)},    {29, &typeid(Field1)}, {30, &typeid(Bog1)},
        {37, &typeid(Woods1)}, {39, &typeid(Cave2)}, {40, &typeid(Volcano1)}, {42, &typeid(Tomb2)},
    };
    for (const auto& [id, type] : quests) {
        SCOPED_TRACE(id);
        auto area = Quest::create(id, nullptr);
        ASSERT_TRUE(area);
        EXPECT_EQ(typeid(*area), *type);
        auto& quest = static_cast<Quest&>(*area);
        EXPECT_EQ(quest.state, 0);
        EXPECT_EQ(quest.getTileWidth(), 256);
        EXPECT_EQ(quest.getTileHeight(), 64);
        // Without content the area is only allocated: the fill everywhere.
        EXPECT_EQ(quest.getTile(12, 32), quest.getTile(200, 10));
    }
    for (int id : {0, 12, 41, 43, -1}) {
        EXPECT_FALSE(Quest::create(id, nullptr)) << id;
    }
}

TEST_F(QuestTest, TheBaseEntersAtColumnTwelveAndCannotBeLeftFromTheMenu) {
    TestQuest quest;
    EXPECT_EQ(quest.startX(), 12);
    EXPECT_EQ(quest.startY(), 32);
    EXPECT_FALSE(quest.canLeave());
    EXPECT_FALSE(quest.isComplete());
    EXPECT_FALSE(quest.pathfind(0, 0, 1, 1));
}

TEST_F(QuestTest, TheStateTravelsAsOneByteInFrontOfTheAreaRecord) {
    for (const auto& [state, back] : std::vector<std::pair<int, int>>{{5, 5}, {300, 44}, {255, 255}}) {
        SCOPED_TRACE(state);
        TestQuest quest;
        quest.state = state;
        quest.ropeX = 3;
        quest.setTile(40, 20, Tile::at(FLOOR));
        platform::ByteArray bytes;
        quest.write(bytes);
        EXPECT_EQ(bytes.bytes()[0], back);
        bytes.setPosition(0);
        TestQuest read;
        read.read(bytes, 13);
        EXPECT_EQ(read.state, back);
        EXPECT_EQ(read.ropeX, 3);
        EXPECT_EQ(read.getTile(40, 20), quest.getTile(40, 20));
        EXPECT_EQ(bytes.bytesAvailable(), 0u);

        // A record cut inside the area leaves the state too.
        auto cut = bytes.bytes();
        cut.resize(cut.size() - 1);
        platform::ByteArray shorter(cut);
        TestQuest kept;
        kept.state = 9;
        EXPECT_ANY_THROW(kept.read(shorter, 13));
        EXPECT_EQ(kept.state, 9);
    }
}

TEST_F(QuestTest, ABandColumnAndItsPathLineFollowingIt) {
    struct Case {
        int pathY;
        int result;
        std::vector<std::array<int, 3>> roads;
    };
    const std::vector<Case> cases{
        // The line is below the band: one row up, with the diagonal's extra cell.
        {35, 34, {{20, 32, FLOOR}, {20, 31, FLOOR}, {20, 33, FLOOR}, {20, 30, FLOOR}, {19, 34, PATH}, {20, 34, PATH}}},
        // Inside the band: no extra cell, the path over the floor just drawn.
        {31, 31, {{20, 32, FLOOR}, {20, 31, FLOOR}, {20, 33, FLOOR}, {20, 30, FLOOR}, {20, 31, PATH}}},
        // Above it: one row down.
        {28, 29, {{20, 32, FLOOR}, {20, 31, FLOOR}, {20, 33, FLOOR}, {20, 30, FLOOR}, {19, 29, PATH}, {20, 29, PATH}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pathY);
        TestQuest quest;
        EXPECT_EQ(quest.drawLine(FLOOR, PATH, 20, 30, c.pathY, 4), c.result);
        EXPECT_EQ(quest.roads, c.roads);
    }
    // Narrower bands: rows y+2; y+1..y+2; y+1..y+3.
    for (const auto& [width, rows] : std::vector<std::pair<int, std::vector<int>>>{{1, {32}}, {2, {32, 31}}, {3, {32, 31, 33}}}) {
        TestQuest quest;
        quest.drawLine(FLOOR, PATH, 20, 30, 32, width);
        std::vector<int> floor;
        for (const auto& r : quest.roads) {
            if (r[2] == FLOOR) {
                floor.push_back(r[1]);
            }
        }
        EXPECT_EQ(floor, rows) << width;
    }
}

TEST_F(QuestTest, RoundRoomsLayTheirCorridorAndReportTheSideItLeaves) {
    struct Case {
        bool east;
        std::vector<int> columns;
        int side;
    };
    for (const auto& c : std::vector<Case>{{false, {34, 35, 36, 37}, 1}, {true, {43, 44, 45}, 0}}) {
        TestQuest quest;
        quest.drawCircle3(FLOOR, PATH, 40, 30, 5, c.east);
        EXPECT_EQ(quest.rooms, (std::vector<std::array<int, 3>>{{40, 30, c.side}}));
        // The corridor is the run of path cells drawn last.
        std::vector<int> tail;
        for (auto it = quest.roads.rbegin(); it != quest.roads.rend() && tail.size() < c.columns.size(); ++it) {
            tail.insert(tail.begin(), (*it)[0]);
            EXPECT_EQ((*it)[1], 30);
            EXPECT_EQ((*it)[2], PATH);
        }
        EXPECT_EQ(tail, c.columns);
        for (int x : c.columns) {
            EXPECT_TRUE(quest.has(x, 30, PATH));
        }
    }
    struct Vertical {
        int toY;
        int from;
        int to;
        int side;
    };
    for (const auto& c : std::vector<Vertical>{{20, 14, 19, 3}, {10, 10, 13, 2}}) {
        TestQuest quest;
        quest.drawCircle2(FLOOR, PATH, 80, 14, 4, c.toY);
        EXPECT_EQ(quest.rooms, (std::vector<std::array<int, 3>>{{80, 14, c.side}}));
        for (int y = c.from; y <= c.to; ++y) {
            EXPECT_TRUE(quest.has(80, y, PATH)) << y;
        }
        const auto last = quest.roads.back();
        EXPECT_EQ(last, (std::array<int, 3>{80, c.to, PATH}));
    }
}

// Whether the floor and path cells join (x0, y0) to (x1, y1).
bool joined(const TestQuest& quest, int x0, int y0, int x1, int y1) {
    const int w = quest.getTileWidth();
    const int h = quest.getTileHeight();
    std::vector<bool> seen(static_cast<std::size_t>(w * h));
    std::deque<std::pair<int, int>> queue{{x0, y0}};
    seen[static_cast<std::size_t>(y0 * w + x0)] = true;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        if (x == x1 && y == y1) {
            return true;
        }
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[static_cast<std::size_t>(ny * w + nx)]) {
                continue;
            }
            if (quest.has(nx, ny, FLOOR) || quest.has(nx, ny, PATH)) {
                seen[static_cast<std::size_t>(ny * w + nx)] = true;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return false;
}

TEST_F(QuestTest, TheMainPathJoinsTheStartRoomToTheEndRoomWithAtMostTwoBranchRooms) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
        SCOPED_TRACE(seed);
        // With a wall tile the map does not hold, the edges stay straight; the same draws
        // with the map's own wall roughen them.
        platform::Random::seed(seed);
        TestQuest straight;
        straight.createPaths(FLOOR, PATH, tiles::CLIFF);
        platform::Random::seed(seed);
        TestQuest quest;
        quest.createPaths(FLOOR, PATH, WALL);

        ASSERT_GE(straight.rooms.size(), 2u);
        EXPECT_EQ(straight.rooms, quest.rooms);
        EXPECT_EQ(straight.rooms.front(), (std::array<int, 3>{12, 32, 0}));
        const auto end = straight.rooms.back();
        EXPECT_EQ(end[0], 256 - 12);
        EXPECT_EQ(end[2], 1);
        EXPECT_LE(straight.rooms.size(), 4u);
        for (std::size_t i = 1; i + 1 < straight.rooms.size(); ++i) {
            // A branch room: above its branch (corridor south) or below it (north), east of
            // the middle.
            EXPECT_TRUE(straight.rooms[i][2] == 2 || straight.rooms[i][2] == 3);
            EXPECT_GT(straight.rooms[i][0], 128);
        }
        EXPECT_TRUE(joined(straight, 12, 32, end[0], end[1]));
        // Roughening never cuts the way (seeds 3 and 5 once walled off a whole column).
        EXPECT_TRUE(joined(quest, 12, 32, end[0], end[1]));
        for (std::size_t i = 1; i + 1 < quest.rooms.size(); ++i) {
            EXPECT_TRUE(joined(quest, 12, 32, quest.rooms[i][0], quest.rooms[i][1])) << "room " << i;
        }

        // The roughening only turns floor into wall, each cell at the end of a vertical run
        // of floor where it meets the wall.
        int eaten = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (straight.getTile(x, y) == quest.getTile(x, y)) {
                    continue;
                }
                ++eaten;
                EXPECT_TRUE(straight.has(x, y, FLOOR) && quest.has(x, y, WALL)) << x << ", " << y;
                EXPECT_TRUE(quest.has(x, y - 1, WALL) || quest.has(x, y + 1, WALL)) << x << ", " << y;
            }
        }
        EXPECT_GT(eaten, 100);
    }
}

TEST_F(QuestTest, RougheningNeverCutsACorridorOneCellTall) {
    // Below everything the main path draws: two blocks four rows tall joined by a corridor
    // one row tall between wall above and below. A probe on the corridor would cut the way
    // between the blocks; on the blocks it only trims.
    for (std::uint64_t seed : {3u, 11u}) {
        platform::Random::seed(seed);
        TestQuest quest;
        const auto fill = [&quest](int x0, int x1, int y0, int y1) {
            for (int x = x0; x <= x1; ++x) {
                for (int y = y0; y <= y1; ++y) {
                    quest.setTile(x, y, Tile::at(FLOOR));
                }
            }
        };
        fill(0, 9, 58, 61);
        fill(10, 240, 61, 61);
        fill(241, 250, 58, 61);
        quest.createPaths(FLOOR, PATH, WALL);
        for (int x = 10; x <= 240; ++x) {
            EXPECT_TRUE(quest.has(x, 61, FLOOR)) << x;
        }
        EXPECT_TRUE(joined(quest, 0, 61, 250, 61));
        int trimmed = 0;
        for (int x = 0; x < 10; ++x) {
            for (int y = 58; y <= 61; ++y) {
                trimmed += quest.has(x, y, WALL) ? 1 : 0;
            }
        }
        EXPECT_GT(trimmed, 0);
    }
}

TEST_F(QuestTest, WithSplitThePartyMustTakeABranchWhereBothRun) {
    // Column 18 starts the first branch, column 19 the second; from then on every column
    // draws (first branch, second branch, main path) = (0.1, 0.3, 0.7): the first branch
    // climbs, the second sinks, the main band stays at rows 30 to 33.
    int draws = 0;
    platform::Random::ScopedSource source([&draws] {
        ++draws;
        if (draws == 1 || draws == 3) {
            return 0.95;
        }
        if (draws == 2) {
            return 0.1;
        }
        return std::array<double, 3>{0.1, 0.3, 0.7}[static_cast<std::size_t>((draws - 4) % 3)];
    });
    TestQuest quest;
    quest.createPaths(FLOOR, PATH, WALL, 4, true);
    // Before the gap the main band's path line runs on row 32; in the gap (columns 100 to
    // 175, both branches running) the band's rows are left as wall.
    EXPECT_TRUE(quest.has(90, 32, PATH));
    for (int y = 30; y <= 33; ++y) {
        EXPECT_TRUE(quest.has(140, y, WALL)) << y;
    }
    EXPECT_TRUE(joined(quest, 12, 32, 244, 32));
}

// A one-chunk location whose cell (3, 3) holds lower with a flower above it.
std::shared_ptr<Location> roadCellOver(int lower) {
    auto area = std::make_shared<Location>(tiles::ROCK, 1, 1);
    area->setTile(3, 3, Tile::at(lower));
    area->placeTile(3, 3, Tile::at(tiles::FLOWER));
    return area;
}

TEST_F(QuestTest, PathsStayRiversGiveWayOnlyToWaterAndABridge) {
    constexpr int KEEP = tiles::PATH;
    constexpr int WATER = tiles::WATER;
    struct Case {
        int lower;  // the cell's lower tile before the road
        int road;   // the road's tile
        int after;  // the cell's lower tile after it
        int upper;  // its first upper layer after it (whole cell drawn)
        int kept;   // the same, the road drawn in its own layer only
    };
    const int F = tiles::FLOWER;
    const int B = Tile::BRIDGE;
    for (const auto& c : std::vector<Case>{
             {KEEP, tiles::GRASS, KEEP, F, F},   // a path is never drawn over
             {KEEP, WATER, KEEP, F, F},          // not even by a river
             {WATER, KEEP, WATER, B, B},         // a path crosses a river on a bridge
             {WATER, tiles::SAND, WATER, F, F},  // anything else leaves the river alone
             {WATER, WATER, WATER, 0, F},        // a river joins a river
             {tiles::GRASS, KEEP, KEEP, 0, F},   // elsewhere the road is laid
             {tiles::GRASS, WATER, WATER, 0, F},
         }) {
        for (bool inLayer : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.lower << " under " << c.road << (inLayer ? " in layer" : ""));
            auto area = roadCellOver(c.lower);
            const auto before = area->getTile(3, 3);
            QuestRoads::placeRoad(*area, 3, 3, c.road, KEEP, WATER, inLayer);
            const auto cell = area->getTile(3, 3);
            EXPECT_EQ(Tile::unpackLower(cell), c.after);
            EXPECT_EQ(Tile::unpackUpper(cell, false), inLayer ? c.kept : c.upper);
            if (c.after == c.lower && c.upper == F) {
                EXPECT_EQ(cell, before);
            }
            // The neighbours are never touched.
            EXPECT_EQ(area->getTile(4, 3), Tile::at(tiles::ROCK).pack(0));
        }
    }
}

TEST_F(QuestTest, APathIsNoLowerTileTheKeepTileTheExtraTileOrABridge) {
    const auto cell = [](int lower, int upper = -1) {
        const auto base = Tile::at(lower).pack(0);
        return upper < 0 ? base : Tile::at(upper).pack(base);
    };
    EXPECT_TRUE(QuestRoads::isPath(cell(0), tiles::PATH));
    EXPECT_TRUE(QuestRoads::isPath(cell(tiles::PATH), tiles::PATH));
    EXPECT_TRUE(QuestRoads::isPath(cell(tiles::WATER, Tile::BRIDGE), tiles::PATH));
    EXPECT_FALSE(QuestRoads::isPath(cell(tiles::WATER), tiles::PATH));
    EXPECT_FALSE(QuestRoads::isPath(cell(tiles::ROCK), tiles::PATH));
    EXPECT_FALSE(QuestRoads::isPath(cell(tiles::ROCK, tiles::FLOWER), tiles::PATH));
    // A second path tile only when one is named.
    EXPECT_FALSE(QuestRoads::isPath(cell(tiles::SAND), tiles::PATH));
    EXPECT_TRUE(QuestRoads::isPath(cell(tiles::SAND), tiles::PATH, tiles::SAND));
    // The keep tile of another quest is no path here.
    EXPECT_FALSE(QuestRoads::isPath(cell(tiles::PATH), tiles::SAND));
}

TEST_F(QuestTest, OnlyARoadsEndTakesAnEnemyGroup) {
    auto area = std::make_shared<Location>(tiles::ROCK, 1, 1);
    // Without content nothing is recorded, and nothing fails.
    QuestRoads::handleHead(*area, 2, 5, tiles::PATH, tiles::WATER);
    area->events = std::make_shared<Events>([](Events::GroupList&) {});
    QuestRoads::handleHead(*area, 2, 5, tiles::WATER, tiles::WATER);
    EXPECT_TRUE(area->events->heads.empty());
    QuestRoads::handleHead(*area, 2, 5, tiles::PATH, tiles::WATER);
    QuestRoads::handleHead(*area, 7, 1, tiles::GRASS, tiles::WATER);
    EXPECT_EQ(area->events->heads, (std::vector<int>{2, 5, 7, 1}));
}

}  // namespace
}  // namespace ysmar::world::quest
