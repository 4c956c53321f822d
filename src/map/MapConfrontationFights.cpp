// The scripted boss fights of the story: an opponent god of fixed level, alignment, mana and
// spells with a fixed team, started as a boss battle; a win reports, rewards and runs the
// scene's continuation, anything else ends the game.
#include "map/MapConfrontation.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Ysmar.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "shell/PartyCheck.h"

#include <vector>

namespace ysmar::map {

namespace boss_fights {

// Defaults for a member written without weapons. {37, 12, 2} sets melee to 2 and keeps the default
// ranged weapon.
constexpr int M = Equipment::DEFAULT_MELEE;
constexpr int R = Equipment::DEFAULT_RANGED;

// How the opponent's mana is divided between its own pool and its followers' pool.
struct Pools {
    // `n` is read only by YSMAR_POOL and FOLLOWER_POOL, as the size the named pool is set to.
    enum Kind { AS_BUILT, ALL_TO_YSMAR, YSMAR_POOL, FOLLOWER_POOL } kind = AS_BUILT;
    int n = 0;
};

// One opponent follower. species is the id passed to FollowerType::get, and all four fields go
// straight to the Follower constructor.
struct Member {
    int species;
    int level;
    int melee = M;
    int ranged = R;
};

// One team and spell set of an opponent.
struct Variant {
    Pools pools;
    std::vector<std::pair<int, int>> spells;  // spell id, level
    // Members are pushed into team2 in this order, so this order is the opponent's team order.
    std::vector<Member> team;
};

// One row of bossFights(). Its position in that table is its FightId, and label names it in
// party-check and trace messages.
struct BossFight {
    const char* label;
    int name;       // index into ysmar_names; -1 the rival
    int alignment;  // -1 the rival's
    int level;
    // Passed on as the battle's location.
    int background;
    // Together with goldMax, the inclusive range handed to getGold after a win.
    int goldMin;
    int goldMax;
    // When set, the game is saved after the party check passes and before the opponent is built.
    // Aia and the rival fight skip it.
    bool autosave;
    // By the rival's alignment (EVIL, NEUTRAL, GOOD) for the rival; one for the others.
    std::vector<Variant> variants;
};

constexpr int EVIL = FollowerType::EVIL;
constexpr int NEUTRAL = FollowerType::NEUTRAL;
constexpr int GOOD = FollowerType::GOOD;

// Shared pool rules that need no size. ysmarPool and followerPool carry theirs.
constexpr Pools kAsBuilt{Pools::AS_BUILT, 0};
constexpr Pools kAllToYsmar{Pools::ALL_TO_YSMAR, 0};
constexpr Pools ysmarPool(int n) {
    return {Pools::YSMAR_POOL, n};
}
constexpr Pools followerPool(int n) {
    return {Pools::FOLLOWER_POOL, n};
}

// Every member with the same weapons.
std::vector<Member> armed(std::vector<Member> team, int melee, int ranged) {
    // team is taken by value, so the braced list is changed and returned. For example, armed({{37,
    // 23}}, 19, 40) yields species 37 at level 23 with melee 19 and ranged 40.
    for (auto& m : team) {
        m.melee = melee;
        m.ranged = ranged;
    }
    return team;
}

using BR = BattleRenderer;

// A function-local static, built on the first call. Entries follow the FightId order, with fields
// in the order label, name, alignment, level, background, goldMin, goldMax, autosave, variants.
// Each rival row (name -1) carries three variants, for rivalAlign 0, 1 and 2, because bossFight
// indexes variants by that value directly.
const std::vector<BossFight>& bossFights() {
    static const std::vector<BossFight> fights = {
        {"amber_isle_fight",
         -1,
         -1,
         7,
         BR::BEACH,
         20,
         30,
         true,
         {{ysmarPool(10), {{0, 1}, {19, 2}}, {{21, 4}, {3, 5}, {20, 3}, {24, 3}}},
          {kAllToYsmar, {{0, 1}, {19, 2}}, {{8, 5}, {23, 4}, {20, 3}, {14, 3}}},
          {kAllToYsmar, {{0, 1}, {11, 2}}, {{12, 4}, {11, 3}, {2, 5}, {10, 3}}}}},
        {"lindi_fight",
         3,
         GOOD,
         11,
         BR::BOG,
         30,
         40,
         true,
         {{kAllToYsmar, {{0, 1}, {10, 2}, {11, 2}}, {{35, 8}, {32, 7}, {31, 6}, {19, 6}, {2, 8}}}}},
        {"tak_fight",
         4,
         EVIL,
         11,
         BR::VOLCANO,
         30,
         40,
         true,
         {{ysmarPool(12), {{0, 1}, {19, 3}, {23, 1}}, {{42, 8}, {4, 8}, {43, 7}, {37, 6}, {36, 6}}}}},
        {"mainland_road_fight",
         -1,
         -1,
         17,
         BR::FIELD,
         40,
         50,
         true,
         {{ysmarPool(16),
           {{0, 1}, {18, 1}, {19, 3}, {22, 1}, {23, 1}, {25, 1}},
           {{37, 12, 2}, {35, 11, 2}, {3, 13}, {46, 11}, {24, 12, 0, 23}, {20, 11}}},
          {ysmarPool(16),
           {{0, 1}, {10, 1}, {11, 3}, {19, 3}},
           {{8, 13, 2}, {29, 11}, {52, 11}, {22, 12}, {14, 12, 0, 23}, {20, 11}}},
          {ysmarPool(16),
           {{0, 1}, {10, 3}, {11, 3}, {14, 1}},
           {{12, 12, 2}, {29, 11}, {0, 12, 1}, {19, 11}, {2, 13, 0, 23}, {10, 11}}}}},
        {"ell_fight",
         9,
         GOOD,
         21,
         BR::WOODS,
         50,
         60,
         true,
         {{followerPool(10),
           {{0, 1}, {1, 2}, {11, 3}, {14, 2}, {15, 2}},
           {{60, 15, 3, 22}, {60, 14, 2, 22}, {2, 14, 2, 24}, {61, 15}, {59, 16}, {53, 14}}}}},
        {"vysara_fight",
         10,
         EVIL,
         21,
         BR::DUNGEON,
         50,
         60,
         true,
         {{kAsBuilt,
           {{0, 1}, {19, 3}, {22, 2}, {23, 2}, {25, 2}},
           {{5, 15, 3, 22}, {5, 14, 2, 22}, {3, 16}, {67, 15}, {24, 14, 2, 24}, {46, 14}}}}},
        {"cooperation_fight",
         -1,
         -1,
         25,
         BR::FIELD,
         60,
         70,
         true,
         {{ysmarPool(20),
           {{0, 1}, {18, 3}, {19, 3}, {20, 1}, {22, 1}, {23, 2}, {25, 1}},
           {{37, 17, 16}, {3, 18, 2}, {67, 17}, {23, 16}, {46, 16}, {24, 16, 0, 30}}},
          {followerPool(12),
           {{0, 1}, {10, 1}, {11, 3}, {14, 1}, {15, 1}, {19, 3}, {22, 1}, {23, 1}},
           {{8, 18, 13}, {29, 17}, {57, 16}, {14, 17, 0, 25}, {53, 16}, {20, 16}}},
          {kAllToYsmar,
           {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 1}, {15, 1}, {17, 1}},
           {{12, 17, 8}, {29, 16}, {53, 17, 1}, {2, 18, 0, 26}, {59, 16}, {10, 16}}}}},
        {"case_closed_fight",
         -1,
         -1,
         31,
         BR::FIELD,
         70,
         80,
         true,
         {{kAsBuilt,
           {{0, 1}, {18, 3}, {19, 3}, {20, 1}, {22, 2}, {23, 2}, {25, 3}},
           armed({{37, 23}, {3, 24}, {67, 23}, {79, 24}, {46, 23}, {94, 25}}, 19, 40)},
          {kAllToYsmar,
           {{0, 1}, {10, 1}, {11, 3}, {14, 2}, {15, 2}, {19, 3}, {22, 2}, {23, 2}},
           armed({{8, 24}, {93, 25}, {57, 24}, {29, 23}, {79, 23}, {53, 23}}, 19, 40)},
          {kAllToYsmar,
           {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 3}, {15, 2}, {17, 2}},
           armed({{83, 24}, {29, 23}, {53, 23}, {2, 25}, {59, 24}, {85, 23}}, 19, 40)}}},
        {"aia_fight",
         17,
         GOOD,
         35,
         BR::WOODS,
         75,
         85,
         false,
         {{kAsBuilt,
           {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 3}, {15, 3}, {17, 2}},
           {{104, 27, 20}, {107, 28}, {105, 27}, {2, 26, 20, 41}, {106, 26}, {86, 26}}}}},
        {"boudri_fight",
         14,
         NEUTRAL,
         39,
         BR::CAVE,
         80,
         90,
         true,
         {{followerPool(20),
           {{0, 1}, {10, 1}, {11, 3}, {14, 3}, {15, 3}, {19, 3}, {22, 3}, {23, 3}},
           armed({{115, 32}, {112, 30}, {116, 31}, {114, 31}, {79, 30}, {94, 30}}, 20, 41)}}},
        {"rival_fight",
         -1,
         -1,
         41,
         BR::FIELD,
         80,
         90,
         false,
         {{kAsBuilt,
           {{0, 1}, {18, 3}, {19, 3}, {20, 3}, {22, 3}, {23, 3}, {25, 4}},
           armed({{113, 32}, {3, 33}, {67, 31}, {101, 32}, {79, 31}, {94, 31}}, 20, 41)},
          {kAllToYsmar,
           {{0, 1}, {10, 2}, {11, 3}, {14, 3}, {15, 3}, {19, 3}, {22, 3}, {23, 3}},
           armed({{8, 33}, {93, 32}, {116, 32}, {57, 31}, {79, 31}, {94, 31}}, 20, 41)},
          {kAllToYsmar,
           {{0, 1}, {10, 3}, {11, 3}, {12, 2}, {13, 2}, {14, 3}, {15, 3}, {16, 1}, {17, 2}},
           armed({{83, 32}, {93, 32}, {2, 33}, {86, 31}, {59, 31}, {85, 31}}, 20, 41)}}},
    };
    return fights;
}

