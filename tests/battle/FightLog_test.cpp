/*
 * Replays one whole battle from a fixed seed, writes a text line per follower per tick, and
 * compares the result with a committed log file. fight builds two gods and two six-member teams
 * from fixed type indices. It hooks onUseSkill to log each skill use, then steps handleFrame until
 * the result leaves IN_PROGRESS, logging enemy casts, follower state and escapes. where and fixed
 * turn pointers and numbers into stable text, and firstDifference finds the first mismatched line
 * for the failure message. The test must load the built tables first, and swaps Skill::random for
 * the seeded generator around the runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
#include "support/TempDir.h"

// A whole fight between two fixed teams of the built tables, replayed from a seed, written
// tick by tick. The committed log pins the engine together with the skill and spell tables:
// a change that alters a fight shows up here first. THALORIC_UPDATE_GOLDEN=1 rewrites it;
// THALORIC_PRINT_FIGHT=1 prints the log of this run.

using namespace ysmar;

namespace {

const char* const GOLDEN = "tests/battle/golden/fight_seed7.log";

// Five decimals keep hit points stable as text; 0.25 prints as 0.25000, and snprintf cuts an
// overlong value at the 32-byte buffer instead of overrunning it.
std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5f", v);
    return buf;
}

// The side and position of a follower ("A2", "B0"), or "-" when it is in neither team.
std::string where(const Battle& b, const Follower* f) {
    // Identity is by pointer, not by name, so two followers of the same name still get distinct
    // labels, and team 1 is searched before team 2.
    for (std::size_t i = 0; i < b.team1.size(); ++i) {
        if (b.team1[i].get() == f) {
            return "A" + std::to_string(i);
        }
    }
    for (std::size_t i = 0; i < b.team2.size(); ++i) {
        if (b.team2[i].get() == f) {
            return "B" + std::to_string(i);
        }
    }
    return "-";
}

std::string fight(std::uint64_t seed) {
    // Seeded before anything is built, so everything this call creates and runs draws the same
    // sequence; the test calls fight three times and relies on each call reseeding.
    platform::Random::seed(seed);
    auto player = std::make_shared<Ysmar>(FollowerType::GOOD, 12);
    auto enemy = std::make_shared<Ysmar>(FollowerType::EVIL, 12);
    // The enemy god gets every spell of the table at 1, sized from Spell::list so a longer table
    // is covered too.
    enemy->spell_lvls.assign(skill::Spell::list.size(), 1);
    player->fullHeal();
    enemy->fullHeal();
    Battle b(player, enemy);
    b.isHost = true;
    // Fixed indices into FollowerType::list pick each side's six followers; changing any of them
    // changes the logged fight.
    for (int id : {2, 14, 27, 39, 51, 66}) {
        b.team1.push_back(
            std::make_shared<Follower>(player, FollowerType::list[static_cast<std::size_t>(id)], 10));
    }
    for (int id : {8, 19, 33, 45, 72, 90}) {
        b.team2.push_back(
            std::make_shared<Follower>(enemy, FollowerType::list[static_cast<std::size_t>(id)], 10));
    }
    std::ostringstream log;
    // Resolves the skill through the user's slot, logs user and target by side and position, and
    // leaves out the "on" part when there is no single target.
    b.onUseSkill = [&](Battle::Team& team, int index, int slot, const std::shared_ptr<Follower>& target) {
        const auto& f = team[static_cast<std::size_t>(index)];
        const auto& s =
            *skill::Skill::list[static_cast<std::size_t>(f->skills[static_cast<std::size_t>(slot)])];
        log << "  " << where(b, f.get()) << " " << f->name << " uses " << s.name;
        if (target != nullptr) {
            log << " on " << where(b, target.get()) << " " << target->name;
        }
        log << "\n";
    };
    b.start();
    log << "seed " << seed << "\n";
    // Mana is remembered across ticks, so a line is written only when the enemy god's mana
    // changes, which is read as a cast.
    int mana = enemy->mp_ysmar;
    while (b.result == Battle::IN_PROGRESS) {
        // The label is written before handleFrame runs, so the skill-use lines of that frame come
        // after it.
        log << "tick " << b.ct + 1 << "\n";
        b.handleFrame(true);
        if (enemy->mp_ysmar != mana) {
            log << "  enemy god casts: mana " << mana << " -> " << enemy->mp_ysmar << ", next in "
                << enemy->recharge << "\n";
            mana = enemy->mp_ysmar;
        }
        // Every follower still in a team is dumped each tick; stunned, hidden, swarm and a changed
        // type appear only when they apply, keeping ordinary lines short.
        for (const auto* team : {&b.team1, &b.team2}) {
            for (const auto& f : *team) {
                log << "  " << where(b, f.get()) << " " << f->name << " hp " << fixed(f->hp) << "/"
                    << fixed(f->max_hp) << " mp " << f->mp << " wait " << f->nextTurn << "/"
                    << f->maxNextTurn;
                if (f->stunned > 0) {
                    log << " stunned " << f->stunned;
                }
                if (f->hidden > 0) {
                    log << " hidden " << f->hidden;
                }
                if (f->swarm > 0) {
                    log << " swarm " << f->swarm;
                }
                if (f->type != f->orig_type) {
                    log << " as " << f->type->name;
                }
                log << "\n";
            }
        }
        // Both escape lists are printed in full on every tick.
        for (const auto& f : b.escape1) {
            log << "  fled A " << f->name << "\n";
        }
        for (const auto& f : b.escape2) {
            log << "  fled B " << f->name << "\n";
        }
    }
    // Indexed directly by b.result, so the strings must keep the order of the result values.
    static const char* const results[] = {"in progress", "first team wins", "second team wins", "draw"};
    log << "result " << results[b.result] << " after " << b.ct << " ticks, " << b.converted.size()
        << " converted\n";
    return log.str();
}

// The first line where the two texts differ (1-based) and both lines.
std::string firstDifference(const std::string& a, const std::string& b) {
    // Both texts are read in step; the one that ends first shows "<end>". The caller passes this
    // run's log as a and the golden text as b, which matches the labels.
    std::istringstream sa(a);
    std::istringstream sb(b);
    std::string la;
    std::string lb;
    for (int n = 1;; ++n) {
        const bool ga = static_cast<bool>(std::getline(sa, la));
        const bool gb = static_cast<bool>(std::getline(sb, lb));
        if (!ga && !gb) {
            return "none";
        }
        if (!ga || !gb || la != lb) {
            return "line " + std::to_string(n) + ":\n  golden: " + (gb ? lb : "<end>") +
                   "\n  actual: " + (ga ? la : "<end>");
        }
    }
}

}  // namespace

TEST(FightLog, OneSeedReplaysOneFightExactly) {
    if (!test::loadBuiltTables(test::contentDir() / "data")) {
        GTEST_SKIP() << "content not built (make content)";
    }
    // Skill rolls are tied to the seeded generator for the three runs and restored afterwards;
    // EXPECT, not ASSERT, keeps the restore reachable.
    const auto saved = skill::Skill::random;
    skill::Skill::random = [] { return platform::Random::next(); };
    const std::string log = fight(7);
    // The same seed must give an identical log and a different seed a different one, so both
    // determinism and the seed's effect are checked.
    EXPECT_EQ(fight(7), log) << "the same seed gave another fight";
    EXPECT_NE(fight(8), log);
    skill::Skill::random = saved;

    if (const char* p = std::getenv("THALORIC_PRINT_FIGHT"); p != nullptr && std::string(p) == "1") {
        std::cout << log;
    }
    const auto golden = test::sourceDir() / GOLDEN;
    // Update mode writes the log and returns before comparing, so such a run passes without any
    // check.
    if (const char* u = std::getenv("THALORIC_UPDATE_GOLDEN"); u != nullptr && std::string(u) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << log;
        return;
    }
    ASSERT_TRUE(platform::Files::exists(golden)) << golden << " missing; THALORIC_UPDATE_GOLDEN=1 writes it";
    const auto bytes = platform::Files::readFile(golden);
    const std::string expected(bytes.begin(), bytes.end());
    if (expected != log) {
        // On a mismatch the whole log goes to the temp directory for a full diff, since the
        // message shows only the first differing line.
        const auto actual = std::filesystem::temp_directory_path() / "thaloric-fight_seed7.log";
        std::ofstream(actual, std::ios::binary) << log;
        ADD_FAILURE() << "the fight differs from " << GOLDEN << " at " << firstDifference(log, expected)
                      << "\nthis run's log: " << actual.string()
                      << " (THALORIC_UPDATE_GOLDEN=1 rewrites the golden log)";
    }
}
