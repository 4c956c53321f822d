#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/TickFixture.h"
#include "skill/Arena.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/TestTables.h"
#include "model/Ysmar.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

// The tick's less travelled paths: sides without a god, skill slots holding no skill, spell
// levels that do not match the spell list, the player's controls, and the hand-off of each
// chosen skill and spell to the battle screen.

using namespace ysmar;
using test::TickArena;

namespace {

// A follower of a filler species without passive skills, with the given skills, due after
// `nextTurn` ticks.
std::shared_ptr<Follower> due(test::Arena& a, Battle::Team& team, std::vector<int> skills, int nextTurn,
                              int species = test::PLAIN) {
    auto f = a.add(team, species);
    f->skills = std::move(skills);
    f->nextTurn = f->maxNextTurn = nextTurn;
    return f;
}

// A plain fight that applies its choices without a screen.
test::Arena hostedFight() {
    test::Arena a;
    a.battle->isHost = true;
    return a;
}

}  // namespace

// ---- Sides without a god ------------------------------------------------------------------------

TEST(BattleSides, AFightWithoutAnEnemyGodAndAFollowerWithoutOneRuns) {
    TickArena a;
    a.battle->enemy = nullptr;
    a.player->alignment = FollowerType::GOOD;
    auto p = a.add(a.A(), "p", 1);
    auto stray = a.add(a.E(), "stray", 1);
    stray->owner = nullptr;
    a.battle->start();  // no god whose cool-down could be set
    stray->level = 30;  // above every god's level, but it has none to flee from
    p->hp = stray->hp = 500;
    for (int i = 0; i < 3; ++i) {
        a.battle->handleFrame(true);
    }
    EXPECT_EQ(a.battle->count("stray"), 3);
    EXPECT_TRUE(a.battle->escape2.empty());
    EXPECT_EQ(stray->hp, 500) << "no good god heals it";
    EXPECT_EQ(p->hp, 530) << "the good god heals its own";
    EXPECT_EQ(a.battle->result, Battle::IN_PROGRESS);
    EXPECT_EQ(a.battle->casts, 0);
}

TEST(BattleSides, AGodWithoutSpellsNeverTakesATurn) {
    TickArena a;
    a.add(a.A(), "p");
    a.add(a.E(), "e");
    a.enemy->spell_lvls.clear();
    a.enemy->mp_ysmar = 50;
    a.enemy->recharge = a.enemy->max_recharge = 1;
    for (int i = 0; i < 6; ++i) {
        a.battle->handleFrame(true);
    }
    EXPECT_EQ(a.enemy->recharge, 1) << "its cool-down is never counted";
    EXPECT_EQ(a.battle->casts, 0);
}

// Spell levels are read only where both the level list and the spell list have an entry.
TEST(BattleSides, SpellLevelsAndTheSpellListOfDifferentLengths) {
    struct Case {
        std::size_t levels;
        int cast;  // -1: any spell of the list
    };
    // With the draw near 1 the last spell with a weight is cast: Recharge (1) when only
    // Convert and Recharge have levels.
    for (const Case& c : {Case{2, 1}, Case{40, -1}}) {
        TickArena a;
        a.enemy->spell_lvls.assign(c.levels, 1);
        a.enemy->mp_ysmar = 50;
        a.enemy->recharge = 1;
        a.add(a.A(), "p");
        auto imp = a.add(a.E(), "imp", 1000, test::IMP);
        imp->max_mp = 10;
        imp->mp = 0;
        platform::Random::ScopedSource high([] { return 0.99; });
        test::ScriptedRandom draws{0.5, 0.5, 0.5, 0.5};
        a.battle->handleFrame(true);
        ASSERT_EQ(a.battle->castIds.size(), 1u) << c.levels;
        const int id = a.battle->castIds[0];
        EXPECT_LT(static_cast<std::size_t>(id), skill::Spell::list.size());
        if (c.cast >= 0) {
            EXPECT_EQ(id, c.cast) << "no spell past the level list is scored";
        }
        EXPECT_EQ(a.enemy->mp_ysmar, 50 - skill::Spell::list[static_cast<std::size_t>(id)]->mana);
    }
}

// ---- Skill slots ---------------------------------------------------------------------------------

// A slot whose id names no skill weighs 0 and is passed over; only a draw of exactly 0 lands on
// a leading slot of weight 0, which then does nothing and leaves the follower its opening wait.
TEST(BattleSkills, ASlotHoldingNoSkillIsPassedOver) {
    struct Case {
        double draw;
        int slot;
        bool hit;
    };
    for (const Case c : {Case{0.5, 1, true}, Case{0.0, 0, false}}) {
        test::Arena f = hostedFight();
        auto u = due(f, f.battle->team1, {999, test::ATTACK}, 1);
        u->skills_enabled = 3;
        auto e = due(f, f.battle->team2, {}, 1000);
        std::vector<int> slots;
        f.battle->onUseSkill = [&](Battle::Team&, int, int slot, const std::shared_ptr<Follower>&) {
            slots.push_back(slot);
        };
        platform::Random::ScopedSource pick([d = c.draw] { return d; });
        test::ScriptedRandom draws{0.5};
        f.battle->handleFrame(true);
        EXPECT_EQ(slots, std::vector<int>{c.slot}) << c.draw;
        EXPECT_EQ(e->hp < 100, c.hit) << c.draw;
        // Attack with fists waits ceil(4 x 4 x 0.25) = 4; the opening wait is half the mean
        // over both slots, the empty one counting 0: floor(0.5 x 4 / 2 + 0.5) = 1.
        EXPECT_EQ(u->nextTurn, c.hit ? 4 : 1) << c.draw;
        EXPECT_EQ(u->maxNextTurn, u->nextTurn);
    }
}

