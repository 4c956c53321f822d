/*
 * Builds one spell-book entry. create adds the spell picture with skill::Spell::addIcon, takes the
 * last two children added as the cost and level labels, darkens an unlearnt spell and chooses a
 * mouse listener; enable later turns the same entry into a learnt one in place. listen keeps one
 * of two listeners: a press that starts a DragIcon for a learnt spell in a battle, or a release
 * that hands the icon to SpellSelect::selectSpell. Both handlers do nothing while the owning
 * SpellSelect is gone, paused under a modal window or closing.
 */
#include "screens/_SpellSelect/SpellIcon.h"

#include "battle/BattleRenderer.h"
#include "battle/DragIcon.h"
#include "battle/SpellButtons.h"
#include "model/Ysmar.h"
#include "platform/ColorTransform.h"
#include "screens/SpellSelect.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/Text.h"

namespace ysmar::ui::_SpellSelect {

SpellIcon::SpellIcon(std::shared_ptr<SpellSelect> select, std::shared_ptr<skill::Spell> spell, bool enabled)
    : select(select), spell(std::move(spell)), enabled_(enabled) {
    drawBackground(enabled);
}

SpellIcon::~SpellIcon() {
    removeAllEventListeners();
}

std::shared_ptr<SpellIcon> SpellIcon::create(const std::shared_ptr<SpellSelect>& select,
                                             std::shared_ptr<skill::Spell> spell, bool enabled, double x, double y) {
    auto icon = std::make_shared<SpellIcon>(select, std::move(spell), enabled);
    const int level = select && select->ysmar ? SpellSelect::levelOf(*select->ysmar, icon->spell->id) : 0;
    skill::Spell::addIcon(*icon, icon->spell->id, level, true, 0, 0);
    const int n = icon->numChildren();
    // This relies on addIcon adding the cost label and then the level label as its last two
    // children; a child that is not a Text leaves its pointer null, and enable then skips that
    // label.
    icon->cost_ = std::dynamic_pointer_cast<Text>(icon->getChildAt(n - 2));
    icon->level_ = std::dynamic_pointer_cast<Text>(icon->getChildAt(n - 1));
    if (!enabled) {
        SpellButtons::darken(*icon, 0.85);
    }
    icon->setX(x);
    icon->setY(y);
    // Outside a battle, and for any unlearnt spell, the release listener is used instead of the
    // press one.
    icon->listen(enabled && Main::isBattle());
    return icon;
}

void SpellIcon::drawBackground(bool enabled) {
    graphics().clear();
    // An unlearnt spell always gets tile SKILL_BG + 15 instead of the background for its type.
    const int tile = enabled ? Main::getBGForType(spell->type) : Main::SKILL_BG + 15;
    Main::drawCore(graphics(), {0.5, 0.5, double(tile)});
}

void SpellIcon::listen(bool press) {
    // Both listeners are removed first, so calling listen again, as enable does, never leaves two
    // handlers on one icon.
    removeEventListener(platform::MouseEvent::MOUSE_UP, this, &SpellIcon::mouse_up);
    removeEventListener(platform::MouseEvent::MOUSE_DOWN, this, &SpellIcon::mouse_down);
    if (press) {
        addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &SpellIcon::mouse_down);
    } else {
        addEventListener(platform::MouseEvent::MOUSE_UP, this, &SpellIcon::mouse_up);
    }
}

void SpellIcon::enable() {
    enabled_ = true;
    drawBackground(true);
    setColorTransform(platform::ColorTransform());
    auto owner = select.lock();
    const int level = owner && owner->ysmar ? SpellSelect::levelOf(*owner->ysmar, spell->id) : 0;
    if (cost_) {
        cost_->setText(std::to_string(spell->mana));
    }
    if (level_) {
        level_->setText("L" + std::to_string(level));
    }
    // Only the first learning switches to the press listener; a spell raised further keeps the
    // listener it already has.
    if (level == 1 && Main::isBattle()) {
        listen(true);
    }
}

void SpellIcon::mouse_up(platform::MouseEvent&) {
    auto owner = select.lock();
    if (!owner || (owner->isModal() && owner->isPaused()) || owner->isClosing()) {
        return;
    }
    auto keep = shared_from_this();
    Main::playSFX("click");
    owner->selectSpell(*this);
}

void SpellIcon::mouse_down(platform::MouseEvent& e) {
    auto owner = select.lock();
    auto screen = Main::isBattle() ? Main::getBattle() : nullptr;
    if (!owner || !screen || Main::instance == nullptr || (owner->isModal() && owner->isPaused()) ||
        owner->isClosing()) {
        return;
    }
    // The drag icon holds this icon weakly, so a drop after the icon is gone calls nothing.
    std::weak_ptr<SpellIcon> weak = std::static_pointer_cast<SpellIcon>(shared_from_this());
    auto icon = DragIcon::create(screen, spell->id, &SpellButtons::doCast, 0.75, [weak](platform::MouseEvent& ev) {
        if (auto self = weak.lock()) {
            self->mouse_up(ev);
        }
    });
    Main::instance->addChild(icon);
    icon->init(e);
}

}  // namespace ysmar::ui::_SpellSelect
