// The area content as code: the 43 content templates, their enemy-group tables, the fixed
// boss groups and the species lists. Edit the numbers here; everything else reads them.
// Species ids index FollowerType::list; reward ids are relative to their catalogue (an item,
// equipment entry n or book n), so they stay right whatever the catalogue sizes are.

#include "world/content/Events.h"

namespace ysmar::world {

namespace {

using Reward = Events::Reward;
// Each helper fills a Reward as {kind, n, copies}. In the field1 row, equipment(23, 1) is one copy
// of equipment entry 23 and book(4, 1) is one copy of book 4. The helpers let a row mix kinds
// without spelling out the enum each time. The cave3, field4 and bog4 rows pass 0 copies in
// item(18, 0), and the helper stores that value as given; the same item 18 appears with 1 copy in
// other rows, such as dungeon4.
constexpr Reward item(int n, int copies) { return {Reward::ITEM, n, copies}; }
// Same shape as item(); only the kind differs, so calling the wrong helper sends the same n into
// another catalogue. Equipment ids in the rows run from 1 to 41. The first seven rows name one
// equipment entry each, and from beach3 on each row names two, for example 5 and 26 in beach3.
constexpr Reward equipment(int n, int copies) { return {Reward::EQUIPMENT, n, copies}; }
// Each row names exactly one book. It is the last unique reward in every row except cave3, field4
// and bog4, which end with item(18, 0). Book numbers run from 0 in cave1 to 29 in tomb3, and
// several rows share one, such as book 19 in bog1, bog2 and bog3.
constexpr Reward book(int n, int copies) { return {Reward::BOOK, n, copies}; }

}  // namespace

// Home species of templates 0 to 22 (entry k for template k). The order inside an entry is
// the order of the species lists built from it.
const std::vector<std::vector<int>> Events::enemies{
    {9, 10, 11, 12},            // 0 field1
    {13, 14, 15, 16},           // 1 woods1
    {17, 18, 19},               // 2 beach1
    {17, 18, 19, 23},           // 3 beach2
    {20, 21, 22},               // 4 cave1
    {24, 25, 38},               // 5 ice1
    {21, 26, 27, 28},           // 6 dungeon1
    {17, 18, 19, 23, 29},       // 7 beach3
    {9, 10, 11, 12, 30},        // 8 field2
    {24, 25, 38, 39},           // 9 ice2
    {21, 27, 28, 36, 37},       // 10 dungeon2
    {31, 32, 33, 34, 35},       // 11 bog1
    {40, 41, 42, 37, 43},       // 12 volcano1
    {44, 45, 46, 47, 48},       // 13 tomb1
    {0, 50, 51, 52, 53},        // 14 sky1
    {24, 25, 38, 39, 1, 70},    // 15 ice3
    {6, 22, 31, 33, 57},        // 16 bog2
    {20, 21, 36, 37, 63},       // 17 cave2
    {4, 7, 40, 41, 42},         // 18 volcano2
    {2, 58, 59, 60, 61, 62},    // 19 woods2
    {12, 55, 56, 64, 65},       // 20 field3
    {18, 19, 23, 66, 67},       // 21 beach4
    {26, 27, 28, 68, 69, 3},    // 22 dungeon3
};

// The preserve's species by terrain; it cuts each entry into windows by position.
const std::vector<std::vector<int>> Events::reserve_followers{
    {9, 10, 11, 12, 30, 55, 56, 64, 65, 83, 84, 85, 86},               // 0 Field
    {20, 21, 22, 63, 8, 5, 78, 79, 112, 113, 114, 115, 116},           // 1 Caves
    {21, 26, 27, 28, 36, 37, 68, 69, 3, 80, 81, 82},                   // 2 Ruins
    {17, 18, 19, 23, 29, 66, 67, 72, 73, 111},                         // 3 Beach
    {13, 14, 15, 16, 58, 59, 60, 61, 2, 62, 104, 105, 106, 107},       // 4 Woods
    {22, 31, 32, 33, 34, 35, 6, 57, 88, 89, 90, 91},                   // 5 Bog
    {44, 45, 46, 47, 48, 69, 99, 100, 101, 102},                       // 6 Tomb
    {24, 25, 38, 39, 70, 1, 75, 76},                                   // 7 Tundra
    {40, 41, 42, 43, 7, 4, 118, 119, 120, 121, 122},                   // 8 Volcano
    {50, 51, 52, 53, 0, 93, 94, 95, 96, 97},                           // 9 Sky
};

// Enemy-group tables, one per template in id order. Species lists: {entry of `enemies` or
// -1, explicit ids, min difficulty, max difficulty}. Calls, one per tier of five groups:
// {list, min level, max level, min size, max size, count, melee, ranged}; levels are given as
// the table reads and made one lower. Boss members: {species, level, melee, ranged}, made at
// exactly that level and appended last.
const std::vector<Events::GroupTable>& Events::groupTables() {
    // Built on the first call and kept for the rest of the run; C++ runs the initialisation once
    // even if first calls race, and callers receive a reference rather than a copy. Rows are
    // looked up by template id, so they must stay in the order of THALORIC_AREA_TEMPLATES. Trace
    // field1: its list 0 is the explicit {9, 10, 11} at difficulty 2, and list 1 is enemies entry
    // 0, {9, 10, 11, 12}, at 2 to 3. Its first call takes list 0 for five groups of 2 or 3 at
    // levels 1 to 3, made 0 to 2.
    static const std::vector<GroupTable> tables{
        {"field1_groups", 0,
         {{-1, {9, 10, 11}, 2, 2}, {0, {}, 2, 3}},
         {{0, 1, 3, 2, 3, 5, 0, 21},
          {0, 2, 3, 3, 4, 5, 0, 21},
          {1, 3, 5, 4, 5, 5, 0, 21},
          {1, 4, 5, 5, 6, 5, 0, 21}}, {}},
        {"woods1_groups", 4,
         {{1, {}, 2, 3}},
         {{0, 1, 3, 2, 3, 5, 0, 21},
          {0, 2, 3, 3, 4, 5, 0, 21},
          {0, 3, 5, 4, 5, 5, 0, 21},
          {0, 4, 5, 5, 6, 5, 0, 21}}, {}},
        {"beach1_groups", 3,
         {{2, {}, 2, 3}},
         {{0, 1, 3, 2, 3, 5, 0, 21},
          {0, 2, 3, 3, 4, 5, 0, 21},
          {0, 3, 5, 4, 5, 5, 0, 21},
          {0, 4, 5, 5, 6, 5, 0, 21}}, {}},
        {"beach2_groups", 3,
         {{2, {}, 2, 2}, {3, {}, 2, 3}},
         {{0, 1, 3, 2, 3, 5, 0, 21},
          {0, 2, 3, 3, 4, 5, 0, 21},
          {1, 3, 5, 4, 5, 5, 0, 21},
          {1, 4, 5, 5, 6, 5, 0, 21}}, {}},
        {"cave1_groups", 1,
         {{4, {}, 2, 3}},
         {{0, 1, 3, 2, 3, 5, 0, 21},
          {0, 2, 3, 3, 4, 5, 0, 21},
          {0, 3, 5, 4, 5, 5, 0, 21},
          {0, 4, 5, 5, 6, 5, 0, 21}}, {}},
        {"ice1_groups", 7,
         {{-1, {24, 25}, 2, 2}, {5, {}, 2, 3}},
         {{0, 1, 3, 2, 3, 5, 0, 21},
          {0, 2, 3, 3, 4, 5, 0, 21},
          {1, 3, 5, 4, 5, 5, 0, 21},
          {1, 4, 5, 5, 6, 5, 0, 21}}, {}},
        {"dungeon1_groups", 2,
         {{6, {}, 2, 3}},
         {{0, 1, 3, 2, 3, 5, 0, 21},
          {0, 2, 3, 3, 4, 5, 0, 21},
          {0, 3, 5, 4, 5, 5, 0, 21},
          {0, 4, 5, 5, 6, 5, 0, 21}}, {}},
        {"beach3_groups", 3,
         {{3, {}, 2, 3}, {7, {}, 3, 4}},
         {{0, 4, 6, 3, 4, 5, 0, 21},
          {0, 5, 7, 4, 5, 5, 0, 21},
          {1, 6, 8, 5, 6, 5, 0, 21},
          {1, 7, 8, 6, 6, 5, 0, 21}}, {}},
        {"field2_groups", 0,
         {{0, {}, 2, 3}, {8, {}, 3, 4}},
         {{0, 4, 6, 3, 4, 5, 0, 21},
          {0, 5, 7, 4, 5, 5, 0, 21},
          {1, 6, 8, 5, 6, 5, 0, 21},
          {1, 7, 8, 6, 6, 5, 0, 21}}, {}},
        {"ice2_groups", 7,
         {{5, {}, 2, 3}, {9, {}, 3, 4}},
         {{0, 4, 6, 3, 4, 5, 0, 21},
          {0, 5, 7, 4, 5, 5, 0, 21},
          {1, 6, 8, 5, 6, 5, 0, 21},
          {1, 7, 8, 6, 6, 5, 0, 21}}, {}},
        {"dungeon2_groups", 2,
         {{-1, {21, 27, 28, 36}, 2, 3}, {10, {}, 3, 4}},
         {{0, 4, 6, 3, 4, 5, 0, 21},
          {0, 5, 7, 4, 5, 5, 0, 21},
          {1, 6, 8, 5, 6, 5, 0, 21},
          {1, 7, 8, 6, 6, 5, 0, 21}}, {}},
        {"bog1_groups", 5,
         {{-1, {31, 32, 33, 34}, 2, 3}, {11, {}, 3, 4}},
         {{0, 6, 8, 3, 4, 5, 0, 21},
          {0, 7, 9, 4, 5, 5, 0, 21},
          {1, 8, 10, 5, 6, 5, 0, 21},
          {1, 9, 10, 6, 6, 5, 0, 21}}, {}},
        {"volcano1_groups", 8,
         {{-1, {40, 41, 42, 37}, 2, 3}, {12, {}, 3, 4}},
         {{0, 6, 8, 3, 4, 5, 0, 21},
          {0, 7, 9, 4, 5, 5, 0, 21},
          {1, 8, 10, 5, 6, 5, 0, 21},
          {1, 9, 10, 6, 6, 5, 0, 21}}, {}},
        {"tomb1_groups", 6,
         {{-1, {44, 45, 46, 47}, 2, 3}, {13, {}, 3, 4}},
         {{0, 8, 10, 4, 5, 5, 0, 21},
          {1, 9, 11, 5, 6, 5, 0, 21},
          {1, 11, 12, 6, 6, 3, 2, 23}}, {{45, 11, 2, 23}, {48, 11, 0, 21}, {49, 13, 0, 21}, {47, 12, 0, 21}, {46, 11, 0, 21}, {44, 10, 0, 21}}},
        {"sky1_groups", 9,
         {{-1, {0, 50, 51, 52}, 2, 3}, {14, {}, 3, 4}},
         {{0, 8, 10, 4, 5, 5, 0, 21},
          {1, 9, 11, 5, 6, 5, 0, 21},
          {1, 11, 12, 6, 6, 5, 2, 23}}, {{0, 11, 2, 23}, {53, 12, 0, 21}, {52, 11, 0, 21}, {51, 11, 2, 23}, {50, 10, 0, 21}, {54, 13, 0, 21}}},
        {"ice3_groups", 7,
         {{9, {}, 3, 4}, {15, {}, 4, 5}},
         {{0, 12, 14, 4, 5, 5, 1, 23},
          {0, 13, 15, 5, 5, 5, 1, 23},
          {1, 14, 16, 5, 6, 5, 3, 24},
          {1, 15, 16, 6, 6, 5, 3, 24}}, {}},
        {"bog2_groups", 5,
         {{-1, {6, 22, 31, 33}, 3, 4}, {16, {}, 4, 5}},
         {{0, 12, 14, 4, 5, 5, 2, 23},
          {0, 13, 15, 5, 5, 5, 2, 23},
          {1, 14, 16, 5, 6, 5, 3, 24},
          {1, 15, 16, 6, 6, 5, 3, 24}}, {}},
        {"cave2_groups", 1,
         {{-1, {20, 21, 36, 37}, 3, 4}, {17, {}, 4, 5}},
         {{0, 12, 14, 4, 5, 5, 2, 23},
          {0, 13, 15, 5, 5, 5, 2, 23},
          {1, 14, 16, 5, 6, 5, 3, 24},
          {1, 15, 16, 6, 6, 5, 3, 24}}, {}},
        {"volcano2_groups", 8,
         {{-1, {7, 40, 41, 42}, 3, 4}, {18, {}, 4, 5}},
         {{0, 12, 14, 4, 5, 5, 1, 23},
          {0, 13, 15, 5, 5, 5, 1, 23},
          {1, 14, 16, 5, 6, 5, 3, 24},
          {1, 15, 16, 6, 6, 5, 3, 24}}, {}},
        {"woods2_groups", 4,
         {{-1, {2, 58, 59, 60, 61}, 3, 4}, {19, {}, 4, 5}},
         {{0, 14, 16, 4, 5, 5, 3, 24},
          {0, 15, 16, 5, 5, 5, 3, 24},
          {1, 15, 17, 5, 6, 5, 3, 24},
          {1, 16, 17, 6, 6, 5, 3, 24}}, {}},
        {"field3_groups", 0,
         {{-1, {12, 55, 56, 65}, 3, 4}, {20, {}, 4, 5}},
         {{0, 14, 16, 4, 5, 5, 3, 24},
          {0, 15, 16, 5, 5, 5, 3, 24},
          {1, 15, 17, 5, 6, 5, 3, 24},
          {1, 16, 17, 6, 6, 5, 3, 24}}, {}},
        {"beach4_groups", 3,
         {{-1, {18, 19, 23, 66}, 3, 4}, {21, {}, 4, 5}},
         {{0, 14, 16, 4, 5, 5, 3, 24},
          {0, 15, 16, 5, 5, 5, 3, 24},
          {1, 15, 17, 5, 6, 5, 3, 24},
          {1, 16, 17, 6, 6, 5, 3, 24}}, {}},
        {"dungeon3_groups", 2,
         {{-1, {26, 27, 28, 68, 69}, 3, 4}, {22, {}, 4, 5}},
         {{0, 14, 16, 4, 5, 5, 3, 24},
          {0, 15, 16, 5, 5, 5, 3, 24},
          {1, 15, 17, 5, 6, 5, 3, 24},
          {1, 16, 17, 6, 6, 5, 3, 24}}, {}},
        {"bog3_groups", 5,
         {{-1, {22, 31, 32, 33, 57}, 3, 5}},
         {{0, 16, 18, 4, 5, 5, 3, 24},
          {0, 17, 18, 5, 5, 5, 3, 24},
          {0, 17, 19, 5, 6, 5, 12, 33},
          {0, 18, 19, 6, 6, 5, 12, 33}}, {}},
        {"beach5_groups", 3,
         {{-1, {19, 23, 29, 72}, 4, 5}, {-1, {19, 23, 29, 72, 73}, 5, 6}},
         {{0, 16, 18, 4, 5, 5, 3, 24},
          {0, 17, 19, 5, 5, 5, 3, 24},
          {1, 18, 20, 5, 6, 5, 5, 26},
          {1, 19, 21, 6, 6, 5, 5, 26}}, {}},
        {"ice4_groups", 7,
         {{-1, {38, 39, 70, 75}, 4, 5}, {-1, {38, 39, 70, 75, 76}, 5, 6}},
         {{0, 16, 18, 4, 5, 5, 3, 24},
          {0, 17, 19, 5, 5, 5, 3, 24},
          {1, 18, 20, 5, 6, 5, 14, 35},
          {1, 19, 21, 6, 6, 5, 14, 35}}, {}},
        {"cave3_groups", 1,
         {{-1, {5, 8, 21, 63}, 3, 4}, {-1, {5, 8, 21, 63, 78}, 4, 5}, {-1, {5, 8, 21, 63, 78, 79}, 5, 6}},
         {{0, 16, 18, 4, 5, 5, 3, 24},
          {0, 17, 19, 5, 5, 5, 3, 24},
          {1, 18, 20, 5, 6, 5, 6, 27},
          {2, 19, 21, 6, 6, 5, 6, 27}}, {}},
        {"dungeon4_groups", 2,
         {{-1, {68, 69, 80, 81}, 4, 5}, {-1, {68, 69, 80, 81, 82}, 5, 6}},
         {{0, 18, 20, 4, 5, 5, 9, 30},
          {0, 19, 21, 5, 5, 5, 9, 30},
          {1, 20, 22, 5, 6, 5, 9, 30},
          {1, 21, 23, 6, 6, 5, 9, 30}}, {}},
        {"volcano3_groups", 8,
         {{-1, {36, 37, 41, 42, 43}, 4, 5}, {-1, {7, 36, 37, 41, 42, 43}, 5, 6}},
         {{0, 18, 20, 4, 5, 5, 4, 25},
          {0, 19, 21, 5, 5, 5, 4, 25},
          {1, 20, 22, 5, 6, 5, 4, 25},
          {1, 21, 23, 6, 6, 5, 4, 25}}, {}},
        {"field4_groups", 0,
         {{-1, {65, 56, 83, 84, 85}, 4, 5}, {-1, {65, 56, 83, 84, 85, 86}, 6, 7}},
         {{0, 18, 20, 4, 5, 5, 11, 32},
          {0, 19, 21, 5, 5, 5, 11, 32},
          {1, 20, 22, 5, 6, 5, 11, 32},
          {1, 21, 23, 6, 6, 5, 11, 32}}, {}},
        {"bog4_groups", 5,
         {{-1, {34, 35, 88, 89, 90}, 4, 5}, {-1, {34, 35, 88, 89, 90, 91}, 6, 7}},
         {{0, 18, 20, 4, 5, 5, 12, 33},
          {0, 19, 21, 5, 5, 5, 12, 33},
          {1, 20, 22, 5, 6, 5, 12, 33},
          {1, 21, 23, 6, 6, 5, 12, 33}}, {}},
        {"sky2_groups", 9,
         {{-1, {53, 93, 94, 95, 96}, 4, 5}, {-1, {53, 93, 94, 95, 96, 97}, 5, 6}},
         {{0, 19, 21, 4, 5, 5, 8, 29},
          {0, 20, 22, 5, 5, 5, 8, 29},
          {1, 21, 23, 5, 6, 5, 8, 29},
          {1, 22, 24, 6, 6, 5, 8, 29}}, {}},
        {"tomb2_groups", 6,
         {{-1, {48, 69, 99, 100, 101}, 4, 5}, {-1, {48, 69, 99, 100, 101, 102}, 5, 6}},
         {{0, 19, 21, 4, 5, 5, 15, 36},
          {0, 20, 22, 5, 5, 5, 15, 36},
          {1, 21, 23, 5, 6, 5, 15, 36},
          {1, 22, 24, 6, 6, 5, 15, 36}}, {}},
        {"dungeon5_groups", 2,
         {{-1, {3, 5, 36, 37, 68}, 5, 6}, {-1, {3, 5, 36, 37, 68, 88}, 6, 7}},
         {{0, 22, 24, 5, 6, 5, 9, 30},
          {0, 23, 25, 5, 6, 5, 9, 30},
          {1, 24, 26, 6, 6, 5, 19, 40},
          {1, 25, 27, 6, 6, 5, 19, 40}}, {}},
        {"cave4_groups", 1,
         {{-1, {5, 8, 21, 63, 78}, 4, 5}, {-1, {5, 8, 21, 63, 78, 79}, 5, 6}},
         {{0, 22, 24, 5, 6, 5, 6, 27},
          {0, 23, 25, 5, 6, 5, 6, 27},
          {1, 24, 26, 6, 6, 5, 19, 40},
          {1, 25, 27, 6, 6, 5, 19, 40}}, {}},
        {"ice5_groups", 7,
         {{-1, {38, 39, 70, 75, 76}, 5, 6}, {-1, {1, 38, 39, 70, 75, 76}, 6, 7}},
         {{0, 22, 24, 5, 6, 5, 14, 35},
          {0, 23, 25, 5, 6, 5, 14, 35},
          {1, 24, 26, 6, 6, 5, 18, 39},
          {1, 25, 27, 6, 6, 5, 18, 39}}, {}},
        {"crystal1_groups", 7,
         {{-1, {1, 75, 76, 108, 109}, 5, 6}, {-1, {1, 75, 76, 108, 109, 110}, 6, 7}},
         {{0, 23, 25, 5, 6, 5, 17, 38},
          {0, 24, 26, 5, 6, 5, 17, 38},
          {1, 25, 27, 6, 6, 5, 18, 39},
          {1, 26, 28, 6, 6, 5, 18, 39}}, {}},
        {"woods3_groups", 4,
         {{-1, {14, 15, 104, 105, 106}, 5, 6}, {-1, {14, 15, 104, 105, 106, 107}, 6, 7}},
         {{0, 23, 25, 5, 6, 5, 13, 34},
          {0, 24, 26, 5, 6, 5, 13, 34},
          {1, 25, 27, 6, 6, 5, 19, 40},
          {1, 26, 28, 6, 6, 5, 19, 40}}, {}},
        {"beach6_groups", 3,
         {{-1, {19, 23, 29, 72, 73}, 5, 6}, {-1, {19, 23, 29, 72, 73, 111}, 6, 7}},
         {{0, 25, 27, 6, 6, 5, 18, 39},
          {0, 26, 28, 6, 6, 5, 18, 39},
          {1, 27, 29, 6, 6, 5, 18, 39},
          {1, 28, 30, 6, 6, 5, 18, 39}}, {}},
        {"cave5_groups", 1,
         {{-1, {79, 112, 113, 114, 115}, 5, 6}, {-1, {79, 112, 113, 114, 115, 116}, 6, 7}},
         {{0, 26, 28, 6, 6, 5, 19, 40},
          {0, 27, 29, 6, 6, 5, 19, 40},
          {1, 28, 30, 6, 6, 5, 20, 41},
          {1, 29, 31, 6, 6, 5, 20, 41}}, {}},
        {"volcano4_groups", 8,
         {{-1, {7, 118, 119, 120, 121, 122}, 5, 6}, {-1, {7, 118, 119, 120, 121, 122}, 6, 7}},
         {{0, 26, 28, 6, 6, 5, 19, 40},
          {0, 27, 29, 6, 6, 5, 19, 40},
          {1, 28, 30, 6, 6, 5, 20, 41},
          {1, 29, 31, 6, 6, 5, 20, 41}}, {}},
        {"sky3_groups", 9,
         {{-1, {51, 93, 94, 95, 96}, 5, 6}, {-1, {51, 93, 94, 95, 96, 97}, 6, 7}},
         {{0, 25, 27, 6, 6, 5, 10, 31},
          {0, 26, 28, 6, 6, 5, 10, 31},
          {1, 27, 29, 6, 6, 5, 20, 41},
          {1, 28, 30, 6, 6, 5, 20, 41}}, {}},
        {"tomb3_groups", 6,
         {{-1, {97, 100, 101, 124, 125}, 5, 6}, {-1, {97, 100, 101, 124, 125, 126}, 6, 7}},
         {{0, 30, 32, 6, 6, 5, 20, 41},
          {0, 31, 33, 6, 6, 5, 20, 41},
          {1, 32, 34, 6, 6, 5, 20, 41},
          {1, 33, 35, 6, 6, 5, 20, 41}}, {}},
    };
    // Most templates get four calls of five, 20 groups. Tomb1 and sky1 get three calls, tomb1's
    // last making only three groups, then six boss members each. Levels climb by tier, field1
    // reading 1 to 3, 2 to 3, 3 to 5 and 4 to 5. A call's list index names a species list of the
    // same table, so it stays below their count; cave3's last call uses list 2 of three. An
    // enemies entry stays below 23, and from bog3 on only -1 lists appear. The number after each
    // name follows reserve_followers' terrain order: fields 0, caves 1, dungeons 2, beaches 3,
    // woods 4, bogs 5, tombs 6, ice and crystal 7, volcanoes 8, sky 9.
    return tables;
}

// Treasure of the chests by record set: (reward id, min, max, weight) after the money record.
const std::vector<std::vector<int>>& Events::treasureSets() {
    // Each record is four numbers, so a set's length is a multiple of four: the first set has 20
    // numbers, five records, and the last has 40, ten records. Traced on the first set: reward 0
    // comes 1 to 3 at a time with weight 4, reward 1 comes 1 to 3 with weight 3, and reward 2
    // comes 1 to 2 with weight 2. Reward 6 comes once with weight 1 and reward 8 once with weight
    // 2, so the weights total 12. Later sets raise rewards 0 and 1 to 2 to 4 and reward 8's weight
    // to 3 and then 4. They also add rewards 7, 9, 10, 11 and 23.
    static const std::vector<std::vector<int>> sets{
        {0, 1, 3, 4, 1, 1, 3, 3, 2, 1, 2, 2, 6, 1, 1, 1, 8, 1, 1, 2},
        {0, 2, 4, 4, 1, 2, 4, 3, 2, 1, 2, 2, 6, 1, 1, 1, 7, 1, 1, 1, 8, 1, 1, 3, 9, 1, 1, 1},
        {0, 2, 4, 4, 1, 2, 4, 3, 2, 2, 3, 2, 6, 1, 1, 1, 7, 1, 1, 1, 8, 1, 1, 3, 9, 1, 1, 1},
        {0, 2, 4, 4, 1, 2, 4, 3, 2, 2, 3, 2, 6, 1, 1, 1, 7, 1, 1, 1, 8, 1, 1, 4, 9, 1, 1, 1, 10, 1, 1, 1},
        {0, 2, 4, 4, 1, 2, 4, 3, 2, 2, 3, 2, 6, 1, 1, 1, 7, 1, 1, 1, 8, 1, 1, 4, 9, 1, 1, 1, 10, 1, 1, 1, 11, 1, 1, 1},
        {0, 2, 4, 4, 1, 2, 4, 3, 2, 2, 3, 2, 6, 1, 1, 1, 7, 1, 1, 1, 8, 1, 1, 4, 9, 1, 1, 1, 10, 1, 1, 1, 11, 1, 1, 1,
         23, 1, 1, 4},
    };
    // Like the other tables, this is a function-local static built on the first call and returned
    // by reference. The template rows name record sets by the numbers 1 to 6, so a change to a set
    // reaches every row that names it; set 3 alone is named by every row from bog1 through
    // dungeon3, and by bog3.
    return sets;
}

// Content templates in id order: {name, loose-item weights {item, weight}, money min, money
// max, treasure record set, unique rewards in pair order, rewards given without a fight},
// then the switches changed after construction.
const std::vector<Events::TemplateRow>& Events::templateRows() {
    // Read by template id like groupTables, so the two tables and THALORIC_AREA_TEMPLATES must
    // list the 43 templates in one order, or a template takes another's rewards. Trace field1:
    // loose items 0, 1, 2 and 5 are weighted 4, 3, 2 and 1, so item 0 holds 4 parts of 10. Money
    // runs 10 to 20, the record set is 1, and the seven unique rewards end in equipment 23 and
    // book 4. There are 3 rewards without a fight, and signs are on. Most cave, dungeon, volcano
    // and tomb rows, and crystal1, weight items 3 and 4 in place of item 2, while cave5 and tomb3
    // draw on item 23 alone.
    static const std::vector<TemplateRow> rows{
        {"field1", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 10, 20, 1,
         {item(7, 1), item(9, 1), item(10, 1), item(11, 1), item(14, 1), equipment(23, 1), book(4, 1)},
         3, {.signs = true}},
        {"woods1", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 10, 20, 1,
         {item(7, 1), item(9, 1), item(10, 1), item(11, 1), item(17, 1), equipment(1, 1), book(1, 1)},
         3, {.signs = true}},
        {"beach1", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 10, 20, 1,
         {item(7, 1), item(9, 1), item(10, 1), item(11, 1), item(15, 1), equipment(22, 1), book(5, 1)},
         3, {.signs = true}},
        {"beach2", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 15, 20, 1,
         {item(7, 1), item(9, 1), item(10, 1), item(11, 1), item(15, 1), equipment(22, 1), book(5, 1)},
         3, {.signs = true}},
        {"cave1", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 10, 20, 1,
         {item(7, 1), item(9, 1), item(10, 1), item(11, 1), item(16, 1), equipment(2, 1), book(0, 1)},
         3, {.signs = true}},
        {"ice1", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 10, 20, 1,
         {item(7, 1), item(9, 1), item(10, 1), item(11, 1), item(14, 1), equipment(1, 1), book(3, 1)},
         3, {.signs = true}},
        {"dungeon1", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 10, 20, 1,
         {item(7, 1), item(9, 1), item(10, 1), item(11, 1), item(17, 1), equipment(23, 1), book(6, 1)},
         3, {.signs = true}},
        {"beach3", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 15, 30, 2,
         {item(10, 1), item(11, 1), item(12, 1), item(15, 1), equipment(5, 1), equipment(26, 1), book(13, 1)},
         2, {}},
        {"field2", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 15, 30, 2,
         {item(10, 1), item(11, 1), item(12, 1), item(14, 1), equipment(11, 1), equipment(32, 1), book(8, 1)},
         2, {}},
        {"ice2", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 15, 30, 2,
         {item(10, 1), item(11, 1), item(12, 1), item(14, 1), equipment(14, 1), equipment(35, 1), book(21, 1)},
         2, {}},
        {"dungeon2", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 15, 30, 2,
         {item(10, 1), item(11, 1), item(12, 1), item(17, 1), equipment(9, 1), equipment(30, 1), book(9, 1)},
         2, {}},
        {"bog1", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 20, 30, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(16, 1), equipment(12, 1), equipment(33, 1), book(19, 1)},
         2, {}},
        {"volcano1", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 20, 30, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(14, 1), equipment(4, 1), equipment(25, 1), book(11, 1)},
         2, {}},
        {"tomb1", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 25, 40, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(17, 1), equipment(15, 1), equipment(36, 1), book(7, 1)},
         2, {.halveEnemies = true, .uniqueGroup = true, .regenerate = false}},
        {"sky1", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 25, 40, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(17, 1), equipment(8, 1), equipment(29, 1), book(17, 1)},
         2, {.halveEnemies = true, .uniqueGroup = true, .regenerate = false}},
        {"ice3", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 30, 40, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(14, 1), equipment(14, 1), equipment(35, 1), book(22, 1)},
         2, {.hook = &Events::addIceCreamMan, .lastResort = &Events::addIceCreamManAnywhere}},
        {"bog2", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 30, 40, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(16, 1), equipment(12, 1), equipment(33, 1), book(19, 1)},
         2, {}},
        {"cave2", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 30, 40, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(16, 1), equipment(6, 1), equipment(27, 1), book(14, 1)},
         2, {}},
        {"volcano2", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 30, 40, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(14, 1), equipment(4, 1), equipment(25, 1), book(12, 1)},
         2, {}},
        {"woods2", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 35, 45, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(17, 1), equipment(13, 1), equipment(34, 1), book(20, 1)},
         2, {}},
        {"field3", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 35, 45, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(14, 1), equipment(10, 1), equipment(31, 1), book(18, 1)},
         2, {}},
        {"beach4", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 35, 45, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(15, 1), equipment(7, 1), equipment(28, 1), book(15, 1)},
         2, {}},
        {"dungeon3", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 35, 45, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(17, 1), equipment(9, 1), equipment(30, 1), book(10, 1)},
         2, {}},
        {"bog3", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 40, 50, 3,
         {item(10, 1), item(11, 1), item(12, 1), item(13, 1), item(16, 1), equipment(12, 1), equipment(33, 1), book(19, 1)},
         2, {}},
        {"beach5", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 40, 50, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(15, 1), equipment(7, 1), equipment(28, 1), book(15, 1)},
         2, {.hook = &Events::addWaterMaster, .lastResort = &Events::addWaterMasterAnywhere}},
        {"ice4", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 40, 50, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(14, 1), equipment(14, 1), equipment(35, 1), book(22, 1)},
         2, {.hook = &Events::addIceLord, .lastResort = &Events::addIceLordAnywhere}},
        {"cave3", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 40, 50, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(16, 1), equipment(6, 1), equipment(27, 1), book(14, 1), item(18, 0)},
         2, {.halveEnemies = true, .regenerate = false}},
        {"dungeon4", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 45, 55, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(17, 1), item(18, 1), equipment(19, 1), equipment(40, 1), book(24, 1)},
         2, {}},
        {"volcano3", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 45, 55, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(14, 1), item(18, 1), equipment(19, 1), equipment(40, 1), book(23, 1)},
         2, {}},
        {"field4", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 45, 55, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(14, 1), equipment(19, 1), equipment(39, 1), book(25, 1), item(18, 0)},
         2, {.regenerate = false}},
        {"bog4", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 45, 55, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(16, 1), equipment(18, 1), equipment(40, 1), book(23, 1), item(18, 0)},
         2, {.halveEnemies = true, .regenerate = false}},
        {"sky2", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 45, 55, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(17, 1), item(18, 1), equipment(18, 1), equipment(39, 1), book(25, 1)},
         2, {.hook = &Events::addUnique, .lastResort = &Events::addUniqueAnywhere}},
        {"tomb2", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 45, 55, 4,
         {item(11, 1), item(12, 1), item(13, 1), item(17, 1), item(18, 1), equipment(19, 1), equipment(40, 1), book(24, 1)},
         2, {.hook = &Events::addUnique, .lastResort = &Events::addUniqueAnywhere}},
        {"dungeon5", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 50, 60, 5,
         {item(12, 1), item(13, 1), item(17, 1), item(18, 1), equipment(19, 1), equipment(40, 1), book(27, 1)},
         2, {}},
        {"cave4", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 50, 60, 5,
         {item(12, 1), item(13, 1), item(16, 1), item(18, 1), equipment(18, 1), equipment(39, 1), book(27, 1)},
         2, {}},
        {"ice5", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 50, 60, 5,
         {item(12, 1), item(13, 1), item(14, 1), item(18, 1), equipment(18, 1), equipment(39, 1), book(26, 1)},
         2, {.hook = &Events::addCrystalCaves, .lastResort = &Events::addCrystalCavesAnywhere}},
        {"crystal1", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 50, 60, 5,
         {item(12, 1), item(13, 1), item(16, 1), item(18, 1), equipment(18, 1), equipment(39, 1), book(26, 1)},
         2, {}},
        {"woods3", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 50, 60, 5,
         {item(12, 1), item(13, 1), item(17, 1), item(18, 1), equipment(19, 1), equipment(40, 1), book(28, 1)},
         2, {.halveEnemies = true, .regenerate = false}},
        {"beach6", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 55, 65, 5,
         {item(12, 1), item(13, 1), item(15, 1), item(18, 1), equipment(18, 1), equipment(39, 1), book(26, 1)},
         2, {}},
        {"cave5", {{23, 1}}, 55, 65, 6,
         {item(12, 1), item(13, 1), item(16, 1), item(18, 1), equipment(18, 1), equipment(39, 1), book(27, 1)},
         2, {.halveEnemies = true, .regenerate = false, .nItems = 96}},
        {"volcano4", {{0, 4}, {1, 3}, {3, 1}, {4, 1}, {5, 1}}, 55, 65, 5,
         {item(12, 1), item(13, 1), item(14, 1), item(18, 1), equipment(19, 1), equipment(40, 1), book(28, 1)},
         2, {.halveEnemies = true, .regenerate = false}},
        {"sky3", {{0, 4}, {1, 3}, {2, 2}, {5, 1}}, 55, 65, 5,
         {item(12, 1), item(13, 1), item(17, 1), item(18, 1), equipment(18, 1), equipment(39, 1), book(28, 1)},
         2, {}},
        {"tomb3", {{23, 1}}, 60, 70, 6,
         {item(12, 1), item(13, 1), item(17, 1), item(18, 1), equipment(20, 1), equipment(41, 1), book(29, 1)},
         2, {.halveEnemies = true, .regenerate = false}},
    };
    // The switches use designated initialisers, which C++20 requires in the members' declaration
    // order. The order seen here has to be kept: .halveEnemies, .uniqueGroup, .regenerate and
    // .nItems in turn, and .hook before .lastResort; unnamed members keep their defaults. Only the
    // first seven rows set .signs and give 3 rewards without a fight; the rest give 2. Hooks come
    // in pairs, an add function with its Anywhere partner, and sky2 and tomb2 share addUnique.
    // Only tomb1 and sky1, the two tables with boss members, set .uniqueGroup, and only cave5 sets
    // .nItems, to 96.
    return rows;
}

