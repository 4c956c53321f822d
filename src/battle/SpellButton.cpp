/*
 * Builds and runs one button of the spell bar, for a spell (code 0 or above) or an item (negative
 * code, item id -1 - code). create stacks the background, the disabled background, the icon with
 * any count label, and the cool-down bar, then hooks presses on the icon to click; in battle it
 * sets the initial state through checkEnabled. click starts a drag icon whose drop goes to a cast
 * or item-use routine. For instant targets, the release instead calls mouse_up or mouse_up_item.
 * Outside a battle, the same buttons open spell details or item info.
 */
#include "battle/SpellButton.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/DragIcon.h"
#include "battle/DragIconNoBattle.h"
#include "battle/SpellButtons.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "screens/ItemInfo.h"
#include "screens/ItemList.h"
#include "screens/SpellSelect.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/Text.h"
#include "ui/Window.h"

namespace ysmar {

namespace {

// The enabled background of a code: by element for a spell, neutral for an item.
int backgroundOf(int code) {
    if (code < 0 || !skill::Spell::valid(code)) {
        return Main::SKILL_BG + 15;
    }
    // A valid spell's background follows its type.
    return Main::getBGForType(skill::Spell::list[static_cast<std::size_t>(code)]->type);
}

}  // namespace

SpellButton::SpellButton(const std::shared_ptr<SpellButtons>& buttons, int code) : buttons(buttons), spell(code) {
    bg = Main::createCoreSprite(backgroundOf(code));
    disabled = Main::createCoreSprite(Main::SKILL_BG + 15);
    disabled->setVisible(false);
    time = SpellButtons::timeBar();
}

std::shared_ptr<SpellButton> SpellButton::create(const std::shared_ptr<SpellButtons>& buttons, int code) {
    auto button = std::make_shared<SpellButton>(buttons, code);
    button->addChild(button->bg);
    button->addChild(button->disabled);
    std::shared_ptr<platform::Sprite> icon;
    if (code < 0) {
        // addIcon also sets ct and adds the count label beneath the icon.
        icon = button->addIcon(*button, code);
    } else {
        const auto& levels = buttons->ysmar->spell_lvls;
        // A spell beyond the god's spell_lvls is drawn at level 0.
        const int level = code < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(code)] : 0;
        icon = skill::Spell::addIcon(*button, code, level, false);
    }
    button->addChild(button->time);
    std::weak_ptr<SpellButton> weak = button;
    // Only a press on the icon itself starts a click.
    icon->addEventListener(platform::MouseEvent::MOUSE_DOWN, weak, &SpellButton::click);
    if (buttons->inBattle()) {
        button->checkEnabled();
    }
    return button;
}

int SpellButton::ownedCount(int itemId) {
    // Out-of-range ids count as 0 owned.
    if (itemId < 0 || itemId >= static_cast<int>(Main::item_list.size())) {
        return 0;
    }
    return Main::item_list[static_cast<std::size_t>(itemId)];
}

std::shared_ptr<platform::Sprite> SpellButton::addIcon(platform::Sprite& parent, int code, double x, double y) {
    // Example: code -1 is item 0, and code -3 is item 2.
    const int id = -1 - code;
    auto icon = Main::createCoreSprite(Main::ITEM_ST + id);
    icon->setX(x);
    icon->setY(y);
    parent.addChild(icon);
    // ct caches the shown count so that checkEnabled rewrites the label only when it changes.
    ct = ownedCount(id);
    auto label = std::make_shared<ui::Text>(0xFFFFFF, 10, 29, 2, std::to_string(ct));
    label->setX(x);
    label->setY(y + 19);
    label->setMouseEnabled(false);
    parent.addChild(label);
    return icon;
}

void SpellButton::checkEnabled() {
    auto bar = buttons.lock();
    if (bar == nullptr) {
        return;
    }
    auto screen = bar->battle.lock();
    bool now = true;
    if (isItem()) {
        const int count = ownedCount(itemId());
        if (count != ct) {
            ct = count;
            // The count label sits just below the cool-down overlay.
            if (auto label = std::dynamic_pointer_cast<ui::Text>(getChildAt(numChildren() - 2))) {
                label->setText(std::to_string(ct));
            }
        }
        // An item is usable when owned and either no battle screen exists, or the battle is in
        // progress and not multiplayer.
        now = count > 0 && (screen == nullptr ||
                            (screen->battle->result == Battle::IN_PROGRESS && !screen->battle->isMultiplayer()));
    } else if (screen != nullptr) {
        // With no battle screen, a spell stays enabled.
        now = SpellButtons::isEnabled(spell, *screen);
    }
    const auto& god = *bar->ysmar;
    // The recharge bar shows only on an otherwise enabled button. For example, recharge 2 of max 8
    // scales it to 0.25.
    if (now && god.recharge > 0) {
        time->setVisible(true);
        time->setScaleX(god.max_recharge != 0 ? static_cast<double>(god.recharge) / god.max_recharge : 0);
    } else {
        time->setVisible(false);
    }
    // The backgrounds and darkening change only when the state flips. A disabled button is
    // darkened to 0.75.
    if (now != enabled) {
        enabled = now;
        bg->setVisible(now);
        disabled->setVisible(!now);
        SpellButtons::darken(*this, now ? 1 : 0.75);
    }
}

