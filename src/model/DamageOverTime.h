#pragma once

namespace ysmar {

class Follower;

// One pending damage-over-time effect on a follower.
class DamageOverTime {
public:
    int ct = 0;      // ticks left
    double dmg = 0;  // damage per tick

    DamageOverTime(int ct, double dmg) : ct(ct), dmg(dmg) {}

    // One tick: counts down and hurts a living follower (never below 0 hit points); true
    // while ticks remain.
    bool next(Follower& follower);
    // The damage still to come.
    double damage() const { return ct * dmg; }
    bool equals(const DamageOverTime& other) const { return ct == other.ct && dmg == other.dmg; }
};

}  // namespace ysmar
