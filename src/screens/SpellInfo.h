#pragma once

#include <functional>
#include <memory>

#include "platform/MouseEvent.h"
#include "platform/Sprite.h"
#include "ui/Window.h"

namespace ysmar {
class Follower;
class ManaSlider;
}  // namespace ysmar
namespace ysmar::skill {
class Spell;
}

namespace ysmar::ui {

class Text;

// The detail window of one spell: its icon, name, description and the god's level of it;
// the learn action ("Learn", or "[+]" for a learnt spell) when the spell book allows it,
// else why not; outside a battle the four spells that work there are cast on followers
// (or, the blessing, on the active team) with the god's mana slider; in a battle the icon
// of a learnt spell is dragged onto a follower.
class SpellInfo : public Window {
public:
    using Learn = std::function<void()>;

    // The spells that act outside battle.
    static constexpr int RECHARGE = 1;
    static constexpr int HEAL = 10;
    static constexpr int BLESSING = 13;
    static constexpr int REVIVE = 17;

    std::shared_ptr<skill::Spell> spell;
    std::shared_ptr<ManaSlider> slider;

    SpellInfo(std::shared_ptr<skill::Spell> spell, Learn learn, std::shared_ptr<skill::Spell> prerequisite);
    void created() override;

    static int getHeight(const skill::Spell& spell);
    static bool castsOutsideBattle(int id);

    virtual void cast_instant(platform::MouseEvent& e);
    virtual void dragSpell(platform::MouseEvent& e);
    virtual void use_spell2();
    // Casts on the follower (none for the blessing); true when it took effect.
    virtual bool use_spell(const std::shared_ptr<Follower>& follower);

    const std::shared_ptr<platform::Sprite>& teamRow() const { return team_; }
    const std::shared_ptr<platform::Sprite>& reserveRow() const { return reserve_; }
    const std::shared_ptr<platform::Sprite>& icon() const { return icon_; }
    const std::shared_ptr<Text>& raiseLink() const { return raise_; }

private:
    void learnNow();

    // learn_ decides what the window shows (dropped once the "[+]" link stands for it);
    // learning_ is what the link or the button runs, once.
    Learn learn_;
    Learn learning_;
    std::shared_ptr<skill::Spell> prerequisite_;
    std::shared_ptr<platform::Sprite> icon_;
    std::shared_ptr<platform::Sprite> team_;
    std::shared_ptr<platform::Sprite> reserve_;
    std::shared_ptr<Text> raise_;
};

}  // namespace ysmar::ui
