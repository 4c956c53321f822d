/*
 * Defines the eight lines that Scene14 plays at Aia's door. The header pairs them with the
 * case-closed fight and with the PART1 and PART2 strings.
 */
#include "cutscenes/Scene14.h"

namespace ysmar::cutscenes {

// The six lines before the fight and the two after it match the six letters of PART1 and the two
// of PART2.
const std::array<std::string, 8> Scene14::dialog = {
    // 0 to 5: before the fight.
    "$name? What are you doing here?",
    "I came to confront Aia. She is the murderer.",
    "So you worked it out too. Then step aside: I am going in alone.",
    "Could we not cooperate, just a little, for once?",
    "Rivals do not cooperate. Whoever defeats Aia could become the next Overgod!",
    "Then we battle for it. The winner goes in first!",
    // 6 and 7: after it.
    "I get the head start this time, $rival.",
    "Go ahead. I will be right behind you!",
};

}  // namespace ysmar::cutscenes
