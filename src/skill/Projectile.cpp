/*
 * Implements the shared frame loop of the projectiles and the motion of each kind. A projectile
 * counts frames while no menu is open and calls fly() for frames 1 to 9. From frame 10, arrive()
 * hides it and tints its target, and at frame 13 it removes the tint, its listener and itself.
 * Fade and Chain replace the frame handler with their own timing, Straight and Curved supply
 * fly(), and Swing and Linear add spin or mirroring to Straight.
 */
#include "skill/Projectile.h"

#include <cmath>
#include <numbers>

#include "battle/FollowerRenderer.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "skill/SkillAnim.h"

namespace ysmar::skill {

namespace {
// White, used as the untinted value of a figure's hit colour.
constexpr std::uint32_t kNoTint = 0xFFFFFF;
}

Projectile::Projectile(int image) {
    col = SkillAnim::getColor(image);
    Main::drawCore(graphics(), {-15.5, -15.5, static_cast<double>(image)});
}

Projectile::~Projectile() {
    if (listener_ != 0) {
        removeEventListener(listener_);
    }
}

void Projectile::listen() {
    // The id is kept so finish() and the destructor can unregister exactly this listener.
    listener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event& e) {
        // The projectile may drop its last owner while it finishes.
        auto self = shared_from_this();
        enter_frame(e);
    });
}

void Projectile::finish() {
    if (listener_ != 0) {
        removeEventListener(listener_);
        // Cleared so the destructor does not remove the listener a second time.
        listener_ = 0;
    }
    if (auto p = parent()) {
        p->removeChild(shared_from_this());
    }
}

void Projectile::launch(std::shared_ptr<FollowerRenderer> t, double x, double y) {
    target = std::move(t);
    setX(x);
    setY(y);
    listen();
}

bool Projectile::paused() {
    return !Main::menus.empty();
}

bool Projectile::nextFrame() {
    if (paused()) {
        return false;
    }
    // The count rises before use, so the first moving frame flies at t = 0.1.
    ct += 1;
    return true;
}

void Projectile::enter_frame(platform::Event&) {
    if (!nextFrame()) {
        return;
    }
    if (ct < 10) {
        fly(ct / 10);
    } else {
        arrive();
    }
}

void Projectile::arrive() {
    setAlpha(0);
    if (target != nullptr) {
        // Frames 10 to 12 give the target the projectile's tint; frame 13 restores white and ends
        // the projectile.
        target->hit = ct >= 13 ? kNoTint : col;
    }
    if (ct >= 13) {
        finish();
    }
}

double Projectile::degrees(double x0, double y0, double x1, double y1) {
    return std::atan2(y1 - y0, x1 - x0) * 180 / std::numbers::pi;
}

// --- Straight ------------------------------------------------------------------------------------

ProjectileStraight::ProjectileStraight(int picture, double x, double y, std::shared_ptr<FollowerRenderer> t)
    : Projectile(picture), sx(x), sy(y) {
    launch(std::move(t), x, y);
}

void ProjectileStraight::fly(double t) {
    // Reads the target's position every frame, so the projectile follows a moving figure; a target
    // is required here.
    setX(target->x() * t + sx * (1 - t));
    setY(target->y() * t + sy * (1 - t));
}

// --- Swing ---------------------------------------------------------------------------------------

ProjectileSwing::ProjectileSwing(int image, double x, double y, std::shared_ptr<FollowerRenderer> t)
    : ProjectileStraight(image, x, y, std::move(t)) {
    const double deg = degrees(x, y, target->x(), target->y());
    setRotation(deg - 90);
    // Flying left mirrors the tile and reverses the spin to -9 degrees a frame.
    if (flyingLeft(deg)) {
        setScaleX(-1);
        dr = -9;
    } else {
        dr = 9;
    }
}

void ProjectileSwing::fly(double t) {
    ProjectileStraight::fly(t);
    setRotation(rotation() + dr);
}

// --- Linear --------------------------------------------------------------------------------------

namespace {
// Projectile 27 has no picture of its own: the linear projectile borrows number 11's (and
// keeps 27's tint).
int linearPicture(int image) {
    return image == Main::PROJECTILE_ST + 27 ? Main::PROJECTILE_ST + 11 : image;
}
}  // namespace

ProjectileLinear::ProjectileLinear(int image, double x, double y, std::shared_ptr<FollowerRenderer> t)
    : ProjectileStraight(linearPicture(image), x, y, std::move(t)) {
    // The base constructor took the tint of the substituted picture; this line takes the tint of
    // the requested one again.
    col = SkillAnim::getColor(image);
    if (flyingLeft(degrees(x, y, target->x(), target->y()))) {
        setScaleX(-1);
    }
}

// --- Fade ----------------------------------------------------------------------------------------

