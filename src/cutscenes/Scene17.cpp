#include "cutscenes/Scene17.h"

namespace ysmar::cutscenes {

const std::array<std::string, 5> Scene17::dialog = {
    "So the little gods have come to mock me in my exile as well?",
    "I have come to put an end to your rebellion, goddess.",
    "Rebellion? I am only making the best of my banishment.",
    "You should spend your banishment thinking about your crimes!",
    "I will not listen to a child's lectures. Prepare yourself!",
};

const Encounter::Setup Scene17::SETUP = {1, true, 31, true, 2, -1, "goddess", {{115, 30, 20, 41}, {112, 29, 20, 41}, {114, 29, 20, 41}, {116, 30, 20, 41}, {86, 29, 20, 41}, {117, 31, 20, 41}}};

Scene17::Scene17(std::shared_ptr<world::Area> area) : Encounter(std::move(area), nullptr) {}

std::shared_ptr<Scene17> Scene17::create(std::shared_ptr<world::Area> area) {
    return make<Scene17>(std::move(area));
}

}  // namespace ysmar::cutscenes
