/*
 * Builds the detail window for one spell and performs what it offers. The static getHeight picks
 * the window height from the same conditions created uses for its layout: the player's level of
 * the spell, whether a battle is on, and which spell it is. The constructor copies learn into
 * learning_, so the action survives created clearing learn_; learnNow runs it at most once.
 * use_spell dispatches to SpellFunc and then charges mana, and dragSpell starts a DragIcon in
 * battle.
 */
#include "screens/SpellInfo.h"

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/DragIcon.h"
#include "battle/ManaSlider.h"
#include "battle/SpellButtons.h"
#include "model/Ysmar.h"
#include "screens/FollowerTypeInfo.h"
#include "screens/ItemInfo.h"
#include "screens/SpellSelect.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "skill/SpellFunc.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace ysmar::ui {

using skill::Spell;

namespace {

int godLevel(const Spell& spell) {
    // Without a player, every spell counts as unlearnt, at level 0.
    return Main::player ? SpellSelect::levelOf(*Main::player, spell.id) : 0;
}

}  // namespace

SpellInfo::SpellInfo(std::shared_ptr<Spell> spell, Learn learn, std::shared_ptr<Spell> prerequisite)
    : Window(280, getHeight(*spell), 1, true, 2, false), spell(std::move(spell)), learn_(std::move(learn)),
      prerequisite_(std::move(prerequisite)) {
    // Copied before created runs, so clearing learn_ there still leaves the action in learning_.
    learning_ = learn_;
}

bool SpellInfo::castsOutsideBattle(int id) {
    return id == RECHARGE || id == HEAL || id == BLESSING || id == REVIVE;
}

int SpellInfo::getHeight(const Spell& spell) {
    // Unlearnt spells get the shortest window. Battle windows and learnt spells with no outside
    // use stay at 83, since they add no slider or target rows.
    if (godLevel(spell) <= 0) {
        return 70;
    }
    if (Main::isBattle()) {
        return 83;
    }
    if (spell.id == BLESSING) {
        return 157;
    }
    if (castsOutsideBattle(spell.id)) {
        return 215;
    }
    return 83;
}

void SpellInfo::created() {
    const int level = godLevel(*spell);
    const bool battle = Main::isBattle();
    const bool learnt = level > 0;
    std::weak_ptr<SpellInfo> weak = std::static_pointer_cast<SpellInfo>(shared_from_this());
    Main::drawCore(graphics(), {4.5, 4.5, double(Main::getBGForType(spell->type))});
    icon_ = std::make_shared<platform::Sprite>();
    addChild(icon_);
    Spell::addIcon(*icon_, spell->id, level, false, 4, 4);
    // The name takes the link colour only when the icon can be dragged.
    icon_->addChild(Text::label(spell->name, 40, 4, battle && learnt ? Main::LINK_COLOR : 0xFFFFFF));
    if (battle && learnt) {
        icon_->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &SpellInfo::dragSpell);
    }
    const auto lines = FollowerTypeInfo::splitRowText(spell->desc);
    addChild(Text::label(lines[0], 40, 15));
    if (!lines[1].empty()) {
        addChild(Text::label(lines[1], 40, 26));
    }
    double y = 4;
    if (learnt) {
        addChild(Text::label("LVL: " + std::to_string(level) + "/" + std::to_string(spell->max_level), 4, 38));
        if (learn_) {
            raise_ = Text::label("[+]", 94, 38, Main::LINK_COLOR);
            // A nearly transparent fill widens the link's clickable area to 52 by 32 pixels,
            // starting 11 pixels above and left of the text.
            raise_->graphics().beginFill(0x000000, 0.01);
            raise_->graphics().drawRect(-11, -11, 52, 32);
            raise_->graphics().endFill();
            raise_->addEventListener(platform::MouseEvent::MOUSE_UP, {raise_.get(), "raise"},
                                     [weak](platform::Event&) {
                                         if (auto self = weak.lock()) {
                                             self->learnNow();
                                         }
                                     });
            addChild(raise_);
            // Cleared so the Learn button below is not also added; learning_ still holds the
            // action.
            learn_ = nullptr;
        }
        // Moves the content below down from 4 to 17, making room for the LVL line.
        y = 17;
    }
    if (learnt && !battle) {
        if (!castsOutsideBattle(spell->id)) {
            addChild(Text::label("Usable in Battle", 4, y + 46, 0xFF6666));
        } else {
            addChild(Text::label("YSMAR MP:", 4, y + 36));
            slider = ManaSlider::create(Main::player, 162, std::static_pointer_cast<Window>(shared_from_this()));
            slider->setX(104);
            slider->setY(y + 38);
            addChild(slider);
            if (spell->id == BLESSING) {
                team_ = ItemInfo::showPlayerTeam(*this, y + 52, spell->target, nullptr);
                auto cast = Button::create("Cast", [weak] {
                    if (auto self = weak.lock()) {
                        self->use_spell2();
                    }
                });
                cast->setX(8);
                cast->setY(y + 114);
                addChild(cast);
                // After this 74-pixel advance, Close at y + 40 lands on the Cast button's line: 17
                // + 114 = 131.
                y += 74;
            } else {
                ItemInfo::Select select = [weak](const std::shared_ptr<Follower>& f) {
                    auto self = weak.lock();
                    return self && self->use_spell(f);
                };
                team_ = ItemInfo::showPlayerTeam(*this, y + 52, spell->target, select);
                reserve_ = ItemInfo::showReserveTeam(*this, y + 110, spell->target, select);
                addChild(Text::label("Select Target", 4, y + 176, 0xFF6666));
                // Close then sits below the reserve row and the Select Target hint.
                y += 132;
            }
        }
    }
    auto close = Button::create("Close", [weak] {
        if (auto self = weak.lock()) {
            self->beginClose();
        }
    });
    close->setX(194);
    close->setY(y + 40);
    addChild(close);
    // At most one of Learn, the prerequisite notice or the point shortage shows. A learnt spell
    // with no prerequisite shows none of them.
    if (learn_) {
        auto button = Button::create("Learn", [weak] {
            if (auto self = weak.lock()) {
                self->learnNow();
            }
        });
        button->setX(8);
        button->setY(y + 40);
        addChild(button);
    } else if (prerequisite_) {
        addChild(Text::label("Requires:", 4, y + 40, 0xFF6666));
        addChild(Text::label(prerequisite_->name + " L" + std::to_string(spell->p_level), 4, y + 53, 0xFF6666));
    } else if (!learnt) {
        addChild(Text::label("0 Spells Available", 4, y + 40, 0xFF6666));
        addChild(Text::label("Until LVL " + std::to_string(Main::player ? Main::player->nextAvailable() : 0), 4,
                             y + 53, 0xFF6666));
    }
}

