#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/Graphics.h"
#include "platform/MouseEvent.h"
#include "platform/Sprite.h"

namespace ysmar {

class BattleRenderer;
class Follower;
class SkillRing;

namespace skill {
class Skill;
}

namespace ui {
class Text;
}

// The figure of one follower on the battle screen: its picture in one of the six places of
// its side, a two-row health bar, the level, status marks, floating numbers for every change
// of hit points, and the slides and fades of entering, moving, transforming, dying and
// leaving. The first team's pictures are drawn from mirrored tiles; the figure itself is
// never mirrored, so its bars, label and numbers read normally. A click opens the
// follower's sheet; a press on one of the player's living followers opens its skill ring.
class FollowerRenderer : public platform::Sprite {
public:
    // The six places of the second team in units of 32 pixels; the first team mirrors x.
    static constexpr std::array<std::pair<double, double>, 6> positions{
        {{5.625, 1.5}, {6.375, 2.75}, {7.125, 4.0}, {7.875, 1.5}, {8.625, 2.75}, {9.375, 4.0}}};
    static constexpr int DEAD_R1 = 192;
    static constexpr int DEAD_R2 = 128;
    static constexpr int ALIVE_G1 = 224;
    static constexpr int ALIVE_G2 = 192;
    // Mouse travel (Manhattan, stage pixels) that turns a press into a drag.
    static constexpr double DRAG_DISTANCE = 16;

    std::weak_ptr<BattleRenderer> renderer;
    std::shared_ptr<Follower> follower;
    bool isFirstTeam = false;
    double interp = 0;
    double move = 0;
    double hp = 0;
    int type = 0;
    int idx = 0;
    std::shared_ptr<platform::Sprite> fade1;
    std::shared_ptr<platform::Sprite> fade2;
    std::shared_ptr<platform::Sprite> swarm;
    double sx = 0;
    double sy = 0;
    double tx = 0;
    double ty = 0;
    std::shared_ptr<platform::Sprite> health;
    // Colour multiplied into the picture; 0xFFFFFF = no tint. Projectiles set it on arrival.
    std::uint32_t hit = 0xFFFFFF;
    int level = 0;
    std::shared_ptr<ui::Text> levelText;
    int lastHP = 0;
    int lastMP = 0;
    int lastConvert = 0;
    std::shared_ptr<platform::Sprite> stat_up;
    std::shared_ptr<platform::Sprite> stat_down;
    std::shared_ptr<platform::Sprite> stunned;
    std::shared_ptr<platform::Sprite> poisoned;
    std::shared_ptr<platform::Sprite> change;
    double stX = -1;
    double stY = -1;
    std::shared_ptr<SkillRing> ring;

    FollowerRenderer(const std::shared_ptr<BattleRenderer>& renderer, std::shared_ptr<Follower> follower,
                     int idx, bool isFirstTeam);
    ~FollowerRenderer() override;
    // Builds the figure and binds the follower to it.
    static std::shared_ptr<FollowerRenderer> create(const std::shared_ptr<BattleRenderer>& renderer,
                                                    std::shared_ptr<Follower> follower, int idx,
                                                    bool isFirstTeam);

    std::shared_ptr<BattleRenderer> getRenderer() const { return renderer.lock(); }
    // Home position of place idx (mirrored for the first team).
    double getX() const;
    double getY() const;
    virtual void updateHealth();
    virtual void updateMod();
    // Pops the change of hit points as a floating number (before `hp` takes the new value).
    virtual void showHP();
    // Starts leaving: a fled follower runs off towards its side, a dead one fades out.
    virtual void remove();
    void drawCore(platform::Graphics& graphics, const std::vector<double>& list) const;
    // Appends a picture to a core draw list: 1000 the follower's species, below 0 the single
    // core tile 48 + index (-1 the death marker), else that species.
    std::vector<double> draw(int index, double x, double y, std::vector<double> list = {}) const;
    // Per-frame step; index is the follower's current place in its team.
    virtual void update(int index);
    // Shows that the follower uses a skill: its icon pops up and its animation runs.
    virtual void showSkill(const skill::Skill& skill, const std::shared_ptr<FollowerRenderer>& target);
    // Colour multipliers x times the channels of `hit`.
    virtual void setDarkness(double x);

    static void _drawCore(platform::Graphics& graphics, const std::vector<double>& list, bool reversed);
    // The follower's small card: picture, bars and level.
    static void drawFollower(platform::Graphics& graphics, const Follower& follower, int x, int y,
                             bool reversed = false);
    // Whether the stage point lies within 16 pixels of the object's origin on both axes.
    static bool containsPoint(const platform::DisplayObject& object, double stageX, double stageY);
    static double placeX(int idx, bool isFirstTeam);
    static double placeY(int idx);

    virtual void init(platform::Event& e);
    virtual void destroy(platform::Event& e);
    virtual void enter_frame(platform::Event& e);
    virtual void mouse_down(platform::MouseEvent& e);
    virtual void mouse_up(platform::MouseEvent& e);
    virtual void mouse_move(platform::MouseEvent& e);

private:
    void build();
    void setLevelText();
    std::shared_ptr<platform::Sprite> pictureSprite(int index) const;
    std::shared_ptr<platform::DisplayObject> inputStage() const;
};

}  // namespace ysmar
