#pragma once

#include <cstdint>
#include <memory>

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"

namespace ysmar {
class FollowerRenderer;
}

namespace ysmar::skill {

// What the five projectile kinds share: one core-sheet tile centred on the sprite, a frame
// counter, the figure it flies at, and the tint it gives that figure for three frames on
// arrival. A projectile drives itself from the frame event until it removes itself; it is
// kept alive by the display list (its creator adds it to the battle view).
class Projectile : public platform::Sprite {
public:
    ~Projectile() override;

    double ct = 0;
    std::shared_ptr<FollowerRenderer> target;
    std::uint32_t col = 0xFFFFFF;

    // A frame of a ten-frame flight: fly(t) at t = 0.1 .. 0.9, then the arrival. The kinds
    // that move otherwise replace it.
    virtual void enter_frame(platform::Event&);

    // The heading from (x0, y0) towards (x1, y1) in degrees, -180 .. 180.
    static double degrees(double x0, double y0, double x1, double y1);
    static bool flyingLeft(double deg) { return deg > 90 || deg < -90; }

protected:
    // Draws the tile and takes its tint; the frame listener starts with listen().
    explicit Projectile(int image);
    void listen();
    // Takes the target, stands at (x, y) and starts listening.
    void launch(std::shared_ptr<FollowerRenderer> t, double x, double y);
    void finish();
    // Nothing moves while a window is open.
    static bool paused();
    // Counts the frame; false (and nothing counted) while paused.
    bool nextFrame();
    // From frame 10: invisible, the target (if any) tinted for three frames, then gone.
    void arrive();
    // Where a flight stands at t of its way.
    virtual void fly(double) {}

private:
    platform::ListenerId listener_ = 0;
};

// Flies in a straight line from its start point (sx, sy) to the target in ten frames.
class ProjectileStraight : public Projectile {
public:
    static constexpr int SPEED = 10;
    double sx = 0;
    double sy = 0;

protected:
    // Draws `picture`, starts at (x, y).
    ProjectileStraight(int picture, double x, double y, std::shared_ptr<FollowerRenderer> target);
    void fly(double t) override;
};

// Flies in a straight line to the target while spinning 9 degrees a frame.
class ProjectileSwing : public ProjectileStraight {
public:
    double dr = 0;
    ProjectileSwing(int image, double x, double y, std::shared_ptr<FollowerRenderer> target);

protected:
    void fly(double t) override;
};

// Flies in a straight line to the target, mirrored when flying left.
class ProjectileLinear : public ProjectileStraight {
public:
    ProjectileLinear(int image, double x, double y, std::shared_ptr<FollowerRenderer> target);
};

// Sits on the target (or where it is put, without one), fades in and out.
class ProjectileFade : public Projectile {
public:
    static constexpr int SPEED = 10;
    ProjectileFade(int image, std::shared_ptr<FollowerRenderer> target);
    void enter_frame(platform::Event&) override;
};

// Rises by `up`, then drops onto the target along a cubic curve, turned along its path.
class ProjectileCurved : public Projectile {
public:
    static constexpr int SPEED = 10;
    double x0 = 0;
    double y0 = 0;
    double up = 0;
    ProjectileCurved(int image, double x, double y, std::shared_ptr<FollowerRenderer> target, double up);

protected:
    void fly(double t) override;
};

// Hops from the target to up to two living figures after it in its layer, 4 frames a hop.
class ProjectileChain : public Projectile {
public:
    static constexpr int SPEED = 4;
    double sx = 0;
    double sy = 0;
    std::vector<std::shared_ptr<FollowerRenderer>> targets;
    ProjectileChain(int image, double x, double y, const std::shared_ptr<FollowerRenderer>& target);
    // False when no target was found: the chain never animates and is not to be added.
    bool isShown() const { return !targets.empty(); }
    void enter_frame(platform::Event&) override;
};

}  // namespace ysmar::skill
