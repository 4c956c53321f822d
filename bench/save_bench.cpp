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

using namespace ysmar;

namespace {

bool setUpLateGame() {
    const auto data = test::benchDataDir();
    if (!test::loadBuiltTables(data)) {
        return false;
    }
    platform::ByteArray items(platform::Files::readFile(data / "items"));
    Item::init(items);
    platform::ByteArray books(platform::Files::readFile(data / "books"));
    Book::init(books);

    FollowerType::reset();
    for (int id = FollowerType::TOTAL; id < 1000; ++id) {
        auto t = std::make_shared<FollowerType>(
            *FollowerType::list[static_cast<std::size_t>(id % FollowerType::COUNT)]);
        t->id = id;
        t->name = "Custom " + std::to_string(id);
        platform::ByteArray bytes;
        t->write(bytes);  // as a saved game would bring it back
        bytes.setPosition(0);
        FollowerType::list.push_back(FollowerType::read(bytes, id));
    }

    Main::player = std::make_shared<Ysmar>(FollowerType::GOOD, Ysmar::MAX_LEVEL);
    Main::player->name = "Late Game";
    Main::player->hotbar = {0, 1, 2, 3};
    const int level = FollowerType::MAX_LEVEL;
    auto make = [&](int i) {
        const auto species = static_cast<std::size_t>(i % 2 == 0 ? i % FollowerType::COUNT
                                                                 : FollowerType::TOTAL + i * 7 % 869);
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list[species], level, 1 + i % 20, 22);
        f->add_hp = f->add_mp = f->add_skl = f->add_def = 100;
        Main::ownFollower(*f);
        return f;
    };
    Main::player_team.clear();
    Main::player_reserves.clear();
    Main::player_list.clear();
    for (int i = 0; i < 6; ++i) {
        Main::player_team.push_back(make(i));
        Main::player_reserves.push_back(make(6 + i));
    }
    for (int i = 0; i < 100; ++i) {
        Main::player_list.push_back(make(12 + i));
    }
    Main::item_list.assign(Item::list.size(), 127);
    Main::equipment_list.assign(Equipment::list.size(), 127);
    Main::book_list.assign(Book::list.size(), 127);
    Main::known_follower.assign(1000, 4);
    Main::gold = 99999999;
    return true;
}

void saveAndLoad(benchmark::State& state, bool compressed) {
    if (!setUpLateGame()) {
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
    if (!setUpLateGame()) {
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
    if (!setUpLateGame()) {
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
