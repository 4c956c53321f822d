/*
 * Implements the region checks: each check loads the game's tables for its own length and builds
 * areas through AreaContent::build. The record handed to the maker is wrapped in a HeadRecorder,
 * so the road heads of the last map come back with the area. problemsOf floods from the start over
 * non-blocking 4-neighbours and reports events and heads that the flood misses. checkAreas runs
 * this over the seeds and rebuilds the first few to compare snapshots, and the golden checks
 * render one build and compare it with a stored picture.
 */
#include "RegionChecks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "areas/AreaContent.h"
#include "areas/AreaPicture.h"
#include "map/MapLocation.h"
#include "platform/BitmapData.h"
#include "platform/ByteArray.h"
#include "support/Golden.h"
#include "support/TempDir.h"
#include "world/Area.h"
#include "world/Chunk.h"
#include "world/Tile.h"
#include "world/content/Events.h"

namespace ysmar::test {

namespace {

// The game's tables for the length of one check; false when the content is not built.
class LoadedContent {
public:
    // load returns its problems as a list, and a thrown exception is folded into that list, so
    // ok() is false either way.
    LoadedContent() {
        try {
            problems_ = areas::AreaContent::load(contentDir());
        } catch (const std::exception& e) {
            problems_.push_back(e.what());
        }
    }
    // Unloading here means a check leaves no tables behind, even when a gtest skip or assertion
    // returns early; copying is deleted so the unload runs once.
    ~LoadedContent() { areas::AreaContent::unload(); }
    LoadedContent(const LoadedContent&) = delete;
    LoadedContent& operator=(const LoadedContent&) = delete;

    bool ok() const { return problems_.empty(); }
    std::string problems() const {
        std::string all;
        for (const auto& p : problems_) {
            // Joins with "; " between entries, so {"a", "b"} gives "a; b" and an empty list gives
            // "".
            all += (all.empty() ? "" : "; ") + p;
        }
        return all;
    }

private:
    std::vector<std::string> problems_;
};

// A copy of a template's record that keeps the road heads of the map placement works on:
// every map (the first and each regeneration) is followed by one reachability search, and
// the heads then held are that map's, until placement uses them up.
class HeadRecorder : public world::Events {
public:
    explicit HeadRecorder(const world::Events& record) : world::Events(record) {}

    std::vector<int> lastHeads;

    // Each search overwrites lastHeads before delegating, so after the build it holds the heads
    // present at the last search, which are the last map's.
    std::vector<int> createAccessibilityMap(const world::Area& area) override {
        lastHeads = heads;
        return world::Events::createAccessibilityMap(area);
    }
};

struct Built {
    std::shared_ptr<world::Area> area;
    std::vector<int> heads;
};

Built build(const AreaMaker& make, int templateId, unsigned seed) {
    Built built;
    std::shared_ptr<HeadRecorder> recorder;
    // The maker lambda copies the fresh record into a HeadRecorder and passes that on in its
    // place; recorder is captured by reference so the copy can be read after build returns.
    built.area = areas::AreaContent::build(
        [&](std::shared_ptr<world::Events> record) {
            recorder = std::make_shared<HeadRecorder>(*record);
            return make(recorder);
        },
        templateId, seed);
    // If build never called the maker, recorder stays null and the heads stay empty.
    if (recorder) {
        built.heads = recorder->lastHeads;
    }
    return built;
}

AreaMaker regionMaker(int terrain) {
    return [terrain](std::shared_ptr<world::Events> record) {
        return map::MapLocation::newArea(terrain, std::move(record));
    };
}

std::string regionName(int terrain) {
    return "terrain " + std::to_string(terrain);
}

// Everything that makes up a built area: cells, rope, the groups' record.
std::vector<std::uint8_t> snapshot(const world::Area& area) {
    platform::ByteArray bytes;
    area.write(bytes);
    return bytes.bytes();
}

// The problems of one built area, at most `limit` of them.
std::vector<std::string> problemsOf(const Built& built, std::size_t limit) {
    std::vector<std::string> problems;
    const world::Area& area = *built.area;
    const int w = area.getTileWidth();
    const int h = area.getTileHeight();
    // Row-major index: with w = 16, cell (3, 2) is 2 * 16 + 3 = 35.
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    const auto walkable = [&](int x, int y) { return !world::Tile::isBlocking(area.getTile(x, y), area, true); };
    const auto cell = [](int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; };

    std::vector<std::uint8_t> reached(static_cast<std::size_t>(w * h), 0);
    const int sx = area.startX();
    const int sy = area.startY();
    // A bad start returns at once, so no flood runs and no other problem is reported for this
    // area.
    if (!area.inside(sx, sy) || !walkable(sx, sy)) {
        problems.push_back("the start " + cell(sx, sy) + " is not walkable");
        return problems;
    }
    // The queue holds flat x, y pairs, and front steps by two. Indexing rather than iterators
    // keeps push_back during the loop valid.
    std::vector<int> queue{sx, sy};
    reached[at(sx, sy)] = 1;
    for (std::size_t front = 0; front < queue.size(); front += 2) {
        const int x = queue[front];
        const int y = queue[front + 1];
        constexpr int dx[4] = {-1, 0, 1, 0};
        constexpr int dy[4] = {0, -1, 0, 1};
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d];
            const int ny = y + dy[d];
            if (area.inside(nx, ny) && reached[at(nx, ny)] == 0 && walkable(nx, ny)) {
                reached[at(nx, ny)] = 1;
                queue.push_back(nx);
                queue.push_back(ny);
            }
        }
    }
    const auto report = [&](const std::string& problem) {
        if (problems.size() < limit) {
            problems.push_back(problem);
        }
    };
    // Heads are x, y pairs; the i + 1 bound drops a trailing odd value.
    for (std::size_t i = 0; i + 1 < built.heads.size(); i += 2) {
        const int x = built.heads[i];
        const int y = built.heads[i + 1];
        // A head on a blocking cell gets no group (placement needs a free cell there): a walker
        // can end on a branch cell never drawn, which later holds wall or an object.
        if (!area.inside(x, y)) {
            report("road head " + cell(x, y) + " lies outside the area");
        } else if (walkable(x, y) && reached[at(x, y)] == 0) {
            report("road head " + cell(x, y) + " is unreachable from the start");
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // A value of 0 means no event, and otherwise the event id is the value minus one,
            // which is why the messages and the misc test use byte - 1.
            const int byte = world::Tile::unpackEvent(area.getTile(x, y));
            if (byte == 0) {
                continue;
            }
            // In an area without signs, a misc object that blocks may sit in a blocking cell (a
            // cave entrance in a wall face): the party bumps into it from a reachable neighbour.
            const bool misc = !area.hasSigns() && byte - 1 >= area.firstMiscId() && area.isEventBlocking(byte);
            // Bounds are checked before each neighbour's lookup, so edge cells never index outside
            // reached.
            const bool bumpable = (x > 0 && reached[at(x - 1, y)] != 0) || (y > 0 && reached[at(x, y - 1)] != 0) ||
                                  (x < w - 1 && reached[at(x + 1, y)] != 0) || (y < h - 1 && reached[at(x, y + 1)] != 0);
            // A blocking event passes only as a bumpable misc object; a walkable event fails only
            // when the flood never reached it.
            if (!walkable(x, y) && !(misc && bumpable)) {
                report("event " + std::to_string(byte - 1) + " at " + cell(x, y) + " lies on a blocking cell");
            } else if (walkable(x, y) && reached[at(x, y)] == 0) {
                report("event " + std::to_string(byte - 1) + " at " + cell(x, y) + " is unreachable from the start");
            }
        }
    }
    return problems;
}

}  // namespace

