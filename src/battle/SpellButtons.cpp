/*
 * Builds and keeps up the hotbar sprite, whose shared state is the god's `hotbar` vector and
 * `nSpells`, the count of leading children that are real buttons. create lays out one SpellButton
 * per code, up to SLOTS, at 32-pixel steps, and fills the remaining places with darkened empty
 * backgrounds, so child index always equals hotbar place. setSpell edits the vector and rebuilds
 * the affected children in place. updateHotbar turns fillers into buttons for entries added past
 * nSpells. update runs once a frame: it blinks the bar, ticks the shared recharge, adds new
 * buttons and asks each button to check whether it is enabled.
 */
#include "battle/SpellButtons.h"

#include <algorithm>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "battle/SpellButton.h"
#include "model/Follower.h"
#include "model/Ysmar.h"
#include "platform/ColorTransform.h"
#include "platform/Trace.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/Window.h"

namespace ysmar {

SpellButtons::SpellButtons(std::shared_ptr<Ysmar> ysmar, const std::shared_ptr<BattleRenderer>& battle)
    : ysmar(std::move(ysmar)), battle(battle) {
    // The bar's corner; each button's x is its place times 32 from here.
    setX(60);
    setY(188);
}

std::shared_ptr<SpellButtons> SpellButtons::create(std::shared_ptr<Ysmar> ysmar,
                                                   const std::shared_ptr<BattleRenderer>& battle) {
    auto bar = std::make_shared<SpellButtons>(std::move(ysmar), battle);
    const auto& hotbar = bar->ysmar->hotbar;
    for (std::size_t i = 0; i < hotbar.size() && i < SLOTS; ++i) {
        auto button = SpellButton::create(bar, hotbar[i]);
        button->setX(32.0 * static_cast<double>(i));
        bar->addChild(button);
    }
    // Example: 5 hotbar entries give buttons at children 0..4, nSpells 5, and fillers at 5..7; 12
    // entries give 8 buttons and no filler.
    bar->nSpells = static_cast<int>(std::min<std::size_t>(hotbar.size(), SLOTS));
    for (int i = bar->nSpells; i < SLOTS; ++i) {
        // Fillers hold child indices nSpells..SLOTS-1 so that updateHotbar and rebuild can swap a
        // child at the same index without shifting the others.
        auto empty = Main::createCoreSprite(Main::SKILL_BG + 15);
        darken(*empty, 0.75);
        empty->setX(32.0 * i);
        bar->addChild(empty);
    }
    return bar;
}

bool SpellButtons::covered() const {
    if (Main::menus.empty()) {
        return false;
    }
    // Walks up to the nearest enclosing Window only; the bar is covered when that window is
    // closing or is not the topmost open menu.
    for (auto p = parent(); p != nullptr; p = p->parent()) {
        if (auto window = std::dynamic_pointer_cast<ui::Window>(p)) {
            return window->isClosing() || Main::menus.back() != window;
        }
    }
    // A menu is open but the bar sits in no Window (the battle screen), so any open window covers
    // it.
    return true;
}

void SpellButtons::darken(platform::DisplayObject& object, double factor) {
    // Starts from the current transform so that alpha and the colour offsets are kept.
    platform::ColorTransform c = object.colorTransform();
    c.redMultiplier = factor;
    c.greenMultiplier = factor;
    c.blueMultiplier = factor;
    object.setColorTransform(c);
}

std::shared_ptr<platform::Sprite> SpellButtons::timeBar() {
    auto bar = std::make_shared<platform::Sprite>();
    bar->graphics().beginFill(0x000000, 0.5);
    bar->graphics().drawRect(0.5, 0.5, 26, 26);
    bar->graphics().endFill();
    bar->setX(3);
    bar->setY(3);
    bar->setVisible(false);
    return bar;
}

bool SpellButtons::isEnabled(int spellIndex, const BattleRenderer& screen) {
    if (!skill::Spell::valid(spellIndex) || Main::player == nullptr) {
        return false;
    }
    const auto& spell = *skill::Spell::list[static_cast<std::size_t>(spellIndex)];
    // Needs mana of at least the spell's cost and a battle whose result is still IN_PROGRESS.
    if (Main::player->mp_ysmar < spell.mana || screen.battle->result != Battle::IN_PROGRESS) {
        return false;
    }
    // Spell 0 is also barred while the enemy has a positive level of spell 0; an enemy that is
    // absent or has no levels does not bar it.
    if (spellIndex == 0) {
        const auto& enemy = screen.battle->enemy;
        return enemy == nullptr || enemy->spell_lvls.empty() || enemy->spell_lvls[0] <= 0;
    }
    return true;
}

void SpellButtons::doCast(int spellIndex, const std::shared_ptr<FollowerRenderer>& target) {
    auto screen = BattleRenderer::current();
    if (screen == nullptr || Main::player == nullptr || !skill::Spell::valid(spellIndex)) {
        // The spell windows cast only during a battle; anything else is a slip of the caller.
        platform::trace("SpellButtons::doCast: no battle screen is shown");
        return;
    }
    const auto& spell = *skill::Spell::list[static_cast<std::size_t>(spellIndex)];
    auto& caster = *Main::player;
    // Noted before castSpell, so a refused cast still counts as an action.
    screen->battle->noteAction();
    // When castSpell refuses, no animation plays and no mana or recharge is spent.
    if (!screen->battle->castSpell(caster, spell, target != nullptr ? target->follower : nullptr)) {
        return;
    }
    BattleRenderer::showSpellAnim(spell, caster, target);
    caster.mp_ysmar -= spell.mana;
    // Recharge is kept in frames. max_recharge keeps the starting value, while update counts
    // recharge down by one each frame.
    caster.recharge = caster.max_recharge = spell.recharge * BattleRenderer::FRAME_RATE;
}

void SpellButtons::rebuild(int index) {
    // Needs the bar to be owned by a shared_ptr, since each new button keeps a weak pointer back
    // to it.
    auto self = std::static_pointer_cast<SpellButtons>(shared_from_this());
    removeChildAt(index);
    auto button = SpellButton::create(self, ysmar->hotbar[static_cast<std::size_t>(index)]);
    button->setX(32.0 * index);
    addChildAt(button, index);
}

void SpellButtons::setSpell(int index, int code) {
    auto& hotbar = ysmar->hotbar;
    // A code already on the bar is moved. Example: hotbar {3, 5, 7} and setSpell(0, 7): erase
    // gives {3, 5}, insert at 0 gives {7, 3, 5}, and buttons 0..2 are rebuilt.
    auto at = std::find(hotbar.begin(), hotbar.end(), code);
    if (at != hotbar.end()) {
        hotbar.erase(at);
        // The target place is clamped to [0, size]: a negative index moves the code to the front,
        // and one past the end moves it to the back.
        const auto to = std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), hotbar.size());
        hotbar.insert(hotbar.begin() + static_cast<long>(to), code);
        // A move keeps the size the same, so only the places that already have buttons are
        // rebuilt.
        for (int i = 0; i < static_cast<int>(hotbar.size()) && i < nSpells; ++i) {
            rebuild(i);
        }
        return;
    }
    // A new code in an existing place replaces it; a place at or past nSpells has no button to
    // rebuild.
    if (index >= 0 && index < static_cast<int>(hotbar.size())) {
        hotbar[static_cast<std::size_t>(index)] = code;
        if (index < nSpells) {
            rebuild(index);
        }
        return;
    }
    // An out-of-range index appends. In a battle the new button appears on the next update.
    hotbar.push_back(code);
    if (!inBattle()) {
        // No battle screen calls update here: the new button comes at once.
        updateHotbar();
    }
}

