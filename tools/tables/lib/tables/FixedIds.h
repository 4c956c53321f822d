#pragma once

#include <string>
#include <vector>

// Ids that the game's code, scripts and content templates use by number. The data tables must
// hold a fitting record at each of them; the checker tests that they do.
namespace ysmar::tables::fixed {

// Species that stories and scripts call by name.
struct NamedSpecies {
    int id;
    const char* name;
};
inline const std::vector<NamedSpecies> namedSpecies = {
    {8, "Gnoll"},   {54, "Sand Man"}, {87, "Rat Captain"}, {92, "Hydra"},
    {128, "Sheep"}, {129, "Wall"},    {130, "Golem"},
};

// The home species of the first 23 content templates (also what the map quiz asks about).
inline const std::vector<std::vector<int>> enemies = {
    {9, 10, 11, 12},
    {13, 14, 15, 16},
    {17, 18, 19},
    {17, 18, 19, 23},
    {20, 21, 22},
    {24, 25, 38},
    {21, 26, 27, 28},
    {17, 18, 19, 23, 29},
    {9, 10, 11, 12, 30},
    {24, 25, 38, 39},
    {21, 27, 28, 36, 37},
    {31, 32, 33, 34, 35},
    {40, 41, 42, 37, 43},
    {44, 45, 46, 47, 48},
    {0, 50, 51, 52, 53},
    {24, 25, 38, 39, 1, 70},
    {6, 22, 31, 33, 57},
    {20, 21, 36, 37, 63},
    {4, 7, 40, 41, 42},
    {2, 58, 59, 60, 61, 62},
    {12, 55, 56, 64, 65},
    {18, 19, 23, 66, 67},
    {26, 27, 28, 68, 69, 3},
};

// The preserve's species by terrain.
inline const std::vector<std::vector<int>> reserveFollowers = {
    {9, 10, 11, 12, 30, 55, 56, 64, 65, 83, 84, 85, 86},
    {20, 21, 22, 63, 8, 5, 78, 79, 112, 113, 114, 115, 116},
    {21, 26, 27, 28, 36, 37, 68, 69, 3, 80, 81, 82},
    {17, 18, 19, 23, 29, 66, 67, 72, 73, 111},
    {13, 14, 15, 16, 58, 59, 60, 61, 2, 62, 104, 105, 106, 107},
    {22, 31, 32, 33, 34, 35, 6, 57, 88, 89, 90, 91},
    {44, 45, 46, 47, 48, 69, 99, 100, 101, 102},
    {24, 25, 38, 39, 70, 1, 75, 76},
    {40, 41, 42, 43, 7, 4, 118, 119, 120, 121, 122},
    {50, 51, 52, 53, 0, 93, 94, 95, 96, 97},
};

// Species lists of the enemy-group tables with the difficulty band each is drawn for.
struct Band {
    std::vector<int> ids;
    int low;
    int high;
};
inline const std::vector<Band> bands = {
    {{9, 10, 11}, 2, 2},
    {enemies[0], 2, 3},
    {enemies[1], 2, 3},
    {enemies[2], 2, 3},
    {enemies[2], 2, 2},
    {enemies[3], 2, 3},
    {enemies[4], 2, 3},
    {{24, 25}, 2, 2},
    {enemies[5], 2, 3},
    {enemies[6], 2, 3},
    {enemies[7], 3, 4},
    {enemies[8], 3, 4},
    {enemies[9], 3, 4},
    {{21, 27, 28, 36}, 2, 3},
    {enemies[10], 3, 4},
    {{31, 32, 33, 34}, 2, 3},
    {enemies[11], 3, 4},
    {{40, 41, 42, 37}, 2, 3},
    {enemies[12], 3, 4},
    {{44, 45, 46, 47}, 2, 3},
    {enemies[13], 3, 4},
    {{0, 50, 51, 52}, 2, 3},
    {enemies[14], 3, 4},
    {enemies[15], 4, 5},
    {{6, 22, 31, 33}, 3, 4},
    {enemies[16], 4, 5},
    {{20, 21, 36, 37}, 3, 4},
    {enemies[17], 4, 5},
    {{7, 40, 41, 42}, 3, 4},
    {enemies[18], 4, 5},
    {{2, 58, 59, 60, 61}, 3, 4},
    {enemies[19], 4, 5},
    {{12, 55, 56, 65}, 3, 4},
    {enemies[20], 4, 5},
    {{18, 19, 23, 66}, 3, 4},
    {enemies[21], 4, 5},
    {{26, 27, 28, 68, 69}, 3, 4},
    {enemies[22], 4, 5},
    {{22, 31, 32, 33, 57}, 3, 5},
    {{19, 23, 29, 72}, 4, 5},
    {{19, 23, 29, 72, 73}, 5, 6},
    {{38, 39, 70, 75}, 4, 5},
    {{38, 39, 70, 75, 76}, 5, 6},
    {{5, 8, 21, 63}, 3, 4},
    {{5, 8, 21, 63, 78}, 4, 5},
    {{5, 8, 21, 63, 78, 79}, 5, 6},
    {{68, 69, 80, 81}, 4, 5},
    {{68, 69, 80, 81, 82}, 5, 6},
    {{36, 37, 41, 42, 43}, 4, 5},
    {{7, 36, 37, 41, 42, 43}, 5, 6},
    {{65, 56, 83, 84, 85}, 4, 5},
    {{65, 56, 83, 84, 85, 86}, 6, 7},
    {{34, 35, 88, 89, 90}, 4, 5},
    {{34, 35, 88, 89, 90, 91}, 6, 7},
    {{53, 93, 94, 95, 96}, 4, 5},
    {{53, 93, 94, 95, 96, 97}, 5, 6},
    {{48, 69, 99, 100, 101}, 4, 5},
    {{48, 69, 99, 100, 101, 102}, 5, 6},
    {{3, 5, 36, 37, 68}, 5, 6},
    {{3, 5, 36, 37, 68, 88}, 6, 7},
    {{38, 39, 70, 75, 76}, 5, 6},
    {{1, 38, 39, 70, 75, 76}, 6, 7},
    {{1, 75, 76, 108, 109}, 5, 6},
    {{1, 75, 76, 108, 109, 110}, 6, 7},
    {{14, 15, 104, 105, 106}, 5, 6},
    {{14, 15, 104, 105, 106, 107}, 6, 7},
    {{19, 23, 29, 72, 73, 111}, 6, 7},
    {{79, 112, 113, 114, 115}, 5, 6},
    {{79, 112, 113, 114, 115, 116}, 6, 7},
    {{7, 118, 119, 120, 121, 122}, 5, 7},
    {{51, 93, 94, 95, 96}, 5, 6},
    {{51, 93, 94, 95, 96, 97}, 6, 7},
    {{97, 100, 101, 124, 125}, 5, 6},
    {{97, 100, 101, 124, 125, 126}, 6, 7},
};

// Species in fixed teams: boss groups, quest bosses, boss fights and scenes (all below 128).
inline const std::vector<int> teamSpecies = {
    45,  48,  49,  47,  46,  44,  0,  53, 52, 51, 50,  54,  87,  83,  65,  84,  85,  86,  88,  35,
    92,  89,  90,  91,  97,  93,  95, 96, 98, 94, 101, 99,  100, 102, 103, 69,  71,  1,   70,  38,
    24,  39,  75,  76,  77,  72,  19, 29, 73, 74, 23,  115, 112, 114, 116, 117, 120, 123, 119, 122,
    121, 118, 126, 125, 127, 124, 2,  3,  4,  5,  8,   10,  11,  12,  14,  20,  21,  22,  31,  32,
    36,  37,  42,  43,  57,  59,  60, 61, 67, 79, 104, 105, 106, 107, 113, 63,  78,
};

// The highest level a scripted boss god is given in each spell (spell id, level).
struct SpellLevel {
    int spell;
    int level;
};
inline const std::vector<SpellLevel> bossSpellLevels = {
    {0, 1},  {1, 2},  {10, 3}, {11, 3}, {12, 2}, {13, 2}, {14, 3}, {15, 3},
    {16, 1}, {17, 2}, {18, 3}, {19, 3}, {20, 3}, {22, 3}, {23, 3}, {25, 4},
};

// Weapons that fixed teams, rooms and rewards hand out (melee m is paired with ranged m + 21).
inline constexpr int highestWeapon = 41;
inline constexpr int highestBook = 29;
inline constexpr int highestItem = 25;

// Items the story still needs after the player holds them (the letter, the two sealing
// items): they have no price, which is what keeps a shop from buying them.
inline const std::vector<int> storyItems = {19, 21, 22};

// What the shops stock; everything stocked needs a positive price.
inline const std::vector<int> shopItems = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                           11, 12, 13, 14, 15, 16, 17, 18, 20, 23};
inline const std::vector<int> shopEquipment = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                               13, 14, 15, 16, 17, 22, 23, 24, 25, 26, 27, 28,
                                               29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
inline const std::vector<int> shopBooks = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                           13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};

// Areas and the largest event id each can store (ids 0 to 254; the cell keeps id + 1 in a
// byte). An area's ids run: 6 per enemy group, the items, weapons and books that can lie on
// the floor, 8 fixed objects, one per unique reward, then its misc objects (signs, the hidden
// ambush 9, quest objects).
struct Area {
    std::string name;
    int groups;
    int uniques;
    int largestMisc;
};
std::vector<Area> areas();

}  // namespace ysmar::tables::fixed