// These values index bossFights(), so a new fight must sit at the same position in both.
enum FightId {
    AMBER_ISLE,
    LINDI,
    TAK,
    MAINLAND_ROAD,
    ELL,
    VYSARA,
    COOPERATION,
    CASE_CLOSED,
    AIA,
    BOUDRI,
    RIVAL
};

// Moves mana capacity between the god's two pools while keeping their sum. YSMAR_POOL with n 10,
// on max_ysmar 30 and max_follower 20, gives max_ysmar 10 and max_follower 40.
void dividePools(Ysmar& god, const Pools& pools) {
    switch (pools.kind) {
        // AS_BUILT returns before fullHeal, leaving the god exactly as its constructor set it.
        case Pools::AS_BUILT:
            return;
        case Pools::ALL_TO_YSMAR:
            // For example, 30 and 20 become 50 and 0.
            god.max_ysmar += god.max_follower;
            god.max_follower = 0;
            break;
        case Pools::YSMAR_POOL:
            god.max_follower += god.max_ysmar - pools.n;
            god.max_ysmar = pools.n;
            break;
        case Pools::FOLLOWER_POOL:
            // The mirror of YSMAR_POOL: followerPool(10) on 30 and 20 gives max_ysmar 40 and
            // max_follower 10.
            god.max_ysmar += god.max_follower - pools.n;
            god.max_follower = pools.n;
            break;
    }
    // fullHeal follows every rule that changed the maxima.
    god.fullHeal();
}

