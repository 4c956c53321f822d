#pragma once

#include <array>
#include <string>

namespace ysmar {

class Follower;
class FollowerType;

// The 17 elemental types and the fixed chart of damage multipliers between them.
class EType {
public:
    EType() = delete;

    static constexpr int NORMAL = 0;
    static constexpr int FIRE = 1;
    static constexpr int WATER = 2;
    static constexpr int EARTH = 3;
    static constexpr int AIR = 4;
    static constexpr int HOLY = 5;
    static constexpr int DARK = 6;
    static constexpr int LARGE = 7;
    static constexpr int SMALL = 8;
    static constexpr int LIGHTNING = 9;
    static constexpr int METAL = 10;
    static constexpr int POISON = 11;
    static constexpr int PLANT = 12;
    static constexpr int ICE = 13;
    static constexpr int UNDEAD = 14;
    static constexpr int GHOST = 15;
    static constexpr int CRYSTAL = 16;
    static constexpr int N_TYPE = 17;

    static const std::array<std::string, N_TYPE> type_names;
    // Row = attacking element, column = defending element.
    static const std::array<std::array<double, N_TYPE>, N_TYPE> damage_table;

    static bool valid(int element) { return element >= 0 && element < N_TYPE; }
    // Multiplier of one chart entry; an element outside the chart counts as neutral (1).
    static double entry(int attacking, int defending);
    // Element `a` against a species: the entry for its first type, times the entry for its
    // second type when it has one.
    static double getMod(int a, const FollowerType& s);
    // Multiplier of an attack by a follower: a = -1 uses the attacker's own elements, a = -2
    // the element of its selected melee weapon (ranged weapon when `ranged`).
    static double getModifier(int a, const Follower& attacker, const FollowerType& defender,
                              bool ranged = false);
};

}  // namespace ysmar
