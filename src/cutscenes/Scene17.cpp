/*
 * Gives the exiled goddess's encounter its five lines and its setup. The Encounter base reads them
 * through setup() and lines(), and Encounter::storyStep is the continuation.
 */
#include "cutscenes/Scene17.h"

namespace ysmar::cutscenes {

const std::array<std::string, 5> Scene17::dialog = {
    "So the little gods have come to mock me in my exile as well?",
    "I have come to put an end to your rebellion, goddess.",
    "Rebellion? I am only making the best of my banishment.",
    "You should spend your banishment thinking about your crimes!",
    "I will not listen to a child's lectures. Prepare yourself!",
};

// Six followers at levels 29 to 31, each with melee 20 and ranged 41, on backdrop 1 darkened, with
// opponentFirst set and location -1.
const Encounter::Setup Scene17::SETUP = {
    .backdrop = 1,
    .darkened = true,
    .opponent = 31,
    .opponentFirst = true,
    .alignment = 2,
    .location = -1,
    .label = "goddess",
    .team = {
        {.species = 115, .level = 30, .melee = 20, .ranged = 41},
        {.species = 112, .level = 29, .melee = 20, .ranged = 41},
        {.species = 114, .level = 29, .melee = 20, .ranged = 41},
        {.species = 116, .level = 30, .melee = 20, .ranged = 41},
        {.species = 86, .level = 29, .melee = 20, .ranged = 41},
        {.species = 117, .level = 31, .melee = 20, .ranged = 41},
    },
};

Scene17::Scene17(std::shared_ptr<world::Area> area) : Encounter(std::move(area), nullptr) {}

std::shared_ptr<Scene17> Scene17::create(std::shared_ptr<world::Area> area) {
    return make<Scene17>(std::move(area));
}

}  // namespace ysmar::cutscenes
