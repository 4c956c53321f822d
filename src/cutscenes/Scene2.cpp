/*
 * The ten lines of the Amber Isle confrontation, read by index: five before the fight and five
 * after, the same counts as the letters in the header's PART1 and PART2.
 */
#include "cutscenes/Scene2.h"

namespace ysmar::cutscenes {

// The $name and $rival markers are written into the text as they stand; moving an entry shifts
// every index the confrontation reads after it.
const std::array<std::string, 10> Scene2::dialog = {
    // 0 to 4: before the fight.
    "Ha! Are those pitiful things your followers, $name? I have seen scarier squirrels.",
    "You are too late, $rival. I got here first, so Amber Isle is mine.",
    "Followers like those hardly count. I say the win is mine!",
    "Then let us settle it. Whoever wins this battle gets the island!",
    "Fine by me. Get ready to lose, number 2!",
    // 5 to 9: after it.
    "Amber Isle belongs to me now!",
    "Keep your little island. In six months this whole planet will be mine!",
    "Big words from someone who just lost, $rival.",
    "Laugh while you can. I have beaten several local gods already. There is no unclaimed land left, and you "
    "are far behind!",
    "We will see about that. I am looking forward to becoming Overgod!",
};

}  // namespace ysmar::cutscenes