void SpellInfo::learnNow() {
    // A second call finds learning_ empty and does nothing. Calls while paused under a modal, or
    // while closing, are also ignored.
    if ((isModal() && isPaused()) || isClosing() || !learning_) {
        return;
    }
    auto keep = shared_from_this();
    // The action is moved out and cleared before beginClose and the call, so a re-entrant click
    // finds nothing to run; keep holds the window alive meanwhile.
    auto learn = std::move(learning_);
    learning_ = nullptr;
    beginClose();
    learn();
}

void SpellInfo::use_spell2() {
    use_spell(nullptr);
}

bool SpellInfo::use_spell(const std::shared_ptr<Follower>& follower) {
    auto& god = Main::player;
    if (!god || god->mp_ysmar + god->mp_follower < spell->mana) {
        return false;
    }
    bool done = false;
    switch (spell->id) {
        case RECHARGE:
            done = skill::SpellFunc::recharge_nb(*spell, *god, follower);
            break;
        case HEAL:
            done = skill::SpellFunc::heal_nb(*spell, *god, follower);
            break;
        case BLESSING:
            // Acts on the whole active team, so follower is unused; on success the team row is
            // redrawn.
            done = skill::SpellFunc::divine_blessing_nb(*spell, *god, Main::player_team);
            if (done && team_) {
                ItemInfo::updatePlayerTeam(*team_);
            }
            break;
        case REVIVE:
            done = skill::SpellFunc::revive_nb(*spell, *god, follower);
            break;
        default:
            break;
    }
    if (!done) {
        return false;
    }
    // On the map the call reports success without taking mana here.
    if (Main::isMap()) {
        return true;
    }
    // Mana comes from mp_ysmar first, and the shortfall comes from mp_follower. With mp_ysmar at 3
    // and a cost of 5, mp_ysmar ends at 0 and mp_follower drops by 2.
    god->mp_ysmar -= spell->mana;
    if (god->mp_ysmar < 0) {
        god->mp_follower += god->mp_ysmar;
        god->mp_ysmar = 0;
    }
    if (slider) {
        slider->update();
    }
    return true;
}

void SpellInfo::dragSpell(platform::MouseEvent& e) {
    auto screen = Main::isBattle() ? Main::getBattle() : nullptr;
    if (!screen || Main::instance == nullptr || (isModal() && isPaused()) || isClosing()) {
        return;
    }
    DragIcon::Instant instant;
    // Instant spells get a callback that casts through cast_instant. Other spells close all menus
    // before the drag starts.
    if (spell->target == Spell::INSTANT) {
        std::weak_ptr<SpellInfo> weak = std::static_pointer_cast<SpellInfo>(shared_from_this());
        instant = [weak](platform::MouseEvent& ev) {
            if (auto self = weak.lock()) {
                self->cast_instant(ev);
            }
        };
    } else {
        Main::closeAll();
    }
    auto icon = DragIcon::create(screen, spell->id, &SpellButtons::doCast, 0.75, std::move(instant));
    Main::instance->addChild(icon);
    icon->init(e);
}

void SpellInfo::cast_instant(platform::MouseEvent&) {
    // closeAll may release this window, so keep holds it until the method returns.
    auto keep = shared_from_this();
    Main::closeAll();
    auto screen = Main::isBattle() ? Main::getBattle() : nullptr;
    // Casts only when the battle still allows the spell and the player's recharge has run out.
    if (screen && Main::player && SpellButtons::isEnabled(spell->id, *screen) && Main::player->recharge <= 0) {
        SpellButtons::doCast(spell->id, nullptr);
    }
}

}  // namespace ysmar::ui
