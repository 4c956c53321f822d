#include "cutscenes/Scene18.h"

namespace ysmar::cutscenes {

const std::array<std::string, 5> Scene18::dialog = {
    "Oh ho! A little snack has walked right up to my breakfast table!",
    "I am no snack! I am $name, and I will be the next Overgod!",
    "My kind was here long before the gods. We bow to no Overgod.",
    "Then you will be the first to bow!",
    "Ha! I will play with you a while before I eat you.",
};

const Encounter::Setup Scene18::SETUP = {8, false, 32, true, 1, -1, "bogral", {{120, 30, 20, 41}, {123, 31, 20, 41}, {119, 29, 20, 41}, {122, 29, 20, 41}, {121, 29, 20, 41}, {118, 30, 20, 41}}};

Scene18::Scene18(std::shared_ptr<world::Area> area) : Encounter(std::move(area), nullptr) {}

std::shared_ptr<Scene18> Scene18::create(std::shared_ptr<world::Area> area) {
    return make<Scene18>(std::move(area));
}

}  // namespace ysmar::cutscenes
