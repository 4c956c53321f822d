/*
 * Gives the bogral's encounter its five lines and its setup. The Encounter base reads them through
 * setup() and lines(), and Encounter::storyStep is the continuation.
 */
#include "cutscenes/Scene18.h"

namespace ysmar::cutscenes {

const std::array<std::string, 5> Scene18::dialog = {
    "Oh ho! A little snack has walked right up to my breakfast table!",
    "I am no snack! I am $name, and I will be the next Overgod!",
    "My kind was here long before the gods. We bow to no Overgod.",
    "Then you will be the first to bow!",
    "Ha! I will play with you a while before I eat you.",
};

// Same follower pattern as Scene17's goddess: six at levels 29 to 31, each with melee 20 and
// ranged 41. This one is on backdrop 8, not darkened, with alignment 1.
const Encounter::Setup Scene18::SETUP = {
    .backdrop = 8,
    .darkened = false,
    .opponent = 32,
    .opponentFirst = true,
    .alignment = 1,
    .location = -1,
    .label = "bogral",
    .team = {
        {.species = 120, .level = 30, .melee = 20, .ranged = 41},
        {.species = 123, .level = 31, .melee = 20, .ranged = 41},
        {.species = 119, .level = 29, .melee = 20, .ranged = 41},
        {.species = 122, .level = 29, .melee = 20, .ranged = 41},
        {.species = 121, .level = 29, .melee = 20, .ranged = 41},
        {.species = 118, .level = 30, .melee = 20, .ranged = 41},
    },
};

Scene18::Scene18(std::shared_ptr<world::Area> area) : Encounter(std::move(area), nullptr) {}

std::shared_ptr<Scene18> Scene18::create(std::shared_ptr<world::Area> area) {
    return make<Scene18>(std::move(area));
}

}  // namespace ysmar::cutscenes
