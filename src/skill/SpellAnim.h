#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ysmar {
class FollowerRenderer;
class Ysmar;
}  // namespace ysmar

namespace ysmar::skill {

class Spell;

// How a god's spell shows on the battle screen. Spell projectiles fall from above or rise
// from below onto the target's figure; spell sounds play at once rather than through the
// battle screen's one-sound-per-frame choice. Nothing here changes the battle.
class SpellAnim {
public:
    SpellAnim() = delete;

    using Figure = std::shared_ptr<FollowerRenderer>;
    // (spell, caster, the target's figure)
    using Anim = std::function<void(const Spell&, const Ysmar&, const Figure&)>;

    static void no_anim(const Spell&, const Ysmar&, const Figure&);
    static void advance(const Spell&, const Ysmar&, const Figure&);
    static Anim projectile(int n, bool sound = true);
    static Anim projectile_up(int n);
    static void daze(const Spell&, const Ysmar&, const Figure&);
    static Anim magic(std::uint32_t color, double alpha);
    static Anim chain(Anim anim, int n);
    static void sacrifice(const Spell&, const Ysmar&, const Figure&);
    static Anim projectile_fade(int n, bool sound = true);

    // One animation per spell id, 0 .. 25.
    static const std::vector<Anim> anim_func;
};

}  // namespace ysmar::skill
