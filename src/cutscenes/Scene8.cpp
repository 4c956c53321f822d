#include "cutscenes/Scene8.h"

namespace ysmar::cutscenes {

const std::array<std::string, 5> Scene8::dialog = {
    "Halt! Who dares to walk into the house of the sacred ice cream?",
    "The sacred... ice cream? What is that supposed to be?",
    "The finest flavour this world has ever known, and I am its secret keeper!",
    "That sounds wonderful. Why not join me on my quest to become Overgod?",
    "Never! The secret may never leave this cave. Now begone, or be frozen solid!",
};

const Encounter::Setup Scene8::SETUP = {7, false, 21, true, 1, -1, "ice cream man", {{71, 16, 0, 21}, {1, 15, 0, 21}, {70, 15, 0, 21}, {38, 14, 0, 21}, {24, 15, 3, 24}, {24, 14, 3, 24}}};

Scene8::Scene8(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers) : Encounter(std::move(area), std::move(followers)) {}

std::shared_ptr<Scene8> Scene8::create(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers) {
    return make<Scene8>(std::move(area), std::move(followers));
}

}  // namespace ysmar::cutscenes
