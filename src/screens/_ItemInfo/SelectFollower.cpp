/*
 * Shows one follower's battle card as a target choice for the item and spell windows. The
 * constructor draws the card and darkens it when isDisabled rules the target kind out, and create
 * attaches the release listener only when a select function exists. A release passes the follower
 * to selectFunc unless the card is dark or its window is paused under a modal one or closing. When
 * selectFunc returns true, update rechecks the rule and redraws the card.
 */
#include "screens/_ItemInfo/SelectFollower.h"

#include "battle/FollowerRenderer.h"
#include "battle/SpellButtons.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/Window.h"

namespace ysmar::ui::_ItemInfo {

SelectFollower::SelectFollower(std::shared_ptr<Follower> follower, double x, double y, int target,
                               Select selectFunc)
    : follower(std::move(follower)), target(target), selectFunc(std::move(selectFunc)) {
    FollowerRenderer::drawFollower(graphics(), *this->follower, 0, 0);
    setX(x);
    setY(y);
    // disabled remembers the darkening done here, so update calls darken only when the rule's
    // answer flips, using 1 to undo the 0.25.
    disabled = isDisabled(*this->follower, target);
    if (disabled) {
        SpellButtons::darken(*this, 0.25);
    }
}

SelectFollower::~SelectFollower() {
    removeAllEventListeners();
}

std::shared_ptr<SelectFollower> SelectFollower::create(std::shared_ptr<Follower> follower, double x, double y,
                                                       int target, Select selectFunc) {
    auto s = std::make_shared<SelectFollower>(std::move(follower), x, y, target, std::move(selectFunc));
    if (s->selectFunc) {
        s->addEventListener(platform::MouseEvent::MOUSE_UP, s.get(), &SelectFollower::mouse_up);
    }
    return s;
}

bool SelectFollower::isDisabled(const Follower& follower, int target) {
    if (target == 3) {
        return follower.hp != 0;
    }
    if (target == 4) {
        return follower.max_mp == 0 || follower.hp == 0;
    }
    return follower.hp == 0;
}

void SelectFollower::update() {
    const bool now = isDisabled(*follower, target);
    if (now != disabled) {
        disabled = now;
        SpellButtons::darken(*this, disabled ? 0.25 : 1);
    }
    graphics().clear();
    FollowerRenderer::drawFollower(graphics(), *follower, 0, 0);
}

void SelectFollower::mouse_up(platform::MouseEvent&) {
    if (disabled || !selectFunc) {
        return;
    }
    // Only the window on top takes clicks.
    if (auto window = Main::getWindow(this); window && ((window->isModal() && window->isPaused()) || window->isClosing())) {
        return;
    }
    // Keeps the card alive while selectFunc runs, in case the selection removes it from its row
    // before update is called.
    auto keep = shared_from_this();
    if (selectFunc(follower)) {
        update();
    }
}

}  // namespace ysmar::ui::_ItemInfo