// The fight's frame: the autosave, the opponent and its team, the battle and its end.
void bossFight(FightId id, MapConfrontation::Next next) {
    const BossFight& fight = bossFights()[id];
    // The player's side is the god who owns the party. Without a party there is no fight: the
    // player is told so and goes back to the map, the confrontation still to come.
    if (!PartyCheck::check(std::string("map: ") + fight.label, [] {
            if (Main::instance) {
                Main::instance->leaveArea(false);
            }
        })) {
        return;
    }
    // Read only after the check has passed, so a party owner exists here.
    const auto player = PartyCheck::god();
    if (fight.autosave) {
        Main::autosave();
    }
    const bool rival = fight.name < 0;
    // Computed for every fight but used only when name is -1. A player of alignment 1 gets rival
    // alignment 2, which picks the third variant.
    const int rivalAlign = (player->alignment + 1) % 3;
    // Rival fights take the rival's alignment; the others take the row's fixed one. The level
    // always comes from the row.
    auto opponent = std::make_shared<Ysmar>(rival ? rivalAlign : fight.alignment, fight.level);
    auto battle = std::make_shared<Battle>(player, opponent);
    // The player fights with the current active team.
    battle->team1 = Main::player_team;
    // A rival's name follows the player's gender through rivalName. Other opponents index
    // ysmar_names directly, unlike getName's id + 1 numbering.
    opponent->name = rival ? MapConfrontation::rivalName()
                           : MapConfrontation::ysmar_names[static_cast<std::size_t>(fight.name)];
    // Non-rival rows always use their single variant 0.
    const Variant& variant = fight.variants[rival ? static_cast<std::size_t>(rivalAlign) : 0];
    // The pools are divided before spells and followers are added.
    dividePools(*opponent, variant.pools);
    for (const auto& [spell, level] : variant.spells) {
        // A spell id past the opponent's spell_lvls table is only traced. The row's other spells
        // are still set.
        if (spell < static_cast<int>(opponent->spell_lvls.size())) {
            opponent->spell_lvls[static_cast<std::size_t>(spell)] = level;
        } else {
            platform::trace(std::string("map: ") + fight.label + " names spell " + std::to_string(spell) +
                            " outside the spell table");
        }
    }
    for (const auto& m : variant.team) {
        // Each follower is owned by the opponent god.
        battle->team2.push_back(
            std::make_shared<Follower>(opponent, FollowerType::get(m.species), m.level, m.melee, m.ranged));
    }
    // The lambda keeps the battle, the continuation and the gold range alive until the battle
    // ends.
    auto onEnd = [battle, next = std::move(next), min = fight.goldMin, max = fight.goldMax] {
        if (battle->result == Battle::TEAM1_VICTORY) {
            // On a win, endBattle receives `next` and then the gold is granted with its pop-up.
            // Any other result ends the game.
            Main::instance->endBattle(battle, next, nullptr);
            MapConfrontation::getGold(min, max);
        } else {
            Main::instance->gameOver();
        }
    };
    // A set hook replaces the real start. If there is neither a hook nor a Main instance, no
    // battle starts and onEnd never runs.
    if (MapConfrontation::start_battle) {
        MapConfrontation::start_battle(battle, fight.background, onEnd);
    } else if (Main::instance) {
        Main::instance->startBattle(battle, fight.background, onEnd, true, "boss");
    }
}

}  // namespace boss_fights