void SpellButtons::updateHotbar() {
    auto self = std::static_pointer_cast<SpellButtons>(shared_from_this());
    const int n = std::min(static_cast<int>(ysmar->hotbar.size()), SLOTS);
    // Only places from nSpells up to n change, each filler being swapped for a button at the same
    // index.
    for (int i = nSpells; i < n; ++i) {
        removeChildAt(i);
        auto button = SpellButton::create(self, ysmar->hotbar[static_cast<std::size_t>(i)]);
        button->setX(32.0 * i);
        addChildAt(button, i);
    }
    // nSpells never drops, even if the hotbar has shrunk.
    nSpells = std::max(nSpells, n);
}

void SpellButtons::update() {
    // Example with ct set to 72: it darkens to 0.5 at 60, 36 and 12 and returns to full colour at
    // 48, 24 and 0, so the blink ends undarkened.
    if (ct > 0) {
        --ct;
        if (ct % 24 == 0) {
            darken(*this, 1);
        } else if (ct % 24 == 12) {
            darken(*this, 0.5);
        }
    }
    if (ysmar->recharge > 0) {
        --ysmar->recharge;
    }
    updateHotbar();
    // Only children below both counts are buttons; the dynamic cast skips anything else.
    const int n = std::min(static_cast<int>(ysmar->hotbar.size()), nSpells);
    for (int i = 0; i < n; ++i) {
        if (auto button = std::dynamic_pointer_cast<SpellButton>(getChildAt(i))) {
            button->checkEnabled();
        }
    }
}

}  // namespace ysmar
