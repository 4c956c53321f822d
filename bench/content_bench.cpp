// Placing an area's content on a full 16 by 4 chunk area (256 by 64 cells): the reachability
// search, signs, chests, fountains, unique rewards, loose items, ambushes, 64 enemy groups
// with their guarded items and the groups at the road heads, with the content record of a
// real template. The map is built afresh (and not timed) for every run. Target: at most
// 5 ms on one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/TestTables.h"
#include "platform/Random.h"
#include "world/Area.h"
#include "world/TestWorld.h"
#include "world/content/Events.h"

using namespace ysmar;

namespace {

// Grass with scattered rocks and a few road heads, like a field.
std::shared_ptr<world::Area> fieldArea(const std::shared_ptr<world::Events>& record) {
    auto area = std::make_shared<world::Area>(16, 4, test::tiles::GRASS);
    area->events = record;
    const auto& rock = world::Tile::at(test::tiles::ROCK);
    for (int i = 0; i < 2500; ++i) {
        const int x = 4 + static_cast<int>(platform::Random::next() * 252);
        const int y = static_cast<int>(platform::Random::next() * 64);
        area->placeTile(x, y, rock);
    }
    for (int h = 0; h < 8; ++h) {
        record->placeHead(*area, 32 * h + 16, 8 + 6 * h);
    }
    return area;
}

void BM_PlaceContent(benchmark::State& state, int templateId) {
    test::installTables();
    test::installCatalogues(26, 42, 30);
    test::installCatalogue();
    world::Events::init();
    platform::Random::seed(42);
    for (auto _ : state) {
        state.PauseTiming();
        auto record = world::Events::list[static_cast<std::size_t>(templateId)]();
        auto area = fieldArea(record);
        state.ResumeTiming();
        record->placeEvents(*area);
        benchmark::DoNotOptimize(area->getTile(100, 30));
    }
}

}  // namespace

// field1 with its signs; field3 with hidden ambushes.
BENCHMARK_CAPTURE(BM_PlaceContent, field1, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlaceContent, field3, 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
