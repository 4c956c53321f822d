// The region generators: one benchmark per terrain of the game's region table, each building a
// whole area of the default size (16 by 4 chunks) through map::MapLocation::newArea from a
// fresh record of the terrain's first content template, generation and content placement
// together, on one core. Budget: 20 ms an area. Terrains the table does not generate yet are
// skipped. The tables are read from the built content folder (beside the bench folder, or
// THALORIC_CONTENT_DIR).
#include <benchmark/benchmark.h>

#include <array>
#include <iostream>
#include <string>

#include "areas/AreaContent.h"
#include "map/MapLocation.h"
#include "support/BuiltTables.h"
#include "world/Area.h"

using namespace ysmar;

namespace {

// The first content template of each terrain, by terrain number.
constexpr std::array<int, 11> kTemplates{
    0,   // Field: field1
    4,   // Cave: cave1
    6,   // Dungeon: dungeon1
    2,   // Beach: beach1
    1,   // Woods: woods1
    11,  // Bog: bog1
    13,  // Tomb: tomb1
    5,   // Ice: ice1
    12,  // Volcano: volcano1
    14,  // Sky: sky1
    36,  // crystal Cave: crystal1
};

void generateArea(benchmark::State& state, int terrain) {
    unsigned seed = 1;
    for (auto _ : state) {
        auto area = areas::AreaContent::build(terrain, kTemplates[static_cast<std::size_t>(terrain)], seed++);
        benchmark::DoNotOptimize(area);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto problems = areas::AreaContent::load(test::benchDataDir().parent_path());
    if (!problems.empty()) {
        std::cerr << "region_bench: the built content cannot be read (make content)\n";
        return 1;
    }
    int registered = 0;
    for (int terrain = 0; terrain < static_cast<int>(kTemplates.size()); ++terrain) {
        if (!areas::AreaContent::build(terrain, kTemplates[static_cast<std::size_t>(terrain)], 1)) {
            continue;  // not in the region table yet
        }
        ++registered;
        benchmark::RegisterBenchmark(("BM_Region/" + map::MapLocation::terrain_names[static_cast<std::size_t>(terrain)]).c_str(),
                                     generateArea, terrain)
            ->Unit(benchmark::kMillisecond);
    }
    if (registered == 0) {
        std::cout << "region_bench: no terrain is in the region table yet\n";
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    areas::AreaContent::unload();
    return 0;
}
