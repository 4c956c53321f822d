#include "battle/FollowerRenderer.h"

#include "battle/BattleRenderer.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "platform/ColorTransform.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/SkillAnim.h"

namespace ysmar {

FollowerRenderer::FollowerRenderer(const std::shared_ptr<BattleRenderer>& renderer,
                                   std::shared_ptr<Follower> follower, int idx, bool isFirstTeam)
    : renderer(renderer), follower(std::move(follower)), isFirstTeam(isFirstTeam), idx(idx) {
    type = this->follower->type->id;
    // TODO(battle figures): the health bar, status marks, level label, floating
    // numbers, custom looks and the slide, fade and death animations of the full
    // figure.
    Main::drawCore(graphics(), {-15.5, -15.5, static_cast<double>(Main::FOLLOWER_ST + type)});
    if (isFirstTeam) {
        setScaleX(-1);
    }
    setX(getX());
    setY(getY());
}

std::shared_ptr<FollowerRenderer> FollowerRenderer::create(const std::shared_ptr<BattleRenderer>& renderer,
                                                           std::shared_ptr<Follower> follower, int idx,
                                                           bool isFirstTeam) {
    auto figure = std::make_shared<FollowerRenderer>(renderer, std::move(follower), idx, isFirstTeam);
    figure->follower->renderer = figure;
    return figure;
}

double FollowerRenderer::placeX(int idx, bool isFirstTeam) {
    if (idx < 0 || idx >= static_cast<int>(positions.size())) {
        return 0;
    }
    const double x = positions[static_cast<std::size_t>(idx)].first;
    return (isFirstTeam ? 10 - x : x) * 32;
}

double FollowerRenderer::placeY(int idx) {
    if (idx < 0 || idx >= static_cast<int>(positions.size())) {
        return 0;
    }
    return positions[static_cast<std::size_t>(idx)].second * 32;
}

double FollowerRenderer::getX() const {
    return placeX(idx, isFirstTeam);
}

double FollowerRenderer::getY() const {
    return placeY(idx);
}

void FollowerRenderer::showSkill(const skill::Skill& skill, const std::shared_ptr<FollowerRenderer>& target) {
    // TODO(skill icon): the skill's icon pops over the figure first.
    const auto& table = skill::SkillAnim::anim_func;
    if (skill.id >= 0 && static_cast<std::size_t>(skill.id) < table.size()) {
        auto self = std::static_pointer_cast<FollowerRenderer>(shared_from_this());
        table[static_cast<std::size_t>(skill.id)](&skill, self, target);
    }
}

void FollowerRenderer::setDarkness(double x) {
    platform::ColorTransform ct = colorTransform();
    ct.redMultiplier = x * ((hit >> 16) & 0xFF) / 255.0;
    ct.greenMultiplier = x * ((hit >> 8) & 0xFF) / 255.0;
    ct.blueMultiplier = x * (hit & 0xFF) / 255.0;
    setColorTransform(ct);
}

void FollowerRenderer::update(int index) {
    setDarkness(1);
    if (index != idx) {
        idx = index;
        setX(getX());
        setY(getY());
    }
}

void FollowerRenderer::remove() {
    if (auto p = parent()) {
        p->removeChild(shared_from_this());
    }
}

}  // namespace ysmar
