#pragma once

#include "platform/Event.h"
#include "shell/Quittable.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {
class FollowerType;
}
namespace ysmar::ui {
class Text;
}

namespace ysmar::cutscenes {

namespace _MagicBattle {
class SpellTypes;
}

// Ell's magic duel: six species slide in one after another, and for each the player drags
// one of eight offered elements onto its figure. An element scores by how hard it hits the
// species on the element chart (-2 to +2); Ell then casts the best element that was on offer
// and scores its step, so her total is the best the player could have made. The duel saves
// nothing: it reports (score, Ell's score, whether the player gave up) once, to onEnd.
class MagicBattle : public Quittable {
public:
    using OnEnd = std::function<void(int score, int maxScore, bool gaveUp)>;

    static constexpr int TURNS = 6;
    // Species ids the duel draws from, and the rareness they may have at most.
    static constexpr int CANDIDATES = 93;
    static constexpr int MAX_RARENESS = 6;

    // The sound of a spell of each element (an index of skill::SkillAnim::sound_effects).
    static const std::array<int, 17> typeSFX;

    MagicBattle(int location, OnEnd onEnd);
    ~MagicBattle() override;
    // The duel over the backdrop of a battle location; the caller then calls start().
    static std::shared_ptr<MagicBattle> create(int location, OnEnd onEnd);

    // Pixelates the current view away and shows the duel with its panel above it.
    virtual void start();
    // Escape: "Options" or "Give Up".
    void onEscape() override;
    virtual void selectMenu(int index);
    virtual void playVictoryLoop();

    // The player's cast of an element on the current species.
    virtual void useType(int element);

    // The score step of a damage multiplier.
    static int _logI(double multiplier);
    // The six species of a duel (fewer when the candidates run out), drawn from the uniform
    // random source: no two share the same pair of element types.
    static std::vector<int> chooseFollowers();

    // The layers: the opponent figures (child 0 is the current one) and the control panel.
    std::shared_ptr<platform::Sprite> enemy;
    std::shared_ptr<platform::Sprite> panel;
    std::shared_ptr<_MagicBattle::SpellTypes> spells;
    int score = 0;
    int maxScore = 0;
    int ct = 0;
    std::shared_ptr<FollowerType> type;
    std::vector<int> followers;
    std::shared_ptr<ui::Text> your_score;
    std::shared_ptr<ui::Text> ell_score;
    int ell_type = 0;

    // Whether the duel has reported (a finished or given-up duel does nothing more).
    bool finished() const { return finished_; }

protected:
    virtual void setFollower(const std::shared_ptr<FollowerType>& species);
    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
    virtual void showEll();
    virtual void showEll2();
    virtual void nextType();
    virtual void showText(int attacking, int defending, double offset);

private:
    void build(int location);
    // Breakdown texts of a cast under the current figure.
    void showBreakdown(int element);
    // The big damage text of a cast over the current figure.
    void showDamage(int element, std::function<void()> then);
    void report(int score, int maxScore, bool gaveUp);
    std::function<void()> then(void (MagicBattle::*step)());
    std::shared_ptr<platform::DisplayObject> figure() const;

    OnEnd onEnd_;
    bool finished_ = false;
};

}  // namespace ysmar::cutscenes
