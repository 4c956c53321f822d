// Loading a late game that has visited twenty locations: the late game of the save
// benchmark plus twenty areas of 16 by 4 chunks, each generated and filled by its own
// content template, all saved in the record's location block. The load reads every area
// back without generating it (each with a fresh content object of its template) and puts
// the game in play. Until the regions exist the areas are plain ones of the catalogue's
// first tile with their content placed. Target: at most 5 ms on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "LateGame.h"
#include "map/MapLocation.h"
#include "map/MapShop.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "platform/Zlib.h"
#include "shell/Main.h"
#include "shell/SaveRecord.h"
#include "world/Area.h"
#include "world/Tile.h"
#include "world/content/Events.h"

using namespace ysmar;

namespace {

constexpr int VISITED = 20;

// A location whose region is a plain area with its content.
class PlainLocation : public map::MapLocation {
public:
    using MapLocation::MapLocation;
    std::shared_ptr<world::Area> buildArea(std::shared_ptr<world::Events> content) const override {
        if (auto region = MapLocation::buildArea(content)) {
            return region;
        }
        return world::Area::create(16, 4, 0, std::move(content));
    }
};

bool setUpVisitedGame() {
    if (!bench::setUpLateGame()) {
        return false;
    }
    platform::ByteArray tiles(platform::Files::readFile(test::benchDataDir() / "tiles"));
    world::Tile::init(tiles);
    world::Events::init();
    map::MapLocation::installSaveHooks();
    SaveRecord::mapHooks().resetAll = [](int) {
        for (const auto& point : map::MapPoint::list) {
            point->reset();
        }
    };
    auto& list = map::MapPoint::list;
    list.clear();
    list.push_back(std::make_shared<map::MapShop>("Food Stand", "", 0, 35, 183, std::vector<std::vector<bool>>{}));
    for (int i = 0; i < VISITED; ++i) {
        // The ordinary templates 0 to 12 and 15 to 21, over every terrain but the crystal.
        const int events = i < 13 ? i : i + 2;
        auto place = std::make_shared<PlainLocation>("Place " + std::to_string(i), "", i % 10, events, 0, 0);
        place->visible = true;
        place->createArea(world::Events::list[static_cast<std::size_t>(events)]());
        list.push_back(place);
    }
    return true;
}

void loadVisited(benchmark::State& state, bool compressed) {
    if (!setUpVisitedGame()) {
        state.SkipWithError("content not built (make content)");
        return;
    }
    platform::ByteArray saved;
    SaveRecord::write(saved);
    const std::size_t raw = saved.length();
    if (compressed) {
        Main::compress(saved);
    }
    const auto stored = saved.bytes();
    for (auto _ : state) {
        platform::ByteArray bytes(stored);
        if (compressed) {
            platform::Zlib::uncompress(bytes);
        }
        bytes.setPosition(0);
        SaveRecord record = SaveRecord::parse(bytes);
        record.commit();
        benchmark::DoNotOptimize(map::MapPoint::list.back());
    }
    state.counters["bytes"] = static_cast<double>(raw);
    state.counters["stored"] = static_cast<double>(stored.size());
}

void BM_LoadTwentyLocations(benchmark::State& state) {
    loadVisited(state, false);
}
void BM_LoadTwentyLocationsCompressed(benchmark::State& state) {
    loadVisited(state, true);
}

// The parts of the load on their own: the fresh content objects, and the areas read back.
void BM_TwentyContentObjects(benchmark::State& state) {
    if (!setUpVisitedGame()) {
        state.SkipWithError("content not built (make content)");
        return;
    }
    for (auto _ : state) {
        for (std::size_t i = 1; i < map::MapPoint::list.size(); ++i) {
            const auto& place = static_cast<const map::MapLocation&>(*map::MapPoint::list[i]);
            benchmark::DoNotOptimize(world::Events::list[static_cast<std::size_t>(place.events)]());
        }
    }
}
void BM_ReadTwentyAreas(benchmark::State& state) {
    if (!setUpVisitedGame()) {
        state.SkipWithError("content not built (make content)");
        return;
    }
    platform::ByteArray block;
    map::MapLocation::writeLocations(block);
    for (auto _ : state) {
        block.setPosition(1);
        for (std::size_t i = 1; i < map::MapPoint::list.size(); ++i) {
            const int index = block.readUnsignedByte();
            benchmark::DoNotOptimize(map::MapLocation::readLocation(block, index, Main::VERSION));
        }
    }
}

}  // namespace

BENCHMARK(BM_TwentyContentObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTwentyAreas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTwentyLocations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTwentyLocationsCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