// Defines two members for one template. Its group function hands the template's groupTables row
// and the caller's list to makeGroups. Its builder hands build the templateRows row and a pointer
// to that group function. For tomb1 this makes tomb1_groups and tomb1, both indexing with
// tomb1_id, so the three tiers and boss members of tomb1's table go with tomb1's row.
#define THALORIC_DEFINE_TEMPLATE(name)                                                  \
    void Events::name##_groups(GroupList& list) { makeGroups(groupTables()[name##_id], list); } \
    std::shared_ptr<Events> Events::name() { return build(templateRows()[name##_id], &Events::name##_groups); }

namespace {
// An unnamed-namespace enum keeps the ids private to this file. Enumerators count from 0 in the
// order THALORIC_AREA_TEMPLATES lists the names, and that count is the row index used in both
// tables. So the first listed name reads the first row of each, the field1 rows.
enum TemplateId {
// Turns a name into an enumerator with its trailing comma, as tomb1 into tomb1_id followed by a
// comma; a comma after the last enumerator is allowed.
#define THALORIC_TEMPLATE_ID(name) name##_id,
    // Expands to one enumerator per template. Adding a name to the macro without adding rows to
    // groupTables and templateRows at the same place shifts every later id onto the wrong rows, or
    // past the end of the vectors, where operator[] does no bounds check.
    THALORIC_AREA_TEMPLATES(THALORIC_TEMPLATE_ID)
#undef THALORIC_TEMPLATE_ID
};
}  // namespace

// Expands THALORIC_DEFINE_TEMPLATE once per listed name, defining both members for each. This has
// to follow the enum, since the bodies name the ids, and the #undef after it keeps the helper
// macro out of later code.
THALORIC_AREA_TEMPLATES(THALORIC_DEFINE_TEMPLATE)
#undef THALORIC_DEFINE_TEMPLATE

void Events::init() {
    // Clearing first lets init run again without listing every template twice, so afterwards list
    // holds one entry per template and nothing else.
    list.clear();
// Adds a pointer to each template's builder in macro order, so list entry k builds the template
// whose id is k, the same index its rows have in both tables. The same macro drives the enum, the
// definitions and this list, so a name added there appears in all three at once; only the table
// rows have to be added by hand.
#define THALORIC_LIST_TEMPLATE(name) list.emplace_back(&Events::name);
    THALORIC_AREA_TEMPLATES(THALORIC_LIST_TEMPLATE)
#undef THALORIC_LIST_TEMPLATE
}

}  // namespace ysmar::world
