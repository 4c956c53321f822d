// The quest areas: one benchmark per quest built here, each a whole area from a fresh record of
// its content template, generation and content placement together, on one core; the boulder
// rooms as the three a visit goes through, and the disco. Budget: 20 ms each. The tables are
// read from the built content folder (beside the bench folder, or THALORIC_CONTENT_DIR).
#include <benchmark/benchmark.h>

#include <iostream>

#include "areas/AreaContent.h"
#include "platform/Random.h"
#include "support/BuiltTables.h"
#include "world/Location.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Cave1.h"
#include "world/quest/Disco.h"
#include "world/quest/Field1.h"
#include "world/quest/Woods1.h"

using namespace ysmar;

namespace {

template <class Q>
void generateQuest(benchmark::State& state, int templateId) {
    unsigned seed = 1;
    for (auto _ : state) {
        auto area = areas::AreaContent::build(
            [](std::shared_ptr<world::Events> record) { return world::Location::make<Q>(std::move(record)); },
            templateId, seed++);
        benchmark::DoNotOptimize(area);
    }
}

// The three boulder rooms of one visit behind the cave's far door.
void boulderRooms(benchmark::State& state) {
    auto content = areas::AreaContent::record(26);
    platform::Random::seed(1);
    for (auto _ : state) {
        for (int stage = 0; stage < 3; ++stage) {
            auto room = world::quest::BlockPuzzle::make(content, nullptr, nullptr, stage);
            benchmark::DoNotOptimize(room);
        }
    }
}

void disco(benchmark::State& state) {
    auto content = areas::AreaContent::record(26);
    platform::Random::seed(1);
    for (auto _ : state) {
        auto room = world::quest::Disco::make(content);
        benchmark::DoNotOptimize(room);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto problems = areas::AreaContent::load(test::benchDataDir().parent_path());
    if (!problems.empty()) {
        std::cerr << "quest_bench: the built content cannot be read (make content)\n";
        return 1;
    }
    benchmark::RegisterBenchmark("BM_Quest/Cave entrance", generateQuest<world::quest::Cave1>, 26)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Quest/Boulder rooms, all three", boulderRooms)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Quest/Disco", disco)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Quest/Sacred fields", generateQuest<world::quest::Field1>, 29)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Quest/Lost woods", generateQuest<world::quest::Woods1>, 37)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    areas::AreaContent::unload();
    return 0;
}
