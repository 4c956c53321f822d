/*
 * The Mainland Road lines: four before the fight and four after, matching the four letters of
 * PART1 and PART2, plus one more line.
 */
#include "cutscenes/Scene5.h"

namespace ysmar::cutscenes {

// dialog[8] is not part of the confrontation; afterEnd shows it with the player as speaker.
const std::array<std::string, 9> Scene5::dialog = {
    // 0 to 3: before the fight.
    "Well, well. I am a distinguished god already, number 2. Try to keep up!",
    "So am I, $rival. I was promoted too.",
    "You? With those weak followers and that feeble magic? I do not believe it.",
    "Those are fighting words!",
    // 4 to 7: after it.
    "That makes it two to nothing for me, $rival.",
    "Hmph. I was only warming up.",
    "And stop calling me number 2! I have been first at everything here. I was only second at school because "
    "I was ill for the finals.",
    "Gods do not get ill, number 2.",
    // 8: over the map.
    "Now, time to claim my part of the mainland!",
};

}  // namespace ysmar::cutscenes
