// A busy battle frame with the built content: six against six in the bog (its fog) with the
// shared snow over it, health bars, level labels and marks, floating numbers, a projectile in
// flight, the skill icons, the panel with the mana slider, the mode button and a full hotbar.
// One frame is the game's frame step (clock, figure sync and updates, effects) plus drawing
// the 320 by 224 picture. At 24 frames a second the budget is 41.7 ms; the target is 1 ms on
// one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Random.h"
#include "platform/SilentAudio.h"
#include "platform/StageHost.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/SkillAnim.h"
#include "skill/Spell.h"
#include "support/BuiltTables.h"
#include "world/Snow.h"

using namespace ysmar;

namespace {

struct BusyBattle {
    platform::StageHost host{640, 448};
    std::shared_ptr<BattleRenderer> view;
    std::shared_ptr<Battle> battle;
    bool ready = false;

    ~BusyBattle() {
        // The game's statics go while the stage still exists.
        view.reset();
        host.stage()->removeChildren();
        Main::resetStatics();
        platform::Audio::install(nullptr);
    }

    BusyBattle() {
        const auto data = test::benchDataDir();
        if (!platform::Files::exists(data / "skills")) {
            return;
        }
        platform::Assets::setRoot(data.parent_path());
        platform::Audio::install(std::make_shared<platform::SilentAudio>());
        auto store = std::make_shared<platform::MemorySettingsStore>();
        store->set("fullscreen", false);
        store->set("help", 999);
        platform::SettingsStore::setOpener([store](const std::string&) { return store; });
        Main::main(host.stage());
        Main::ct = 1000;
        for (int i = 0; i < 30; ++i) {
            host.advanceFrame();
        }
        host.setLogicalView(Main::instance->getInner(), Main::WIDTH, Main::HEIGHT);
        if (!Main::loadTables().empty() || FollowerType::list.empty()) {
            return;
        }
        auto player = std::make_shared<Ysmar>(FollowerType::GOOD, 20);
        auto enemy = std::make_shared<Ysmar>(FollowerType::EVIL, 20);
        player->fullHeal();
        Main::player = player;
        for (int i = 0; i < 8; ++i) {
            player->hotbar.push_back(i % 2 == 0 ? i : -1 - i);
        }
        Main::item_list.assign(20, 3);
        battle = std::make_shared<Battle>(player, enemy);
        const std::size_t species = std::min<std::size_t>(FollowerType::list.size(), FollowerType::COUNT);
        for (std::size_t i = 0; i < 6; ++i) {
            battle->team1.push_back(std::make_shared<Follower>(player, FollowerType::list[(i * 7) % species], 15));
            battle->team2.push_back(std::make_shared<Follower>(enemy, FollowerType::list[(3 + i * 11) % species], 15));
        }
        battle->start();
        for (auto* team : {&battle->team1, &battle->team2}) {
            for (const auto& f : *team) {
                f->nextTurn = f->maxNextTurn = 1 << 30;  // the fight stands; the screen works
            }
        }
        view = BattleRenderer::create(battle, BattleRenderer::BOG, nullptr);
        Main::instance->setView(view, true);
        Main::instance->inner->addChild(view->ui);
        view->addChild(BattleRenderer::getSnow());
        for (int i = 0; i < 200; ++i) {  // the figures have walked in and the snow is full
            host.advanceFrame();
        }
        ready = true;
    }

    std::shared_ptr<FollowerRenderer> figure(bool first, int i) const {
        return std::dynamic_pointer_cast<FollowerRenderer>((first ? view->team1 : view->team2)->getChildAt(i));
    }
};

// What one frame costs: the game's step and drawing the picture (mode 0), the step only (1)
// or drawing only (2).
void BM_BusyBattleFrame(benchmark::State& state) {
    const auto mode = state.range(0);
    platform::Random::seed(3);
    BusyBattle scene;
    if (!scene.ready) {
        state.SkipWithError("content not built (make content)");
        return;
    }
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        // Every few frames a follower takes a hit (a floating number) and an arrow flies.
        if (frame % 4 == 0) {
            auto f = scene.figure(frame % 8 < 4, static_cast<int>(frame / 4 % 6))->follower;
            f->hp = f->hp > 2 ? f->hp - 0.5 : f->max_hp;
        }
        if (frame % 10 == 0) {
            skill::SkillAnim::anim_func[37](nullptr, scene.figure(true, 0), scene.figure(false, 2));
        }
        if (mode != 2) {
            scene.host.advanceFrame();
        }
        if (mode != 1) {
            platform::FrameImage image = scene.host.render();
            benchmark::DoNotOptimize(image.pixels);
        }
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyBattleFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
