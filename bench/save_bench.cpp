// Saving and loading a late game: six in the team, six in reserve and a hundred on the
// roster, all at the top follower level (shown as 40; the level cap), every inventory count
// at its most, and every custom species slot (ids 131 to 999) taken. Written from the game
// in play, then read back into fresh state and put in play; with and without the save
// file's zlib compression. Target: save plus load within 2 ms on one core.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "platform/ByteArray.h"
#include "platform/Files.h"
#include "platform/Zlib.h"
#include "shell/Main.h"
#include "shell/SaveRecord.h"
#include "support/BuiltTables.h"
#include "LateGame.h"

using namespace ysmar;

namespace {

void saveAndLoad(benchmark::State& state, bool compressed) {
    if (!bench::setUpLateGame()) {
        state.SkipWithError("content not built (make content)");
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        platform::ByteArray bytes;
        SaveRecord::write(bytes);
        if (compressed) {
            Main::compress(bytes);
            size = bytes.length();
            platform::Zlib::uncompress(bytes);
        } else {
            size = bytes.length();
        }
        bytes.setPosition(0);
        SaveRecord record = SaveRecord::parse(bytes);
        record.commit();
        benchmark::DoNotOptimize(Main::player);
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_SaveAndLoadLateGame(benchmark::State& state) {
    saveAndLoad(state, false);
}
void BM_SaveAndLoadLateGameCompressed(benchmark::State& state) {
    saveAndLoad(state, true);
}

// The two halves on their own.
void BM_SaveLateGame(benchmark::State& state) {
    if (!bench::setUpLateGame()) {
        state.SkipWithError("content not built (make content)");
        return;
    }
    for (auto _ : state) {
        platform::ByteArray bytes;
        SaveRecord::write(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
void BM_ParseLateGame(benchmark::State& state) {
    if (!bench::setUpLateGame()) {
        state.SkipWithError("content not built (make content)");
        return;
    }
    platform::ByteArray bytes;
    SaveRecord::write(bytes);
    for (auto _ : state) {
        bytes.setPosition(0);
        SaveRecord record = SaveRecord::parse(bytes);
        benchmark::DoNotOptimize(record.player);
    }
}

}  // namespace

BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseLateGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAndLoadLateGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveAndLoadLateGameCompressed)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
