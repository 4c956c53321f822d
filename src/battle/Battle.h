#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ysmar {

class BattleRenderer;
class Follower;
class Ysmar;

namespace skill {
class Spell;
}

// One fight between two gods' teams. It holds the teams, the gods, the followers that fled
// or were converted, the tick counter and the result, and advances the fight one tick at a
// time without drawing anything.
//
// The two teams are identified by the member they live in: an effect compares the side it
// acts for with `team1` by address, and reorders the arrays in place.
class Battle {
public:
    using Team = std::vector<std::shared_ptr<Follower>>;

    static constexpr int IN_PROGRESS = 0;
    static constexpr int TEAM1_VICTORY = 1;
    static constexpr int TEAM2_VICTORY = 2;
    static constexpr int DRAW = 3;
    static constexpr int MAX_CT = 240;
    static constexpr int MAX_SIZE = 6;
    static constexpr double REGEN_P = 0.01;
    // Ticks a fight that nobody can fight on is shown as such before it ends as a draw.
    static constexpr int STUCK_GRACE = 8;

    Team team1;
    Team team2;
    std::shared_ptr<Ysmar> player;
    std::shared_ptr<Ysmar> enemy;
    Team escape1;
    Team escape2;
    Team converted;
    int result = IN_PROGRESS;
    int ct = 0;
    // Called first by useSkill with (team, index, slot, target) when set.
    std::function<void(Team&, int, int, const std::shared_ptr<Follower>&)> onUseSkill;
    // When true the tick applies skills and spells without asking the screen to show them.
    bool isHost = false;

    Battle(std::shared_ptr<Ysmar> player, std::shared_ptr<Ysmar> enemy);
    virtual ~Battle() = default;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    int getTick() const { return ct; }
    virtual bool isMultiplayer() const { return false; }
    Team& getTeam(bool first) { return first ? team1 : team2; }
    // The other side of the given array (team1 for an array that is neither team).
    Team& getEnemy(const Team& team) { return &team == &team1 ? team2 : team1; }
    bool isTeam1(const Team& team) const { return &team == &team1; }

    // Once before the fight is shown: every follower back to its own state, with its
    // opening wait; the enemy god may cast after 4 ticks.
    virtual void start();
    // Applies the skill in the slot of the follower team[index] and sets its next wait.
    virtual void useSkill(Team& team, int index, int slot, std::shared_ptr<Follower> target);
    // The spell's own answer: true when it took effect. Charges nothing.
    virtual bool castSpell(Ysmar& god, const skill::Spell& spell, std::shared_ptr<Follower> target);
    virtual void setSkillsEnabled(Follower& follower, int mask);
    virtual void setMode(Ysmar& god, int mode);
    // The god's mana split was moved (a networked fight would send it); nothing here.
    virtual void updateMana(Ysmar& /*god*/) { noteAction(); }

    // One tick; always true. With update false the enemy god does not act.
    virtual bool handleFrame(bool update = true);
    virtual void handleFollower(Team& team, int index);
    virtual void handleTick(const std::shared_ptr<Follower>& f, Team& team, int index);
    virtual void handleSkill(const std::shared_ptr<Follower>& f, Team& team, int index);
    virtual void handleYsmar(Ysmar& god);
    // Rebuilds the team (living first, then the dead; fled followers and fallen summons
    // dropped) and returns how many are still in the fight.
    virtual int removeDead(Team& team);
    virtual void resetAll();

    // A fight nobody can fight on: every standing follower of both sides found no skill it
    // could use on its last turn, and the enemy god no spell, while nothing the fight depends
    // on changed. The tick on which that was seen, or -1 while the fight goes on; the fight
    // ends as a draw STUCK_GRACE ticks later unless something changes before.
    int stuckSince() const { return stuckSince_; }
    bool isStuck() const { return stuckSince_ >= 0; }
    // The player acted (a spell, an item, the mode, the skill switches, the mana split):
    // everyone looks again before the fight counts as stuck.
    void noteAction();

    // Whether the array holds that very follower (identity, not equal content).
    static bool contains(const std::shared_ptr<Follower>& follower, const Team& array);
    static bool contains(const Follower* follower, const Team& array);

protected:
    // What a follower's last turn found: nothing it could use (idle) or something.
    void noteTurn(const Follower& f, bool idle);

private:
    // The screen that shows this fight, or null (with a trace line) when there is none.
    std::shared_ptr<BattleRenderer> shownOn() const;
    // Everything an action can depend on, as numbers: the teams' members and their hit points,
    // mana, status and switches, the fled and converted, the gods' mana and mode.
    std::vector<double> snapshot() const;
    // At the end of a tick that set no result: counts a fight nobody can fight on, and ends it
    // as a draw once the grace has run out. Reads and changes nothing else.
    void checkStuck(bool godActs);

    std::vector<const Follower*> idle_;
    bool godIdle_ = false;
    std::vector<double> lastState_;
    int stuckSince_ = -1;
};

}  // namespace ysmar
