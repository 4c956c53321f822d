// The content tables checked row by row against the rows as the designers wrote them: the
// group tables, the templates, the chest treasure and the species lists. A slip in a number,
// an order or a switch shows as a differing row.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ContentFixture.h"

namespace ysmar::test {
namespace {

using world::Events;

// --- Expected rows ----------------------------------------------------------------------------

// table | terrain | species lists (difficulty) | tier 0 | tier 1 | tier 2 | tier 3
const std::vector<std::string> kGroupRows{
        "field1_groups | 0 | L0 = [9, 10, 11] (2–2); L1 = entry 0 (2–3) | L0, levels 1–3, size 2–3 | L0, levels 2–3, size 3–4 | L1, levels 3–5, size 4–5 | L1, levels 4–5, size 5–6",
        "woods1_groups | 4 | L0 = entry 1 (2–3) | L0, levels 1–3, size 2–3 | L0, levels 2–3, size 3–4 | L0, levels 3–5, size 4–5 | L0, levels 4–5, size 5–6",
        "beach1_groups | 3 | L0 = entry 2 (2–3) | L0, levels 1–3, size 2–3 | L0, levels 2–3, size 3–4 | L0, levels 3–5, size 4–5 | L0, levels 4–5, size 5–6",
        "beach2_groups | 3 | L0 = entry 2 (2–2); L1 = entry 3 (2–3) | L0, levels 1–3, size 2–3 | L0, levels 2–3, size 3–4 | L1, levels 3–5, size 4–5 | L1, levels 4–5, size 5–6",
        "cave1_groups | 1 | L0 = entry 4 (2–3) | L0, levels 1–3, size 2–3 | L0, levels 2–3, size 3–4 | L0, levels 3–5, size 4–5 | L0, levels 4–5, size 5–6",
        "ice1_groups | 7 | L0 = [24, 25] (2–2); L1 = entry 5 (2–3) | L0, levels 1–3, size 2–3 | L0, levels 2–3, size 3–4 | L1, levels 3–5, size 4–5 | L1, levels 4–5, size 5–6",
        "dungeon1_groups | 2 | L0 = entry 6 (2–3) | L0, levels 1–3, size 2–3 | L0, levels 2–3, size 3–4 | L0, levels 3–5, size 4–5 | L0, levels 4–5, size 5–6",
        "beach3_groups | 3 | L0 = entry 3 (2–3); L1 = entry 7 (3–4) | L0, levels 4–6, size 3–4 | L0, levels 5–7, size 4–5 | L1, levels 6–8, size 5–6 | L1, levels 7–8, size 6",
        "field2_groups | 0 | L0 = entry 0 (2–3); L1 = entry 8 (3–4) | L0, levels 4–6, size 3–4 | L0, levels 5–7, size 4–5 | L1, levels 6–8, size 5–6 | L1, levels 7–8, size 6",
        "ice2_groups | 7 | L0 = entry 5 (2–3); L1 = entry 9 (3–4) | L0, levels 4–6, size 3–4 | L0, levels 5–7, size 4–5 | L1, levels 6–8, size 5–6 | L1, levels 7–8, size 6",
        "dungeon2_groups | 2 | L0 = [21, 27, 28, 36] (2–3); L1 = entry 10 (3–4) | L0, levels 4–6, size 3–4 | L0, levels 5–7, size 4–5 | L1, levels 6–8, size 5–6 | L1, levels 7–8, size 6",
        "bog1_groups | 5 | L0 = [31, 32, 33, 34] (2–3); L1 = entry 11 (3–4) | L0, levels 6–8, size 3–4 | L0, levels 7–9, size 4–5 | L1, levels 8–10, size 5–6 | L1, levels 9–10, size 6",
        "volcano1_groups | 8 | L0 = [40, 41, 42, 37] (2–3); L1 = entry 12 (3–4) | L0, levels 6–8, size 3–4 | L0, levels 7–9, size 4–5 | L1, levels 8–10, size 5–6 | L1, levels 9–10, size 6",
        "tomb1_groups | 6 | L0 = [44, 45, 46, 47] (2–3); L1 = entry 13 (3–4) | L0, levels 8–10, size 4–5 | L1, levels 9–11, size 5–6 | L1, levels 11–12, size 6, weapons 2/23, 3 groups (10–12); then group 13, the fixed boss group | —",
        "sky1_groups | 9 | L0 = [0, 50, 51, 52] (2–3); L1 = entry 14 (3–4) | L0, levels 8–10, size 4–5 | L1, levels 9–11, size 5–6 | L1, levels 11–12, size 6, weapons 2/23 | group 15 only: the fixed boss group",
        "ice3_groups | 7 | L0 = entry 9 (3–4); L1 = entry 15 (4–5) | L0, levels 12–14, size 4–5, weapons 1/23 | L0, levels 13–15, size 5, weapons 1/23 | L1, levels 14–16, size 5–6, weapons 3/24 | L1, levels 15–16, size 6, weapons 3/24",
        "bog2_groups | 5 | L0 = [6, 22, 31, 33] (3–4); L1 = entry 16 (4–5) | L0, levels 12–14, size 4–5, weapons 2/23 | L0, levels 13–15, size 5, weapons 2/23 | L1, levels 14–16, size 5–6, weapons 3/24 | L1, levels 15–16, size 6, weapons 3/24",
        "cave2_groups | 1 | L0 = [20, 21, 36, 37] (3–4); L1 = entry 17 (4–5) | L0, levels 12–14, size 4–5, weapons 2/23 | L0, levels 13–15, size 5, weapons 2/23 | L1, levels 14–16, size 5–6, weapons 3/24 | L1, levels 15–16, size 6, weapons 3/24",
        "volcano2_groups | 8 | L0 = [7, 40, 41, 42] (3–4); L1 = entry 18 (4–5) | L0, levels 12–14, size 4–5, weapons 1/23 | L0, levels 13–15, size 5, weapons 1/23 | L1, levels 14–16, size 5–6, weapons 3/24 | L1, levels 15–16, size 6, weapons 3/24",
        "woods2_groups | 4 | L0 = [2, 58, 59, 60, 61] (3–4); L1 = entry 19 (4–5) | L0, levels 14–16, size 4–5, weapons 3/24 | L0, levels 15–16, size 5, weapons 3/24 | L1, levels 15–17, size 5–6, weapons 3/24 | L1, levels 16–17, size 6, weapons 3/24",
        "field3_groups | 0 | L0 = [12, 55, 56, 65] (3–4); L1 = entry 20 (4–5) | L0, levels 14–16, size 4–5, weapons 3/24 | L0, levels 15–16, size 5, weapons 3/24 | L1, levels 15–17, size 5–6, weapons 3/24 | L1, levels 16–17, size 6, weapons 3/24",
        "beach4_groups | 3 | L0 = [18, 19, 23, 66] (3–4); L1 = entry 21 (4–5) | L0, levels 14–16, size 4–5, weapons 3/24 | L0, levels 15–16, size 5, weapons 3/24 | L1, levels 15–17, size 5–6, weapons 3/24 | L1, levels 16–17, size 6, weapons 3/24",
        "dungeon3_groups | 2 | L0 = [26, 27, 28, 68, 69] (3–4); L1 = entry 22 (4–5) | L0, levels 14–16, size 4–5, weapons 3/24 | L0, levels 15–16, size 5, weapons 3/24 | L1, levels 15–17, size 5–6, weapons 3/24 | L1, levels 16–17, size 6, weapons 3/24",
        "bog3_groups | 5 | L0 = [22, 31, 32, 33, 57] (3–5) | L0, levels 16–18, size 4–5, weapons 3/24 | L0, levels 17–18, size 5, weapons 3/24 | L0, levels 17–19, size 5–6, weapons 12/33 | L0, levels 18–19, size 6, weapons 12/33",
        "beach5_groups | 3 | L0 = [19, 23, 29, 72] (4–5); L1 = [19, 23, 29, 72, 73] (5–6) | L0, levels 16–18, size 4–5, weapons 3/24 | L0, levels 17–19, size 5, weapons 3/24 | L1, levels 18–20, size 5–6, weapons 5/26 | L1, levels 19–21, size 6, weapons 5/26",
        "ice4_groups | 7 | L0 = [38, 39, 70, 75] (4–5); L1 = [38, 39, 70, 75, 76] (5–6) | L0, levels 16–18, size 4–5, weapons 3/24 | L0, levels 17–19, size 5, weapons 3/24 | L1, levels 18–20, size 5–6, weapons 14/35 | L1, levels 19–21, size 6, weapons 14/35",
        "cave3_groups | 1 | L0 = [5, 8, 21, 63] (3–4); L1 = [5, 8, 21, 63, 78] (4–5); L2 = [5, 8, 21, 63, 78, 79] (5–6) | L0, levels 16–18, size 4–5, weapons 3/24 | L0, levels 17–19, size 5, weapons 3/24 | L1, levels 18–20, size 5–6, weapons 6/27 | L2, levels 19–21, size 6, weapons 6/27",
        "dungeon4_groups | 2 | L0 = [68, 69, 80, 81] (4–5); L1 = [68, 69, 80, 81, 82] (5–6) | L0, levels 18–20, size 4–5, weapons 9/30 | L0, levels 19–21, size 5, weapons 9/30 | L1, levels 20–22, size 5–6, weapons 9/30 | L1, levels 21–23, size 6, weapons 9/30",
        "volcano3_groups | 8 | L0 = [36, 37, 41, 42, 43] (4–5); L1 = [7, 36, 37, 41, 42, 43] (5–6) | L0, levels 18–20, size 4–5, weapons 4/25 | L0, levels 19–21, size 5, weapons 4/25 | L1, levels 20–22, size 5–6, weapons 4/25 | L1, levels 21–23, size 6, weapons 4/25",
        "field4_groups | 0 | L0 = [65, 56, 83, 84, 85] (4–5); L1 = [65, 56, 83, 84, 85, 86] (6–7) | L0, levels 18–20, size 4–5, weapons 11/32 | L0, levels 19–21, size 5, weapons 11/32 | L1, levels 20–22, size 5–6, weapons 11/32 | L1, levels 21–23, size 6, weapons 11/32",
        "bog4_groups | 5 | L0 = [34, 35, 88, 89, 90] (4–5); L1 = [34, 35, 88, 89, 90, 91] (6–7) | L0, levels 18–20, size 4–5, weapons 12/33 | L0, levels 19–21, size 5, weapons 12/33 | L1, levels 20–22, size 5–6, weapons 12/33 | L1, levels 21–23, size 6, weapons 12/33",
        "sky2_groups | 9 | L0 = [53, 93, 94, 95, 96] (4–5); L1 = [53, 93, 94, 95, 96, 97] (5–6) | L0, levels 19–21, size 4–5, weapons 8/29 | L0, levels 20–22, size 5, weapons 8/29 | L1, levels 21–23, size 5–6, weapons 8/29 | L1, levels 22–24, size 6, weapons 8/29",
        "tomb2_groups | 6 | L0 = [48, 69, 99, 100, 101] (4–5); L1 = [48, 69, 99, 100, 101, 102] (5–6) | L0, levels 19–21, size 4–5, weapons 15/36 | L0, levels 20–22, size 5, weapons 15/36 | L1, levels 21–23, size 5–6, weapons 15/36 | L1, levels 22–24, size 6, weapons 15/36",
        "dungeon5_groups | 2 | L0 = [3, 5, 36, 37, 68] (5–6); L1 = [3, 5, 36, 37, 68, 88] (6–7) | L0, levels 22–24, size 5–6, weapons 9/30 | L0, levels 23–25, size 5–6, weapons 9/30 | L1, levels 24–26, size 6, weapons 19/40 | L1, levels 25–27, size 6, weapons 19/40",
        "cave4_groups | 1 | L0 = [5, 8, 21, 63, 78] (4–5); L1 = [5, 8, 21, 63, 78, 79] (5–6) | L0, levels 22–24, size 5–6, weapons 6/27 | L0, levels 23–25, size 5–6, weapons 6/27 | L1, levels 24–26, size 6, weapons 19/40 | L1, levels 25–27, size 6, weapons 19/40",
        "ice5_groups | 7 | L0 = [38, 39, 70, 75, 76] (5–6); L1 = [1, 38, 39, 70, 75, 76] (6–7) | L0, levels 22–24, size 5–6, weapons 14/35 | L0, levels 23–25, size 5–6, weapons 14/35 | L1, levels 24–26, size 6, weapons 18/39 | L1, levels 25–27, size 6, weapons 18/39",
        "crystal1_groups | 7 | L0 = [1, 75, 76, 108, 109] (5–6); L1 = [1, 75, 76, 108, 109, 110] (6–7) | L0, levels 23–25, size 5–6, weapons 17/38 | L0, levels 24–26, size 5–6, weapons 17/38 | L1, levels 25–27, size 6, weapons 18/39 | L1, levels 26–28, size 6, weapons 18/39",
        "woods3_groups | 4 | L0 = [14, 15, 104, 105, 106] (5–6); L1 = [14, 15, 104, 105, 106, 107] (6–7) | L0, levels 23–25, size 5–6, weapons 13/34 | L0, levels 24–26, size 5–6, weapons 13/34 | L1, levels 25–27, size 6, weapons 19/40 | L1, levels 26–28, size 6, weapons 19/40",
        "beach6_groups | 3 | L0 = [19, 23, 29, 72, 73] (5–6); L1 = [19, 23, 29, 72, 73, 111] (6–7) | L0, levels 25–27, size 6, weapons 18/39 | L0, levels 26–28, size 6, weapons 18/39 | L1, levels 27–29, size 6, weapons 18/39 | L1, levels 28–30, size 6, weapons 18/39",
        "cave5_groups | 1 | L0 = [79, 112, 113, 114, 115] (5–6); L1 = [79, 112, 113, 114, 115, 116] (6–7) | L0, levels 26–28, size 6, weapons 19/40 | L0, levels 27–29, size 6, weapons 19/40 | L1, levels 28–30, size 6, weapons 20/41 | L1, levels 29–31, size 6, weapons 20/41",
        "volcano4_groups | 8 | L0 = [7, 118, 119, 120, 121, 122] (5–6); L1 = [7, 118, 119, 120, 121, 122] (6–7) | L0, levels 26–28, size 6, weapons 19/40 | L0, levels 27–29, size 6, weapons 19/40 | L1, levels 28–30, size 6, weapons 20/41 | L1, levels 29–31, size 6, weapons 20/41",
        "sky3_groups | 9 | L0 = [51, 93, 94, 95, 96] (5–6); L1 = [51, 93, 94, 95, 96, 97] (6–7) | L0, levels 25–27, size 6, weapons 10/31 | L0, levels 26–28, size 6, weapons 10/31 | L1, levels 27–29, size 6, weapons 20/41 | L1, levels 28–30, size 6, weapons 20/41",
        "tomb3_groups | 6 | L0 = [97, 100, 101, 124, 125] (5–6); L1 = [97, 100, 101, 124, 125, 126] (6–7) | L0, levels 30–32, size 6, weapons 20/41 | L0, levels 31–33, size 6, weapons 20/41 | L1, levels 32–34, size 6, weapons 20/41 | L1, levels 33–35, size 6, weapons 20/41",
};

// template | item weights | money | record set | unique rewards | rewards without a fight | switches
const std::vector<std::string> kTemplateRows{
        "field1 | 0:4 1:3 2:2 5:1 | 10–20 | 1 | 7, 9, 10, 11, 14, items + 23, items + equipment + 4 | 3 | nSign = tips >> 2",
        "woods1 | 0:4 1:3 2:2 5:1 | 10–20 | 1 | 7, 9, 10, 11, 17, items + 1, items + equipment + 1 | 3 | nSign = tips >> 2",
        "beach1 | 0:4 1:3 2:2 5:1 | 10–20 | 1 | 7, 9, 10, 11, 15, items + 22, items + equipment + 5 | 3 | nSign = tips >> 2",
        "beach2 | 0:4 1:3 2:2 5:1 | 15–20 | 1 | 7, 9, 10, 11, 15, items + 22, items + equipment + 5 | 3 | nSign = tips >> 2",
        "cave1 | 0:4 1:3 3:1 4:1 5:1 | 10–20 | 1 | 7, 9, 10, 11, 16, items + 2, items + equipment | 3 | nSign = tips >> 2",
        "ice1 | 0:4 1:3 2:2 5:1 | 10–20 | 1 | 7, 9, 10, 11, 14, items + 1, items + equipment + 3 | 3 | nSign = tips >> 2",
        "dungeon1 | 0:4 1:3 3:1 4:1 5:1 | 10–20 | 1 | 7, 9, 10, 11, 17, items + 23, items + equipment + 6 | 3 | nSign = tips >> 2",
        "beach3 | 0:4 1:3 2:2 5:1 | 15–30 | 2 | 10, 11, 12, 15, items + 5, items + 26, items + equipment + 13 | 2 | —",
        "field2 | 0:4 1:3 2:2 5:1 | 15–30 | 2 | 10, 11, 12, 14, items + 11, items + 32, items + equipment + 8 | 2 | —",
        "ice2 | 0:4 1:3 2:2 5:1 | 15–30 | 2 | 10, 11, 12, 14, items + 14, items + 35, items + equipment + 21 | 2 | —",
        "dungeon2 | 0:4 1:3 3:1 4:1 5:1 | 15–30 | 2 | 10, 11, 12, 17, items + 9, items + 30, items + equipment + 9 | 2 | —",
        "bog1 | 0:4 1:3 2:2 5:1 | 20–30 | 3 | 10, 11, 12, 16, items + 12, items + 33, items + equipment + 19 | 2 | —",
        "volcano1 | 0:4 1:3 3:1 4:1 5:1 | 20–30 | 3 | 10, 11, 12, 14, items + 4, items + 25, items + equipment + 11 | 2 | —",
        "tomb1 | 0:4 1:3 3:1 4:1 5:1 | 25–40 | 3 | 10, 11, 12, 17, items + 15, items + 36, items + equipment + 7 | 2 | nEnemies halved; unique_group = true; regenerate = false",
        "sky1 | 0:4 1:3 2:2 5:1 | 25–40 | 3 | 10, 11, 12, 17, items + 8, items + 29, items + equipment + 17 | 2 | nEnemies halved; unique_group = true; regenerate = false",
        "ice3 | 0:4 1:3 2:2 5:1 | 30–40 | 3 | 10, 11, 12, 14, items + 14, items + 35, items + equipment + 22 | 2 | initEvents = addIceCreamMan; lastResort = addIceCreamManAnywhere",
        "bog2 | 0:4 1:3 2:2 5:1 | 30–40 | 3 | 10, 11, 12, 16, items + 12, items + 33, items + equipment + 19 | 2 | —",
        "cave2 | 0:4 1:3 3:1 4:1 5:1 | 30–40 | 3 | 10, 11, 12, 16, items + 6, items + 27, items + equipment + 14 | 2 | —",
        "volcano2 | 0:4 1:3 3:1 4:1 5:1 | 30–40 | 3 | 10, 11, 12, 14, items + 4, items + 25, items + equipment + 12 | 2 | —",
        "woods2 | 0:4 1:3 2:2 5:1 | 35–45 | 3 | 10, 11, 12, 17, items + 13, items + 34, items + equipment + 20 | 2 | —",
        "field3 | 0:4 1:3 2:2 5:1 | 35–45 | 3 | 10, 11, 12, 14, items + 10, items + 31, items + equipment + 18 | 2 | —",
        "beach4 | 0:4 1:3 2:2 5:1 | 35–45 | 3 | 10, 11, 12, 15, items + 7, items + 28, items + equipment + 15 | 2 | —",
        "dungeon3 | 0:4 1:3 3:1 4:1 5:1 | 35–45 | 3 | 10, 11, 12, 17, items + 9, items + 30, items + equipment + 10 | 2 | —",
        "bog3 | 0:4 1:3 2:2 5:1 | 40–50 | 3 | 10, 11, 12, 13, 16, items + 12, items + 33, items + equipment + 19 | 2 | —",
        "beach5 | 0:4 1:3 2:2 5:1 | 40–50 | 4 | 11, 12, 13, 15, items + 7, items + 28, items + equipment + 15 | 2 | initEvents = addWaterMaster; lastResort = addWaterMasterAnywhere",
        "ice4 | 0:4 1:3 2:2 5:1 | 40–50 | 4 | 11, 12, 13, 14, items + 14, items + 35, items + equipment + 22 | 2 | initEvents = addIceLord; lastResort = addIceLordAnywhere",
        "cave3 | 0:4 1:3 3:1 4:1 5:1 | 40–50 | 4 | 11, 12, 13, 16, items + 6, items + 27, items + equipment + 14, 18 ×0 | 2 | nEnemies halved; regenerate = false",
        "dungeon4 | 0:4 1:3 3:1 4:1 5:1 | 45–55 | 4 | 11, 12, 13, 17, 18, items + 19, items + 40, items + equipment + 24 | 2 | —",
        "volcano3 | 0:4 1:3 3:1 4:1 5:1 | 45–55 | 4 | 11, 12, 13, 14, 18, items + 19, items + 40, items + equipment + 23 | 2 | —",
        "field4 | 0:4 1:3 2:2 5:1 | 45–55 | 4 | 11, 12, 13, 14, items + 19, items + 39, items + equipment + 25, 18 ×0 | 2 | regenerate = false",
        "bog4 | 0:4 1:3 2:2 5:1 | 45–55 | 4 | 11, 12, 13, 16, items + 18, items + 40, items + equipment + 23, 18 ×0 | 2 | nEnemies halved; regenerate = false",
        "sky2 | 0:4 1:3 2:2 5:1 | 45–55 | 4 | 11, 12, 13, 17, 18, items + 18, items + 39, items + equipment + 25 | 2 | initEvents = addUnique; lastResort = addUniqueAnywhere",
        "tomb2 | 0:4 1:3 3:1 4:1 5:1 | 45–55 | 4 | 11, 12, 13, 17, 18, items + 19, items + 40, items + equipment + 24 | 2 | initEvents = addUnique; lastResort = addUniqueAnywhere",
        "dungeon5 | 0:4 1:3 3:1 4:1 5:1 | 50–60 | 5 | 12, 13, 17, 18, items + 19, items + 40, items + equipment + 27 | 2 | —",
        "cave4 | 0:4 1:3 3:1 4:1 5:1 | 50–60 | 5 | 12, 13, 16, 18, items + 18, items + 39, items + equipment + 27 | 2 | —",
        "ice5 | 0:4 1:3 2:2 5:1 | 50–60 | 5 | 12, 13, 14, 18, items + 18, items + 39, items + equipment + 26 | 2 | initEvents = addCrystalCaves; lastResort = addCrystalCavesAnywhere",
        "crystal1 | 0:4 1:3 3:1 4:1 5:1 | 50–60 | 5 | 12, 13, 16, 18, items + 18, items + 39, items + equipment + 26 | 2 | —",
        "woods3 | 0:4 1:3 2:2 5:1 | 50–60 | 5 | 12, 13, 17, 18, items + 19, items + 40, items + equipment + 28 | 2 | nEnemies halved; regenerate = false",
        "beach6 | 0:4 1:3 2:2 5:1 | 55–65 | 5 | 12, 13, 15, 18, items + 18, items + 39, items + equipment + 26 | 2 | —",
        "cave5 | 23:1 | 55–65 | 6 | 12, 13, 16, 18, items + 18, items + 39, items + equipment + 27 | 2 | nEnemies halved; nItems = 96; regenerate = false",
        "volcano4 | 0:4 1:3 3:1 4:1 5:1 | 55–65 | 5 | 12, 13, 14, 18, items + 19, items + 40, items + equipment + 28 | 2 | nEnemies halved; regenerate = false",
        "sky3 | 0:4 1:3 2:2 5:1 | 55–65 | 5 | 12, 13, 17, 18, items + 18, items + 39, items + equipment + 28 | 2 | —",
        "tomb3 | 23:1 | 60–70 | 6 | 12, 13, 17, 18, items + 20, items + 41, items + equipment + 29 | 2 | nEnemies halved; regenerate = false",
};

// Chest records after the money record, by record set.
const std::vector<std::string> kTreasureSets{
    "(0, 1, 3, 4) (1, 1, 3, 3) (2, 1, 2, 2) (6, 1, 1, 1) (8, 1, 1, 2)",
    "(0, 2, 4, 4) (1, 2, 4, 3) (2, 1, 2, 2) (6, 1, 1, 1) (7, 1, 1, 1) (8, 1, 1, 3) (9, 1, 1, 1)",
    "(0, 2, 4, 4) (1, 2, 4, 3) (2, 2, 3, 2) (6, 1, 1, 1) (7, 1, 1, 1) (8, 1, 1, 3) (9, 1, 1, 1)",
    "(0, 2, 4, 4) (1, 2, 4, 3) (2, 2, 3, 2) (6, 1, 1, 1) (7, 1, 1, 1) (8, 1, 1, 4) (9, 1, 1, 1) (10, 1, 1, 1)",
    "(0, 2, 4, 4) (1, 2, 4, 3) (2, 2, 3, 2) (6, 1, 1, 1) (7, 1, 1, 1) (8, 1, 1, 4) (9, 1, 1, 1) (10, 1, 1, 1) "
    "(11, 1, 1, 1)",
    "(0, 2, 4, 4) (1, 2, 4, 3) (2, 2, 3, 2) (6, 1, 1, 1) (7, 1, 1, 1) (8, 1, 1, 4) (9, 1, 1, 1) (10, 1, 1, 1) "
    "(11, 1, 1, 1) (23, 1, 1, 4)",
};

// Species ids of each entry of the shared enemy lists, in order. A group table's list written as
// "entry n" draws on row n, so field1's L1, entry 0, is 9, 10, 11, 12, and ice1's L1, entry 5, is
// 24, 25, 38.
const std::vector<std::string> kEnemies{
    "9, 10, 11, 12", "13, 14, 15, 16", "17, 18, 19", "17, 18, 19, 23", "20, 21, 22", "24, 25, 38",
    "21, 26, 27, 28", "17, 18, 19, 23, 29", "9, 10, 11, 12, 30", "24, 25, 38, 39", "21, 27, 28, 36, 37",
    "31, 32, 33, 34, 35", "40, 41, 42, 37, 43", "44, 45, 46, 47, 48", "0, 50, 51, 52, 53", "24, 25, 38, 39, 1, 70",
    "6, 22, 31, 33, 57", "20, 21, 36, 37, 63", "4, 7, 40, 41, 42", "2, 58, 59, 60, 61, 62", "12, 55, 56, 64, 65",
    "18, 19, 23, 66, 67", "26, 27, 28, 68, 69, 3",
};

// Reserve followers by terrain, where row i is for terrain number i of the group rows' second
// column. Row 1 holds the cave tables' species, such as 20, 21 and 22, and row 7 the ice tables'
// species, such as 24, 25 and 38.
const std::vector<std::string> kReserve{
    "9, 10, 11, 12, 30, 55, 56, 64, 65, 83, 84, 85, 86",
    "20, 21, 22, 63, 8, 5, 78, 79, 112, 113, 114, 115, 116",
    "21, 26, 27, 28, 36, 37, 68, 69, 3, 80, 81, 82",
    "17, 18, 19, 23, 29, 66, 67, 72, 73, 111",
    "13, 14, 15, 16, 58, 59, 60, 61, 2, 62, 104, 105, 106, 107",
    "22, 31, 32, 33, 34, 35, 6, 57, 88, 89, 90, 91",
    "44, 45, 46, 47, 48, 69, 99, 100, 101, 102",
    "24, 25, 38, 39, 70, 1, 75, 76",
    "40, 41, 42, 43, 7, 4, 118, 119, 120, 121, 122",
    "50, 51, 52, 53, 0, 93, 94, 95, 96, 97",
};

// --- Rendering the tables in the rows' own words ------------------------------------------------

std::string joined(const std::vector<int>& ids) {
    // Ids with ", " between them, the form used by the bracketed lists and the species rows; no
    // ids give an empty string.
    std::string s;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        s += (i ? ", " : "") + std::to_string(ids[i]);
    }
    return s;
}

// One number when both ends match, so a size of 6 to 6 reads "size 6". Only sizes use this:
// difficulty ranges always print both ends, as in "(2–2)".
std::string range(int a, int b) {
    return a == b ? std::to_string(a) : std::to_string(a) + "–" + std::to_string(b);
}

// One group table as its row: name, terrain number, species lists, then one cell per call, with a
// fixed boss group added where its number falls. Default values stay out of the cells, so a row
// spells out only what differs from them.
std::string renderGroupTable(const Events::GroupTable& t) {
    // Lists are numbered from L0 in table order and joined by "; ", since the calls name their
    // list by that number.
    std::string lists;
    for (std::size_t i = 0; i < t.lists.size(); ++i) {
        const auto& l = t.lists[i];
        // An entry of 0 or more refers to the shared enemy lists by index; a negative entry means
        // the list's own ids, printed in brackets.
        lists += (i ? "; L" : "L") + std::to_string(i) + " = " +
                 (l.entry >= 0 ? "entry " + std::to_string(l.entry) : "[" + joined(l.ids) + "]") + " (" +
                 std::to_string(l.minDifficulty) + "–" + std::to_string(l.maxDifficulty) + ")";
    }
    std::vector<std::string> tiers;
    // Counts the groups made by the calls so far, so each call's groups and the boss can be
    // numbered. With counts 5, 5 and 3, the third call's groups are 10 to 12 and made ends at 13.
    int made = 0;
    // Each call is one tier of the row, in table order.
    for (const auto& c : t.calls) {
        std::string cell = "L" + std::to_string(c.list) + ", levels " + std::to_string(c.minLevel) + "–" +
                           std::to_string(c.maxLevel) + ", size " + range(c.minSize, c.maxSize);
        // Weapons 0/21 are the default and are left out; any other pair, such as 2/23 or 1/23, is
        // shown.
        if (c.melee != 0 || c.ranged != 21) {
            cell += ", weapons " + std::to_string(c.melee) + "/" + std::to_string(c.ranged);
        }
        // A call makes 5 groups unless it says otherwise; only other counts print their count and
        // the numbers of their groups.
        if (c.count != 5) {
            cell += ", " + std::to_string(c.count) + " groups (" + std::to_string(made) + "–" +
                    std::to_string(made + c.count - 1) + ")";
        }
        made += c.count;
        tiers.push_back(cell);
    }
    // Tables without a boss end with their call cells.
    if (!t.boss.empty()) {
        // A boss after a short tier (tomb1, 13 groups) joins the last tier's cell and leaves the
        // next column as "—"; after full tiers (sky1, 15 groups) it fills a column of its own.
        if (made % 5 != 0) {
            tiers.back() += "; then group " + std::to_string(made) + ", the fixed boss group";
            tiers.push_back("—");
        } else {
            tiers.push_back("group " + std::to_string(made) + " only: the fixed boss group");
        }
    }
    // raceSet fills the terrain column.
    std::string row = std::string(t.name) + " | " + std::to_string(t.raceSet) + " | " + lists;
    for (const auto& cell : tiers) {
        row += " | " + cell;
    }
    return row;
}

// Chest records four numbers at a time from position from, each as (id, min, max, weight); fewer
// than four numbers left at the end are not printed.
std::string renderRecords(const std::vector<int>& treasure, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i + 3 < treasure.size(); i += 4) {
        s += (i > from ? " (" : "(") + std::to_string(treasure[i]) + ", " + std::to_string(treasure[i + 1]) + ", " +
             std::to_string(treasure[i + 2]) + ", " + std::to_string(treasure[i + 3]) + ")";
    }
    return s;
}

