#pragma once

#include <memory>

#include "platform/DisplayObject.h"
#include "platform/Sprite.h"

namespace ysmar {

class BattleRenderer;
class FollowerRenderer;
class Ysmar;

// The hotbar: one button per entry of the god's `hotbar` (a code >= 0 is a spell id, a code
// < 0 the item -1 - code), eight places of 32 pixels, with the usable states and the shared
// cool-down bar. In a battle a press starts a drag icon that casts or uses on the figure it
// is dropped on; on the spell screens (no battle) dragging rearranges the bar.
class SpellButtons : public platform::Sprite {
public:
    static constexpr int SLOTS = 8;

    std::shared_ptr<Ysmar> ysmar;
    std::weak_ptr<BattleRenderer> battle;
    int nSpells = 0;
    // Blink counter; the tutorial sets it to 72.
    int ct = 0;

    SpellButtons(std::shared_ptr<Ysmar> ysmar, const std::shared_ptr<BattleRenderer>& battle);
    static std::shared_ptr<SpellButtons> create(std::shared_ptr<Ysmar> ysmar,
                                                const std::shared_ptr<BattleRenderer>& battle);

    // Puts a code into hotbar place index (moving it there when it is already on the bar).
    virtual void setSpell(int index, int code);
    virtual void update();
    // Buttons for the entries added since the last call.
    virtual void updateHotbar();

    bool inBattle() const { return !battle.expired(); }
    // Whether a window lies above the bar, so that it takes no press: in a battle any open
    // window; on a spell screen any window above the one the bar is shown in.
    bool covered() const;

    // Colour multipliers of red, green and blue set to factor (alpha untouched).
    static void darken(platform::DisplayObject& object, double factor);
    // The dark overlay of a button or ring icon that shrinks as a wait runs out, hidden.
    static std::shared_ptr<platform::Sprite> timeBar();
    // The player casts the spell on the figure (or on no one) in the current battle.
    static void doCast(int spellIndex, const std::shared_ptr<FollowerRenderer>& target);
    // Whether the player may cast the spell now.
    static bool isEnabled(int spellIndex, const BattleRenderer& battle);

private:
    void rebuild(int index);
};

}  // namespace ysmar
