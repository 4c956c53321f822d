// The special objects the story needs, in the regions that hold them: the three ice
// entrances, the figures of the sky and the tomb and the Water Master of the beach. Every
// generated region holds its object where the party can reach it, and a region whose map has
// no cell for it is generated again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RegionChecks.h"
#include "TestWorld.h"
#include "areas/AreaContent.h"
#include "map/MapLocation.h"
#include "platform/ByteArray.h"
#include "support/TempDir.h"
#include "world/Area.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::test {
namespace {

using world::Tile;

struct Special {
    const char* name;
    int terrain;
    int templateId;
    int misc;
    bool entrance;  // the party stands below it and bumps into it
};

const std::vector<Special> kSpecials{
    {"ice-cream keeper", 7, 15, 0, true}, {"Ice Lord", 7, 25, 1, true},     {"crystal caves", 7, 35, 2, true},
    {"Water Master", 3, 24, 0, false},    {"Celestial", 9, 31, 0, false},   {"Lich", 6, 32, 0, false},
};

struct Cell {
    int x;
    int y;
};

// The cells of misc object m.
std::vector<Cell> miscCells(const world::Area& area, int m) {
    std::vector<Cell> out;
    for (int y = 0; y < area.getTileHeight(); ++y) {
        for (int x = 0; x < area.getTileWidth(); ++x) {
            const int byte = Tile::unpackEvent(area.getTile(x, y));
            if (byte != 0 && byte - 1 == area.firstMiscId() + m) {
                out.push_back({x, y});
            }
        }
    }
    return out;
}

// Cells the party can walk to from the start, over cells whose tiles do not block.
std::vector<std::uint8_t> reachable(const world::Area& area) {
    const int w = area.getTileWidth();
    const int h = area.getTileHeight();
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(w * h), 0);
    std::vector<int> queue{area.startX(), area.startY()};
    seen[static_cast<std::size_t>(area.startY() * w + area.startX())] = 1;
    for (std::size_t i = 0; i < queue.size(); i += 2) {
        const int dx[4] = {-1, 0, 1, 0};
        const int dy[4] = {0, -1, 0, 1};
        for (int d = 0; d < 4; ++d) {
            const int nx = queue[i] + dx[d];
            const int ny = queue[i + 1] + dy[d];
            if (area.inside(nx, ny) && seen[static_cast<std::size_t>(ny * w + nx)] == 0 &&
                !Tile::isBlocking(area.getTile(nx, ny), area, true)) {
                seen[static_cast<std::size_t>(ny * w + nx)] = 1;
                queue.push_back(nx);
                queue.push_back(ny);
            }
        }
    }
    return seen;
}

// What is wrong with the special object of a built area; empty when nothing is.
std::string problemOf(const Special& s, const world::Area& area) {
    const auto cells = miscCells(area, s.misc);
    if (cells.size() != 1) {
        return std::to_string(cells.size()) + " objects instead of one";
    }
    const auto seen = reachable(area);
    const int w = area.getTileWidth();
    const auto reached = [&](int x, int y) {
        return area.inside(x, y) && seen[static_cast<std::size_t>(y * w + x)] != 0;
    };
    const auto [x, y] = cells[0];
    if (s.entrance) {
        if (!reached(x, y + 1)) {
            return "nobody can stand below the entrance at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
        if (Tile::unpackLower(area.getTile(x, y)) != 89) {
            return "the entrance at (" + std::to_string(x) + ", " + std::to_string(y) + ") is not drawn";
        }
    } else if (!reached(x - 1, y) && !reached(x + 1, y) && !reached(x, y - 1) && !reached(x, y + 1)) {
        return "nobody can walk up to the object at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    return "";
}

class SpecialObjects : public ::testing::Test {
protected:
    void SetUp() override {
        const auto problems = areas::AreaContent::load(contentDir());
        if (!problems.empty()) {
            areas::AreaContent::unload();
            GTEST_SKIP() << "the built content cannot be read (make content): " << problems.front();
        }
    }
    void TearDown() override { areas::AreaContent::unload(); }
};

// Seeds per region: a few thousand seeds found no map without a cell, so this guards the
// objects against a change of a generator rather than hunting for the rare map.
TEST_F(SpecialObjects, EveryRegionHoldsItsObjectWithinReach) {
    const int seeds = std::max(4, std::min(40, regionSeeds() / 5));
    for (const auto& s : kSpecials) {
        for (int seed = 1; seed <= seeds; ++seed) {
            const auto area = areas::AreaContent::build(s.terrain, s.templateId, static_cast<unsigned>(seed));
            ASSERT_TRUE(area) << s.name;
            const std::string problem = problemOf(s, *area);
            EXPECT_EQ(problem, "") << s.name << ", seed " << seed;
        }
    }
}

// The region's own rule, refusing the first map it is shown: the map is generated again with
// the next draws and the object placed on the new one; the rest of the content follows it.
TEST_F(SpecialObjects, ARegionWhoseFirstMapHasNoCellIsGeneratedAgain) {
    for (const auto& s : kSpecials) {
        int looks = 0;
        const auto refusingFirst = [&](std::shared_ptr<world::Events> record) {
            auto rule = record->initEvents;
            record->initEvents = [rule, &looks](world::Area& a, std::vector<int>& free) {
                return ++looks > 1 && rule(a, free);
            };
            return map::MapLocation::newArea(s.terrain, std::move(record));
        };
        const unsigned seed = 3;
        const auto plain = areas::AreaContent::build(s.terrain, s.templateId, seed);
        const auto again = areas::AreaContent::build(refusingFirst, s.templateId, seed);
        ASSERT_TRUE(plain && again) << s.name;
        EXPECT_EQ(looks, 2) << s.name;
        EXPECT_EQ(problemOf(s, *again), "") << s.name;
        platform::ByteArray a;
        platform::ByteArray b;
        plain->write(a);
        again->write(b);
        EXPECT_NE(a.bytes(), b.bytes()) << s.name << ": the first map was kept";
    }
    // Every event of the regenerated maps stays reachable, and one seed builds one map.
    for (const auto& s : kSpecials) {
        const auto refusingFirst = [&](std::shared_ptr<world::Events> record) {
            auto rule = record->initEvents;
            auto looks = std::make_shared<int>(0);
            record->initEvents = [rule, looks](world::Area& a, std::vector<int>& free) {
                return ++*looks > 1 && rule(a, free);
            };
            return map::MapLocation::newArea(s.terrain, std::move(record));
        };
        checkAreas(std::string(s.name) + " refusing its first map", refusingFirst, s.templateId, 6);
    }
}

}  // namespace
}  // namespace ysmar::test
