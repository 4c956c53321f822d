// Time of one battle-AI skill choice with its effect: every living follower of two full
// teams in turn scores its skills, draws one and uses it on the chosen target, as the battle
// tick does. Runs on the built content tables (THALORIC_CONTENT_DIR, else ./build).

#include <benchmark/benchmark.h>

#include <cstdio>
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

// Tables of the right sizes made up in code, for a machine without the built content: every
// skill id with a plausible record, species that spread the skills over the ids.
void synthesizeTables() {
    platform::ByteArray skills;
    for (int id = 0; id < skill::Skill::COUNT; ++id) {
        skill::Skill s;
        s.name = id == 4    ? "Evade"
                 : id == 7  ? "Block"
                 : id == 10 ? "Reflect"
                 : id == 30 ? "Regenerate"
                 : id == 98 ? "Nothing"
                            : "Skill " + std::to_string(id);
        s.type = id % 17;
        s.mana = id % 3 == 0 ? 1 : 0;
        s.value = 2 + id % 5;
        s.recharge = 4 + id % 5;
        const bool melee = id == 0 || id == 2 || id == 41 || id == 58;
        const bool ranged = id == 1 || id == 3 || id == 79 || id == 88;
        s.weapon = melee    ? skill::Skill::MELEE_WEAPON
                   : ranged ? skill::Skill::RANGED_WEAPON
                            : skill::Skill::NO_WEAPON;
        s.write(skills);
    }
    skills.setPosition(0);
    skill::Skill::init(skills);
    platform::ByteArray spells;
    for (int id = 0; id < skill::Spell::COUNT; ++id) {
        skill::Spell s;
        s.name = id == 8 ? "Reinforcements" : "Spell " + std::to_string(id);
        s.mana = 1 + id % 3;
        s.recharge = 3;
        s.max_level = 3;
        s.write(spells);
    }
    spells.setPosition(0);
    skill::Spell::init(spells);
    platform::ByteArray weapons;
    for (int id = 0; id < 42; ++id) {
        Equipment e;
        e.name = "Weapon " + std::to_string(id);
        e.ranged = id >= 21;
        e.range = e.ranged ? 4 : 1;
        e.damage = 1.5 + id % 4;
        e.stun = id % 5 == 0 ? 1 : 0;
        e.projectile = e.ranged ? 0 : 3;
        e.write(weapons);
    }
    weapons.setPosition(0);
    Equipment::init(weapons);
    platform::ByteArray species;
    for (int id = 0; id < FollowerType::TOTAL; ++id) {
        FollowerType t;
        t.name = "Species " + std::to_string(id);
        t.types = {id % 17, id % 3 == 0 ? (id + 5) % 17 : -1};
        t.alignment = id % 3;
        t.power = (id / 3) % 3;
        t.skills = {id % 2, (id * 7 + 5) % 99, (id * 13 + 11) % 99, (id * 29 + 17) % 99};
        t.difficulty = 2 + id % 4;
        t.hp = 8 + id % 7;
        t.mp = t.power == FollowerType::ARCANE ? 4 : 0;
        t.skl = 5 + id % 5;
        t.def = 4 + id % 4;
        t.write(species);
    }
    species.setPosition(0);
    FollowerType::init(species);
}

// The built content when there is some (THALORIC_CONTENT_DIR, else ./build), else made-up tables.
void loadTables() {
    const char* env = std::getenv("THALORIC_CONTENT_DIR");
    const std::filesystem::path dir = env != nullptr ? env : "build";
    bool built = false;
    try {
        built = test::loadBuiltTables(dir / "data");
        if (built) {
            skill::Skill::checkCount();
            skill::Spell::checkCount();
        }
    } catch (const std::exception&) {
        built = false;
    }
    if (built) {
        std::fprintf(stderr, "skill_ai_bench: content tables of %s\n", dir.c_str());
    } else {
        std::fprintf(stderr, "skill_ai_bench: no built content under %s; made-up tables\n", dir.c_str());
        synthesizeTables();
    }
}

struct Fight {
    std::shared_ptr<Ysmar> player = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 20);
    std::shared_ptr<Ysmar> enemy = std::make_shared<Ysmar>(FollowerType::EVIL, 20);
    std::unique_ptr<Battle> battle;
    int species = 0;

    void refill() {
        battle = std::make_unique<Battle>(player, enemy);
        battle->isHost = true;
        for (Battle::Team* team : {&battle->team1, &battle->team2}) {
            for (int i = 0; i < Battle::MAX_SIZE; ++i) {
                // Every built-in species in turn, so every skill id gets its share.
                species = (species + 1) % FollowerType::COUNT;
                auto god = team == &battle->team1 ? player : enemy;
                team->push_back(std::make_shared<Follower>(
                    god, FollowerType::list[static_cast<std::size_t>(species)], 20));
            }
        }
        player->fullHeal();
        enemy->fullHeal();
        battle->start();
    }
};

void BM_SkillChoiceWithEffect(benchmark::State& state) {
    loadTables();
    platform::Random::seed(12345);
    Fight fight;
    fight.refill();
    std::size_t turn = 0;
    for (auto _ : state) {
        Battle& b = *fight.battle;
        // Fallen followers drop behind the living, as at the end of a tick; a side that is
        // out ends the fight and two fresh teams take the field.
        if (b.removeDead(b.team1) == 0 || b.removeDead(b.team2) == 0) {
            state.PauseTiming();
            fight.refill();
            state.ResumeTiming();
        }
        Battle& fresh = *fight.battle;
        // The next living follower, alternating sides.
        Battle::Team& team = (turn & 1) != 0 ? fresh.team2 : fresh.team1;
        ++turn;
        int index = -1;
        for (std::size_t k = 0; k < team.size(); ++k) {
            const std::size_t i = (turn / 2 + k) % team.size();
            if (team[i]->hp > 0) {
                index = static_cast<int>(i);
                break;
            }
        }
        if (index < 0) {
            continue;
        }
        const auto f = team[static_cast<std::size_t>(index)];
        fresh.handleSkill(f, team, index);
        benchmark::DoNotOptimize(f->nextTurn);
    }
}

}  // namespace

BENCHMARK(BM_SkillChoiceWithEffect)->Iterations(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
