// The story's later quest areas: generation of each with its content from a fresh record of
// its template, on one core (budget 20 ms each), and one frame of a dark area under the
// torch-lit darkness at 320 by 224 (budget 1 ms): the plain frame, and a frame in which the
// darkness is rebuilt (the view moved). The tables are read from the built content folder.
#include <benchmark/benchmark.h>

#include <iostream>

#include "areas/AreaContent.h"
#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Matrix.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "support/BuiltTables.h"
#include "world/AreaRenderer.h"
#include "world/quest/Darkness.h"
#include "world/quest/DarknessFog.h"
#include "world/quest/Quest.h"

using namespace ysmar;

namespace {

void generateQuest(benchmark::State& state, int id) {
    unsigned seed = 1;
    for (auto _ : state) {
        auto area = areas::AreaContent::build(
            [id](std::shared_ptr<world::Events> record) { return world::quest::Quest::create(id, std::move(record)); },
            id, seed++);
        benchmark::DoNotOptimize(area);
    }
}

struct DarkScene {
    std::shared_ptr<world::Area> area =
        areas::AreaContent::build([](std::shared_ptr<world::Events> r) { return world::quest::Quest::create(42, r); },
                                  42, 3);
    std::shared_ptr<world::AreaRenderer> view = world::AreaRenderer::create(area);
    platform::BitmapData image{320, 224, false, 0xFF000000};
    platform::Renderer renderer;
    DarkScene() {
        view->setCenter(12 * 32, 32 * 32);
        view->refreshChunks();
    }
};

void darkFrame(benchmark::State& state) {
    DarkScene scene;
    for (auto _ : state) {
        scene.renderer.render(*scene.view, scene.image, platform::Matrix());
    }
}

void darkFrameWithRebuild(benchmark::State& state) {
    DarkScene scene;
    for (auto _ : state) {
        platform::Event e("updatePos", true, true);
        scene.view->overlay->dispatchEvent(e);
        scene.renderer.render(*scene.view, scene.image, platform::Matrix());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto problems = areas::AreaContent::load(test::benchDataDir().parent_path());
    if (!problems.empty()) {
        std::cerr << "quest_story_bench: the built content cannot be read (make content)\n";
        return 1;
    }
    const std::pair<const char*, int> quests[] = {{"BM_Quest/Catacombs", 13},    {"BM_Quest/Cloudhaven", 14},
                                                  {"BM_Quest/Death's Door", 42}, {"BM_Quest/Godmount", 39},
                                                  {"BM_Quest/Smoldermount", 40}};
    for (const auto& [name, id] : quests) {
        benchmark::RegisterBenchmark(name, generateQuest, id)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_DarkFrame/plain", darkFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_DarkFrame/darkness rebuilt", darkFrameWithRebuild)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    areas::AreaContent::unload();
    return 0;
}
