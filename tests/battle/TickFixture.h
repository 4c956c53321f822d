#pragma once

// A fight whose followers act by script: the engine's own upkeep, turn counting, flight,
// removal and result rules run unchanged, only the choice and effect of a skill is replaced
// by a recorded action of the test's choosing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "skill/Spell.h"

namespace ysmar::test {

class ScriptedBattle : public Battle {
public:
    using Action = std::function<void(ScriptedBattle&, Team&, int)>;

    // Every action in order: "name@tick".
    std::vector<std::string> acted;
    // What a follower does when it acts (nothing when absent) and the wait it then takes
    // (1 when absent).
    std::map<const Follower*, Action> action;
    std::map<const Follower*, int> wait;
    // What the enemy god's casts answer, and how many were tried.
    bool castAnswer = true;
    int casts = 0;
    std::vector<int> castIds;

    using Battle::Battle;

    void handleSkill(const std::shared_ptr<Follower>& f, Team& team, int index) override {
        acted.push_back(f->name + "@" + std::to_string(ct));
        auto a = action.find(f.get());
        if (a != action.end()) {
            a->second(*this, team, index);
        }
        auto w = wait.find(f.get());
        f->nextTurn = f->maxNextTurn = w == wait.end() ? 1 : w->second;
    }

    bool castSpell(Ysmar& god, const skill::Spell& spell, std::shared_ptr<Follower> target) override {
        ++casts;
        castIds.push_back(spell.id);
        if (castAnswer) {
            return Battle::castSpell(god, spell, std::move(target));
        }
        return false;
    }

    int count(const std::string& name) const {
        int n = 0;
        for (const auto& a : acted) {
            n += a.rfind(name + "@", 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

struct TickArena {
    std::shared_ptr<Ysmar> player;
    std::shared_ptr<Ysmar> enemy;
    std::shared_ptr<ScriptedBattle> battle;

    TickArena() {
        installTables();
        player = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
        enemy = std::make_shared<Ysmar>(FollowerType::NEUTRAL, 10);
        battle = std::make_shared<ScriptedBattle>(player, enemy);
        battle->isHost = true;
    }

    Battle::Team& A() { return battle->team1; }
    Battle::Team& E() { return battle->team2; }

    // A follower with 1000 hit points (of 1000) that acts after `nextTurn` ticks; no
    // skills, so its opening wait is 0.
    std::shared_ptr<Follower> add(Battle::Team& team, const std::string& name, int nextTurn = 1000,
                                  int species = KNIGHT) {
        auto god = &team == &battle->team1 ? player : enemy;
        auto f = std::make_shared<Follower>(god, FollowerType::list[static_cast<std::size_t>(species)], 0);
        f->name = name;
        f->max_hp = f->hp = 1000;
        f->skills.clear();
        f->nextTurn = f->maxNextTurn = nextTurn;
        team.push_back(f);
        return f;
    }

    // Runs ticks until the fight ends or `limit` ticks ran.
    void run(int limit = Battle::MAX_CT + 5) {
        for (int i = 0; i < limit && battle->result == Battle::IN_PROGRESS; ++i) {
            battle->handleFrame(true);
        }
    }
};

}  // namespace ysmar::test
