// Whole battles of six against six on the built tables, run headless from start to result
// (enemy god casting, no screen). The screen shows one tick for 36 frames (1.5 s); a whole
// fight of up to 240 ticks must cost far less than that.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "support/BuiltTables.h"

using namespace ysmar;

namespace {

// Each iteration builds a fresh pair of level-20 gods and two teams of six level-15 followers with
// the timer paused, then times only start() and the frame loop until a result.
void BM_WholeBattle6v6(benchmark::State& state) {
    if (!test::loadBuiltTables(test::benchDataDir())) {
        state.SkipWithError("content not built (make content)");
        return;
    }
    // Seeding once here makes the same sequence of battles repeat on every run.
    platform::Random::seed(1);
    // Species indices are taken modulo the smaller of the list size and COUNT, so they stay inside
    // both.
    const std::size_t species = std::min<std::size_t>(FollowerType::list.size(), FollowerType::COUNT);
    std::size_t round = 0;
    long ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_shared<Ysmar>(FollowerType::GOOD, 20);
        auto enemy = std::make_shared<Ysmar>(FollowerType::EVIL, 20);
        // Every spell at level 1 gives the enemy god something to cast.
        enemy->spell_lvls.assign(skill::Spell::list.size(), 1);
        player->fullHeal();
        enemy->fullHeal();
        auto battle = std::make_shared<Battle>(player, enemy);
        battle->isHost = true;
        for (std::size_t i = 0; i < 6; ++i) {
            // The start index moves by 12 each round, so line-ups change between battles; for
            // example, in round 1 with i = 2 the player's follower is species (12 + 14) % species.
            battle->team1.push_back(
                std::make_shared<Follower>(player, FollowerType::list[(round * 12 + i * 7) % species], 15));
            battle->team2.push_back(std::make_shared<Follower>(
                enemy, FollowerType::list[(round * 12 + 3 + i * 11) % species], 15));
        }
        ++round;
        state.ResumeTiming();
        battle->start();
        while (battle->result == Battle::IN_PROGRESS) {
            battle->handleFrame(true);
        }
        // ct is added up across all battles so it can be averaged below.
        ticks += battle->ct;
        benchmark::DoNotOptimize(battle->result);
    }
    state.SetItemsProcessed(state.iterations());
    // Average ticks per battle: the summed ct divided by the number of iterations.
    state.counters["ticks_per_battle"] =
        benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations()));
    // kIsRate divides the battle count by elapsed time, giving battles per second.
    state.counters["battles_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeBattle6v6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