// Default stream formatting prints whole weights without a decimal point, so a weight of 4.0 reads
// "4", as in "0:4".
std::string fmt(double w) {
    std::ostringstream o;
    o << w;
    return o.str();
}

// A built record in the words of its row; the record set is looked up by its records.
std::string renderTemplate(std::string_view name, const Events& e) {
    // Catalogue sizes as Events reports them. Reward ids are printed relative to them, so a row
    // reads the same for every catalogue size the tables test installs.
    const int items = Events::itemCount();
    const int equipment = Events::equipmentCount();
    std::string weights;
    // Item weights as index:weight in index order; zero weights are left out, so "0:4 1:3 2:2 5:1"
    // holds nothing at 3 and 4.
    for (std::size_t i = 0; i < e.item_pdf.size(); ++i) {
        if (e.item_pdf[i] != 0) {
            weights += (weights.empty() ? "" : " ") + std::to_string(i) + ":" + fmt(e.item_pdf[i]);
        }
    }
    // Stays "?" when the records after the money record match no set; sets are numbered from 1,
    // and where several matched, the last one would win.
    std::string set = "?";
    for (std::size_t s = 0; s < kTreasureSets.size(); ++s) {
        // From position 4, past the money record at positions 0 to 3.
        if (renderRecords(e.treasure, 4) == kTreasureSets[s]) {
            set = std::to_string(s + 1);
        }
    }
    // The first record counts as money only with id -1 and weight 3; its minimum and maximum form
    // the money cell, such as 10–20 for field1.
    std::string money = e.treasure[0] == -1 && e.treasure[3] == 3
                            ? std::to_string(e.treasure[1]) + "–" + std::to_string(e.treasure[2])
                            : "no money record";
    std::string rewards;
    // unique holds id and count pairs; a lone id at the end is skipped by the k + 1 < size bound.
    for (std::size_t k = 0; k + 1 < e.unique.size(); k += 2) {
        const int id = e.unique[k];
        // Ids below the item count are items; from there up to items + equipment they are
        // equipment offsets; exactly items + equipment reads as such; beyond it they are offsets
        // past both. With 26 items and 42 pieces of equipment, id 49 reads "items + 23" and id 72
        // reads "items + equipment + 4".
        std::string r = id < items                ? std::to_string(id)
                        : id == items + equipment ? "items + equipment"
                        : id > items + equipment  ? "items + equipment + " + std::to_string(id - items - equipment)
                                                  : "items + " + std::to_string(id - items);
        // Counts other than 1 get a "×" suffix, as "18 ×0" in the cave3 row.
        if (e.unique[k + 1] != 1) {
            r += " ×" + std::to_string(e.unique[k + 1]);
        }
        rewards += (k ? ", " : "") + r;
    }
    // Switches are compared with their defaults (nSign 0, nEnemies 64, nItems 32, unique_group
    // false, regenerate true, no hooks, 12 chests and 6 fountains); only changed ones are named,
    // joined by "; ".
    std::vector<std::string> changes;
    if (e.nSign != 0) {
        // 22 tips shifted right by two give 5; any other nonzero nSign reads "nSign = ?".
        changes.push_back(e.nSign == static_cast<int>(world::Sign::list.size()) >> 2 ? "nSign = tips >> 2"
                                                                                     : "nSign = ?");
    }
    if (e.nEnemies != 64) {
        // 32 reads as halved; any other value is printed as a number.
        changes.push_back(e.nEnemies == 32 ? "nEnemies halved" : "nEnemies = " + std::to_string(e.nEnemies));
    }
    if (e.nItems != 32) {
        changes.push_back("nItems = " + std::to_string(e.nItems));
    }
    // Only a true value differs from the default and is named.
    if (e.unique_group) {
        changes.push_back("unique_group = true");
    }
    if (!e.regenerate) {
        changes.push_back("regenerate = false");
    }
    // An empty initEvents is the default and adds nothing.
    if (e.initEvents) {
        // target yields the stored pointer only when the std::function holds exactly an
        // Events::Hook; anything else, such as a lambda, gives null, and the name stays "an
        // unknown hook".
        const auto* hook = e.initEvents.target<Events::Hook>();
        // Known hooks paired with their names; a stored pointer is named by matching its address.
        const std::vector<std::pair<Events::Hook, std::string>> names{
            {&Events::addIceCreamMan, "addIceCreamMan"}, {&Events::addIceLord, "addIceLord"},
            {&Events::addCrystalCaves, "addCrystalCaves"}, {&Events::addUnique, "addUnique"},
            {&Events::addWaterMaster, "addWaterMaster"}};
        std::string n = "an unknown hook";
        for (const auto& [h, s] : names) {
            // A null target never matches, so it keeps the unknown name.
            if (hook != nullptr && *hook == h) {
                n = s;
            }
        }
        changes.push_back("initEvents = " + n);
    }
    if (e.lastResort) {
        // The same matching for the fallback hooks, against their Anywhere variants.
        const auto* hook = e.lastResort.target<Events::Hook>();
        const std::vector<std::pair<Events::Hook, std::string>> names{
            {&Events::addIceCreamManAnywhere, "addIceCreamManAnywhere"},
            {&Events::addIceLordAnywhere, "addIceLordAnywhere"},
            {&Events::addCrystalCavesAnywhere, "addCrystalCavesAnywhere"},
            {&Events::addUniqueAnywhere, "addUniqueAnywhere"},
            {&Events::addWaterMasterAnywhere, "addWaterMasterAnywhere"}};
        std::string n = "an unknown hook";
        for (const auto& [h, s] : names) {
            if (hook != nullptr && *hook == h) {
                n = s;
            }
        }
        changes.push_back("lastResort = " + n);
    }
    // Chest and fountain counts share one flag; no row holds it, so any change to either fails the
    // row.
    if (e.nTreasure != 12 || e.nFountains != 6) {
        changes.push_back("chests or fountains changed");
    }
    std::string changed;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changed += (i ? "; " : "") + changes[i];
    }
    // Columns in the order of kTemplateRows; an empty switch list prints "—".
    return std::string(name) + " | " + weights + " | " + money + " | " + set + " | " + rewards + " | " +
           std::to_string(e.battle_ct) + " | " + (changed.empty() ? "—" : changed);
}

