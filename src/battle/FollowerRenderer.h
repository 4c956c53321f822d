#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/Sprite.h"

namespace ysmar {

class BattleRenderer;
class Follower;

namespace skill {
class Skill;
}

// The figure of one follower on the battle screen: its picture in one of the six places of
// its side. Skill animations read its position and tint it through `hit`.
class FollowerRenderer : public platform::Sprite {
public:
    // The six places of the second team in units of 32 pixels; the first team mirrors x.
    static constexpr std::array<std::pair<double, double>, 6> positions{
        {{5.625, 1.5}, {6.375, 2.75}, {7.125, 4.0}, {7.875, 1.5}, {8.625, 2.75}, {9.375, 4.0}}};

    std::weak_ptr<BattleRenderer> renderer;
    std::shared_ptr<Follower> follower;
    bool isFirstTeam = false;
    int idx = 0;
    int type = 0;
    // Colour multiplied into the picture; 0xFFFFFF = no tint. Projectiles set it on arrival.
    std::uint32_t hit = 0xFFFFFF;

    FollowerRenderer(const std::shared_ptr<BattleRenderer>& renderer, std::shared_ptr<Follower> follower,
                     int idx, bool isFirstTeam);
    // Binds the follower to the figure; call once the figure is owned by a shared_ptr.
    static std::shared_ptr<FollowerRenderer> create(const std::shared_ptr<BattleRenderer>& renderer,
                                                    std::shared_ptr<Follower> follower, int idx,
                                                    bool isFirstTeam);

    std::shared_ptr<BattleRenderer> getRenderer() const { return renderer.lock(); }
    // Home position of place idx (mirrored for the first team).
    double getX() const;
    double getY() const;
    // Shows that the follower uses a skill: runs the skill's animation from this figure.
    void showSkill(const skill::Skill& skill, const std::shared_ptr<FollowerRenderer>& target);
    // Colour multipliers x times the channels of `hit`.
    void setDarkness(double x);
    // Per-frame step: position and tint.
    void update(int index);
    // Starts leaving: the figure is taken off its layer.
    void remove();

    static double placeX(int idx, bool isFirstTeam);
    static double placeY(int idx);
};

}  // namespace ysmar