ProjectileFade::ProjectileFade(int image, std::shared_ptr<FollowerRenderer> t) : Projectile(image) {
    // It never calls launch(), so without a target it stays where it is placed.
    target = std::move(t);
    if (target != nullptr) {
        setX(target->x());
        setY(target->y());
    }
    setAlpha(0);
    listen();
}

void ProjectileFade::enter_frame(platform::Event&) {
    // The online service's busy marker (a single empty entry) does not stop the
    // fade.
    if (Main::isPaused2()) {
        return;
    }
    ct += 1;
    // Alpha rises from 0.2 to 1 over ct 1 to 5 and falls back to 0.2 by ct 9, then arrive() runs
    // as for the other kinds.
    if (ct <= 5) {
        setAlpha(ct / 5);
    } else if (ct < 10) {
        setAlpha((10 - ct) / 5);
    } else {
        arrive();
    }
}

// --- Curved --------------------------------------------------------------------------------------

ProjectileCurved::ProjectileCurved(int image, double x, double y, std::shared_ptr<FollowerRenderer> t,
                                   double up)
    : Projectile(image), x0(x), y0(y), up(up) {
    launch(std::move(t), x, y);
}

void ProjectileCurved::fly(double t) {
    const double s = 1 - t;
    const double x3 = target->x();
    const double y3 = target->y();
    // P0 = (x0, y0), P1 = (x0, y0 - up), P2 = (x3, y3 - up), P3 = (x3, y3).
    setX(s * s * s * x0 + 3 * s * s * t * x0 + 3 * s * t * t * x3 + t * t * t * x3);
    setY(s * s * s * y0 + 3 * s * s * t * (y0 - up) + 3 * s * t * t * (y3 - up) + t * t * t * y3);
    // This is the derivative of the curve. The x terms for P0 to P1 and P2 to P3 vanish because
    // those points share x. At t = 0 the heading is straight up (dx 0, dy -3 up), and at t = 1 it
    // is straight down.
    const double dx = 3 * s * s * 0 + 6 * s * t * (x3 - x0) + 3 * t * t * 0;
    const double dy = 3 * s * s * (-up) + 6 * s * t * (y3 - y0) + 3 * t * t * up;
    const double deg = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (flyingLeft(deg)) {
        setRotation(deg - 180);
        setScaleX(-1);
    } else {
        setRotation(deg);
    }
}

// --- Chain ---------------------------------------------------------------------------------------

ProjectileChain::ProjectileChain(int image, double x, double y, const std::shared_ptr<FollowerRenderer>& t)
    : Projectile(image), sx(x), sy(y) {
    target = t;
    // Takes t and the two children after it in t's layer, keeping only figures whose follower has
    // more than 0 hp; a dead t is skipped too.
    const auto layer = t != nullptr ? t->parent() : nullptr;
    if (layer != nullptr) {
        const int first = layer->getChildIndex(t);
        const int end = std::min(first + 3, layer->numChildren());
        for (int i = first; first >= 0 && i < end; ++i) {
            auto figure = std::dynamic_pointer_cast<FollowerRenderer>(layer->getChildAt(i));
            if (figure != nullptr && figure->follower != nullptr && figure->follower->hp > 0) {
                targets.push_back(figure);
            }
        }
    }
    // With no targets it is neither placed nor listening.
    if (!targets.empty()) {
        setX(x);
        setY(y);
        listen();
        if (flyingLeft(degrees(x, y, t->x(), t->y()))) {
            setScaleX(-1);
        }
    }
}

void ProjectileChain::enter_frame(platform::Event&) {
    if (!nextFrame()) {
        return;
    }
    const auto n = static_cast<double>(targets.size());
    // seg counts the hops done. With two targets, ct 1 to 3 fly to the first and ct 4 tints it. Ct
    // 5 to 7 fly on, with ct 7 also clearing that tint. Ct 8 tints the second, and ct 11 clears it
    // and finishes.
    const int seg = static_cast<int>(std::floor(std::min(ct / 4, n)));
    if (seg > 0) {
        const auto& reached = targets[static_cast<std::size_t>(seg - 1)];
        if (ct >= 4 * seg + 3) {
            reached->hit = kNoTint;
            if (seg == static_cast<int>(n)) {
                finish();
                return;
            }
        }
        if (ct == 4 * seg) {
            reached->hit = col;
            sx = reached->x();
            sy = reached->y();
            return;
        }
    }
    if (seg == static_cast<int>(n)) {
        return;
    }
    // u is the fraction of the current hop: 0.25, 0.5 and 0.75 on its moving frames.
    const double u = (ct - 4 * seg) / 4;
    const auto& next = targets[static_cast<std::size_t>(seg)];
    setX(sx + (next->x() - sx) * u);
    setY(sy + (next->y() - sy) * u);
}

}  // namespace ysmar::skill
