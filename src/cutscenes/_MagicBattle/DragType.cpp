/*
 * Implements the draggable element icon. create() builds it with a frame, an icon and a hint line
 * on the duel's panel, and init() starts the drag and listens on the stage. move() marks the
 * species figure under the icon while the pointer moves. end() takes the icon down, finds the
 * figure under the release point again and casts the element on it.
 */
#include "cutscenes/_MagicBattle/DragType.h"

#include "battle/DragTravel.h"
#include "battle/FollowerRenderer.h"
#include "cutscenes/MagicBattle.h"
#include "model/EType.h"
#include "model/FollowerType.h"
#include "platform/Stage.h"
#include "shell/Main.h"
#include "ui/Text.h"

namespace ysmar::cutscenes::_MagicBattle {

using platform::MouseEvent;

DragType::DragType(std::weak_ptr<MagicBattle> battle, int element) : battle(std::move(battle)), type(element) {
    text = std::make_shared<ui::Text>(0xFFFFFF, 10, 320, 1);
    text->setY(145);
    text->setVisible(false);
}

DragType::~DragType() {
    removeAllEventListeners();
}

std::shared_ptr<DragType> DragType::create(const std::shared_ptr<MagicBattle>& battle, int element) {
    auto d = std::make_shared<DragType>(battle, element);
    auto frame = Main::createCoreSprite(Main::SKILL_ST + 28);
    frame->setX(-16);
    frame->setY(-16);
    frame->setAlpha(0.75);
    d->addChild(frame);
    auto icon = Main::createCoreSprite(element + 15);
    icon->setX(-16);
    d->addChild(icon);
    d->setMouseEnabled(false);
    d->setMouseChildren(false);
    // Without a panel the hint text is never on screen, though move() still sets it.
    if (battle->panel) {
        battle->panel->addChild(d->text);
    }
    return d;
}

void DragType::init(MouseEvent& e) {
    last = drag::begin(*this, e);
    // With no stage no listener is added, so no release ever reaches end().
    if (auto s = stage()) {
        auto self = std::static_pointer_cast<DragType>(shared_from_this());
        s->addEventListener(MouseEvent::MOUSE_UP, self, &DragType::end);
        s->addEventListener(MouseEvent::MOUSE_MOVE, self, &DragType::onMove);
    }
}

void DragType::setSel(platform::DisplayObject& figure, bool selected) {
    const double s = selected ? SELECTED_SCALE : 1;
    figure.setScaleY(s);
    // Keeps the sign of scaleX so a mirrored figure stays mirrored: a figure at scaleX -1 becomes
    // -1.25 when selected and -1 when not.
    figure.setScaleX(figure.scaleX() < 0 ? -s : s);
}

void DragType::move(MouseEvent* e) {
    text->setVisible(false);
    auto duel = battle.lock();
    if (target) {
        // A null event drops the target without shrinking it; end() resets every figure afterwards
        // through clearHighlight.
        if (e) {
            setSel(*target, false);
        }
        target.reset();
    }
    if (!duel || !duel->enemy || duel->enemy->numChildren() == 0) {
        return;
    }
    // Only the species of this turn takes a cast: the older figures still sliding out are
    // gone from the duel already.
    auto current = duel->enemy->getChildAt(0);
    if (!FollowerRenderer::containsPoint(*current, x(), y())) {
        return;
    }
    target = current;
    // The null-event call from end() only needs the target, not the highlight or the hint.
    if (!e) {
        return;
    }
    setSel(*target, true);
    const std::string hint =
        "Cast " + EType::type_names[static_cast<std::size_t>(type)] + " on " + (duel->type ? duel->type->name : "");
    if (hint != desc) {
        desc = hint;
        text->setText(hint);
    }
    text->setVisible(true);
}

void DragType::end(MouseEvent&) {
    // Holds a strong reference, since removing the icon from its parent may drop the last other
    // owner while this method still runs.
    auto keep = shared_from_this();
    stopDrag();
    if (auto s = stage()) {
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &DragType::end);
        s->removeEventListener(MouseEvent::MOUSE_MOVE, this, &DragType::onMove);
    }
    if (auto p = parent()) {
        p->removeChild(keep);
    }
    if (auto p = text->parent()) {
        p->removeChild(text);
    }
    // The figure under the release point takes the cast (the stage has moved the icon there),
    // whatever the moves before it found: a flick may have had none over the figure.
    move(nullptr);
    // useType runs only when the duel still exists and a figure is under the icon; a drop anywhere
    // else casts nothing.
    if (target) {
        if (auto duel = battle.lock()) {
            duel->useType(type);
        }
    }
    clearHighlight();
}

void DragType::clearHighlight() {
    auto duel = battle.lock();
    if (!duel || !duel->enemy) {
        return;
    }
    // Every figure is reset, including older ones still sliding out, not only child 0.
    for (const auto& child : duel->enemy->children()) {
        setSel(*child, false);
    }
}

}  // namespace ysmar::cutscenes::_MagicBattle