// Content fixture: the test tables and catalogues of 26 items, 42 pieces of equipment and 30 books
// are installed before each test and reset after it.
class ContentTables : public ContentTest {};

TEST_F(ContentTables, GroupTablesMatchTheirRows) {
    const auto& tables = Events::groupTables();
    // ASSERT stops on a count mismatch, so the loop never indexes past the rows.
    ASSERT_EQ(tables.size(), kGroupRows.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // A mismatch names the table's index, which is also its position in kGroupRows.
        EXPECT_EQ(renderGroupTable(tables[i]), kGroupRows[i]) << "table " << i;
    }
}

TEST_F(ContentTables, FixedBossGroupsMatchTheirRows) {
    // Boss members as (species, level), with weapons only when they differ from the 0/21 default.
    const auto boss = [](const Events::GroupTable& t) {
        std::string s;
        for (const auto& m : t.boss) {
            s += (s.empty() ? "(" : ", (") + std::to_string(m.species) + ", " + std::to_string(m.level) +
                 (m.melee != 0 || m.ranged != 21
                      ? ", weapons " + std::to_string(m.melee) + "/" + std::to_string(m.ranged)
                      : "") +
                 ")";
        }
        return s;
    };
    const auto& tables = Events::groupTables();
    // In tomb1's boss only the first member carries weapons, 2/23.
    EXPECT_EQ(boss(tables[13]), "(45, 11, weapons 2/23), (48, 11), (49, 13), (47, 12), (46, 11), (44, 10)");
    // In sky1's boss the first and fourth members carry weapons 2/23.
    EXPECT_EQ(boss(tables[14]), "(0, 11, weapons 2/23), (53, 12), (52, 11), (51, 11, weapons 2/23), (50, 10), (54, 13)");
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // Only tomb1 (13) and sky1 (14) have fixed boss groups; every other table's boss list must
        // be empty.
        if (i != 13 && i != 14) {
            EXPECT_TRUE(tables[i].boss.empty()) << tables[i].name;
        }
    }
}

