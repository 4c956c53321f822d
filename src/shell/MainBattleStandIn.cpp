// Stand-ins for the battle entry and exit and the autosave until the game flow lands them.
#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/GameOver.h"
#include "shell/Main.h"
#include "shell/Mosaic.h"

namespace ysmar {

// TODO(Main.startBattle): the seen species and the quick-menu rule of the battle entry.
void Main::startBattle(const std::shared_ptr<Battle>& battle, int location, std::function<void()> onEnd, bool boss,
                       const std::string& /*label*/) {
    transition::Mosaic::start();
    battle->start();
    auto screen = BattleRenderer::create(battle, location, std::move(onEnd));
    playSFX("battle_st");
    setView(screen, true);
    if (screen->ui) {
        inner->addChild(screen->ui);
    }
    playBGM(boss ? "Boss" : "Battle");
}

// TODO(Main.endBattle): experience, gold, conversions and the report of the battle exit;
// until then the party is rebuilt from the living and next runs on the next frame (where the
// report would have closed).
void Main::endBattle(const std::shared_ptr<Battle>& battle, std::function<void()> next,
                     std::function<void()> onGameOver) {
    FollowerList team;
    for (const auto& f : battle->team1) {
        const int species = f->orig_type ? f->orig_type->id : (f->type ? f->type->id : 0);
        if (species != 129 && species != 130 && f->hp > 0 && !Battle::contains(f, player_reserves) &&
            !Battle::contains(f, team)) {
            team.push_back(f);
        }
    }
    player_team = team;
    if (player_team.empty()) {
        transition::Mosaic::start();
        instance->setView(std::make_shared<GameOver>(false), false);
        if (onGameOver) {
            onGameOver();
        }
        return;
    }
    if (next && instance) {
        auto id = std::make_shared<platform::ListenerId>(0);
        *id = instance->addEventListener(platform::Event::ENTER_FRAME, [id, next](platform::Event&) {
            if (instance) {
                instance->removeEventListener(*id);
            }
            next();
        });
    }
}

// TODO(Main.autosave): the save into the autosave slot.
bool Main::autosave() {
    return false;
}

}  // namespace ysmar