// Each public fight passes its own FightId. This pairing by name is the only link between a
// scene's call and its table row.
void MapConfrontation::amber_isle_fight(Next next) {
    boss_fights::bossFight(boss_fights::AMBER_ISLE, std::move(next));
}
void MapConfrontation::lindi_fight(Next next) {
    boss_fights::bossFight(boss_fights::LINDI, std::move(next));
}
void MapConfrontation::tak_fight(Next next) {
    boss_fights::bossFight(boss_fights::TAK, std::move(next));
}
void MapConfrontation::mainland_road_fight(Next next) {
    boss_fights::bossFight(boss_fights::MAINLAND_ROAD, std::move(next));
}
void MapConfrontation::ell_fight(Next next) {
    boss_fights::bossFight(boss_fights::ELL, std::move(next));
}
void MapConfrontation::vysara_fight(Next next) {
    boss_fights::bossFight(boss_fights::VYSARA, std::move(next));
}
void MapConfrontation::cooperation_fight(Next next) {
    boss_fights::bossFight(boss_fights::COOPERATION, std::move(next));
}
void MapConfrontation::case_closed_fight(Next next) {
    boss_fights::bossFight(boss_fights::CASE_CLOSED, std::move(next));
}
void MapConfrontation::aia_fight(Next next) {
    boss_fights::bossFight(boss_fights::AIA, std::move(next));
}
void MapConfrontation::boudri_fight(Next next) {
    boss_fights::bossFight(boss_fights::BOUDRI, std::move(next));
}
void MapConfrontation::rival_fight(Next next) {
    boss_fights::bossFight(boss_fights::RIVAL, std::move(next));
}

}  // namespace ysmar::map
