/*
 * A spell or item icon that the player drags in battle onto a follower's figure. The constructor
 * draws it and decides whether it can be used now, and create puts its caption in the screen's
 * control panel. init starts the drag and listens on the stage; each move checks mana, recharge
 * and result, then finds a target figure by the target kind, highlights it and captions it. On
 * release, a short drag that has an instant function runs that function instead. Otherwise the
 * icon leaves the stage, the target is found again at the release point, and the icon is cast on
 * that target or placed in a hotbar slot. Negative codes are items and the rest are spells.
 */
#include "battle/DragIcon.h"

#include <cmath>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/DragIconNoBattle.h"
#include "battle/DragTravel.h"
#include "battle/FollowerRenderer.h"
#include "battle/SpellButtons.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "model/Ysmar.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/Text.h"

namespace ysmar {

using skill::Spell;

DragIcon::DragIcon(const std::shared_ptr<BattleRenderer>& screen, int code, Cast doCast, double alpha,
                   Instant instantFunc)
    : battle(screen), spell(code), doCast(std::move(doCast)), instantFunc(std::move(instantFunc)) {
    DragIconNoBattle::drawPicture(graphics(), code);
    setAlpha(alpha);
    // With an instant function the icon stays hidden until the drag has travelled far enough;
    // travel then shows it.
    if (this->instantFunc) {
        setVisible(false);
    }
    text = std::make_shared<ui::Text>(0xFFFFFF, 10, 320, 1);
    text->setX(0);
    text->setY(145);
    text->setVisible(false);
    if (code < 0) {
        // Items are coded as -1 - id, so code -1 is item 0 and code -3 is item 2. An item whose
        // target is 0 cannot be dropped on anyone.
        const int id = -1 - code;
        canUse = id < static_cast<int>(Item::list.size()) && Item::list[static_cast<std::size_t>(id)]->target != 0;
    } else {
        // Instant spells need no target, so their icons are never usable by dragging.
        canUse = Spell::valid(code) && SpellButtons::isEnabled(code, *screen) &&
                 Spell::list[static_cast<std::size_t>(code)]->target != Spell::INSTANT;
    }
    // Only a window's pause (1) blocks use; the tutorial's clock hold (2) does not.
    canUse = canUse && screen->paused != 1;
    // Recharge darkens the icon but leaves canUse as it is, so move brightens it again once
    // recharge falls below 1.
    if (!canUse || Main::player == nullptr || Main::player->recharge >= 1) {
        SpellButtons::darken(*this, 0.5);
        darken = true;
    }
}

DragIcon::~DragIcon() {
    removeAllEventListeners();
}

std::shared_ptr<DragIcon> DragIcon::create(const std::shared_ptr<BattleRenderer>& screen, int code, Cast doCast,
                                           double alpha, Instant instantFunc) {
    auto icon = std::make_shared<DragIcon>(screen, code, std::move(doCast), alpha, std::move(instantFunc));
    // The caption sits in the panel rather than in the icon, so it stays put while the icon moves.
    // stop takes it out again.
    screen->ui->addChild(icon->text);
    return icon;
}

void DragIcon::init(platform::MouseEvent& e) {
    // The start point kept here is what travel measures the drag's distance from.
    last = drag::begin(*this, e);
    if (auto s = stage()) {
        // The listeners are on the stage so that moves and a release away from the icon still
        // reach it. stop removes both.
        auto self = std::static_pointer_cast<DragIcon>(shared_from_this());
        s->addEventListener(platform::MouseEvent::MOUSE_UP, self, &DragIcon::onUp);
        s->addEventListener(platform::MouseEvent::MOUSE_MOVE, self, &DragIcon::onMove);
    }
}

void DragIcon::onMove(platform::MouseEvent& e) {
    move(&e);
}

void DragIcon::onUp(platform::MouseEvent& e) {
    end(&e);
}

void DragIcon::setSel(platform::DisplayObject& figure, bool selected) {
    // A figure facing left has a negative scaleX and keeps it, so highlighting never flips it.
    const double s = selected ? SELECTED_SCALE : 1;
    figure.setScaleY(s);
    figure.setScaleX(figure.scaleX() < 0 ? -s : s);
}

bool DragIcon::containsPoint(const platform::Sprite& layer, double x, double y) const {
    for (const auto& child : layer.children()) {
        if (FollowerRenderer::containsPoint(*child, x, y)) {
            return true;
        }
    }
    return false;
}

void DragIcon::clearHighlight() {
    auto screen = battle.lock();
    if (screen == nullptr) {
        return;
    }
    for (const auto& layer : {screen->team1, screen->team2}) {
        for (const auto& child : layer->children()) {
            setSel(*child, false);
        }
    }
}

// An unknown item code leaves name and kind at their defaults. Items never set a cost, so they
// pass castable whenever the god has at least that default mana.
DragIcon::Action DragIcon::action() const {
    Action a;
    if (spell < 0) {
        const int id = -1 - spell;
        if (id < static_cast<int>(Item::list.size())) {
            a.name = Item::list[static_cast<std::size_t>(id)]->name;
            a.kind = Item::list[static_cast<std::size_t>(id)]->target;
        }
        a.verb = "Use ";
    } else if (Spell::valid(spell)) {
        const auto& s = *Spell::list[static_cast<std::size_t>(spell)];
        a.name = s.name;
        a.kind = s.target;
        a.cost = s.mana;
        a.verb = "Cast ";
    }
    return a;
}

// Needs the player's god, enough mana, a fight still in progress and a recharge of 0 or less.
bool DragIcon::castable(int cost) const {
    auto screen = battle.lock();
    if (screen == nullptr) {
        return false;
    }
    const auto& god = screen->battle->player;
    return god != nullptr && god->mp_ysmar >= cost && screen->battle->result == Battle::IN_PROGRESS &&
           god->recharge <= 0;
}

void DragIcon::caption(const std::string& s) {
    if (s != desc) {
        desc = s;
        text->setText(s);
    }
    text->setVisible(true);
}

platform::Point DragIcon::stagePoint() const {
    if (auto p = parent()) {
        return p->localToGlobal({x(), y()});
    }
    return {x(), y()};
}

void DragIcon::travel(const platform::MouseEvent& e) {
    // Only icons with an instant function track travel. When travel reports the threshold crossed,
    // the drag leaves the menu it began in.
    if (instantFunc && drag::travel(moved, last, e)) {
        // Every window closes, so a drag started in a menu goes on over the battle.
        Main::closeAll();
        setVisible(true);
    }
}

void DragIcon::move(platform::MouseEvent* e) {
    // end can reach stop through here, which removes this icon from its parent; keep holds it
    // alive until the call returns.
    auto keep = shared_from_this();
    if (e != nullptr) {
        travel(*e);
    }
    auto screen = battle.lock();
    if (screen == nullptr) {
        return;
    }
    // With e null (the call from end) the search runs without any highlight or caption.
    if (!(canUse && Main::player != nullptr && Main::player->recharge < 1)) {
        if (!darken) {
            SpellButtons::darken(*this, 0.5);
            darken = true;
        }
        return;
    }
    if (darken) {
        SpellButtons::darken(*this, 1);
        darken = false;
    }
    const Action a = action();
    // Once casting is no longer possible, the drag ends as if released.
    if (!castable(a.cost)) {
        end(e);
        return;
    }
    // Kinds above 6 aim at team2 and the rest at team1.
    auto& layer = a.kind > 6 ? *screen->team2 : *screen->team1;
    text->setVisible(false);
    const auto at = stagePoint();
    // Whole-team kinds only ask whether any figure lies under the point. The layer's first child
    // stands in as the target, and every living figure is lit.
    if (a.kind == Spell::ALLIES || a.kind == Spell::ENEMIES) {
        if (target != nullptr && e != nullptr) {
            clearHighlight();
        }
        target = nullptr;
        if (containsPoint(layer, at.x, at.y)) {
            target = std::dynamic_pointer_cast<FollowerRenderer>(layer.getChildAt(0));
            if (e != nullptr) {
                for (const auto& child : layer.children()) {
                    auto f = std::dynamic_pointer_cast<FollowerRenderer>(child);
                    if (f != nullptr && f->follower->hp > 0) {
                        setSel(*f, true);
                    }
                }
                caption(a.verb + a.name);
            }
        }
        return;
    }
    // The last child hit wins, so of overlapping figures the one later in the layer is chosen.
    auto lastHit = [&at](const platform::Sprite& l) {
        std::shared_ptr<FollowerRenderer> best;
        for (const auto& child : l.children()) {
            if (FollowerRenderer::containsPoint(*child, at.x, at.y)) {
                best = std::dynamic_pointer_cast<FollowerRenderer>(child);
            }
        }
        return best;
    };
    auto best = lastHit(layer);
    // For this kind a figure in team2 under the point is preferred over one in team1.
    if (a.kind == Spell::ALLYENEMY) {
        if (auto other = lastHit(*screen->team2)) {
            best = other;
        }
    }
    if (target != nullptr) {
        if (e != nullptr) {
            // A chain also lit its neighbours, so the whole of both layers is cleared rather than
            // just the old target.
            if (a.kind == Spell::CHAIN) {
                clearHighlight();
            } else {
                setSel(*target, false);
            }
        }
        target = nullptr;
    }
    if (best == nullptr) {
        return;
    }
    const Follower& f = *best->follower;
    // alive is hp != 0, while several kinds below require hp > 0.
    const bool alive = f.hp != 0;
    bool pass = true;
    switch (a.kind) {
        case Spell::ALLY:
            pass = alive;
            break;
        case Spell::ALLYENEMY:
            pass = alive && (f.owner == Main::player || f.hidden <= 0);
            break;
        case Spell::ALLYDEAD:
            pass = f.hp <= 0;
            break;
        case Spell::ALLYARCANE:
            pass = alive && f.max_mp != 0;
            break;
        case Spell::ENEMY: {
            const int orig = f.orig_type != nullptr ? f.orig_type->id : -1;
            pass = f.hp > 0 && f.hidden == 0 && !(spell == 0 && (orig == 129 || orig == 130));
            break;
        }
        case Spell::ENEMYHIDDEN:
            pass = alive && f.hidden > 0;
            break;
        case Spell::CHAIN:
            pass = f.hp > 0 && f.hidden == 0;
            if (pass && e != nullptr) {
                const int i = layer.getChildIndex(best);
                // Both living neighbours of the chosen figure are lit as well, so the player sees
                // the chain's reach.
                for (const int j : {i - 1, i + 1}) {
                    auto n = std::dynamic_pointer_cast<FollowerRenderer>(layer.getChildAt(j));
                    if (n != nullptr && n->follower->hp > 0) {
                        setSel(*n, true);
                    }
                }
            }
            break;
        default:
            break;
    }
    if (!pass) {
        return;
    }
    target = best;
    if (e != nullptr) {
        setSel(*best, true);
        caption(a.verb + a.name + " on " + f.name);
    }
}

void DragIcon::stop() {
    // Ends the drag, drops the stage listeners and takes the icon and its caption off the display
    // list; keep holds the icon alive through its own removal.
    auto keep = shared_from_this();
    stopDrag();
    if (auto s = stage()) {
        s->removeEventListener(platform::MouseEvent::MOUSE_UP, this, &DragIcon::onUp);
        s->removeEventListener(platform::MouseEvent::MOUSE_MOVE, this, &DragIcon::onMove);
    }
    if (auto p = parent()) {
        p->removeChild(keep);
    }
    if (auto p = text->parent()) {
        p->removeChild(text);
    }
}

void DragIcon::end(platform::MouseEvent* e) {
    auto keep = shared_from_this();
    // A quick hand lets go past its last move: the way to the release counts too.
    if (e != nullptr) {
        travel(*e);
    }
    // A drag shorter than the threshold counts as a click when there is an instant function, which
    // then gets the release event.
    if (moved < drag::THRESHOLD && instantFunc) {
        stop();
        clearHighlight();
        if (e != nullptr) {
            instantFunc(*e);
        }
        return;
    }
    // Decided before stop, while the screen's state is as the player saw it.
    const bool can = castable(action().cost);
    // The icon's last place on the stage (the release point: the stage has moved it there),
    // before it leaves the display list.
    const auto at = stagePoint();
    stop();
    setX(at.x);
    setY(at.y);
    // The drop acts on the figure under the release point, whatever the moves before it found:
    // a flick may have had no move over any figure, or its last one over a neighbour.
    target = nullptr;
    // move(nullptr) sets target from the release point, and it leaves target null when the icon is
    // unusable or no figure passes.
    if (can) {
        move(nullptr);
    }
    if (canUse && target != nullptr) {
        doCast(spell, target);
    } else if (e != nullptr) {
        if (auto screen = battle.lock(); screen != nullptr && screen->spells != nullptr) {
            const int slot = drag::slotAt(*screen->spells, e->stageX, e->stageY);
            if (slot >= 0) {
                screen->spells->setSpell(slot, spell);
            }
        }
    }
    clearHighlight();
}

}  // namespace ysmar