void SpellButton::click(platform::MouseEvent& e) {
    auto bar = buttons.lock();
    // Presses are ignored while the bar is covered or there is no Main instance.
    if (bar == nullptr || bar->covered() || Main::instance == nullptr) {
        return;
    }
    auto screen = bar->battle.lock();
    std::weak_ptr<SpellButton> weak = std::static_pointer_cast<SpellButton>(shared_from_this());
    // Builds a release callback that holds only a weak pointer, so the method runs only if the
    // button still exists.
    auto instant = [weak](void (SpellButton::*method)(platform::MouseEvent&)) {
        return [weak, method](platform::MouseEvent& ev) {
            if (auto b = weak.lock()) {
                ((*b).*method)(ev);
            }
        };
    };
    // With no battle screen, the drop icon's release calls mouse_up_item for items or mouse_up for
    // spells.
    if (screen == nullptr) {
        auto icon = DragIconNoBattle::create(spell, bar, isItem() ? 1 : 0.75,
                                             instant(isItem() ? &SpellButton::mouse_up_item : &SpellButton::mouse_up));
        Main::instance->addChild(icon);
        icon->init(e);
        return;
    }
    std::shared_ptr<DragIcon> icon;
    const auto& god = *bar->ysmar;
    if (isItem()) {
        const int id = itemId();
        // An item drag needs a known item, at least one owned, a battle in progress, no recharge,
        // and a battle that is not multiplayer.
        if (id >= static_cast<int>(Item::list.size()) || ownedCount(id) <= 0 ||
            screen->battle->result != Battle::IN_PROGRESS || god.recharge > 0 || screen->battle->isMultiplayer()) {
            return;
        }
        // Items whose target is 0, and spells whose target is INSTANT, also get the release
        // callback; others pass an empty Instant.
        const bool instantUse = Item::list[static_cast<std::size_t>(id)]->target == 0;
        icon = DragIcon::create(screen, spell, &ui::ItemList::useItemBattle, 1,
                                instantUse ? instant(&SpellButton::mouse_up_item) : DragIcon::Instant{});
    } else {
        if (!SpellButtons::isEnabled(spell, *screen) || god.recharge > 0) {
            return;
        }
        const bool instantCast = skill::Spell::list[static_cast<std::size_t>(spell)]->target == skill::Spell::INSTANT;
        icon = DragIcon::create(screen, spell, &SpellButtons::doCast, 0.75,
                                instantCast ? instant(&SpellButton::mouse_up) : DragIcon::Instant{});
    }
    Main::instance->addChild(icon);
    icon->init(e);
    // The click sound plays only once a drag has started in battle.
    Main::playSFX("click");
}

void SpellButton::mouse_up(platform::MouseEvent&) {
    auto bar = buttons.lock();
    if (bar == nullptr || bar->covered()) {
        return;
    }
    auto screen = bar->battle.lock();
    if (screen == nullptr) {
        // Outside a battle a click opens the spell's detail window. In the spell book it
        // opens as a click on the book's own icon does, so that a level raised there shows
        // in the book and its count of points stays true.
        if (!skill::Spell::valid(spell)) {
            return;
        }
        // Inside the spell book, the book's own selectSpell is used; elsewhere the detail window
        // opens directly.
        if (auto book = std::dynamic_pointer_cast<ui::SpellSelect>(bar->parent())) {
            book->selectSpell(spell);
        } else {
            ui::SpellSelect::_selectSpell(bar->ysmar, skill::Spell::list[static_cast<std::size_t>(spell)],
                                          bar->ysmar->spellsAvailable(), nullptr);
        }
        return;
    }
    // The spell is cast with no target, and only if it is enabled and the god is not recharging.
    if (SpellButtons::isEnabled(spell, *screen) && bar->ysmar->recharge < 1) {
        SpellButtons::doCast(spell, nullptr);
    }
}

void SpellButton::mouse_up_item(platform::MouseEvent&) {
    auto bar = buttons.lock();
    const int id = itemId();
    // The item must exist in Item::list and be owned.
    if (bar == nullptr || bar->covered() || ownedCount(id) <= 0 || id >= static_cast<int>(Item::list.size())) {
        return;
    }
    auto screen = bar->battle.lock();
    // In battle the battle must be in progress with no recharge; outside battle any owned item
    // opens.
    if (screen != nullptr && (screen->battle->result != Battle::IN_PROGRESS || bar->ysmar->recharge > 0)) {
        return;
    }
    const auto& item = Item::list[static_cast<std::size_t>(id)];
    // The battle use routine is chosen inside a battle and the plain one outside.
    Main::openMenuLater(ui::Window::create<ui::ItemInfo>(
        item, screen != nullptr ? ui::ItemInfo::Use(&ui::ItemList::useItemBattle2) : ui::ItemInfo::Use(&ui::ItemList::useItem)));
}

}  // namespace ysmar
