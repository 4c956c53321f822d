/*
 * Holds the ice cream keeper's encounter data, five lines of dialog and one battle setup, which
 * the Encounter base reads back through the setup() and lines() overrides. The class itself only
 * forwards its area and followers to that base.
 */
#include "cutscenes/Scene8.h"

namespace ysmar::cutscenes {

const std::array<std::string, 5> Scene8::dialog = {
    "Halt! Who dares to walk into the house of the sacred ice cream?",
    "The sacred... ice cream? What is that supposed to be?",
    "The finest flavour this world has ever known, and I am its secret keeper!",
    "That sounds wonderful. Why not join me on my quest to become Overgod?",
    "Never! The secret may never leave this cave. Now begone, or be frozen solid!",
};

const Encounter::Setup Scene8::SETUP = {
    .backdrop = 7,
    .darkened = false,
    .opponent = 21,
    .opponentFirst = true,
    .alignment = 1,
    .location = -1,
    .label = "ice cream man",
    .team = {
        {.species = 71, .level = 16, .melee = 0, .ranged = 21},
        {.species = 1, .level = 15, .melee = 0, .ranged = 21},
        {.species = 70, .level = 15, .melee = 0, .ranged = 21},
        {.species = 38, .level = 14, .melee = 0, .ranged = 21},
        {.species = 24, .level = 15, .melee = 3, .ranged = 24},
        {.species = 24, .level = 14, .melee = 3, .ranged = 24},
    },
};

Scene8::Scene8(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers) : Encounter(std::move(area), std::move(followers)) {}

// The parameters arrive by value and are moved on to the constructor, which moves them again into
// Encounter, so each pointer is copied at most once, at the call.
std::shared_ptr<Scene8> Scene8::create(std::shared_ptr<world::Area> area, std::shared_ptr<world::Followers> followers) {
    return make<Scene8>(std::move(area), std::move(followers));
}

}  // namespace ysmar::cutscenes
