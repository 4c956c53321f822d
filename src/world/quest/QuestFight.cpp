/*
 * Turns an enemy group of an area's content into a quest battle. group fetches the group by index.
 * start builds the enemy god and the battle, then hands Main a closure to run when the battle
 * ends, which picks between the reward path and game over.
 */
#include "world/quest/QuestFight.h"

#include "battle/Battle.h"
#include "model/Follower.h"
#include "model/Ysmar.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"
#include "world/Area.h"
#include "world/content/EnemyGroup.h"
#include "world/content/Events.h"

namespace ysmar::world::quest {

std::shared_ptr<EnemyGroup> QuestFight::group(const Area& area, int index) {
    // Null for an area without content and for any index outside the list, negative ones included.
    if (!area.events || index < 0 || static_cast<std::size_t>(index) >= area.events->enemy_groups.size()) {
        return nullptr;
    }
    return area.events->enemy_groups[static_cast<std::size_t>(index)];
}

bool QuestFight::start(const std::shared_ptr<Area>& area, const std::shared_ptr<EnemyGroup>& group, int levelBonus,
                       bool boss, const std::string& label, std::function<void()> next, Reward reward) {
    if (!area || !group || !Main::instance) {
        platform::trace("quest: no enemy group for the fight " + label);
        return false;
    }
    if (!PartyCheck::check("quest: " + label)) {
        return false;
    }
    const auto god = PartyCheck::god();
    // The enemy god's level is the usual enemy level for the player's god against this group, plus
    // levelBonus; Sky1's boss passes 5.
    auto enemy = std::make_shared<Ysmar>(1, Area::getEnemyLevel(god->level, *group) + levelBonus);
    auto battle = std::make_shared<Battle>(god, enemy);
    battle->team1 = Main::player_team;
    // Index 0 must exist before it is set to -1 below.
    if (enemy->spell_lvls.empty()) {
        enemy->spell_lvls.resize(1);
    }
    enemy->spell_lvls[0] = -1;
    enemy->max_follower += enemy->max_ysmar;
    enemy->max_ysmar = 0;
    enemy->fullHeal();
    group->reorder(*battle);
    auto onEnd = [area, battle, next = std::move(next), reward = std::move(reward)] {
        if (battle->result == Battle::TEAM1_VICTORY) {
            // endBattle gets next; the reward, or else the quiet box, runs right after the call,
            // and neither runs on any result but a victory.
            Main::instance->endBattle(battle, next, nullptr);
            if (reward) {
                reward();
            } else if (area->events) {
                area->events->openBox(true);
            }
        } else {
            Main::instance->gameOver();
        }
    };
    Main::instance->startBattle(battle, area->getType(), onEnd, boss, label);
    return true;
}

}  // namespace ysmar::world::quest
