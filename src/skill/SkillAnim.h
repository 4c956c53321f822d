#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ysmar {
class FollowerRenderer;
}

namespace ysmar::platform {
class DisplayObject;
class Sprite;
}  // namespace ysmar::platform

namespace ysmar::skill {

class Skill;

// How a follower's skill shows on the battle screen: projectiles, light flashes, a shake and a
// sound. Animations only create sprites and request sounds; the effect changes the state.
// Also the table of battle sound names, the ways of playing them, and projectile tints.
class SkillAnim {
public:
    SkillAnim() = delete;

    using Figure = std::shared_ptr<FollowerRenderer>;
    // (skill or null, the user's figure, the target's figure or null)
    using Anim = std::function<void(const Skill*, const Figure&, const Figure&)>;

    // Projectile numbers and light-flash frames.
    static constexpr int UP = 50;
    static constexpr int SWORD = 3;
    static constexpr int FIST = 7;
    static constexpr int FIRE = 8;
    static constexpr int WATER = 9;
    static constexpr int EARTH = 10;
    static constexpr int AIR = 11;
    static constexpr int HOLY = 12;
    static constexpr int DARK = 13;
    static constexpr int EYE = 14;
    static constexpr int ELEC = 15;
    static constexpr int CHARGE = 16;
    static constexpr int POISON = 17;
    static constexpr int ICE = 18;
    static constexpr int UNDEAD = 19;
    static constexpr int GHOST = 20;
    static constexpr int HEAL = 21;
    static constexpr int REANIMATE = 22;
    static constexpr int SOUL = 23;
    static constexpr int SUMMON = 24;
    static constexpr int TORNADO = 25;
    static constexpr int INFERNO = 26;
    static constexpr int LEVITATE = 27;
    static constexpr int PLANT = 28;
    static constexpr int CRYSTAL = 29;
    static constexpr int STORM = 14;
    static constexpr int MAGIC = 15;

    // The battle view a figure stands in (its team layer's parent); null off the battlefield.
    static std::shared_ptr<platform::Sprite> viewOf(const Figure& figure);
    // Puts an animation's sprite on the battle view the figure stands in, above both teams.
    static void addToView(const Figure& figure, const std::shared_ptr<platform::DisplayObject>& sprite);

    // Tint of projectile number n.
    static const std::array<std::uint32_t, 28> colors;
    // The tint of a core-sheet tile: white below the projectiles, 0 past the tinted ones.
    static std::uint32_t getColor(int id);
    // Sound names by sound id; the id is also the sound's priority.
    static const std::array<std::string, 30> sound_effects;

    // Plays the sound at once, whatever the current view.
    static void playSFXInstant(int id);
    // Asks the battle screen to play the name this frame unless a request of higher (or
    // equal, earlier) priority is kept; nothing outside battle.
    static void _playSFX(const std::string& name, int priority);
    static void playSFX(int id);

    static void no_anim(const Skill*, const Figure&, const Figure&);
    static void hide(const Skill*, const Figure&, const Figure&);
    static void harden(const Skill*, const Figure&, const Figure&);
    static void song(const Skill*, const Figure&, const Figure&);
    static void swarm(const Skill*, const Figure&, const Figure&);
    static void shuffle(const Skill*, const Figure&, const Figure&);
    static Anim projectile_linear(int n);
    static Anim projectile_curved(int n, double height = UP);
    static Anim projectile_swing(int n);
    static Anim invlinear(int n);
    static void weapon(const Skill*, const Figure&, const Figure&);
    static Anim chain(int n);
    static Anim projectile_fade(int n, bool sound = true);
    static void daze(const Skill*, const Figure&, const Figure&);
    static void daze2(const Skill*, const Figure&, const Figure&);
    static void storm(const Skill*, const Figure&, const Figure&);
    static Anim magic(std::uint32_t color, double alpha);
    static void draining_vines(const Skill*, const Figure&, const Figure&);
    static void earthquake(const Skill*, const Figure&, const Figure&);
    static void self_destruct(const Skill*, const Figure&, const Figure&);

    static const Anim physical;
    // One animation per skill id, 0 .. 98.
    static const std::vector<Anim> anim_func;
};

}  // namespace ysmar::skill
