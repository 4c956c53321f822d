/*
 * Builds a follower's skill ring and drives it through its life frame by frame. create places one
 * SkillRingIcon per skill, a quarter turn apart on a circle of RADIUS, enabled from the matching
 * bit of skills_enabled. enter_frame waits and then fades the ring in; enter_frame3 then only
 * keeps it on the figure; fadeOut swaps in enter_frame2, which fades the ring out and detaches it.
 * drag and finish work from the pointer and from the highlighted icon.
 */
#include "battle/SkillRing.h"

#include <cmath>
#include <numbers>

#include "battle/Battle.h"
#include "battle/BattleRenderer.h"
#include "battle/FollowerRenderer.h"
#include "battle/SkillRingIcon.h"
#include "model/Follower.h"
#include "shell/Main.h"

namespace ysmar {

SkillRing::SkillRing(const std::shared_ptr<FollowerRenderer>& figure) : renderer(figure) {
    auto& g = graphics();
    g.lineStyle(2, 0xFFFFFF, 0.75);
    g.beginFill(0x000000, 0.25);
    g.drawCircle(0, 0, RADIUS);
    g.endFill();
    setX(figure->x());
    setY(figure->y());
    setAlpha(0);
    setMouseEnabled(false);
    setMouseChildren(false);
}

SkillRing::~SkillRing() {
    removeAllEventListeners();
}

std::shared_ptr<SkillRing> SkillRing::create(const std::shared_ptr<FollowerRenderer>& figure) {
    auto ring = std::make_shared<SkillRing>(figure);
    const Follower& f = *figure->follower;
    for (std::size_t i = 0; i < f.skills.size(); ++i) {
        // With y pointing down, i 0 gives angle 0 and point (32, 0), to the right; i 1 gives (0,
        // 32), below.
        const double a = static_cast<double>(i) * std::numbers::pi / 2;
        // Bit i of skills_enabled decides whether skill i shows as enabled.
        ring->addChild(SkillRingIcon::create(f.skills[i], (f.skills_enabled & (1 << i)) != 0, RADIUS * std::cos(a),
                                             RADIUS * std::sin(a)));
    }
    ring->addEventListener(platform::Event::ENTER_FRAME, ring.get(), &SkillRing::enter_frame);
    return ring;
}

void SkillRing::follow() {
    if (auto figure = renderer.lock()) {
        setX(figure->x());
        setY(figure->y());
    }
}

void SkillRing::enter_frame(platform::Event&) {
    // Holds the ring while it swaps its own frame listener.
    auto keep = shared_from_this();
    ++ct;
    // ct starts at -4, so the frames with ct -3 to 0 keep the ring invisible. ct 1 to 4 then give
    // alpha 0.25 to 1, and at 4 the handler becomes enter_frame3.
    if (ct > 0) {
        setAlpha(ct / static_cast<double>(FADE));
    }
    if (ct >= FADE) {
        removeEventListener(platform::Event::ENTER_FRAME, this, &SkillRing::enter_frame);
        addEventListener(platform::Event::ENTER_FRAME, this, &SkillRing::enter_frame3);
    }
    follow();
}

void SkillRing::enter_frame3(platform::Event&) {
    follow();
}

void SkillRing::enter_frame2(platform::Event&) {
    auto keep = shared_from_this();
    // From a fully open ring (ct 4), alpha steps 0.75, 0.5, 0.25, and the ring is removed when ct
    // reaches 0. If fadeOut comes during the wait (ct 0 or less), the ring is removed on the first
    // frame.
    --ct;
    setAlpha(ct / static_cast<double>(FADE));
    if (ct < 1) {
        removeEventListener(platform::Event::ENTER_FRAME, this, &SkillRing::enter_frame2);
        if (auto p = parent()) {
            p->removeChild(keep);
        }
        return;
    }
    follow();
}

void SkillRing::fadeOut() {
    // Both handlers are removed because fadeOut may arrive during the fade-in or after it.
    removeEventListener(platform::Event::ENTER_FRAME, this, &SkillRing::enter_frame);
    removeEventListener(platform::Event::ENTER_FRAME, this, &SkillRing::enter_frame3);
    addEventListener(platform::Event::ENTER_FRAME, this, &SkillRing::enter_frame2);
}

void SkillRing::drag(platform::MouseEvent& e) {
    // Drags are ignored until ct reaches FADE, when the ring is fully opaque.
    if (ct <= FADE - 1) {
        return;
    }
    for (const auto& child : children()) {
        auto icon = std::dynamic_pointer_cast<SkillRingIcon>(child);
        if (icon == nullptr) {
            continue;
        }
        if (Main::containsPoint(*icon, e.stageX, e.stageY)) {
            if (!icon->isOver) {
                icon->over();
            }
        } else if (icon->isOver) {
            icon->out();
        }
    }
}

void SkillRing::finish() {
    auto figure = renderer.lock();
    if (figure == nullptr) {
        return;
    }
    const auto& icons = children();
    // The child index is used as the skill bit. This holds because create adds only icons, in
    // skill order.
    for (std::size_t i = 0; i < icons.size(); ++i) {
        auto icon = std::dynamic_pointer_cast<SkillRingIcon>(icons[i]);
        if (icon != nullptr && icon->isOver) {
            if (auto view = figure->getRenderer()) {
                // The mask 1 << i leaves only skill i enabled. Nothing changes when the figure has
                // no battle view.
                view->battle->setSkillsEnabled(*figure->follower, 1 << i);
            }
            return;
        }
    }
}

}  // namespace ysmar
