#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RegionChecks.h"
#include "areas/AreaContent.h"
#include "support/TempDir.h"
#include "world/Area.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::test {
namespace {

// A stand-in region over the game's tiles: open floor split by a blocking column at x = 100
// with a gap at row 30 (closed on request), a road head at (200, 10), and on request an
// event on the column or a column that moves on every build.
struct StandIn : world::Area {
    struct Faults {
        bool closed = false;
        bool eventOnWall = false;
        bool drifting = false;
        bool headOnWall = false;      // a road end that was never drawn: the column holds it
        bool entranceInWall = false;  // misc 0, blocking, bumped from the floor beside it
    };
    static inline int builds = 0;

    StandIn(int floor, int wall, Faults faults) : Area(16, 4, floor), wall_(wall), faults_(faults) {}

    void generate() override {
        const int x = faults_.drifting ? 100 + builds++ % 7 : 100;
        for (int y = 0; y < getTileHeight(); ++y) {
            if (y != 30 || faults_.closed) {
                setTile(x, y, world::Tile::at(wall_));
            }
        }
        if (faults_.eventOnWall) {
            placeMisc(x, 5, AMBUSH);
        }
        events->placeHead(*this, 200, 10);
        if (faults_.headOnWall) {
            events->placeHead(*this, x, 20);
        }
        if (faults_.entranceInWall) {
            placeMisc(x, 6, 0);
        }
    }

private:
    int wall_;
    Faults faults_;
};

// The failures a check reports, kept from the test's own result.
std::vector<std::string> failuresOf(const std::function<void()>& check) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) {
        messages.emplace_back(results.GetTestPartResult(i).message());
    }
    return messages;
}

bool anyHas(const std::vector<std::string>& messages, const std::string& part) {
    for (const auto& m : messages) {
        if (m.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class RegionChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tiles the stand-in uses come from the built catalogue.
        std::vector<std::string> problems{"no content folder"};
        try {
            problems = areas::AreaContent::load(contentDir());
        } catch (const std::exception&) {
        }
        if (!problems.empty()) {
            GTEST_SKIP() << "the built content cannot be read (make content)";
        }
        for (const auto& t : world::Tile::list) {
            if (t->layer == 0 && t->placement == world::Tile::NORMAL && floor < 0 && !t->blocking) {
                floor = t->id;
            }
            if (t->layer == 0 && t->placement == world::Tile::NORMAL && wall < 0 && t->blocking) {
                wall = t->id;
            }
        }
        areas::AreaContent::unload();
        ASSERT_GE(floor, 0);
        ASSERT_GE(wall, 0);
    }

    AreaMaker standIn(StandIn::Faults faults = {}) const {
        return [floor = floor, wall = wall, faults](std::shared_ptr<world::Events> record) {
            auto area = std::make_shared<StandIn>(floor, wall, faults);
            area->populate(std::move(record));
            return std::shared_ptr<world::Area>(area);
        };
    }

    int floor = -1;
    int wall = -1;
};

TEST_F(RegionChecksTest, ASoundAreaPassesEverySeed) {
    EXPECT_EQ(failuresOf([&] { checkAreas("stand-in", standIn(), 0, 3); }), std::vector<std::string>{});
}

TEST_F(RegionChecksTest, EachFaultIsReportedWithItsSeed) {
    // A head behind a closed wall (the group placed at it is cut off too).
    const auto closed = failuresOf([&] { checkAreas("stand-in", standIn({.closed = true}), 0, 2); });
    EXPECT_TRUE(anyHas(closed, "stand-in, template 0, seed 1: road head (200, 10) is unreachable from the start"));
    EXPECT_TRUE(anyHas(closed, "seed 2: road head (200, 10)"));
    EXPECT_TRUE(anyHas(closed, "is unreachable from the start"));
    // An event on a blocking cell.
    const auto onWall = failuresOf([&] { checkAreas("stand-in", standIn({.eventOnWall = true}), 0, 1); });
    ASSERT_EQ(onWall.size(), 1u);
    EXPECT_TRUE(anyHas(onWall, "seed 1: event ")) << onWall[0];
    EXPECT_TRUE(anyHas(onWall, " at (100, 5) lies on a blocking cell")) << onWall[0];
    // A map that differs from one build to the next.
    const auto drifting = failuresOf([&] { checkAreas("stand-in", standIn({.drifting = true}), 0, 1); });
    ASSERT_EQ(drifting.size(), 1u);
    EXPECT_TRUE(anyHas(drifting, "stand-in, template 0, seed 1: the same seed built another area")) << drifting[0];
    // A terrain the region table does not have.
    EXPECT_TRUE(anyHas(failuresOf([] { checkRegion(-1, 0, 1); }), "terrain -1 builds no area"));
}

TEST_F(RegionChecksTest, HeadsWithoutRoomForAGroupAndEntrancesInWallsPass) {
    // Template 15 has no signs: its misc objects block and are bumped into.
    EXPECT_EQ(failuresOf([&] { checkAreas("stand-in", standIn({.headOnWall = true, .entranceInWall = true}), 15, 2); }),
              std::vector<std::string>{});
}

TEST_F(RegionChecksTest, TheStandInAsAGoldenPicture) {
    checkAreaGolden(standIn(), 0, 1, "region_stand_in");
}

}  // namespace
}  // namespace ysmar::test
