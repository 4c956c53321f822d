/*
 * Holds the data for the Ice Lord's encounter: six lines and the Setup that the Encounter base
 * reads through setup() and lines(). Unlike the water master, this encounter does not override
 * lastHandler, so it keeps the base's handling of the last line.
 */
#include "cutscenes/Scene12.h"

namespace ysmar::cutscenes {

const std::array<std::string, 6> Scene12::dialog = {
    "Well, well. Another god has wandered into my den. How delightful.",
    "Who are you? You do not look like any god I know.",
    "Once I was only a human. Now I am immortal, and I rule this frozen land.",
    "That cannot be. Only gods are immortal!",
    "I stay alive by feeding on the essence of gods. Yours smells delicious.",
    "Then you will have to take it from me. I will not give it up without a fight!",
};

// The fields must stay in the declaration order of Encounter::Setup. The values are taken as they
// stand.
const Encounter::Setup Scene12::SETUP = {
    .backdrop = 7,
    .darkened = false,
    .opponent = 23,
    .opponentFirst = true,
    .alignment = 1,
    .location = -1,
    .label = "ice lord",
    .team = {
        {.species = 39, .level = 19, .melee = 0, .ranged = 21},
        {.species = 70, .level = 20, .melee = 0, .ranged = 21},
        {.species = 38, .level = 19, .melee = 0, .ranged = 21},
        {.species = 75, .level = 19, .melee = 0, .ranged = 21},
        {.species = 76, .level = 19, .melee = 0, .ranged = 21},
        {.species = 77, .level = 21, .melee = 0, .ranged = 21},
    },
};

Scene12::Scene12(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers) : Encounter(std::move(area), std::move(followers)) {}

std::shared_ptr<Scene12> Scene12::create(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers) {
    // Built through make, like the other encounters, so the scene is owned by a shared_ptr from
    // the start.
    return make<Scene12>(std::move(area), std::move(followers));
}

}  // namespace ysmar::cutscenes
