/*
 * Draws one skill-ring icon and, for an enabled skill, keeps a bar showing the time left to the
 * follower's next turn. An enabled icon starts a per-frame update when it is added to the stage
 * and stops it when removed. Each update reads the follower through the parent SkillRing's weak
 * renderer and scales the bar. A disabled icon is darkened once and gets no bar and no listeners.
 */
#include "battle/SkillRingIcon.h"

#include <algorithm>

#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "battle/SkillRing.h"
#include "battle/SpellButtons.h"
#include "model/Follower.h"
#include "shell/Main.h"

namespace ysmar {

SkillRingIcon::SkillRingIcon(int id, bool enabled, double x, double y) {
    setAlpha(0.75);
    bg = Main::createCoreSprite(Main::SKILL_BG + 15);
    bg_sel = Main::createCoreSprite(Main::SKILL_BG + 4);
    bg_sel->setVisible(false);
    icon_ = Main::createCoreSprite(Main::SKILL_ST + id);
    icon_->setAlpha(0.75);
    if (!enabled) {
        SpellButtons::darken(*icon_, 0.5);
    } else {
        time = SpellButtons::timeBar();
        // Only enabled icons have a bar, so only they listen for stage changes.
        addEventListener(platform::Event::ADDED_TO_STAGE, this, &SkillRingIcon::init);
        addEventListener(platform::Event::REMOVED_FROM_STAGE, this, &SkillRingIcon::destroy);
    }
    // x and y give the icon's centre, and the shift by 16 turns them into its top left.
    setX(x - 16);
    setY(y - 16);
}

SkillRingIcon::~SkillRingIcon() {
    removeAllEventListeners();
}

std::shared_ptr<SkillRingIcon> SkillRingIcon::create(int id, bool enabled, double x, double y) {
    auto icon = std::make_shared<SkillRingIcon>(id, enabled, x, y);
    icon->addChild(icon->bg);
    icon->addChild(icon->bg_sel);
    icon->addChild(icon->icon_);
    if (icon->time != nullptr) {
        icon->addChild(icon->time);
    }
    return icon;
}

void SkillRingIcon::init(platform::Event& e) {
    // Removing first means repeated additions to the stage never register the frame handler twice.
    destroy(e);
    addEventListener(platform::Event::ENTER_FRAME, this, &SkillRingIcon::enter_frame);
}

void SkillRingIcon::destroy(platform::Event&) {
    removeEventListener(platform::Event::ENTER_FRAME, this, &SkillRingIcon::enter_frame);
}

void SkillRingIcon::enter_frame(platform::Event&) {
    // Does nothing unless the parent is a SkillRing and the icon has a bar.
    auto ring = std::dynamic_pointer_cast<SkillRing>(parent());
    if (ring == nullptr || time == nullptr) {
        return;
    }
    auto figure = ring->renderer.lock();
    if (figure == nullptr) {
        return;
    }
    const Follower& f = *figure->follower;
    // A dead follower, or one whose nextTurn is 0, hides the bar. While the follower is stunned,
    // the bar keeps its last state.
    if (f.hp > 0 && f.nextTurn > 0) {
        if (f.stunned != 0) {
            return;
        }
        auto view = figure->getRenderer();
        const double p = view != nullptr ? view->getFraction() : 0;
        time->setVisible(true);
        // Example: nextTurn 3, a fraction p of 0.5 and maxNextTurn 5 give a scale of 0.5. The
        // scale never goes below 0, and is 0 when maxNextTurn is 0.
        time->setScaleX(f.maxNextTurn != 0 ? std::max(0.0, (f.nextTurn - p) / f.maxNextTurn) : 0);
    } else {
        time->setVisible(false);
    }
}

void SkillRingIcon::over() {
    bg->setVisible(false);
    bg_sel->setVisible(true);
    isOver = true;
}

void SkillRingIcon::out() {
    bg->setVisible(true);
    bg_sel->setVisible(false);
    isOver = false;
}

}  // namespace ysmar
