/*
 * Names the 17 elements, holds the chart of damage multipliers between them and combines chart
 * entries for species with two types. entry treats any element outside the chart as neutral, and
 * getMod multiplies the entries against the defender's first two types. getModifier chooses the
 * attacking elements: the attacker's own types, its selected weapon's element, or a given element.
 */
#include "model/EType.h"

#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"

namespace ysmar {

const std::array<std::string, EType::N_TYPE> EType::type_names = {
    "Normal", "Fire",  "Water",  "Earth", "Air", "Holy",   "Dark",  "Large", "Small",
    "Bolt",   "Metal", "Poison", "Plant", "Ice", "Undead", "Ghost", "Shard"};

namespace {
// H marks the halving entries of the chart.
constexpr double H = 0.5;
}

const std::array<std::array<double, EType::N_TYPE>, EType::N_TYPE> EType::damage_table = {{
    // 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16
    {1, 1, 1, 1, 1, 1, 1, 1, 2, 1, H, 1, 1, 1, 1, H, H},  // NORMAL
    {1, 1, H, H, 1, 1, 2, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1},  // FIRE
    {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, H, H, 1, 1, 1},  // WATER
    {1, 1, 1, 1, H, 1, 1, 1, H, 2, 1, 1, H, 1, 1, 1, 1},  // EARTH
    {2, 1, 1, H, 1, 1, 1, H, 2, 1, H, 1, 1, 1, 1, 1, H},  // AIR
    {H, 1, 1, 1, 1, H, 2, 1, 1, 1, 1, 1, H, 1, 2, 2, 1},  // HOLY
    {2, 1, 1, 1, 1, 2, H, 1, H, 1, 1, 1, 2, 1, 1, 1, 1},  // DARK
    {2, 1, 1, 1, 1, 1, 1, 2, H, 1, 1, 1, 1, 1, 1, H, H},  // LARGE
    {H, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, H, H},  // SMALL
    {1, 1, 2, H, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1},  // LIGHTNING
    {1, 1, 1, 1, H, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, H, H},  // METAL
    {2, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 2, 1, H, H, 1},  // POISON
    {1, H, 2, 2, 1, 1, 1, 1, 1, 1, H, 2, 1, 1, 1, 1, 1},  // PLANT
    {1, H, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // ICE
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, H, H},  // UNDEAD
    {H, 1, 1, 1, 1, H, 1, H, H, 1, 1, 1, 1, 1, 1, 2, 1},  // GHOST
    {1, 1, 1, 1, H, 1, 1, 1, H, 1, 1, 1, 1, 1, 1, 1, 2},  // CRYSTAL
}};

double EType::entry(int attacking, int defending) {
    if (!valid(attacking) || !valid(defending)) {
        return 1;
    }
    // The row is the attacker and the column the defender: FIRE against WATER reads row 1, column
    // 2, which is H.
    return damage_table[attacking][defending];
}

double EType::getMod(int a, const FollowerType& s) {
    const int t0 = s.types.empty() ? -1 : s.types[0];
    // Only a species' first two types count. For a Water/Plant defender, Fire gives H × 2 = 1.
    const int t1 = s.types.size() < 2 ? -1 : s.types[1];
    double m = entry(a, t0);
    if (t1 != -1) {
        m *= entry(a, t1);
    }
    return m;
}

double EType::getModifier(int a, const Follower& attacker, const FollowerType& defender, bool ranged) {
    // With a = -1, each of the attacker's types is scored against the defender and the results
    // multiplied, so a dual type against a dual type multiplies four entries.
    if (a == -1) {
        const auto& own = attacker.type->types;
        const int t0 = own.empty() ? -1 : own[0];
        const int t1 = own.size() < 2 ? -1 : own[1];
        double m = getMod(t0, defender);
        if (t1 != -1) {
            m *= getMod(t1, defender);
        }
        return m;
    }
    if (a == -2) {
        // Slot 2 is the ranged weapon and slot 1 the melee weapon; with no weapon selected, the
        // attack is neutral.
        const Equipment* w = attacker.selectedWeapon(ranged ? 2 : 1);
        return w != nullptr ? getMod(w->type, defender) : 1.0;
    }
    // Any other value is treated as an element, and one outside the chart gives 1.
    return getMod(a, defender);
}

}  // namespace ysmar