TEST_F(ContentTables, TemplatesBuildTheRecordsOfTheirRows) {
    // Two catalogue sizes: equipment and book rewards stay relative to their catalogues.
    for (const auto& sizes : std::vector<std::array<int, 3>>{{26, 42, 30}, {30, 45, 31}}) {
        installCatalogues(sizes[0], sizes[1], sizes[2]);
        // Runs after each install, so the template list is rebuilt for the sizes just installed.
        Events::init();
        // One template per row, in row order, for both catalogue sizes.
        ASSERT_EQ(Events::list.size(), kTemplateRows.size());
        for (std::size_t k = 0; k < Events::list.size(); ++k) {
            // Each call of a template builds a new record.
            const auto record = Events::list[k]();
            const std::string row = kTemplateRows[k];
            // The template's name is the row's text up to the first space, and templateRows must
            // give the same name at the same index.
            const std::string name = row.substr(0, row.find(' '));
            EXPECT_EQ(renderTemplate(name, *record), row) << "template " << k;
            EXPECT_EQ(Events::templateRows()[k].name, name);
        }
    }
}

TEST_F(ContentTables, EveryEventIdOfEveryTemplateFitsTheCellsEventByte) {
    // With the game's catalogue sizes the largest stored byte (event id + 1) of an area is a
    // sign's last tip, or the hidden ambush where there are no signs.
    Events::init();
    for (std::size_t k = 0; k < Events::list.size(); ++k) {
        const auto record = Events::list[k]();
        // With 20 groups and signs placed, the sum below is 120 plus the last tip's sign id plus
        // one; tomb1 and sky1 have fewer groups.
        const int groups = static_cast<int>(record->enemy_groups.size());
        // The largest misc id: the last tip, 21, when nSign is positive, otherwise the ambush.
        const int lastMisc = record->nSign > 0 ? static_cast<int>(world::Sign::list.size()) - 1 : world::Area::AMBUSH;
        // Checked against 255, the largest value a byte holds, for every template.
        EXPECT_LE(6 * groups + record->signId(lastMisc) + 1, 255) << "template " << k;
    }
}

TEST_F(ContentTables, EnemyListsKeepTheirEntriesAndOrder) {
    // Sizes are asserted first so the row loops stay in range; each mismatch names its entry or
    // terrain.
    ASSERT_EQ(Events::enemies.size(), kEnemies.size());
    for (std::size_t i = 0; i < kEnemies.size(); ++i) {
        // Entries compare as joined text, so their order matters as well as their members.
        EXPECT_EQ(joined(Events::enemies[i]), kEnemies[i]) << "entry " << i;
    }
    ASSERT_EQ(Events::reserve_followers.size(), kReserve.size());
    for (std::size_t i = 0; i < kReserve.size(); ++i) {
        EXPECT_EQ(joined(Events::reserve_followers[i]), kReserve[i]) << "terrain " << i;
    }
}

}  // namespace
}  // namespace ysmar::test