int regionSeeds() {
    // atoi gives 0 for text that is not a number, so such values, like negatives, fall back to the
    // defaults below.
    if (const char* value = std::getenv("THALORIC_REGION_SEEDS"); value != nullptr && *value != 0) {
        const int seeds = std::atoi(value);
        if (seeds > 0) {
            return seeds;
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    return 25;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 25;
#else
    return 1000;
#endif
#else
    return 1000;
#endif
}

void checkAreas(const std::string& name, const AreaMaker& make, int templateId, int seeds) {
    LoadedContent content;
    if (!content.ok()) {
        GTEST_SKIP() << "the built content cannot be read (make content): " << content.problems();
    }
    constexpr std::size_t kProblemsPerSeed = 4;
    constexpr int kFailingSeeds = 10;
    constexpr int kRepeatedSeeds = 5;
    int failing = 0;
    // A seed counts once toward kFailingSeeds, whether it failed by its problems or by building
    // differently; the loop ends at ten such seeds.
    for (int s = 1; s <= seeds && failing < kFailingSeeds; ++s) {
        const std::string where = name + ", template " + std::to_string(templateId) + ", seed " + std::to_string(s);
        const unsigned seed = static_cast<unsigned>(s);
        const Built built = build(make, templateId, seed);
        // A missing area ends the whole check, since every later seed would fail the same way.
        if (!built.area) {
            ADD_FAILURE() << name << " builds no area (is it in map::MapLocation::newArea?)";
            return;
        }
        const auto problems = problemsOf(built, kProblemsPerSeed);
        for (const auto& problem : problems) {
            ADD_FAILURE() << where << ": " << problem;
        }
        if (s <= kRepeatedSeeds) {
            const Built again = build(make, templateId, seed);
            // The heads take part in the comparison as well as the written cells, rope and groups.
            if (!again.area || snapshot(*again.area) != snapshot(*built.area) || again.heads != built.heads) {
                ADD_FAILURE() << where << ": the same seed built another area";
                ++failing;
                // continue skips the count below, so a seed with both problems and a mismatch is
                // counted once.
                continue;
            }
        }
        failing += problems.empty() ? 0 : 1;
    }
}

void checkRegion(int terrain, int templateId, int seeds) {
    checkAreas(regionName(terrain), regionMaker(terrain), templateId, seeds);
}

void checkAreaGolden(const AreaMaker& make, int templateId, unsigned seed, const std::string& goldenName) {
    LoadedContent content;
    if (!content.ok()) {
        GTEST_SKIP() << "the built content cannot be read (make content): " << content.problems();
    }
    const Built built = build(make, templateId, seed);
    ASSERT_TRUE(built.area) << goldenName << ": no area built";
    // Flat swatches make the picture depend only on the cells, not on the art.
    areas::AreaPicture::useFlatSheet();
    const auto picture = areas::AreaPicture::render(*built.area, 1);
    EXPECT_TRUE(matchesGolden(*picture, "tests/world/golden/" + goldenName + ".png"));
}

void checkRegionGolden(int terrain, int templateId, unsigned seed, const std::string& goldenName) {
    checkAreaGolden(regionMaker(terrain), templateId, seed, goldenName);
}

}  // namespace ysmar::test
