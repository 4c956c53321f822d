#include "cutscenes/Scene10.h"

namespace ysmar::cutscenes {

const std::array<std::string, 10> Scene10::dialog = {
    // 0 to 7: before the fight.
    "So, $rival. Where do we start?",
    "We? You start by staying out of my way.",
    "We would find the murderer faster if we worked together.",
    "The glory of this case will be mine alone. Get in my way, and you will regret it.",
    "You have no power over me, $rival.",
    "Have you forgotten? I am the heir of a very influential family of gods.",
    "Only strength counts out here. I hate your political games!",
    "And I hate your stupidity. Enough talk!",
    // 8 and 9: after it.
    "Hmph. We did not have time for this fight.",
    "You are the one who started it!",
};

}  // namespace ysmar::cutscenes