// ---- The player's controls -------------------------------------------------------------------

TEST(BattleControls, SkillSwitchesAndTheModeActThroughTheTick) {
    test::Arena f = hostedFight();
    auto u = due(f, f.battle->team1, {test::ATTACK}, 1);
    auto e = due(f, f.battle->team2, {}, 1000);
    platform::Random::ScopedSource pick([] { return 0.5; });
    test::ScriptedRandom draws{0.5, 0.5, 0.5};

    f.battle->setSkillsEnabled(*u, 0);
    EXPECT_EQ(u->skills_enabled, 0);
    f.battle->handleFrame(true);
    EXPECT_EQ(e->hp, 100) << "nothing enabled: no action";
    EXPECT_EQ(u->nextTurn, 2) << "the opening wait: floor(0.5 x 4 + 0.5)";

    f.battle->setSkillsEnabled(*u, 1);
    f.battle->handleFrame(true);
    f.battle->handleFrame(true);
    EXPECT_LT(e->hp, 100);
    EXPECT_EQ(draws.used(), 1u);

    f.battle->setMode(*f.player, Ysmar::RUN);
    EXPECT_EQ(f.player->mode, Ysmar::RUN);
    for (int i = 0; i < 6 && f.battle->result == Battle::IN_PROGRESS; ++i) {
        f.battle->handleFrame(true);
    }
    EXPECT_EQ(f.battle->escape1, (Battle::Team{u}));
    EXPECT_EQ(f.battle->result, Battle::TEAM2_VICTORY);
    EXPECT_EQ(draws.used(), 1u) << "a fleeing follower does not act";

    f.battle->setMode(*f.enemy, Ysmar::DEFEND);
    EXPECT_EQ(f.enemy->mode, Ysmar::DEFEND);
    f.battle->updateMana(*f.player);  // the split is the god's own affair
}

// ---- The battle screen ---------------------------------------------------------------------------

namespace {

// Notes how many displays the screen had queued when each spell is cast.
class WatchedBattle : public Battle {
public:
    using Battle::Battle;
    std::function<void()> beforeCast;
    bool castSpell(Ysmar& god, const skill::Spell& spell, std::shared_ptr<Follower> target) override {
        if (beforeCast) {
            beforeCast();
        }
        return Battle::castSpell(god, spell, std::move(target));
    }
};

// The fight's screen as the current view of a root object that is not on any stage.
struct ShownFight {
    std::shared_ptr<WatchedBattle> battle;
    test::Arena fight;
    std::shared_ptr<BattleRenderer> view;

    explicit ShownFight(bool current)
        : battle(std::make_shared<WatchedBattle>(nullptr, nullptr)),
          fight(FollowerType::NEUTRAL, FollowerType::NEUTRAL, battle) {
        view = BattleRenderer::create(battle, 0, nullptr);
        if (current) {
            Main::instance = std::make_shared<Main>();
            Main::instance->inner = std::make_shared<platform::Sprite>();
            Main::instance->addChild(Main::instance->inner);
            Main::instance->inner->addChild(view);
        }
    }
    ~ShownFight() { Main::resetStatics(); }
};

}  // namespace

// Unless the fight is its own host, the tick hands every chosen skill and enemy spell to the
// screen before it takes effect; the effect itself always lands within the tick.
TEST(BattleScreen, TheTickShowsEachChoiceBeforeUsingIt) {
    struct Case {
        bool host;
        bool current;
        std::size_t shown;  // displays queued by the tick
    };
    for (const Case c : {Case{false, true, 2}, Case{true, true, 0}, Case{false, false, 0}}) {
        ShownFight s(c.current);
        Battle& b = *s.battle;
        b.isHost = c.host;
        auto u = due(s.fight, b.team1, {test::ATTACK}, 1);
        auto imp = due(s.fight, b.team2, {}, 1000, test::PLAIN_ARCANE);
        imp->max_mp = 10;  // room for the god's Recharge
        imp->mp = 0;
        s.fight.enemy->spell_lvls = {1, 1, 0, 0, 0};
        s.fight.enemy->mp_ysmar = 50;
        s.fight.enemy->recharge = 1;  // the screen starts it at 0
        std::vector<std::size_t> queued;
        b.onUseSkill = [&](Battle::Team&, int, int, const std::shared_ptr<Follower>&) {
            queued.push_back(s.view->handlers.size());
        };
        s.battle->beforeCast = [&] { queued.push_back(s.view->handlers.size()); };
        platform::Random::ScopedSource pick([] { return 0.5; });
        test::ScriptedRandom draws{0.5, 0.5};
        b.handleFrame(true);
        const std::vector<std::size_t> expected =
            c.shown == 0 ? std::vector<std::size_t>{0, 0} : std::vector<std::size_t>{1, 2};
        EXPECT_EQ(queued, expected) << c.host << "/" << c.current;
        EXPECT_EQ(s.view->handlers.size(), c.shown);
        EXPECT_LT(imp->hp, 100) << "the skill took effect";
        EXPECT_GT(imp->mp, 0) << "the spell took effect";
        EXPECT_EQ(s.fight.enemy->mp_ysmar, 50 - skill::Spell::list[1]->mana);
    }
}
